// The plug-in, loaded and asked through plugMain as a host asks it, and lumadrape-host explain
// --json tell the same parameters of the same setup: as many, in the same order, with the same
// 16-byte names, made unique alike, the same defaults and groups, and the same visibility at the
// start: the faders shown, the spares after them hidden.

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

// One parameter as either side tells it. Both readers fill this type, so a single comparison of
// two vectors checks the count, the order and each field.
struct Parameter
{
    std::string hostName;
    float defaultValue = 0.0f;
    std::string group;
    bool shown = false;

    // The defaults are compared exactly, without a tolerance.
    bool operator==(const Parameter& other) const
    {
        return hostName == other.hostName && defaultValue == other.defaultValue &&
               group == other.group && shown == other.shown;
    }
};

// GoogleTest finds this by its name and argument type and uses it to print the parameters when two
// lists differ.
void PrintTo(const Parameter& parameter, std::ostream* out)
{
    *out << "\"" << parameter.hostName << "\" = " << parameter.defaultValue << " in \""
         << parameter.group << "\"" << (parameter.shown ? "" : ", hidden");
}

// Loads the library anew on each call, so the setup has to be written before it. The parameters
// are read between initialise() and deinitialise().
std::vector<Parameter> pluginParameters()
{
    const PluginLibrary plugin{LUMADRAPE_PLUGIN_PATH};
    EXPECT_EQ(plugin.initialise(), FF_SUCCESS);
    std::vector<Parameter> parameters;
    for (FFUInt32 index = 0; index < plugin.getNumParameters(); ++index)
        parameters.push_back({plugin.getParameterName(index).value_or("<none>"),
                              plugin.getParameterDefault(index).value_or(-1.0f),
                              plugin.getParameterGroup(index).value_or("<none>"),
                              plugin.getParameterVisibility(index) == FF_TRUE});
    plugin.deinitialise();
    return parameters;
}

// Checks the tool's JSON against itself as well as reading it: positions, counts and the screens'
// faders have to fit the parameter list. The checks are EXPECTs, since ASSERT cannot be used in a
// function that returns a value.
std::vector<Parameter> explainParameters()
{
    const auto run = tooltests::runTool({"explain", "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    juce::var json;
    EXPECT_TRUE(juce::JSON::parse(juce::String(run.out), json).wasOk()) << run.out;

    std::vector<Parameter> parameters;
    for (const auto& parameter : *json["parameters"].getArray())
    {
        // Before the push the size is the index this entry is about to take, so the numbers must
        // run 0, 1, 2 without gaps.
        EXPECT_EQ(static_cast<int>(parameter["parameter"]), static_cast<int>(parameters.size()));
        parameters.push_back({parameter["hostName"].toString().toStdString(),
                              static_cast<float>(parameter["default"]),
                              parameter["group"].toString().toStdString(),
                              parameter["state"] == "shown"});
    }
    EXPECT_EQ(static_cast<int>(json["parameterCount"]), static_cast<int>(parameters.size()));

    // The faders' slices say the same of them.
    int faders = 0;
    // The count runs on across the screens: two screens of two faders must be parameters 0 to 3,
    // at the front of the list, with the spares after them. The index is raised as it is used,
    // hence the faders - 1 in the check; at() throws if there are more faders than parameters.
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

// Has to equal PluginTest::spares. Each expected size is the faders plus these, so a test without
// a setup expects 16 parameters.
constexpr std::size_t spares = 16;
} // namespace

TEST(PluginAndExplain, AgreeOnEveryFixture)
{
    using Write = std::function<void(const fixtures::TemporaryHome&)>;
    // The faders field leaves out the spares. It pins the count down, as the plug-in and the tool
    // could otherwise agree on a wrong one.
    const struct
    {
        const char* what;
        Write write;
        std::size_t faders;
    } cases[] = {
        {"no setup", [](const auto&) {}, 0},
        {"screens that qualify and screens that do not, slices on and off",
         [](const auto& home)
         {
             // The four are a1, a2, b1 and b2: slices that are off count too, "Projector" adds
             // none, and "Fader C" has no slices to add.
             home.writeSetup({{"Fader A", {slice("a1"), slice("a2", false)}},
                              {"Projector", {slice("x")}},
                              {"left FADERS", {slice("b1", false), slice("b2")}},
                              {"Fader C", {}, false}});
         },
         4},
        {"names longer than the host shows and alike as it shows them",
         [](const auto& home)
         {
             // The euro sign takes three bytes in UTF-8 after 15 letters, so the 16-byte limit
             // falls inside it. "Shared host name" is exactly 16 bytes, so the last two names are
             // the same once cut.
             home.writeSetup(
                 {{"Fader",
                   {slice("A name far longer than sixteen bytes"), slice("ABCDEFGHIJKLMNO\u20ac"),
                    slice("Shared host name 1"), slice("Shared host name 2", false)}}});
         },
         4},
        {"slices named as the spares are",
         [](const auto& home)
         {
             home.writeSetup(
                 {{"Fader",
                   {slice("New slice 1"), slice("New slice 16"), slice("New slice 1 2")}}});
         },
         3},
        {"a preset in force",
         [](const auto& home)
         {
             // The setup has one slice and the preset two, so the count shows which of them was
             // read.
             home.writeSetup({{"Fader", {slice("setup")}}}, "Show");
             home.writePreset("Show", {{"Fader", {slice("p1"), slice("p2", false)}}});
         },
         2},
        {"a preset that is a named pipe",
         [](const auto& home)
         {
             // The one fader expected is the setup's own slice, used because the preset cannot be
             // read. Opening a pipe that nobody writes to would normally block, so this also shows
             // that neither side hangs.
             home.writeSetup({{"Fader", {slice("setup")}}}, "Show");
             home.makeNamedPipe(fixtures::presetFile("Show"));
         },
         1},
        {"a setup file that is a link to /dev/zero",
         [](const auto& home) { home.makeLink(fixtures::setupFile, "/dev/zero"); }, 0},
        {"a setup file with a stray quote",
         [](const auto& home)
         {
             // The text holds a screen named "Fader" with a slice, but it is not well-formed XML,
             // so no fader is expected from it.
             home.write(fixtures::setupFile,
                        "<ScreenSetup><screens><Screen name=\"Fader\"><q \"<layers><Slice/>"
                        "</layers>\"></Screen></screens></ScreenSetup>");
         },
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new home for each case keeps one case's files from the next; it has to outlive both
        // readings below.
        const fixtures::TemporaryHome home;
        c.write(home);
        const auto fromPlugin = pluginParameters();
        EXPECT_EQ(fromPlugin.size(), c.faders + spares);
        EXPECT_EQ(explainParameters(), fromPlugin);
    }
}

TEST(PluginAndExplain, AgreeOnNamesMadeUnique)
{
    for (const auto& c : fixtures::faderNameCases())
    {
        SCOPED_TRACE(c.what);
        const fixtures::TemporaryHome home;
        home.writeSetup(c.screens);
        const auto fromPlugin = pluginParameters();
        // Only the number of names is held against the case here; the names themselves are
        // compared between the plug-in and the tool.
        EXPECT_EQ(fromPlugin.size(), c.names.size() + spares);
        EXPECT_EQ(explainParameters(), fromPlugin);
    }
}

TEST(PluginAndExplain, AgreeOnTheExample)
{
    // The example's configuration names its composition through "~/Documents", which leads to
    // the example when HOME's Documents does.
    const fixtures::TemporaryHome home;
    // The link cannot be made while the folder is there, and remove() takes away a folder only
    // when it is empty.
    fs::remove(home.documents());
    fs::create_directory_symlink(tooltests::exampleDocuments(), home.documents());

    const auto fromPlugin = pluginParameters();
    EXPECT_EQ(fromPlugin.size(), 6u + spares);
    EXPECT_EQ(explainParameters(), fromPlugin);
}
