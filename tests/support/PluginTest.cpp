/*
 * Drives a loaded plug-in library the way a host does, one call at a time on the test's GL
 * context. instantiate() records the instances it hands out, so that TearDown() can remove them
 * before the base class checks the context. process() runs a single frame, and framesUntil() and
 * framesFor() repeat it while a callback judges what the last frame showed. The final helper walks
 * through an instance's whole life and checks the GL state after the calls.
 */
#include "tests/support/PluginTest.h"

#include "host/GLState.h"
#include "tests/support/TestPattern.h"

#include <thread>

namespace fixtures
{
PluginTest::PluginTest(const std::string& libraryPath, PluginLibrary::LogHandover handover)
    : plugin(libraryPath, handover)
{
}

void PluginTest::TearDown()
{
    // Instances a test removed itself are unknown by now, which the plug-in answers with FF_FAIL.
    for (auto* instance : instances)
        plugin.deinstantiate(instance);
    // Comes after the instances are gone and before the base class's check, which therefore also
    // sees any GL state these calls leave behind.
    plugin.deinitialise();
    GLTest::TearDown();
}

FFInstanceID PluginTest::instantiate(const FFGLViewportStruct& viewport)
{
    auto* instance = plugin.instantiate(viewport);
    // A refused instance is not recorded, so TearDown() has no null to hand back to the plug-in.
    if (instance != nullptr)
        instances.push_back(instance);
    return instance;
}

FFResult PluginTest::process(FFInstanceID instance, const host::InputTexture& input,
                             const host::OutputFramebuffer& output) const
{
    // Has to outlive the plug-in's call: the frame draws into whatever this binds, and the binding
    // ends when the function returns.
    const host::OutputFramebuffer::DrawBinding binding{output};
    auto record = input.record();
    FFGLTextureStruct* inputs[] = {&record};
    ProcessOpenGLStruct frame{1, inputs, output.name()};
    return plugin.process(instance, frame);
}

namespace
{
// Sixty frames a second, and far longer than a change of the setup needs to reach a frame.
constexpr auto frameInterval = std::chrono::milliseconds(16);
constexpr auto patience = std::chrono::seconds(10);
} // namespace

// Each round processes a frame, then asks done(), and only then looks at the clock. So at least
// one frame runs, and a frame that shows the awaited result counts even if it finished past the
// deadline.
bool PluginTest::framesUntil(FFInstanceID instance, const host::InputTexture& input,
                             const host::OutputFramebuffer& output,
                             const std::function<bool()>& done,
                             std::chrono::milliseconds pace) const
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;)
    {
        if (process(instance, input, output) != FF_SUCCESS)
            return false;
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(pace);
    }
}

// A zero duration runs no frame and returns true. shows() is not asked about a frame that failed.
// As each frame is followed by a sleep of at least 16 ms, 100 ms hold at most 7 frames.
bool PluginTest::framesFor(std::chrono::milliseconds duration, FFInstanceID instance,
                           const host::InputTexture& input, const host::OutputFramebuffer& output,
                           const std::function<bool()>& shows) const
{
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
    {
        if (process(instance, input, output) != FF_SUCCESS || !shows())
            return false;
        std::this_thread::sleep_for(frameInterval);
    }
    return true;
}

host::Pixels PluginTest::pattern()
{
    // Qualified because the member of the same name hides the free function here.
    return fixtures::pattern(width, height);
}

std::vector<std::string> PluginTest::parameterNames() const
{
    std::vector<std::string> names;
    // A missing name gets a placeholder instead of being skipped, so that a position in the list
    // stays the parameter's index.
    for (FFUInt32 index = 0; index < plugin.getNumParameters(); ++index)
        names.push_back(plugin.getParameterName(index).value_or("<null>"));
    return names;
}

std::vector<std::string> PluginTest::faderNames() const
{
    auto names = parameterNames();
    // Cuts the 17 parameters after the faders: 20 names leave 3. The comparison keeps the unsigned
    // subtraction from wrapping when there are fewer than 17.
    names.resize(names.size() >= afterFaders ? names.size() - afterFaders : 0);
    return names;
}

// A failed ASSERT returns from this function only, not from the test that calls it.
void PluginTest::expectEveryHostCallHandsTheContextBack(const DocumentsTree& documents)
{
    documents.writeSetup({{"Fader", {sliceAt(8, 4, 16, 16), sliceAt(0, 0, width, height)}}});
    const auto namesBefore = host::GLObjectNames::capture();

    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    // Calls the library directly, so TearDown() does not know this instance and it is
    // de-instantiated below.
    auto* instance = plugin.instantiate(composition);
    ASSERT_NE(instance, nullptr);
    expectDefaultGLState("instantiate");
    EXPECT_NE(host::GLObjectNames::capture(), namesBefore) << "instantiation makes GL objects";

    const host::InputTexture input{pattern()};
    const host::OutputFramebuffer output{width, height};
    ASSERT_EQ(plugin.setParameter(instance, 0, 0.5f), FF_SUCCESS);
    {
        // The frame's framebuffer and viewport are the host's, and stay as it set them.
        const host::OutputFramebuffer::DrawBinding binding{output};
        auto record = input.record();
        FFGLTextureStruct* inputs[] = {&record};
        ProcessOpenGLStruct frame{1, inputs, output.name()};
        // The frame is written out here because process() would drop its binding before returning,
        // and the queries below need it still in place.
        EXPECT_EQ(plugin.process(instance, frame), FF_SUCCESS);

        GLint framebuffer = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
        EXPECT_EQ(static_cast<GLuint>(framebuffer), output.name());
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        // Vectors compare by element, where bare arrays would compare as pointers; the extra
        // parentheses keep the macro from splitting the braces at their commas.
        EXPECT_EQ(std::vector<GLint>(viewport, viewport + 4),
                  (std::vector<GLint>{0, 0, width, height}));
    }
    expectDefaultGLState("process");
    EXPECT_EQ(plugin.resize(instance, {0, 0, 32, 32}), FF_SUCCESS);
    expectDefaultGLState("resize");
    EXPECT_EQ(plugin.enableCapability(instance, FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION), FF_SUCCESS);
    EXPECT_EQ(process(instance, input, output), FF_SUCCESS);
    expectDefaultGLState("process with the top-left orientation");

    EXPECT_EQ(plugin.deinstantiate(instance), FF_SUCCESS);
    expectDefaultGLState("de-instantiate");
    EXPECT_EQ(host::GLObjectNames::capture(), namesBefore) << "de-instantiation deletes them all";
}
} // namespace fixtures
