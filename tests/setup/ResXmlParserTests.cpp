#include "setup/ResXmlParser.h"
#include "tests/support/HostFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
namespace fs = std::filesystem;

juce::File toFile(const fs::path& path)
{
    return juce::File{path.string()};
}

const char* const prefs = "Resolume Arena/Preferences/";
const char* const presets = "Resolume Arena/Presets/Advanced Output/";

std::string setupNamingPreset(const std::string& preset)
{
    return "<ScreenSetup presetFile=\"" + preset +
           "\"><screens><Screen name=\"default\"/></screens></ScreenSetup>";
}

std::string presetWithScreen(const std::string& screenName)
{
    return "<Preset><ScreenSetup><screens><Screen name=\"" + screenName +
           "\"/></screens></ScreenSetup></Preset>";
}

std::string configNaming(const fs::path& composition)
{
    return "<Config><Section name=\"Application\"><Section name=\"Settings\">"
           "<Param name=\"CurrentCompositionFile\" value=\"" +
           composition.string() +
           "\"/>"
           "</Section></Section></Config>";
}

// The name of the first screen in the loaded setup element, or "none".
juce::String loadedScreen(const ResXmlParser& parser)
{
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
    EXPECT_EQ(ResXmlParser::getAppFolder(7), toFile(home.documents() / "Resolume Arena"));
    EXPECT_EQ(ResXmlParser::getAppFolder(6), toFile(home.documents() / "Resolume Arena 6"));
    for (const int version : {0, 5, 8, -7})
        EXPECT_EQ(ResXmlParser::getAppFolder(version), juce::File{}) << version;
}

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
            fs::create_directories(home.documents() / "Resolume Arena");
        ResXmlParser parser;
        EXPECT_EQ(parser.getAppFolder(), toFile(home.documents() / c.expected));
        EXPECT_EQ(parser.getPrefsFolder(), toFile(home.documents() / c.expected / "Preferences"));
    }
}

TEST(ResXmlParser, DetectsAgainUntilAFolderExists)
{
    fixtures::TemporaryHome home;
    ResXmlParser parser;
    EXPECT_EQ(parser.getAppFolder(), juce::File{});
    fs::create_directories(home.documents() / "Resolume Arena 6");
    EXPECT_EQ(parser.getAppFolder(), toFile(home.documents() / "Resolume Arena 6"));

    fs::create_directories(home.documents() / "Resolume Arena");
    EXPECT_EQ(parser.getAppFolder(), toFile(home.documents() / "Resolume Arena 6"))
        << "kept once found";
    parser.setVersion(5);
    EXPECT_EQ(parser.getAppFolder(), toFile(home.documents() / "Resolume Arena"))
        << "detected again";
}

TEST(ResXmlParser, Version7NeverFallsBackToVersion6)
{
    fixtures::TemporaryHome home;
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
        const char* presetFile; ///< written with presetWithScreen("preset") when not null
        const char* screen;
        const char* assFile;
    };
    const Case cases[] = {
        {"no presetFile",
         "<ScreenSetup><screens><Screen name=\"default\"/></screens></ScreenSetup>", nullptr,
         "default", "Preferences/AdvancedOutput.xml"},
        {"empty presetFile", setupNamingPreset(""), nullptr, "default",
         "Preferences/AdvancedOutput.xml"},
        {"preset found", setupNamingPreset("Show A"), "Show A.xml", "preset",
         "Presets/Advanced Output/Show A.xml"},
        {"preset missing", setupNamingPreset("Gone"), nullptr, "default",
         "Presets/Advanced Output/Gone.xml"},
        {"name with extension", setupNamingPreset("Show.xml"), "Show.xml", "default",
         "Presets/Advanced Output/Show.xml.xml"},
        {"preset malformed", setupNamingPreset("Bad"), nullptr, "default",
         "Presets/Advanced Output/Bad.xml"},
    };
    for (const auto& c : cases)
    {
        fixtures::TemporaryHome home;
        home.write(std::string{prefs} + "AdvancedOutput.xml", c.setup);
        if (c.presetFile != nullptr)
            home.write(std::string{presets} + c.presetFile, presetWithScreen("preset"));
        home.write(std::string{presets} + "Bad.xml", "<Preset><ScreenSetup>");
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
    home.write(std::string{prefs} + "AdvancedOutput.xml", setupNamingPreset("Lower"));
    home.write(
        std::string{presets} + "Lower.xml",
        "<Preset><screensetup><screens><Screen name=\"lower\"/></screens></screensetup></Preset>");
    ResXmlParser parser;
    parser.setVersion(7);
    parser.setAssXml();
    EXPECT_EQ(loadedScreen(parser), "lower");
}

TEST(ResXmlParser, APresetNameNeverLeadsOutOfThePresetsFolder)
{
    fixtures::TemporaryHome home;
    // Files that a name leading out of the presets folder would reach.
    home.write("Resolume Arena/Presets/Outside.xml", presetWithScreen("outside"));
    home.write("Resolume Arena/Presets/Advanced Output/sub/Inner.xml", presetWithScreen("outside"));
    home.write("Resolume Arena/Presets/Advanced Output/..xml", presetWithScreen("outside"));
    const auto absolute = home.write("Absolute.xml", presetWithScreen("outside"));
    const auto absoluteName = (home.documents() / "Absolute").string();

    for (const std::string name :
         {"../Outside", "..\\Outside", "sub/Inner", "sub\\Inner", ".", "..", absoluteName.c_str()})
    {
        home.write(std::string{prefs} + "AdvancedOutput.xml", setupNamingPreset(name));
        ResXmlParser parser;
        parser.setVersion(7);
        parser.setXmls();
        EXPECT_EQ(loadedScreen(parser), "default") << name;
    }
}

TEST(ResXmlParser, ASecondLoadKeepsTheSetupWhenTheFileIsGone)
{
    fixtures::TemporaryHome home;
    const auto setup = home.write(std::string{prefs} + "AdvancedOutput.xml", setupNamingPreset(""));
    ResXmlParser parser;
    parser.setVersion(7);
    parser.setXmls();
    fs::remove(setup);
    parser.setXmls();
    EXPECT_EQ(loadedScreen(parser), "default");
    EXPECT_EQ(parser.getAssFile(), toFile(setup));

    fs::create_directories(setup); // a folder in its place is no file either
    parser.setXmls();
    EXPECT_EQ(loadedScreen(parser), "default");

    fs::remove(setup);
    home.write(std::string{prefs} + "AdvancedOutput.xml", "<ScreenSetup>");
    parser.setXmls();
    EXPECT_EQ(parser.assXml, nullptr) << "a malformed setup empties it";
    EXPECT_EQ(parser.getAssFile(), toFile(setup));
}

TEST(ResXmlParser, LoadsTheCompositionThatTheConfigurationNames)
{
    fixtures::TemporaryHome home;
    const auto composition =
        home.write("Compositions/Show.avc", "<Composition><CompositionInfo name=\"Show\" "
                                            "width=\"1280\" height=\"720\"/></Composition>");
    home.write(std::string{prefs} + "config.xml", configNaming(composition));
    ResXmlParser parser;
    parser.setVersion(7);
    parser.setXmls();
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
    };
    for (const auto& c : cases)
    {
        fixtures::TemporaryHome home;
        const auto good =
            home.write("good.avc", "<Composition><CompositionInfo name=\"First\"/></Composition>");
        home.write(std::string{prefs} + "config.xml", configNaming(good));
        home.write(std::string{prefs} + "AdvancedOutput.xml", setupNamingPreset(""));
        ResXmlParser parser;
        parser.setVersion(7);
        parser.setXmls();
        ASSERT_EQ(parser.getCompName(), "First");

        const auto malformed = home.write("malformed.avc", "<Composition>");
        const auto config = juce::String{c.config}.replace("%", malformed.string());
        home.write(std::string{prefs} + "config.xml", config.toStdString());
        parser.setXmls();
        EXPECT_EQ(parser.compXml != nullptr, c.compositionKept) << c.what;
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
        if (c.setup != nullptr)
            home.write(std::string{prefs} + "AdvancedOutput.xml", c.setup);
        if (c.compositionInfo != nullptr)
        {
            const auto composition =
                home.write("c.avc", std::string{"<Composition><CompositionInfo "} +
                                        c.compositionInfo + "/></Composition>");
            home.write(std::string{prefs} + "config.xml", configNaming(composition));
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
    home.write(std::string{prefs} + "config.xml", configNaming(composition));
    ResXmlParser parser;
    parser.setVersion(7);

    juce::String name = "caller";
    int major = -1, minor = -1, micro = -1, revision = -1;
    parser.getVersionInfo(name, major, minor, micro, revision);
    EXPECT_EQ(name, "caller");
    EXPECT_EQ(major, -1);

    parser.setXmls();
    parser.getVersionInfo(name, major, minor, micro, revision);
    EXPECT_EQ(name, "Arena");
    EXPECT_EQ(major, 7);
    EXPECT_EQ(minor, 15);
    EXPECT_EQ(micro, 0);
    EXPECT_EQ(revision, 0);
}

TEST(ResXmlParser, GetCompXmlCopiesOrGivesAnEmptyComposition)
{
    ResXmlParser parser;
    const auto empty = parser.getCompXml();
    EXPECT_EQ(empty.getNumChildElements(), 0);
    EXPECT_EQ(empty.getNumAttributes(), 0);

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
    EXPECT_EQ(ResXmlParser::getElementName(nullptr), "");
}

TEST(ResXmlParser, OscSettingsFileFromThePreferencesFolder)
{
    fixtures::TemporaryHome home;
    ResXmlParser parser;
    parser.setVersion(7);
    EXPECT_EQ(parser.getOscXml(), nullptr);
    home.write(std::string{prefs} + "osc.xml", "<osc>");
    EXPECT_EQ(parser.getOscXml(), nullptr);
    home.write(std::string{prefs} + "osc.xml", "<osc port=\"7000\"/>");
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
            fs::create_directories(home.documents() / "Resolume Arena");
        EXPECT_EQ(ResXmlParser::multipleVersionsInstalled(), c.expected);
    }
}
