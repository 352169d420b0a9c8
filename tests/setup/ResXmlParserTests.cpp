/*
 * Runs ResXmlParser against files written into a temporary home and checks which version folder,
 * setup, preset and composition it settles on. The usual order is to write the files, pin the
 * parser with setVersion(7), call setXmls() and then query. setXmls() loads the output setup and
 * the preset it names, while the composition waits for the first query that needs it. Later tests
 * reload over an earlier good state to show what a bad file empties and what it leaves alone. Rows
 * of cases that write files get their own home, so that no file carries over.
 */
#include "setup/ResXmlParser.h"
#include "tests/support/HostFiles.h"
#include "tests/support/HostThread.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace
{
namespace fs = std::filesystem;

juce::File toFile(const fs::path& path)
{
    return juce::File{path.string()};
}

// A setup without a composition size, so that the size comes from the composition.
std::string setupNamingPreset(const std::string& preset)
{
    return "<ScreenSetup presetFile=\"" + preset +
           "\"><screens><Screen name=\"default\"/></screens></ScreenSetup>";
}

/** A preset whose one screen has the given name and no slices. */
std::string presetWithScreen(const std::string& screenName)
{
    return fixtures::presetXml({{screenName, {}}});
}

// The name of the first screen in the loaded setup element, or "none".
juce::String loadedScreen(const ResXmlParser& parser)
{
    // The two fallback words keep failures apart: "none" means no setup is held at all, "no
    // screen" that one is held but has no screen in it.
    if (parser.assXml == nullptr)
        return "none";
    auto* screens = parser.assXml->getChildByName("screens");
    auto* screen = screens != nullptr ? screens->getFirstChildElement() : nullptr;
    return screen != nullptr ? screen->getStringAttribute("name") : "no screen";
}
} // namespace

TEST(ResXmlParser, AppFoldersOfTheKnownHostVersions)
{
    fixtures::TemporaryHome home;
    // Neither folder exists in a new home, so the static overload builds the path from the number
    // alone and does not look at the disk.
    EXPECT_EQ(ResXmlParser::getAppFolder(7), toFile(home.arena()));
    EXPECT_EQ(ResXmlParser::getAppFolder(6), toFile(home.documents() / "Resolume Arena 6"));
    // Numbers just outside the known pair, 5 and 8, give an empty File like 0 and a negative one,
    // rather than a folder name made from the number.
    for (const int version : {0, 5, 8, -7})
        EXPECT_EQ(ResXmlParser::getAppFolder(version), juce::File{}) << version;
}

// Without a setVersion() call the parser goes by which folder exists. With both present, version 7
// wins, and its folder carries no number in its name.
TEST(ResXmlParser, DetectsVersion7BeforeVersion6)
{
    struct Case
    {
        bool version6, version7;
        const char* expected;
    };
    const Case cases[] = {
        {true, true, "Resolume Arena"},
        {true, false, "Resolume Arena 6"},
        {false, true, "Resolume Arena"},
    };
    for (const auto& c : cases)
    {
        fixtures::TemporaryHome home;
        if (c.version6)
            fs::create_directories(home.documents() / "Resolume Arena 6");
        if (c.version7)
            fs::create_directories(home.arena());
        ResXmlParser parser;
        EXPECT_EQ(parser.getAppFolder(), toFile(home.documents() / c.expected));
        EXPECT_EQ(parser.getPrefsFolder(), toFile(home.documents() / c.expected / "Preferences"));
    }
}

TEST(ResXmlParser, DetectsAgainUntilAFolderExists)
{
    fixtures::TemporaryHome home;
    ResXmlParser parser;
    // Finding nothing is not remembered: the same parser must look again on the next call, or it
    // would miss a folder that appears later.
    EXPECT_EQ(parser.getAppFolder(), juce::File{});
    fs::create_directories(home.documents() / "Resolume Arena 6");
    EXPECT_EQ(parser.getAppFolder(), toFile(home.documents() / "Resolume Arena 6"));

    // Version 7 would win a fresh detection, so an unchanged answer shows that the folder found
    // first is held and not looked up on each call.
    fs::create_directories(home.arena());
    EXPECT_EQ(parser.getAppFolder(), toFile(home.documents() / "Resolume Arena 6"))
        << "kept once found";
    // 5 is not a known version, so it selects no folder itself. It does drop the held one, and the
    // next call detects again and now finds version 7 first.
    parser.setVersion(5);
    EXPECT_EQ(parser.getAppFolder(), toFile(home.arena())) << "detected again";
}

TEST(ResXmlParser, Version7NeverFallsBackToVersion6)
{
    fixtures::TemporaryHome home;
    // The only setup on disk belongs to version 6. A parser pinned to version 7 must end with no
    // setup and an empty file path instead of picking this one up.
    home.write("Resolume Arena 6/Preferences/AdvancedOutput.xml", setupNamingPreset(""));
    ResXmlParser parser;
    parser.setVersion(7);
    parser.setXmls();
    EXPECT_EQ(parser.assXml, nullptr);
    EXPECT_EQ(parser.getAssFile(), juce::File{});
}

TEST(ResXmlParser, LoadsTheDefaultSetupOrThePresetItNames)
{
    struct Case
    {
        const char* what;
        std::string setup;
        const char* preset; ///< when not null, a preset written with presetWithScreen("preset")
        const char* screen;
        // Relative to the version 7 folder. It follows the name in presetFile even when that
        // preset is missing or malformed, so it can point at a preset while the screens come from
        // the default setup.
        const char* assFile;
    };
    // The extension is always appended to the name. "Show.xml" therefore leads to "Show.xml.xml",
    // which does not exist, although a preset "Show" is on disk, and the default screen stays.
    const Case cases[] = {
        {"no presetFile",
         "<ScreenSetup><screens><Screen name=\"default\"/></screens></ScreenSetup>", nullptr,
         "default", "Preferences/AdvancedOutput.xml"},
        {"empty presetFile", setupNamingPreset(""), nullptr, "default",
         "Preferences/AdvancedOutput.xml"},
        {"preset found", setupNamingPreset("Show A"), "Show A", "preset",
         "Presets/Advanced Output/Show A.xml"},
        {"preset missing", setupNamingPreset("Gone"), nullptr, "default",
         "Presets/Advanced Output/Gone.xml"},
        {"name with extension", setupNamingPreset("Show.xml"), "Show", "default",
         "Presets/Advanced Output/Show.xml.xml"},
        {"preset malformed", setupNamingPreset("Bad"), nullptr, "default",
         "Presets/Advanced Output/Bad.xml"},
    };
    for (const auto& c : cases)
    {
        fixtures::TemporaryHome home;
        home.write(fixtures::setupFile, c.setup);
        if (c.preset != nullptr)
            home.write(fixtures::presetFile(c.preset), presetWithScreen("preset"));
        // Written for every row, since the preset column can only produce well-formed files. Only
        // the row that names "Bad" reads it.
        home.write(fixtures::presetFile("Bad"), "<Preset><ScreenSetup>");
        ResXmlParser parser;
        parser.setVersion(7);
        parser.setXmls();
        EXPECT_EQ(loadedScreen(parser), c.screen) << c.what;
        EXPECT_EQ(parser.getAssFile(), toFile(home.arena() / c.assFile)) << c.what;
    }
}

TEST(ResXmlParser, APresetSetupChildInOtherLettersIsFound)
{
    fixtures::TemporaryHome home;
    home.write(fixtures::setupFile, setupNamingPreset("Lower"));
    home.write(
        fixtures::presetFile("Lower"),
        "<Preset><screensetup><screens><Screen name=\"lower\"/></screens></screensetup></Preset>");
    ResXmlParser parser;
    parser.setVersion(7);
    // setAssXml() alone is enough to load the setup and follow it to its preset. The tag match
    // ignores case, so "screensetup" serves as the ScreenSetup child.
    parser.setAssXml();
    EXPECT_EQ(loadedScreen(parser), "lower");
}

TEST(ResXmlParser, APresetNameNeverLeadsOutOfThePresetsFolder)
{
    fixtures::TemporaryHome home;
    // Files that a name leading out of the presets folder would reach.
    home.write("Resolume Arena/Presets/Outside.xml", presetWithScreen("outside"));
    // Each target exists and holds a screen "outside". If it did not, a name that was wrongly
    // followed would also end in "default", and the test would prove nothing.
    home.write("Resolume Arena/Presets/Advanced Output/sub/Inner.xml", presetWithScreen("outside"));
    // The name "." with ".xml" appended gives "..xml", which lies inside the presets folder. It is
    // still refused, so the name itself is judged and not just where the path ends.
    home.write("Resolume Arena/Presets/Advanced Output/..xml", presetWithScreen("outside"));
    const auto absolute = home.write("Absolute.xml", presetWithScreen("outside"));
    // Kept without its extension, because the parser appends ".xml" and must arrive at the file
    // just written.
    const auto absoluteName = (home.documents() / "Absolute").string();

    // A braced list in a range-based for needs a single element type, hence c_str() beside the
    // literals. The pointer stays valid because absoluteName outlives the loop.
    for (const std::string name :
         {"../Outside", "..\\Outside", "sub/Inner", "sub\\Inner", ".", "..", absoluteName.c_str()})
    {
        home.write(fixtures::setupFile, setupNamingPreset(name));
        ResXmlParser parser;
        parser.setVersion(7);
        parser.setXmls();
        EXPECT_EQ(loadedScreen(parser), "default") << name;
    }
}

TEST(ResXmlParser, ASecondLoadKeepsTheSetupWhenTheFileIsGone)
{
    fixtures::TemporaryHome home;
    const auto setup = home.write(fixtures::setupFile, setupNamingPreset(""));
    ResXmlParser parser;
    parser.setVersion(7);
    parser.setXmls();
    fs::remove(setup);
    // The second load finds no file. The setup from the first load stays, and so does the path
    // reported for it, so a file that vanishes for a moment does not clear the outputs.
    parser.setXmls();
    EXPECT_EQ(loadedScreen(parser), "default");
    EXPECT_EQ(parser.getAssFile(), toFile(setup));

    fs::create_directories(setup); // a folder in its place is no file either
    parser.setXmls();
    EXPECT_EQ(loadedScreen(parser), "default");

    // The folder has to go first, as a file cannot be written at a path that a folder occupies.
    fs::remove(setup);
    home.write(fixtures::setupFile, "<ScreenSetup>");
    parser.setXmls();
    // Here the file was read and found broken, unlike the two cases above where there was nothing
    // to read. The old setup is dropped, though the path still names the file at fault.
    EXPECT_EQ(parser.assXml, nullptr) << "a malformed setup empties it";
    EXPECT_EQ(parser.getAssFile(), toFile(setup));
}

TEST(ResXmlParser, LoadsTheCompositionThatTheConfigurationNames)
{
    fixtures::TemporaryHome home;
    home.writeConfiguration(home.writeComposition("Show", 1280, 720).string());
    ResXmlParser parser;
    parser.setVersion(7);
    parser.setXmls();
    // This first query is what reads the configuration and then the composition it names. The
    // absent setup file does not stop that.
    EXPECT_EQ(parser.getCompName(), "Show");
    EXPECT_EQ(parser.getCompXml().getChildByName("CompositionInfo")->getIntAttribute("width"),
              1280);
    EXPECT_EQ(parser.assXml, nullptr) << "no setup file";
}

TEST(ResXmlParser, KeepsTheCompositionUnlessTheNamedFileIsMalformed)
{
    struct Case
    {
        const char* what;
        std::string config; ///< "%" stands for the composition's path
        bool compositionKept;
    };
    // A composition is replaced or emptied only when a regular file was named and read. The row
    // with "application" does point at the malformed file, so keeping "First" there shows that the
    // name values are matched with case, and that the path was never taken from it.
    const Case cases[] = {
        {"names a deleted file",
         "<C><S name=\"Application\"><S name=\"Settings\"><S name=\"CurrentCompositionFile\" "
         "value=\"/nowhere/gone.avc\"/></S></S></C>",
         true},
        {"names a folder",
         "<C><S name=\"Application\"><S name=\"Settings\"><S name=\"CurrentCompositionFile\" "
         "value=\"/tmp\"/></S></S></C>",
         true},
        {"values in other letters",
         "<C><S name=\"application\"><S name=\"Settings\"><S name=\"CurrentCompositionFile\" "
         "value=\"%\"/></S></S></C>",
         true},
        {"no value",
         "<C><S name=\"Application\"><S name=\"Settings\"><S "
         "name=\"CurrentCompositionFile\"/></S></S></C>",
         true},
        {"malformed configuration", "<C>", true},
        {"names a malformed file",
         "<C><S name=\"Application\"><S name=\"Settings\"><S name=\"CurrentCompositionFile\" "
         "value=\"%\"/></S></S></C>",
         false},
        {"names a named pipe",
         "<C><S name=\"Application\"><S name=\"Settings\"><S name=\"CurrentCompositionFile\" "
         "value=\"%.pipe\"/></S></S></C>",
         true},
        {"names a link to a device",
         "<C><S name=\"Application\"><S name=\"Settings\"><S name=\"CurrentCompositionFile\" "
         "value=\"%.zero\"/></S></S></C>",
         true},
        {"is a named pipe itself", "pipe", true},
    };
    for (const auto& c : cases)
    {
        fixtures::TemporaryHome home;
        home.writeConfiguration(home.writeComposition("First").string());
        home.write(fixtures::setupFile, setupNamingPreset(""));
        ResXmlParser parser;
        parser.setVersion(7);
        parser.setXmls();
        // This query does more than check: it makes the parser read "First". Without it no
        // composition would be held yet, and the rows that expect one to be kept would have
        // nothing to keep.
        ASSERT_EQ(parser.getCompName(), "First");

        const auto malformed = home.write("malformed.avc", "<Composition>");
        // The names extend that of the malformed file, so "%.pipe" and "%.zero" in the table
        // resolve to these two once "%" is replaced.
        home.makeNamedPipe("malformed.avc.pipe");
        home.makeLink("malformed.avc.zero", "/dev/zero");
        // "pipe" is a marker and not configuration text: the configuration file itself becomes a
        // named pipe, which a plain open could wait on without end.
        if (c.config == std::string{"pipe"})
            home.makeNamedPipe(fixtures::configurationFile);
        else
            home.write(fixtures::configurationFile,
                       juce::String{c.config}.replace("%", malformed.string()).toStdString());
        // Starts a new round, so the getCompName() below reads the changed configuration instead
        // of answering from the round before.
        parser.setXmls();
        EXPECT_EQ(parser.getCompName() == "First", c.compositionKept) << c.what;
        EXPECT_EQ(loadedScreen(parser), "default") << c.what << ": the setup still loads";
    }
}

TEST(ResXmlParser, CompositionSizeComesFromTheFirstSourceThatHasOne)
{
    struct Case
    {
        const char* what;
        const char* setup; ///< null for no setup file
        const char* compositionInfo;
        juce::Point<int> size;
    };
    // The order is the texture size, then an input named exactly "0:1", then CompositionInfo, then
    // 1920 by 1080. The first source present decides both numbers: a texture size with only height
    // 720 gives 1920 by 720, and the missing width is not taken from the 640 of the composition. A
    // width that is present but not a number reads as 0, not as the default.
    const Case cases[] = {
        {"texture size, height only",
         "<ScreenSetup><CurrentCompositionTextureSize height=\"720\"/></ScreenSetup>",
         "width=\"640\" height=\"480\"",
         {1920, 720}},
        {"second inputs list",
         "<ScreenSetup><sizing><inputs><input name=\"0:10\" width=\"1\" height=\"1\"/></inputs>"
         "<inputs><any name=\"0:1\" width=\"1280\" "
         "height=\"720\"/></inputs></sizing></ScreenSetup>",
         "width=\"640\" height=\"480\"",
         {1280, 720}},
        {"no exact input name",
         "<ScreenSetup><sizing><inputs><i name=\"0:1 \"/><i name=\"x0:1\"/></inputs></sizing>"
         "</ScreenSetup>",
         "width=\"640\" height=\"480\"",
         {640, 480}},
        {"composition only", nullptr, "width=\"640\"", {640, 1080}},
        {"non-numeric width", nullptr, "width=\"wide\" height=\"480\"", {0, 480}},
        {"nothing", nullptr, nullptr, {1920, 1080}},
    };
    for (const auto& c : cases)
    {
        fixtures::TemporaryHome home;
        // Without a setup file the parser has to go on to the composition, and without a
        // CompositionInfo as well, to the built-in size.
        if (c.setup != nullptr)
            home.write(fixtures::setupFile, c.setup);
        if (c.compositionInfo != nullptr)
        {
            const auto composition =
                home.write("c.avc", std::string{"<Composition><CompositionInfo "} +
                                        c.compositionInfo + "/></Composition>");
            home.writeConfiguration(composition.string());
        }
        ResXmlParser parser;
        parser.setVersion(7);
        parser.setXmls();
        EXPECT_EQ(parser.getCompSize(), c.size) << c.what;
    }
}

TEST(ResXmlParser, VersionInfoLeavesTheOutputsAloneWithoutAVersionRecord)
{
    fixtures::TemporaryHome home;
    const auto composition = home.write("c.avc", R"(<Composition>
        <versionInfo name="Arena" majorVersion="7" minorVersion="15" revision="x"/></Composition>)");
    home.writeConfiguration(composition.string());
    ResXmlParser parser;
    parser.setVersion(7);

    // Values that no record would give, so an output left alone can be told from one set to zero
    // or to empty text.
    juce::String name = "caller";
    int major = -1, minor = -1, micro = -1, revision = -1;
    // The files are already in place, but before the first setXmls() a query reads nothing, so the
    // caller's values must survive.
    parser.getVersionInfo(name, major, minor, micro, revision);
    EXPECT_EQ(name, "caller");
    EXPECT_EQ(major, -1);

    parser.setXmls();
    parser.getVersionInfo(name, major, minor, micro, revision);
    EXPECT_EQ(name, "Arena");
    EXPECT_EQ(major, 7);
    EXPECT_EQ(minor, 15);
    // Once a record is found every output is written: the absent micro number and the non-numeric
    // revision "x" both become 0 instead of staying -1.
    EXPECT_EQ(micro, 0);
    EXPECT_EQ(revision, 0);
}

TEST(ResXmlParser, GetCompXmlCopiesOrGivesAnEmptyComposition)
{
    ResXmlParser parser;
    // No load has been asked for, so the result is an element without children or attributes.
    // Callers can search it without checking for null first.
    const auto empty = parser.getCompXml();
    EXPECT_EQ(empty.getNumChildElements(), 0);
    EXPECT_EQ(empty.getNumAttributes(), 0);

    // Sets the held element directly, which avoids files. A change to the returned element must
    // then not reach the parser's own.
    parser.compXml = std::make_unique<juce::XmlElement>("Composition");
    auto copy = parser.getCompXml();
    copy.setAttribute("changed", 1);
    EXPECT_FALSE(parser.compXml->hasAttribute("changed"));
}

TEST(ResXmlParser, ElementNameIsTheFirstNameParam)
{
    struct Case
    {
        const char* element;
        const char* name;
    };
    // Tags match in any case, but the value "Name" must match exactly. Params lists are searched
    // in order, and the first match ends the search even when it has no value: the fourth row
    // gives an empty name and not "later". A Param outside a Params list does not count.
    const Case cases[] = {
        {"<Layer><Params><Param name=\"Other\" value=\"x\"/></Params>"
         "<Params><Param name=\"Name\" value=\"second list\"/></Params></Layer>",
         "second list"},
        {"<Layer><Params><Param name=\"name\" value=\"lower\"/></Params></Layer>", ""},
        {"<Layer><params><param name=\"Name\" value=\"tags in any case\"/></params></Layer>",
         "tags in any case"},
        {"<Layer><Params><Param name=\"Name\"/><Param name=\"Name\" "
         "value=\"later\"/></Params></Layer>",
         ""},
        {"<Layer><Param name=\"Name\" value=\"not in a list\"/></Layer>", ""},
    };
    for (const auto& c : cases)
    {
        const auto element = juce::parseXML(c.element);
        EXPECT_EQ(ResXmlParser::getElementName(element.get()), c.name) << c.element;
    }
    // Null is accepted and gives an empty name, so a failed child lookup can be passed straight
    // in.
    EXPECT_EQ(ResXmlParser::getElementName(nullptr), "");
}

TEST(ResXmlParser, OscSettingsFileFromThePreferencesFolder)
{
    fixtures::TemporaryHome home;
    ResXmlParser parser;
    parser.setVersion(7);
    EXPECT_EQ(parser.getOscXml(), nullptr);
    home.write(fixtures::oscFile, "<osc>");
    // A malformed file gives null just as a missing one does, so this result alone does not tell
    // the two apart.
    EXPECT_EQ(parser.getOscXml(), nullptr);
    home.write(fixtures::oscFile, "<osc port=\"7000\"/>");
    // The same parser now sees the corrected file with no reload in between, so the OSC settings
    // are read from disk on each call and not held.
    const auto osc = parser.getOscXml();
    ASSERT_NE(osc, nullptr);
    EXPECT_EQ(osc->getIntAttribute("port"), 7000);
}

TEST(ResXmlParser, MultipleVersionsNeedBothFolders)
{
    struct Case
    {
        bool version6, version7, expected;
    };
    for (const auto& c :
         {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}})
    {
        fixtures::TemporaryHome home;
        if (c.version6)
            fs::create_directories(home.documents() / "Resolume Arena 6");
        if (c.version7)
            fs::create_directories(home.arena());
        // A static call that looks at the folders on disk, so no parser is needed. One folder
        // alone, of either version, is not enough.
        EXPECT_EQ(ResXmlParser::multipleVersionsInstalled(), c.expected);
    }
}

// The effect's road reads the setup alone: the composition, however large, is read when a query
// first needs it, from the files as they are then.
TEST(ResXmlParser, TheCompositionIsReadOnlyWhenAQueryNeedsIt)
{
    fixtures::TemporaryHome home;
    const auto composition = home.write(
        "c.avc", "<Composition><CompositionInfo name=\"Show\" width=\"640\" height=\"480\"/>"
                 "<versionInfo name=\"Arena\" majorVersion=\"7\"/></Composition>");
    home.writeConfiguration(composition.string());
    home.write(fixtures::setupFile, setupNamingPreset(""));

    // The four queries that depend on the composition. Each must start the load by itself,
    // whichever a caller happens to use first.
    const struct
    {
        const char* query;
        std::function<void(ResXmlParser&)> ask;
    } queries[] = {
        {"getCompName",
         [](ResXmlParser& parser)
         {
             EXPECT_EQ(parser.getCompName(), "Show");
         }},
        {"getCompXml",
         [](ResXmlParser& parser)
         {
             EXPECT_NE(parser.getCompXml().getChildByName("CompositionInfo"), nullptr);
         }},
        {"getCompSize",
         [](ResXmlParser& parser)
         {
             EXPECT_EQ(parser.getCompSize(), juce::Point<int>(640, 480));
         }},
        {"getVersionInfo",
         [](ResXmlParser& parser)
         {
             juce::String name;
             int major = 0, minor = 0, micro = 0, revision = 0;
             parser.getVersionInfo(name, major, minor, micro, revision);
             EXPECT_EQ(name, "Arena");
         }},
    };
    for (const auto& q : queries)
    {
        // A new parser for each query, since a composition loaded by one would be there for the
        // next and hide a query that fails to load it.
        ResXmlParser parser;
        parser.setVersion(7);
        parser.setXmls();
        EXPECT_EQ(loadedScreen(parser), "default") << q.query;
        EXPECT_EQ(parser.compXml, nullptr) << q.query;
        // An empty path in the findings shows that the configuration was not even looked for,
        // which a null compXml alone would not prove.
        EXPECT_EQ(parser.getFindings().configuration.file, juce::File{}) << "config.xml unread";
        EXPECT_FALSE(parser.getFindings().compositionNamed.has_value()) << q.query;

        q.ask(parser);
        EXPECT_NE(parser.compXml, nullptr) << q.query;
        EXPECT_EQ(parser.getFindings().configuration.state, FileState::loaded) << q.query;
        EXPECT_EQ(parser.getFindings().composition.state, FileState::loaded) << q.query;
    }
}

TEST(ResXmlParser, TheCompositionIsReadFromTheFilesAsTheyAreWhenFirstAsked)
{
    fixtures::TemporaryHome home;
    const auto first = home.writeComposition("First");
    const auto second = home.writeComposition("Second");
    home.writeConfiguration(first.string());
    ResXmlParser parser;
    parser.setVersion(7);
    parser.setXmls();
    // Changed after setXmls() but before the first query. "Second" can only come from a read made
    // at query time.
    home.writeConfiguration(second.string());
    EXPECT_EQ(parser.getCompName(), "Second");

    home.writeConfiguration(first.string());
    EXPECT_EQ(parser.getCompName(), "Second") << "read once for each setXmls()";
    // Drops the answer held for this round without a new setXmls(), so the composition follows the
    // configuration again while the setup is left as it was.
    parser.setCompXml();
    EXPECT_EQ(parser.getCompName(), "First");
}

TEST(ResXmlParser, ASizeFromTheSetupLeavesTheCompositionUnread)
{
    fixtures::TemporaryHome home;
    home.writeConfiguration(home.writeComposition("Show").string());
    home.write(fixtures::setupFile,
               "<ScreenSetup><CurrentCompositionTextureSize width=\"800\"/></ScreenSetup>");
    ResXmlParser parser;
    parser.setVersion(7);
    parser.setXmls();
    // The setup gives the width and the default fills in the height, which is enough for an
    // answer. The composition must stay unread even though the configuration names one.
    EXPECT_EQ(parser.getCompSize(), juce::Point<int>(800, 1080));
    EXPECT_EQ(parser.compXml, nullptr);
}

// A setup file that is refused unread counts as missing: the setup held from before stays, and
// so does the file in force. One that is read but malformed empties the setup.
TEST(ResXmlParser, ASetupFileRefusedUnreadCountsAsMissing)
{
    using Make = std::function<void(const fixtures::TemporaryHome&, const std::string&)>;
    const struct
    {
        const char* what;
        Make make;
        FileState state;
        const char* reason;
        // True for every state where the file was refused before reading, false for the one that
        // was read and failed to parse.
        bool setupKept;
    } cases[] = {
        {"a named pipe", [](const auto& home, const auto& path) { home.makeNamedPipe(path); },
         FileState::notRegularFile, "not a regular file (a named pipe)", true},
        {"a link to /dev/zero",
         [](const auto& home, const auto& path) { home.makeLink(path, "/dev/zero"); },
         FileState::notRegularFile, "not a regular file (a character device)", true},
        {"a link to /dev/urandom",
         [](const auto& home, const auto& path) { home.makeLink(path, "/dev/urandom"); },
         FileState::notRegularFile, "not a regular file (a character device)", true},
        {"larger than the cap",
         [](const auto& home, const auto& path)
         { home.makeSparseFile(path, HostFile::setupCap + 1); },
         FileState::tooLarge, "larger than 128 MiB", true},
        {"a stray quote before deep nesting",
         [](const auto& home, const auto& path)
         {
             // The error is placed at the stray quote: "<ScreenSetup>" takes 13 columns and "<q "
             // three more, so the quote is in column 17. Parsing must stop there and not go down
             // into the 100000 open tags behind it.
             std::string nested;
             for (int level = 0; level < 100000; ++level)
                 nested += "<x>";
             home.write(path, "<ScreenSetup><q \"" + nested + "\"></ScreenSetup>");
         },
         FileState::malformed,
         "not well-formed XML at line 1, column 17: not well-formed (invalid token)", false},
    };
    for (const auto& c : cases)
    {
        fixtures::TemporaryHome home;
        const auto& path = fixtures::setupFile;
        // A good setup is loaded first, so that each row can show whether the reload keeps it or
        // empties it.
        const auto setup = home.write(path, setupNamingPreset(""));
        ResXmlParser parser;
        parser.setVersion(7);
        parser.setXmls();
        ASSERT_EQ(loadedScreen(parser), "default");

        c.make(home, path);
        fixtures::runOnHostThread(c.what, [&] { parser.setXmls(); });
        EXPECT_EQ(loadedScreen(parser), c.setupKept ? "default" : "none") << c.what;
        EXPECT_EQ(parser.getAssFile(), toFile(setup)) << c.what;
        EXPECT_EQ(parser.getFindings().setupFile.state, c.state) << c.what;
        EXPECT_EQ(parser.getFindings().setupFile.reason, c.reason) << c.what;
    }
}

TEST(ResXmlParser, FindingsSayWhichPresetIsInForceOrWhyNot)
{
    using Make = std::function<void(const fixtures::TemporaryHome&)>;
    // The lambdas in the table capture this path by reference, so it has to be declared before
    // them and outlive the loop that calls them.
    const auto preset = fixtures::presetFile("Show");
    const struct
    {
        const char* what;
        const char* name;
        Make make;
        PresetState state;
        const char* reason;
        // The file whose screens are in use. Only a preset in force supplies them; in every other
        // state they come from the setup file that named it.
        const char* readFrom;
    } cases[] = {
        {"in force", "Show", [&](const auto& home) { home.write(preset, presetWithScreen("p")); },
         PresetState::inForce, "", "Presets/Advanced Output/Show.xml"},
        {"missing", "Show", [](const auto&) {}, PresetState::missing, "",
         "Preferences/AdvancedOutput.xml"},
        {"a named pipe", "Show", [&](const auto& home) { home.makeNamedPipe(preset); },
         PresetState::refused, "not a regular file (a named pipe)",
         "Preferences/AdvancedOutput.xml"},
        {"a link to /dev/urandom", "Show",
         [&](const auto& home) { home.makeLink(preset, "/dev/urandom"); }, PresetState::refused,
         "not a regular file (a character device)", "Preferences/AdvancedOutput.xml"},
        {"larger than the cap", "Show",
         [&](const auto& home) { home.makeSparseFile(preset, HostFile::setupCap + 1); },
         PresetState::refused, "larger than 128 MiB", "Preferences/AdvancedOutput.xml"},
        {"malformed", "Show", [&](const auto& home) { home.write(preset, "<Preset>"); },
         PresetState::malformed, "not well-formed XML at line 1, column 9: no element found",
         "Preferences/AdvancedOutput.xml"},
        {"no ScreenSetup", "Show", [&](const auto& home) { home.write(preset, "<Preset/>"); },
         PresetState::noScreenSetup, "", "Preferences/AdvancedOutput.xml"},
        {"a name leading out", "../Show", [](const auto&) {}, PresetState::unsafeName, "",
         "Preferences/AdvancedOutput.xml"},
    };
    for (const auto& c : cases)
    {
        fixtures::TemporaryHome home;
        home.write(fixtures::setupFile, setupNamingPreset(c.name));
        c.make(home);
        ResXmlParser parser;
        parser.setVersion(7);
        fixtures::runOnHostThread(c.what, [&] { parser.setXmls(); });

        const auto& findings = parser.getFindings();
        EXPECT_EQ(findings.setupFile.state, FileState::loaded) << c.what;
        // An assertion and not an expectation, because the checks below dereference the optional.
        ASSERT_TRUE(findings.preset.has_value()) << c.what;
        EXPECT_EQ(findings.preset->name, c.name) << c.what;
        // The preset's path is reported even when its screens are not used. For the missing "Show"
        // this differs from screensReadFrom, which names the setup file.
        EXPECT_EQ(findings.preset->file.file, parser.getAssFile()) << c.what;
        EXPECT_EQ(findings.preset->state, c.state) << c.what;
        // Text is given only when a file was refused or failed to parse. For the other states the
        // enum value says it all and the reason is empty.
        EXPECT_EQ(findings.preset->file.reason, c.reason) << c.what;
        EXPECT_EQ(findings.screensReadFrom, toFile(home.arena() / c.readFrom)) << c.what;
        EXPECT_EQ(loadedScreen(parser), c.state == PresetState::inForce ? "p" : "default")
            << c.what;
    }
}
