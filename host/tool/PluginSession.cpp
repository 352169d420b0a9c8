/*
 * Ties the plug-in's paired calls to object lifetimes. A constructor that throws leaves its
 * destructor unrun, so a failed initialise or instantiate is not followed by its counterpart. An
 * instance refers to its library and must end before it.
 */
#include "host/tool/PluginSession.h"

#include <stdexcept>

namespace tool
{
PluginSession::PluginSession(const std::string& path) : plugin(path)
{
    if (plugin.initialise() != FF_SUCCESS)
        throw std::runtime_error(path + " fails its initialise call");
}

PluginSession::~PluginSession()
{
    plugin.deinitialise();
}

// The id is obtained through the member plugin, which must therefore stay declared before it.
PluginInstance::PluginInstance(const PluginLibrary& pluginToUse, const FFGLViewportStruct& viewport)
    : plugin(pluginToUse), id(plugin.instantiate(viewport))
{
    if (id == nullptr)
        throw std::runtime_error("the plug-in fails to instantiate for a " +
                                 std::to_string(viewport.width) + " x " +
                                 std::to_string(viewport.height) + " output");
}

PluginInstance::~PluginInstance()
{
    plugin.deinstantiate(id);
}
} // namespace tool
