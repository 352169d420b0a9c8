/*
 * Checks what a host learns from the plug-in library before it draws anything, and that the
 * library can come and go. One group of tests reads the records and the plug-in-wide answers
 * through the fixture's `plugin`, with no instance made. The other builds its own PluginLibrary
 * objects, so that each test decides when the library is opened and let go.
 */
#include "tests/plugin/LumadrapeHost.h"

#include <cstring>
#include <stdexcept>

#include <dlfcn.h>

namespace
{
using Registration = LumadrapeTest;

TEST_F(Registration, HostReadsTheEffectsRecord)
{
    const auto* info = plugin.getInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->APIMajorVersion, 2u);
    EXPECT_EQ(info->APIMinorVersion, 1u);
    EXPECT_EQ(std::memcmp(info->PluginUniqueID, "QK27", 4), 0);
    // The name is compared as a 16-byte field, not as a C string: nine letters and seven zero
    // bytes, so stray bytes after the name fail too.
    EXPECT_EQ(std::memcmp(info->PluginName, "Lumadrape\0\0\0\0\0\0\0", 16), 0);
    EXPECT_EQ(info->PluginType, FF_EFFECT);

    const auto* extended = plugin.getExtendedInfo();
    ASSERT_NE(extended, nullptr);
    EXPECT_EQ(extended->PluginMajorVersion, 1u);
    EXPECT_EQ(extended->PluginMinorVersion, 0u);
    ASSERT_NE(extended->Description, nullptr);
    EXPECT_STREQ(extended->Description, "");
    ASSERT_NE(extended->About, nullptr);
    EXPECT_STREQ(extended->About, "");
    EXPECT_EQ(extended->FreeFrameExtendedDataSize, 0u);
    EXPECT_EQ(extended->FreeFrameExtendedDataBlock, nullptr);
}

TEST_F(Registration, CapabilitiesAndPlugInWideAnswers)
{
    const struct
    {
        FFUInt32 capability;
        FFUInt32 answer;
    } cases[] = {
        {FF_CAP_MINIMUM_INPUT_FRAMES, 1},
        {FF_CAP_MAXIMUM_INPUT_FRAMES, 1},
        {FF_CAP_SET_TIME, FF_SUPPORTED},
        {FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION, FF_SUPPORTED},
        {0, FF_UNSUPPORTED},
        {12345, FF_UNSUPPORTED},
    };
    // EXPECT lets the loop go on after a wrong answer, and the message tells which capability gave
    // it.
    for (const auto& c : cases)
        EXPECT_EQ(plugin.getCapability(c.capability), c.answer) << "capability " << c.capability;

    EXPECT_EQ(plugin.call(FF_GET_PLUGIN_SHORT_NAME, ffmixed::fromUInt(0)).PointerValue, nullptr);
    EXPECT_EQ(plugin.call(FF_GET_PARAMETER_EVENTS, ffmixed::fromPointer(nullptr)).UIntValue,
              FF_FAIL);
    EXPECT_EQ(plugin.call(FF_GET_THUMBNAIL, ffmixed::fromPointer(nullptr)).UIntValue, FF_FAIL);
}

class Loading : public fixtures::GLTest
{
};

TEST_F(Loading, LoadsAndUnloadsTwiceInOneProcess)
{
    for (int round = 1; round <= 2; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        fixtures::TemporaryHome home;
        // Round 1 writes one slice and round 2 two, so a parameter count carried over from the
        // first load would fail the second.
        home.writeSetup({{"Fader", std::vector<fixtures::SliceSpec>(round, slice("slice"))}});
        {
            // The inner block destroys this object before the dlopen check below. With
            // RTLD_NOLOAD, dlopen loads nothing and returns null only if the library is no longer
            // resident.
            PluginLibrary plugin(LUMADRAPE_PLUGIN_PATH);
            ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
            EXPECT_EQ(plugin.getNumParameters(),
                      static_cast<FFUInt32>(round) + fixtures::PluginTest::afterFaders);
            auto* instance = plugin.instantiate({0, 0, 640, 480});
            ASSERT_NE(instance, nullptr);
            EXPECT_EQ(plugin.deinstantiate(instance), FF_SUCCESS);
            EXPECT_EQ(plugin.deinitialise(), FF_SUCCESS);
        }
        // Nothing in the library may pin it in the process once the host lets it go.
        EXPECT_EQ(dlopen(LUMADRAPE_PLUGIN_PATH, RTLD_NOW | RTLD_NOLOAD), nullptr);
    }
}

TEST_F(Loading, ReportsWhatFailed)
{
    // A library that can't be opened must throw from the constructor, leaving no half-made object
    // to call.
    EXPECT_THROW(PluginLibrary("/nonexistent/Lumadrape.so"), std::runtime_error);
    // A library that loads but is no plug-in.
    EXPECT_THROW(PluginLibrary("libz.so.1"), std::runtime_error);
}
} // namespace
