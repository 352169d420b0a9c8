#include "tests/support/PluginTest.h"

namespace fixtures
{
PluginTest::PluginTest(const std::string& libraryPath) : plugin(libraryPath)
{
}

void PluginTest::TearDown()
{
    // Instances a test removed itself are unknown by now, which the plug-in answers with FF_FAIL.
    for (auto* instance : instances)
        plugin.deinstantiate(instance);
    plugin.deinitialise();
    GLTest::TearDown();
}

FFInstanceID PluginTest::instantiate(const FFGLViewportStruct& viewport)
{
    auto* instance = plugin.instantiate(viewport);
    if (instance != nullptr)
        instances.push_back(instance);
    return instance;
}

FFResult PluginTest::process(FFInstanceID instance, const host::InputTexture& input,
                             const host::OutputFramebuffer& output) const
{
    const host::OutputFramebuffer::DrawBinding binding{output};
    auto record = input.record();
    FFGLTextureStruct* inputs[] = {&record};
    ProcessOpenGLStruct frame{1, inputs, output.name()};
    return plugin.process(instance, frame);
}

std::vector<std::string> PluginTest::parameterNames() const
{
    std::vector<std::string> names;
    for (FFUInt32 index = 0; index < plugin.getNumParameters(); ++index)
        names.push_back(plugin.getParameterName(index).value_or("<null>"));
    return names;
}
} // namespace fixtures
