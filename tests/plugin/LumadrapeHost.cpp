#include "tests/plugin/LumadrapeHost.h"

LumadrapeTest::LumadrapeTest() : LumadrapeTest(LUMADRAPE_PLUGIN_PATH)
{
}

LumadrapeTest::LumadrapeTest(const std::string& libraryPath) : PluginTest(libraryPath)
{
}

fixtures::SliceSpec sliceIn(const std::string& name, long long id, Area area)
{
    auto result = fixtures::sliceAt(area.left, area.top, area.width, area.height, name);
    result.uniqueId = id;
    return result;
}
