// The effect's registration record, compiled into each library of the effect, which gives its
// frames the interval at which they look at the host's files: LiveSetup::checkInterval, or
// LUMADRAPE_SETUP_CHECK_MILLISECONDS where the library's build defines it.

#include "ffgl/FFGLPluginInfo.h"
#include "plugin/LumadrapePlugin.h"

#include "lumadrape/Version.h"

#include <chrono>

namespace
{
#ifdef LUMADRAPE_SETUP_CHECK_MILLISECONDS
constexpr std::chrono::nanoseconds setupCheckInterval =
    std::chrono::milliseconds(LUMADRAPE_SETUP_CHECK_MILLISECONDS);
#else
constexpr std::chrono::nanoseconds setupCheckInterval = LiveSetup::checkInterval;
#endif

// The registration record, its version the project's.
ffglqs::PluginInfo registrationInfo()
{
    ffglqs::PluginInfo info{"QK27", "Lumadrape"};
    info.pluginMajorVersion = lumadrape::majorVersion;
    info.pluginMinorVersion = lumadrape::minorVersion;
    return info;
}

/** The kit's factory of the effect's objects: each follows the setup at this library's interval. */
FFResult makeEffect(CFFGLPlugin** out)
{
    *out = new LumadrapePlugin(setupCheckInterval);
    return FF_SUCCESS;
}

CFFGLPluginInfo registration{makeEffect, registrationInfo(), FF_EFFECT};
} // namespace
