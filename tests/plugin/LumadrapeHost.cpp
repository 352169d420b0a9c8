/*
 * Sets up the plug-in for the fixture's tests and makes their usual starting points, an instance
 * with its faders raised and a slice with a chosen identifier.
 */
#include "tests/plugin/LumadrapeHost.h"

LumadrapeTest::LumadrapeTest() : LumadrapeTest(LUMADRAPE_PLUGIN_PATH)
{
}

LumadrapeTest::LumadrapeTest(const std::string& libraryPath, PluginLibrary::LogHandover handover)
    : PluginTest(libraryPath, handover)
{
}

FFInstanceID LumadrapeTest::instanceWithEveryParameterUp()
{
    // ASSERT_NE needs a void function, so a null instance is only recorded here and still
    // returned; callers check it themselves.
    auto* instance = instantiate(composition);
    EXPECT_NE(instance, nullptr);
    // Every fader and spare: "Slices from", the last, stays on the composition.
    for (FFUInt32 index = 0; index + 1 < plugin.getNumParameters(); ++index)
        EXPECT_EQ(plugin.setParameter(instance, index, 1.0f), FF_SUCCESS);
    return instance;
}

fixtures::SliceSpec sliceIn(const std::string& name, long long id, Area area)
{
    auto result = fixtures::sliceAt(area.left, area.top, area.width, area.height, name);
    result.uniqueId = id;
    return result;
}
