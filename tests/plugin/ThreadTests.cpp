// The plug-in driven as a host with several render threads drives it while the setup changes on
// disk: each thread has its own GL context and its own instances, and another thread asks for
// display names meanwhile. scripts/test-threads runs these under ThreadSanitizer, where any data
// race fails the run. They use the build that looks at the host's files every millisecond, so
// that the frames follow many of the changes.

#include "host/GLContext.h"
#include "tests/plugin/LumadrapeHost.h"

#include <atomic>
#include <cstdio>
#include <set>
#include <thread>

namespace
{
const Area a{4, 4, 16, 16}, b{40, 4, 16, 16}, c{24, 16, 12, 12};

/** The setup with "Left" named and placed as given beside "Right", taking its picture from the
    input of that code (the composition for none), and one more slice when added is not 0, with
    that identifier. */
std::vector<fixtures::ScreenSpec> setupWithLeft(const std::string& name, Area area,
                                                long long added = 0,
                                                const std::string& leftInput = {})
{
    auto left = sliceIn(name, 11, area);
    left.inputSource = leftInput;
    std::vector<fixtures::SliceSpec> slices = {left, sliceIn("Right", 12, b)};
    if (added != 0)
        slices.push_back(sliceIn("Added", added, a));
    return {{"Fader", slices, true, 7}};
}

std::string leftNameOf(int change)
{
    char name[16];
    std::snprintf(name, sizeof name, "Left %04d", change);
    return name;
}

class Threads : public LumadrapeTest
{
protected:
    Threads() : LumadrapeTest(LUMADRAPE_QUICK_PLUGIN_PATH) {}

    /** What a render thread of a host holds: its context, and what it draws with and into. */
    struct RenderThreadState
    {
        host::GLContext context;
        host::InputTexture input{pattern()};
        host::OutputFramebuffer output{width, height};
    };
};

// Every tenth change adds a slice of its own, which takes a spare while frames run until the
// spares run out, and is gone again at the next change, so that its spare is hidden. Every third
// feeds "Left" from a layer or a group in turn, which the next takes back, so that "Slices from"
// gains elements and their names change: the host's log is told each change once, whichever
// thread's frame takes it first, and a host reads each element's name whole.
TEST_F(Threads, FramesOnTwoThreadsFollowAThousandChangesWhileInstancesComeAndGo)
{
    constexpr int changes = 1000;
    home.writeSetup(setupWithLeft(leftNameOf(0), a));
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);

    std::atomic<FFInstanceID> steady{nullptr};
    std::atomic<bool> changing{true};
    std::atomic<bool> asking{true};
    std::atomic<int> tornNames{0};

    // One instance for the whole run, its frames following the changes; when they end, it must
    // show the last setup.
    bool showedTheLastSetup = false;
    int sparesTaken = 0;
    std::thread steadyRenderer(
        [&]
        {
            RenderThreadState thread;
            auto* instance = plugin.instantiate(composition);
            ASSERT_NE(instance, nullptr);
            for (FFUInt32 index = 0; index < 2; ++index)
                plugin.setParameter(instance, index, 1.0f);
            steady = instance;
            while (changing)
                process(instance, thread.input, thread.output);
            while (asking)
                std::this_thread::yield();
            for (FFUInt32 spare = 2; spare < 2 + spares; ++spare)
                sparesTaken += plugin.getParameterDisplayName(instance, spare) == "Added (Fader)";
            showedTheLastSetup = framesUntil(
                instance, thread.input, thread.output,
                [&] {
                    return showsOnly(thread.output.read(), {b, c});
                },
                std::chrono::milliseconds(0));
            plugin.deinstantiate(instance);
        });

    // Instances made and removed over and over, each running a few frames.
    std::thread comingAndGoing(
        [&]
        {
            RenderThreadState thread;
            for (int round = 0; changing; ++round)
            {
                auto* instance = plugin.instantiate(composition);
                ASSERT_NE(instance, nullptr);
                // Every other one sits on layer 2, as a host restores a saved show.
                if (round % 2 == 1)
                    plugin.setParameter(instance, 2 + spares, 30002.0f);
                for (int frame = 0; frame < 10; ++frame)
                    process(instance, thread.input, thread.output);
                plugin.deinstantiate(instance);
            }
        });

    // A host asking for display names, elements and events on a thread of its own, as they
    // change.
    const std::set<std::string> elementNames{"Composition", "Layer 2", "Layer 2 (no slices)",
                                             "Group 3", "Group 3 (no slices)"};
    std::thread namesAsker(
        [&]
        {
            while (asking)
            {
                if (auto* instance = steady.load())
                {
                    const auto name = plugin.getParameterDisplayName(instance, 1);
                    if (!name || (name->size() != leftNameOf(0).size() && *name != "Last"))
                        ++tornNames;
                    // Each call answers from one list: a name is one some list holds.
                    for (FFUInt32 element = 0; element < 3; ++element)
                    {
                        GetParameterElementNameStruct request{2 + spares, element};
                        const auto* elementName = static_cast<const char*>(
                            plugin
                                .call(FF_GET_PARAMETER_ELEMENT_NAME, ffmixed::fromPointer(&request),
                                      instance)
                                .PointerValue);
                        if (elementName != nullptr && elementNames.count(elementName) == 0)
                            ++tornNames;
                    }
                    for (FFUInt32 spare = 2; spare < 2 + spares; ++spare)
                    {
                        plugin.getParameterVisibility(spare, instance);
                        plugin.getParameterDisplayName(instance, spare);
                    }
                    plugin.takeParameterEvents(instance, 2 + afterFaders);
                }
                std::this_thread::yield();
            }
        });

    for (int change = 1; change <= changes; ++change)
    {
        home.writeSetup(setupWithLeft(leftNameOf(change), change % 2 == 0 ? a : c,
                                      change % 10 == 0 ? 1000 + change : 0,
                                      change % 6 == 0   ? "3:2"
                                      : change % 6 == 3 ? "1:3"
                                                        : ""));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    home.writeSetup(setupWithLeft("Last", c));
    changing = false;
    comingAndGoing.join();
    asking = false;
    namesAsker.join();
    steadyRenderer.join();

    EXPECT_TRUE(showedTheLastSetup);
    EXPECT_GT(sparesTaken, 0) << "the frames followed the slices added";
    EXPECT_EQ(tornNames, 0);

    // Each change names "Left" anew, so a change told twice would give the same line twice.
    std::set<std::string> inputLines;
    for (const auto& line : plugin.logLines())
    {
        if (line.find("(parameter 1) now takes its picture from ") != std::string::npos)
        {
            EXPECT_TRUE(inputLines.insert(line).second) << "told twice: " << line;
        }
    }
    EXPECT_FALSE(inputLines.empty()) << "the frames followed the inputs";
}

// Loads and unloads the library itself, which no fixture holds loaded meanwhile.
class Unloading : public fixtures::GLTest
{
protected:
    fixtures::TemporaryHome home;
};

// A host may unload the library right after it de-initialised it; a read of the setup that a
// frame had just started must not outlive that.
TEST_F(Unloading, RightAfterAFrameNoticedAChangeLeavesNothingRunning)
{
    constexpr int width = 64;
    constexpr int height = 32;
    std::vector<fixtures::SliceSpec> many;
    for (int slice = 0; slice < 2000; ++slice)
        many.push_back(sliceIn("Many", 100 + slice, a));
    const std::vector<fixtures::ScreenSpec> large{{"Fader", many, true, 7}};

    const host::InputTexture input{fixtures::pattern(width, height)};
    const host::OutputFramebuffer output{width, height};
    for (int delay = 0; delay < 12; ++delay)
    {
        SCOPED_TRACE("frames for " + std::to_string(delay) + " ms after the change");
        home.writeSetup(setupWithLeft("Left", a));
        const PluginLibrary library{LUMADRAPE_QUICK_PLUGIN_PATH};
        ASSERT_EQ(library.initialise(), FF_SUCCESS);
        auto* instance = library.instantiate({0, 0, width, height});
        ASSERT_NE(instance, nullptr);
        auto record = input.record();
        FFGLTextureStruct* inputs[] = {&record};
        ProcessOpenGLStruct frame{1, inputs, output.name()};
        const host::OutputFramebuffer::DrawBinding binding{output};
        ASSERT_EQ(library.process(instance, frame), FF_SUCCESS);

        home.writeSetup(large);
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay);
        do
            ASSERT_EQ(library.process(instance, frame), FF_SUCCESS);
        while (std::chrono::steady_clock::now() < end);
        EXPECT_EQ(library.deinstantiate(instance), FF_SUCCESS);
        EXPECT_EQ(library.deinitialise(), FF_SUCCESS);
    }
}
} // namespace
