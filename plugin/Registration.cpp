// The effect's registration record, compiled into each library of the effect. Its frames look at
// the host's files at most every LiveSetup::checkInterval, or every
// LUMADRAPE_SETUP_CHECK_MILLISECONDS where the library's build defines it: tests that follow
// thousands of changes build a library that looks far more often.

#include "ffgl/Effect.h"
#include "plugin/LumadrapePlugin.h"

#include "lumadrape/Version.h"

#include <chrono>

namespace
{
#ifdef LUMADRAPE_SETUP_CHECK_MILLISECONDS
/** The effect with frames that look at the host's files at this build's interval. */
class QuickFollowingPlugin : public LumadrapePlugin
{
public:
    QuickFollowingPlugin()
        : LumadrapePlugin(std::chrono::milliseconds(LUMADRAPE_SETUP_CHECK_MILLISECONDS))
    {
    }
};
using RegisteredPlugin = QuickFollowingPlugin;
#else
using RegisteredPlugin = LumadrapePlugin;
#endif

// The registration record, its version the project's.
ffglqs::PluginInfo registrationInfo()
{
    ffglqs::PluginInfo info{"QK27", "Lumadrape"};
    info.pluginMajorVersion = lumadrape::majorVersion;
    info.pluginMinorVersion = lumadrape::minorVersion;
    return info;
}

CFFGLPluginInfo registration = ffglqs::Effect::CreatePlugin<RegisteredPlugin>(registrationInfo());
} // namespace
