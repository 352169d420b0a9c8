// The plug-in, loaded and asked through plugMain as a host asks it, and lumadrape-host explain
// --json tell the same parameters of the same setup: as many, in the same order, with the same
// 16-byte names, made unique alike, the same defaults and groups, the same visibility at the
// start (the faders of slices that take their picture from the composition shown, the other
// faders and the spares hidden, "Slices from" shown), and the same option with the same elements.

#include "host/PluginLibrary.h"
#include "tests/support/FaderNameCases.h"
#include "tests/support/HostFiles.h"
#include "tests/tool/RunTool.h"

#include "juce/Juce.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>

namespace
{
namespace fs = std::filesystem;
using fixtures::slice;

/** An option's element: its name and its value. */
using Element = std::pair<std::string, float>;

// Both sides are reduced to this type so that whole lists can be compared in one expectation. Both
// readers fill it by position, so adding or moving a member means changing both of them, the
// comparison and the printer together.
struct Parameter
{
    std::string hostName;
    float defaultValue = 0.0f;
    std::string group;
    bool shown = false;
    bool option = false;
    std::vector<Element> elements; ///< an option's; none for a float

    // Floats are compared exactly, with no tolerance, so a default or an element's value has to
    // come through the JSON text unchanged.
    bool operator==(const Parameter& other) const
    {
        return hostName == other.hostName && defaultValue == other.defaultValue &&
               group == other.group && shown == other.shown && option == other.option &&
               elements == other.elements;
    }
};

// GoogleTest finds this by its name and argument type, so it must stay in the same namespace as
// Parameter. Without it a failed comparison would show raw bytes instead of names.
void PrintTo(const Parameter& parameter, std::ostream* out)
{
    *out << "\"" << parameter.hostName << "\" = " << parameter.defaultValue << " in \""
         << parameter.group << "\"" << (parameter.shown ? "" : ", hidden");
    if (parameter.option)
    {
        *out << ", an option of";
        for (const auto& [name, value] : parameter.elements)
            *out << " \"" << name << "\" = " << value;
    }
}

// Reads the plug-in against whatever files are in place at the time of the call, so the setup has
// to be written first.
std::vector<Parameter> pluginParameters()
{
    const PluginLibrary plugin{LUMADRAPE_PLUGIN_PATH};
    EXPECT_EQ(plugin.initialise(), FF_SUCCESS);
    std::vector<Parameter> parameters;
    for (FFUInt32 index = 0; index < plugin.getNumParameters(); ++index)
    {
        Parameter parameter{plugin.getParameterName(index).value_or("<none>"),
                            plugin.getParameterDefault(index).value_or(-1.0f),
                            plugin.getParameterGroup(index).value_or("<none>"),
                            plugin.getParameterVisibility(index) == FF_TRUE,
                            plugin.getParameterType(index) == FF_TYPE_OPTION};
        if (parameter.option)
        {
            // ASSERT macros cannot be used in a function that returns a value, so a missing list
            // is reported and then read as an empty one.
            const auto elements = plugin.getParameterElements(index);
            EXPECT_TRUE(elements.has_value()) << "the elements of parameter " << index;
            for (const auto& element :
                 elements.value_or(std::vector<PluginLibrary::ParameterElement>{}))
                parameter.elements.emplace_back(element.name, element.value);
        }
        parameters.push_back(std::move(parameter));
    }
    // The list holds its own strings and numbers, so it stays usable after the plug-in is shut
    // down.
    plugin.deinitialise();
    return parameters;
}

// Besides converting the JSON into the shared type, this checks that the report agrees with
// itself: indices against positions, counts against lists, and the faders listed under the screens
// against the parameters.
std::vector<Parameter> explainParameters()
{
    const auto run = tooltests::runTool({"explain", "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    juce::var json;
    EXPECT_TRUE(juce::JSON::parse(juce::String(run.out), json).wasOk()) << run.out;

    std::vector<Parameter> parameters;
    for (const auto& parameter : *json["parameters"].getArray())
    {
        // The size before the new entry is added is the position that entry will have, so this
        // demands indices 0, 1, 2 and so on without gaps.
        EXPECT_EQ(static_cast<int>(parameter["parameter"]), static_cast<int>(parameters.size()));
        Parameter explained{
            parameter["hostName"].toString().toStdString(),
            static_cast<float>(parameter["default"]), parameter["group"].toString().toStdString(),
            static_cast<bool>(parameter["shownAtStart"]), static_cast<bool>(parameter["option"])};
        if (const auto* elements = parameter["elements"].getArray())
            for (const auto& element : *elements)
                explained.elements.emplace_back(element["name"].toString().toStdString(),
                                                static_cast<float>(element["value"]));
        // At the start, every fader and the option fade or choose; only spares wait for a slice.
        EXPECT_EQ(parameter["state"].toString().toStdString(),
                  parameter["spare"] ? "free" : "shown");
        parameters.push_back(std::move(explained));
    }
    EXPECT_EQ(static_cast<int>(json["parameterCount"]), static_cast<int>(parameters.size()));

    // The faders' slices say the same of them.
    int faders = 0;
    // The count runs on across screens: after a first screen with two faders, the second screen's
    // first fader must be parameter 2. Faders therefore fill the start of the parameter list. at()
    // throws if more faders are listed than parameters, which GoogleTest reports as a failure.
    for (const auto& screen : *json["screens"].getArray())
        for (const auto& fader : *screen["faders"].getArray())
        {
            const auto& parameter = parameters.at(static_cast<size_t>(faders++));
            EXPECT_EQ(static_cast<int>(fader["parameter"]), faders - 1);
            EXPECT_EQ(fader["hostName"].toString().toStdString(), parameter.hostName);
            EXPECT_EQ(static_cast<float>(fader["default"]), parameter.defaultValue);
        }
    EXPECT_EQ(static_cast<int>(json["faderCount"]), faders);
    return parameters;
}

// Added to a fader count, this gives the expected list size: 17 with no faders, 21 with four.
constexpr std::size_t afterFaders = 16 + 1; ///< the spares, then "Slices from"
} // namespace

TEST(PluginAndExplain, AgreeOnEveryFixture)
{
    using Write = std::function<void(const fixtures::TemporaryHome&)>;
    const struct
    {
        const char* what;
        Write write;
        // Counted by hand from the case's setup. Without it, two readers that both found nothing
        // would agree and pass.
        std::size_t faders;
    } cases[] = {
        {"no setup", [](const auto&) {}, 0},
        {"screens that qualify and screens that do not, slices on and off",
         [](const auto& home)
         {
             // The four are a1, a2, b1 and b2. Switched-off slices count, "left FADERS" qualifies
             // despite its capitals, and "x" on "Projector" is left out.
             home.writeSetup({{"Fader A", {slice("a1"), slice("a2", false)}},
                              {"Projector", {slice("x")}},
                              {"left FADERS", {slice("b1", false), slice("b2")}},
                              {"Fader C", {}, false}});
         },
         4},
        {"names longer than the host shows and alike as it shows them",
         [](const auto& home)
         {
             // The second name is 15 ASCII letters and a three-byte euro sign, so a cut at 16
             // bytes falls inside a character. The last two names share their first 16 bytes,
             // "Shared host name", and differ only after them.
             home.writeSetup(
                 {{"Fader",
                   {slice("A name far longer than sixteen bytes"), slice("ABCDEFGHIJKLMNO\u20ac"),
                    slice("Shared host name 1"), slice("Shared host name 2", false)}}});
         },
         4},
        {"slices named as the spares are",
         [](const auto& home)
         {
             // "New slice 1 2" has the form a second "New slice 1" would take once a suffix is
             // added, so a suffixed name can itself meet one already there.
             home.writeSetup(
                 {{"Fader",
                   {slice("New slice 1"), slice("New slice 16"), slice("New slice 1 2")}}});
         },
         3},
        {"a preset in force",
         [](const auto& home)
         {
             // The two faders expected are the preset's p1 and p2; the setup's own slice must not
             // appear.
             home.writeSetup({{"Fader", {slice("setup")}}}, "Show");
             home.writePreset("Show", {{"Fader", {slice("p1"), slice("p2", false)}}});
         },
         2},
        {"a preset that is a named pipe",
         [](const auto& home)
         {
             // Opening a pipe normally waits for a writer, and none comes here. The one fader
             // expected is the setup's own slice, used in place of the preset.
             home.writeSetup({{"Fader", {slice("setup")}}}, "Show");
             home.makeNamedPipe(fixtures::presetFile("Show"));
         },
         1},
        {"a setup file that is a link to /dev/zero",
         [](const auto& home) { home.makeLink(fixtures::setupFile, "/dev/zero"); }, 0},
        {"slices that take their picture from layers, groups, a screen and the preview",
         [](const auto& home)
         {
             // Builds a slice that names its input source. "Compo" below goes without one, and
             // "Back" and "Back 2" share a source, so the option has fewer distinct sources than
             // there are faders.
             const auto fedBy = [](std::string name, std::string inputSource)
             {
                 auto result = slice(std::move(name));
                 result.inputSource = std::move(inputSource);
                 return result;
             };
             home.writeSetup({{"Stage Fader",
                               {fedBy("Back", "3:2"), fedBy("All", "1:4"), slice("Compo"),
                                fedBy("Front", "3:1"), fedBy("Back 2", "3:2")}},
                              {"Cercle Fader", {fedBy("Ring", "4:1"), fedBy("Preview", "2:1")}}});
         },
         7},
        {"a slice named as the option",
         [](const auto& home) {
             // The clash here is with the last parameter, the option itself, so names have to be
             // unique across the whole list and not just among the faders.
             home.writeSetup({{"Fader", {slice("Slices from")}}});
         },
         1},
        {"a setup file with a stray quote",
         [](const auto& home)
         {
             // The quote puts the layers inside a broken tag, so the text is not well-formed XML,
             // and both sides must find no fader in it.
             home.write(fixtures::setupFile,
                        "<ScreenSetup><screens><Screen name=\"Fader\"><q \"<layers><Slice/>"
                        "</layers>\"></Screen></screens></ScreenSetup>");
         },
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new home for each case keeps one case's files out of the next. It has to exist before
        // the files are written and outlive both readings, since the plug-in and the tool each
        // look at the files for themselves.
        const fixtures::TemporaryHome home;
        c.write(home);
        const auto fromPlugin = pluginParameters();
        EXPECT_EQ(fromPlugin.size(), c.faders + afterFaders);
        EXPECT_EQ(explainParameters(), fromPlugin);
    }
}

TEST(PluginAndExplain, AgreeOnNamesMadeUnique)
{
    // Only the number of names is taken from the case here; the names themselves are compared
    // between the two sides, not with the case's list.
    for (const auto& c : fixtures::faderNameCases())
    {
        SCOPED_TRACE(c.what);
        const fixtures::TemporaryHome home;
        home.writeSetup(c.screens);
        const auto fromPlugin = pluginParameters();
        EXPECT_EQ(fromPlugin.size(), c.names.size() + afterFaders);
        EXPECT_EQ(explainParameters(), fromPlugin);
    }
}

TEST(PluginAndExplain, AgreeOnTheExample)
{
    // The example's configuration names its composition through "~/Documents", which leads to
    // the example when HOME's Documents does.
    const fixtures::TemporaryHome home;
    // The link can only be made where nothing exists, and remove() deletes a folder only while it
    // is empty, so this has to come before anything is written there.
    fs::remove(home.documents());
    fs::create_directory_symlink(tooltests::exampleDocuments(), home.documents());

    const auto fromPlugin = pluginParameters();
    // The example has six faders, so 23 parameters in all.
    EXPECT_EQ(fromPlugin.size(), 6u + afterFaders);
    EXPECT_EQ(explainParameters(), fromPlugin);
}
