// The host's log, handed over as hosts do and seen through the probe, which writes a line to it
// when it is made, when it sets up GL and at every frame.

#include "host/PluginLibrary.h"
#include "tests/kit/ProbeTest.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace
{
using probe::Events;
using probe::setSwitches;
using probe::takeEvents;
using Handover = PluginLibrary::LogHandover;
using Lines = std::vector<std::string>;

/** Each test loads the library itself, handing the log over as it needs; the probe's switches
    and reports are cleared afterwards. */
class KitHostLog : public ::testing::Test
{
protected:
    ~KitHostLog() override
    {
        setSwitches(0);
        takeEvents();
    }

    /** Instantiates, processes one frame with one input and removes the instance, as a host does
        with an effect it shows briefly; true when every call succeeds. */
    bool showBriefly(const PluginLibrary& plugin) const
    {
        auto* instance = plugin.instantiate(viewport);
        if (instance == nullptr)
            return false;
        FFGLTextureStruct input{640, 480, 640, 480, 0};
        FFGLTextureStruct* inputs[] = {&input};
        ProcessOpenGLStruct frame{1, inputs, 0};
        const bool processed = plugin.process(instance, frame) == FF_SUCCESS;
        return plugin.deinstantiate(instance) == FF_SUCCESS && processed;
    }

    const FFGLViewportStruct viewport{0, 0, 640, 480};
};

/** Takes what the probe reported, expecting once among it what it said of the host's log, which
    is left out of the result. */
Events takeEventsSaying(const std::string& aboutTheLog)
{
    auto events = takeEvents();
    const auto said = std::find(events.begin(), events.end(), aboutTheLog);
    EXPECT_NE(said, events.end()) << "the probe says " << aboutTheLog;
    if (said != events.end())
        events.erase(said);
    return events;
}

TEST_F(KitHostLog, LinesArriveOnlyWhenTheHostGaveItsLogFunctionAndAllElseGoesAlike)
{
    // What the probe writes inside the host's calls (the prototype, then an instance); never the
    // line it writes from its own thread.
    const Lines written{"Kit probe: new", "Kit probe: new", "Kit probe: Init 640x480",
                        "Kit probe: Render"};
    const struct
    {
        const char* what;
        Handover handover;
        const char* aboutTheLog; ///< what the probe's Init says of it
        Lines lines;
    } cases[] = {
        {"the host's log function", Handover::hostLog, "host log given", written},
        {"null", Handover::null, "no host log", {}},
        {"no SetLogCallback call", Handover::never, "no host log", {}},
    };
    std::vector<Events> otherEvents;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        setSwitches(probeTriesTheHostLog);
        {
            const PluginLibrary plugin(KIT_PROBE_PATH, c.handover);
            EXPECT_TRUE(plugin.exportsSetLogCallback());
            EXPECT_EQ(plugin.initialise(), FF_SUCCESS);
            EXPECT_EQ(plugin.getNumParameters(), 5u);
            EXPECT_EQ(plugin.getParameterName(1), "second");
            EXPECT_TRUE(showBriefly(plugin));
            EXPECT_EQ(plugin.deinitialise(), FF_SUCCESS);
            EXPECT_EQ(plugin.logLines(), c.lines);
        }
        otherEvents.push_back(takeEventsSaying(c.aboutTheLog));
        EXPECT_EQ(otherEvents.back(), otherEvents.front());
    }
}

TEST_F(KitHostLog, SetLogCallbackWithNullStopsTheLinesUntilTheLogIsGivenAgain)
{
    const PluginLibrary plugin(KIT_PROBE_PATH);
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);

    plugin.handOverLog(Handover::null);
    EXPECT_TRUE(showBriefly(plugin));
    plugin.handOverLog(Handover::hostLog);
    EXPECT_TRUE(showBriefly(plugin));
    EXPECT_EQ(plugin.deinitialise(), FF_SUCCESS);

    EXPECT_EQ(plugin.logLines(), (Lines{"Kit probe: new", "Kit probe: new",
                                        "Kit probe: Init 640x480", "Kit probe: Render"}));
}

TEST_F(KitHostLog, LinesWrittenOnSeveralHostThreadsAtOnceAllArrive)
{
    setSwitches(probeQuiet);
    const PluginLibrary plugin(KIT_PROBE_PATH);
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);

    constexpr int showsPerThread = 50;
    int failures[2] = {};
    const auto show = [&](int& failuresOfThread)
    {
        for (int shown = 0; shown < showsPerThread; ++shown)
            failuresOfThread += !showBriefly(plugin);
    };
    std::thread other(show, std::ref(failures[1]));
    show(failures[0]);
    other.join();
    EXPECT_EQ(failures[0] + failures[1], 0);
    EXPECT_EQ(plugin.deinitialise(), FF_SUCCESS);

    // The prototype's line, then three per show.
    const auto lines = plugin.logLines();
    EXPECT_EQ(lines.size(), std::size_t{1 + 3 * 2 * showsPerThread});
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Kit probe: Render"), 2 * showsPerThread);
}

TEST_F(KitHostLog, ALibraryWithoutSetLogCallbackLoadsAsOlderHostsLoadIt)
{
    const PluginLibrary plugin(KIT_PLUGMAIN_ONLY_PATH);
    EXPECT_FALSE(plugin.exportsSetLogCallback());
    plugin.handOverLog(Handover::hostLog);
    EXPECT_EQ(plugin.initialise(), FF_FAIL) << "its plugMain answers";
    EXPECT_EQ(plugin.logLines(), Lines{});
}
} // namespace
