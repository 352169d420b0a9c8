#include "tests/plugin/LumadrapeHost.h"

LumadrapeTest::LumadrapeTest() : LumadrapeTest(LUMADRAPE_PLUGIN_PATH)
{
}

LumadrapeTest::LumadrapeTest(const std::string& libraryPath) : PluginTest(libraryPath)
{
}

std::vector<std::string> LumadrapeTest::faderNames() const
{
    auto names = parameterNames();
    names.resize(names.size() >= spares ? names.size() - spares : 0);
    return names;
}

fixtures::SliceSpec sliceIn(const std::string& name, long long id, Area area)
{
    auto result = fixtures::sliceAt(area.left, area.top, area.width, area.height, name);
    result.uniqueId = id;
    return result;
}
