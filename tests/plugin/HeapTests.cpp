#include "tests/plugin/LumadrapeHost.h"
#include "tests/support/HeapCounter.h"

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
    ASSERT_EQ(plugin.getNumParameters(), 2u);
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

TEST_F(Heap, FramesMakeNoHeapAllocation)
{
    home.writeSetup(
        {{"Fader", {sliceAt(8, 4, 16, 16), sliceAt(0, 0, width, height), sliceAt(4, 4, 8, 8)}}});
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
        plugin.process(instance, frame);
    EXPECT_EQ(heap::watchedAllocations(), 0);

    // The count sees what the plug-in allocates: a new instance reads the host's files.
    heap::watchLibrary(LUMADRAPE_PLUGIN_PATH);
    EXPECT_NE(instantiate(composition), nullptr);
    EXPECT_GT(heap::watchedAllocations(), 0);
}
} // namespace
