// The plug-in, loaded and asked through plugMain as a host asks it, and lumadrape-host explain
// --json tell the same faders of the same setup: as many, in the same order, with the same 16-byte
// names, made unique alike, and the same defaults.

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

struct Fader
{
    std::string hostName;
    float defaultValue = 0.0f;

    bool operator==(const Fader& other) const
    {
        return hostName == other.hostName && defaultValue == other.defaultValue;
    }
};

void PrintTo(const Fader& fader, std::ostream* out)
{
    *out << "\"" << fader.hostName << "\" = " << fader.defaultValue;
}

std::vector<Fader> pluginFaders()
{
    const PluginLibrary plugin{LUMADRAPE_PLUGIN_PATH};
    EXPECT_EQ(plugin.initialise(), FF_SUCCESS);
    std::vector<Fader> faders;
    for (FFUInt32 index = 0; index < plugin.getNumParameters(); ++index)
        faders.push_back({plugin.getParameterName(index).value_or("<none>"),
                          plugin.getParameterDefault(index).value_or(-1.0f)});
    plugin.deinitialise();
    return faders;
}

std::vector<Fader> explainFaders()
{
    const auto run = tooltests::runTool({"explain", "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    juce::var json;
    EXPECT_TRUE(juce::JSON::parse(juce::String(run.out), json).wasOk()) << run.out;

    std::vector<Fader> faders;
    for (const auto& screen : *json["screens"].getArray())
        for (const auto& fader : *screen["faders"].getArray())
        {
            EXPECT_EQ(static_cast<int>(fader["parameter"]), static_cast<int>(faders.size()));
            faders.push_back(
                {fader["hostName"].toString().toStdString(), static_cast<float>(fader["default"])});
        }
    EXPECT_EQ(static_cast<int>(json["parameterCount"]), static_cast<int>(faders.size()));
    return faders;
}
} // namespace

TEST(PluginAndExplain, AgreeOnEveryFixture)
{
    using Write = std::function<void(const fixtures::TemporaryHome&)>;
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
             home.writeSetup({{"Fader A", {slice("a1"), slice("a2", false)}},
                              {"Projector", {slice("x")}},
                              {"left FADERS", {slice("b1", false), slice("b2")}},
                              {"Fader C", {}, false}});
         },
         4},
        {"names longer than the host shows and alike as it shows them",
         [](const auto& home)
         {
             home.writeSetup(
                 {{"Fader",
                   {slice("A name far longer than sixteen bytes"), slice("ABCDEFGHIJKLMNO\u20ac"),
                    slice("Shared host name 1"), slice("Shared host name 2", false)}}});
         },
         4},
        {"a preset in force",
         [](const auto& home)
         {
             home.writeSetup({{"Fader", {slice("setup")}}}, "Show");
             home.writePreset("Show", {{"Fader", {slice("p1"), slice("p2", false)}}});
         },
         2},
        {"a preset that is a named pipe",
         [](const auto& home)
         {
             home.writeSetup({{"Fader", {slice("setup")}}}, "Show");
             home.makeNamedPipe(fixtures::presetFile("Show"));
         },
         1},
        {"a setup file that is a link to /dev/zero",
         [](const auto& home) { home.makeLink(fixtures::setupFile, "/dev/zero"); }, 0},
        {"a setup file with a stray quote",
         [](const auto& home)
         {
             home.write(fixtures::setupFile,
                        "<ScreenSetup><screens><Screen name=\"Fader\"><q \"<layers><Slice/>"
                        "</layers>\"></Screen></screens></ScreenSetup>");
         },
         0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fixtures::TemporaryHome home;
        c.write(home);
        const auto fromPlugin = pluginFaders();
        EXPECT_EQ(fromPlugin.size(), c.faders);
        EXPECT_EQ(explainFaders(), fromPlugin);
    }
}

TEST(PluginAndExplain, AgreeOnNamesMadeUnique)
{
    for (const auto& c : fixtures::faderNameCases())
    {
        SCOPED_TRACE(c.what);
        const fixtures::TemporaryHome home;
        home.writeSetup(c.screens);
        const auto fromPlugin = pluginFaders();
        EXPECT_EQ(fromPlugin.size(), c.names.size());
        EXPECT_EQ(explainFaders(), fromPlugin);
    }
}

TEST(PluginAndExplain, AgreeOnTheExample)
{
    // The example's configuration names its composition through "~/Documents", which leads to
    // the example when HOME's Documents does.
    const fixtures::TemporaryHome home;
    fs::remove(home.documents());
    fs::create_directory_symlink(tooltests::exampleDocuments(), home.documents());

    const auto fromPlugin = pluginFaders();
    EXPECT_EQ(fromPlugin.size(), 6u);
    EXPECT_EQ(explainFaders(), fromPlugin);
}
