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
} // namespace tool
