#include "tests/plugin/LumadrapeHost.h"
#include "tests/support/HeapCounter.h"

#include <cstdio>

// The plug-in's heap use, counted by the allocator of this test binary. A sanitized build has
// an allocator of its own and checks for leaks at exit instead.

namespace
{
using fixtures::sliceAt;

using Heap = LumadrapeTest;

TEST_F(Heap, AnInstanceMadeAfterTheSetupLostASliceGivesBackAllItTook)
{
    home.writeSetup({{"Fader", {slice("a"), slice("b")}}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    ASSERT_EQ(plugin.getNumParameters(), 2u + afterFaders);
    home.writeSetup({{"Fader", {slice("a")}}});

    // The first instance may fill caches that live on; the next must give back all it took.
    auto* first = plugin.instantiate(viewport);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(plugin.deinstantiate(first), FF_SUCCESS);

    const auto before = heap::liveBlocks();
    auto* instance = plugin.instantiate(viewport);
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(plugin.deinstantiate(instance), FF_SUCCESS);
    EXPECT_EQ(heap::liveBlocks(), before);
}

// Nor do frames after the host chose another input in "Slices from", which shows other faders.
TEST_F(Heap, FramesMakeNoHeapAllocation)
{
    auto onLayer2 = sliceAt(4, 4, 8, 8);
    onLayer2.inputSource = "3:2";
    home.writeSetup({{"Fader", {sliceAt(8, 4, 16, 16), sliceAt(0, 0, width, height), onLayer2}}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    auto* instance = instantiate(composition);
    ASSERT_NE(instance, nullptr);
    for (const auto& [index, value] : {std::pair{0u, 0.5f}, {1u, 1.0f}, {2u, 0.25f}})
        ASSERT_EQ(plugin.setParameter(instance, index, value), FF_SUCCESS);

    const host::InputTexture input{host::Pixels{width, height, {200, 100, 50, 255}}};
    const host::OutputFramebuffer output{width, height};
    // The driver's first-frame work is not the plug-in's.
    ASSERT_EQ(process(instance, input, output), FF_SUCCESS);

    const host::OutputFramebuffer::DrawBinding binding{output};
    auto record = input.record();
    FFGLTextureStruct* inputs[] = {&record};
    ProcessOpenGLStruct frame{1, inputs, output.name()};
    heap::watchLibrary(LUMADRAPE_PLUGIN_PATH);
    for (int i = 0; i < 20; ++i)
    {
        if (i % 5 == 0)
            plugin.setParameter(instance, 3 + spares, i % 10 == 0 ? 30002.0f : 0.0f);
        plugin.process(instance, frame);
    }
    EXPECT_EQ(heap::watchedAllocations(), 0);

    // The count sees what the plug-in allocates: a new instance reads the host's files.
    heap::watchLibrary(LUMADRAPE_PLUGIN_PATH);
    EXPECT_NE(instantiate(composition), nullptr);
    EXPECT_GT(heap::watchedAllocations(), 0);
}
// The same plug-in built to look at the host's files every millisecond, so that a test can follow
// thousands of changes of the setup in seconds.
class QuickFollowing : public LumadrapeTest
{
protected:
    QuickFollowing() : LumadrapeTest(LUMADRAPE_QUICK_PLUGIN_PATH) {}
};

// A show runs for hours while the VJ edits the mapping: change after change followed by the
// frames must leave nothing behind.
TEST_F(QuickFollowing, TenThousandChangesFollowedLeaveTheHeapAsItWas)
{
    constexpr int changes = 10000;
    constexpr int settled = 1000; // by then the caches of the driver and the libraries are full
    const auto setupAt = [](int change)
    {
        char name[16];
        std::snprintf(name, sizeof name, "Left %05d", change);
        auto moving = sliceAt(change % 2 == 0 ? 4.0f : 24.0f, 4, 16, 16, name);
        moving.uniqueId = 11;
        return std::vector<fixtures::ScreenSpec>{{"Fader", {moving, sliceAt(40, 4, 16, 16)}}};
    };
    home.writeSetup(setupAt(0));
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    auto* instance = instantiate(composition);
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(plugin.setParameter(instance, 1, 0.5f), FF_SUCCESS);
    const host::InputTexture input{pattern()};
    const host::OutputFramebuffer output{width, height};

    long settledBlocks = 0;
    long settledBytes = 0;
    for (int change = 1; change <= changes; ++change)
    {
        const auto screens = setupAt(change);
        home.writeSetup(screens);
        const auto& name = screens.front().slices.front().name;
        ASSERT_TRUE(framesUntil(
            instance, input, output,
            [&] { return plugin.getParameterDisplayName(instance, 1) == name; },
            std::chrono::milliseconds(0)))
            << "change " << change;
        // As a host's frame ends, so that the driver's frames in flight hold nothing.
        glFinish();
        if (change == settled)
        {
            settledBlocks = heap::liveBlocks();
            settledBytes = heap::liveBytes();
        }
    }
    // Anything kept per change would be thousands of blocks; the driver's pools move a few
    // dozen blocks and a few megabytes either way from one moment to the next.
    EXPECT_LE(heap::liveBlocks() - settledBlocks, 100)
        << "bytes: " << settledBytes << " after " << settled << " changes, " << heap::liveBytes()
        << " after " << changes;
}
} // namespace
