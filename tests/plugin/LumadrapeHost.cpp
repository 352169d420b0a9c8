#include "tests/plugin/LumadrapeHost.h"

LumadrapeTest::LumadrapeTest() : PluginTest(LUMADRAPE_PLUGIN_PATH)
{
}
