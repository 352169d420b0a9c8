#include "tests/plugin/LumadrapeHost.h"

LumadrapeTest::LumadrapeTest() : plugin(LUMADRAPE_PLUGIN_PATH)
{
}

LumadrapeTest::~LumadrapeTest()
{
    // Instances a test removed itself are unknown by now, which the plug-in answers with FF_FAIL.
    for (auto* instance : instances)
        plugin.deinstantiate(instance);
    plugin.deinitialise();
}

FFInstanceID LumadrapeTest::instantiate(const FFGLViewportStruct& output)
{
    auto* instance = plugin.instantiate(output);
    if (instance != nullptr)
        instances.push_back(instance);
    return instance;
}

FFResult LumadrapeTest::process(FFInstanceID instance, const host::InputTexture& input,
                                const host::OutputFramebuffer& output) const
{
    const host::OutputFramebuffer::DrawBinding binding{output};
    auto record = input.record();
    FFGLTextureStruct* inputs[] = {&record};
    ProcessOpenGLStruct frame{1, inputs, output.name()};
    return plugin.process(instance, frame);
}

std::vector<std::string> LumadrapeTest::parameterNames() const
{
    std::vector<std::string> names;
    for (FFUInt32 index = 0; index < plugin.getNumParameters(); ++index)
        names.push_back(plugin.getParameterName(index).value_or("<null>"));
    return names;
}
