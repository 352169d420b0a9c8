#include "tests/plugin/LumadrapeHost.h"
#include "tests/support/FaderNameCases.h"

#include <cstring>
#include <filesystem>

namespace
{
using fixtures::ScreenSpec;
using fixtures::SliceSpec;
using Strings = std::vector<std::string>;

using Parameters = LumadrapeTest;

TEST_F(Parameters, OnlyScreensNamedFaderInAnyCaseGiveParameters)
{
    home.writeSetup({{"Fader", {slice("a")}},
                     {"fade", {slice("b")}},
                     {"LEFT FADERS", {slice("c")}},
                     {"Fadr", {slice("d")}},
                     {"faderwall", {slice("e")}}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    EXPECT_EQ(faderNames(), (Strings{"a", "c", "e"}));
}

TEST_F(Parameters, ComeScreenByScreenWithSlicesInReverseFileOrder)
{
    home.writeSetup({{"Fader A", {slice("a1"), slice("a2")}},
                     {"Projector", {slice("x")}},
                     {"Fader B", {slice("b1"), slice("b2"), slice("b3")}},
                     {"Fader C", {}}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    EXPECT_EQ(faderNames(), (Strings{"a2", "a1", "b3", "b2", "b1"}));
}

TEST_F(Parameters, DescribeSwitchedOnSlicesAsOneAndOffAsZero)
{
    // A switched-off screen still qualifies; its slices' own flags decide the defaults.
    home.writeSetup({{"Fader", {slice("on", true), slice("off", false)}, false}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    ASSERT_EQ(faderNames(), (Strings{"off", "on"}));

    auto* instance = instantiate();
    ASSERT_NE(instance, nullptr);
    const struct
    {
        float value;
        const char* display;
    } expected[] = {{0.0f, "0.000000"}, {1.0f, "1.000000"}};
    for (FFUInt32 index = 0; index < 2; ++index)
    {
        SCOPED_TRACE("parameter " + std::to_string(index));
        EXPECT_EQ(plugin.getParameterDefault(index), expected[index].value);
        EXPECT_EQ(plugin.getParameterType(index), FF_TYPE_STANDARD);
        const auto range = plugin.getParameterRange(index);
        ASSERT_TRUE(range.has_value());
        EXPECT_EQ(range->min, 0.0f);
        EXPECT_EQ(range->max, 1.0f);
        EXPECT_EQ(plugin.getParameterVisibility(index), FF_TRUE);
        EXPECT_EQ(plugin.call(FF_GET_NUM_PARAMETER_ELEMENTS, ffmixed::fromUInt(index)).UIntValue,
                  1u);
        EXPECT_EQ(plugin.call(FF_GET_PARAMETER_USAGE, ffmixed::fromUInt(index)).UIntValue,
                  FF_USAGE_STANDARD);

        // A new instance starts from the defaults the host was shown.
        EXPECT_EQ(plugin.getParameter(instance, index), expected[index].value);
        EXPECT_EQ(plugin.getParameterDisplay(instance, index), expected[index].display);
    }
}

TEST_F(Parameters, NamesReachTheHostCutToSixteenBytesOnACharacterBoundary)
{
    const struct
    {
        const char* sliceName;
        const char* hostName;
    } cases[] = {
        {"Short", "Short"},
        {"Exactly16Bytes!!", "Exactly16Bytes!!"},
        {"A name far longer than sixteen bytes", "A name far longe"},
        {"ABCDEFGHIJKLMNO\u20ac", "ABCDEFGHIJKLMNO"},     // the euro sign would take bytes 16 to 18
        {"ABCDEFGHIJKLMNOP\u20ac", "ABCDEFGHIJKLMNOP"},   // the cut falls just before it
        {"ABCDEFGHIJKLMN\u00e4", "ABCDEFGHIJKLMN\u00e4"}, // ends exactly at byte 16
        {"abcdefghijklmno\u00e4x", "abcdefghijklmno"},
        {"ABCDEFGHIJKLM\U0001F600", "ABCDEFGHIJKLM"},
        {"B\u00fchne \u2600 Licht links", "B\u00fchne \u2600 Licht"},
    };
    std::vector<SliceSpec> slices;
    for (const auto& c : cases)
        slices.insert(slices.begin(), slice(c.sliceName)); // the plug-in reverses them again
    home.writeSetup({{"Fader", slices}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    ASSERT_EQ(plugin.getNumParameters(), std::size(cases) + afterFaders);

    for (FFUInt32 index = 0; index < std::size(cases); ++index)
    {
        SCOPED_TRACE(cases[index].sliceName);
        EXPECT_EQ(plugin.getParameterName(index), cases[index].hostName);
        // Hosts that read the field as a C string stop after 16 bytes as well.
        const auto* field = static_cast<const char*>(
            plugin.call(FF_GET_PARAMETER_NAME, ffmixed::fromUInt(index)).PointerValue);
        EXPECT_STREQ(field, cases[index].hostName);
    }
}

// A host saves a composition's fader values under the faders' 16-byte names, so no two faders
// share one; what hosts with display names show stays each slice's full name. A host that learns
// display names through events learns every full name its field does not show. Each setup is read
// twice, as at two starts of the host, and names the faders alike both times.
TEST_F(Parameters, FadersRegisterUnderNamesNoOtherFaderHas)
{
    for (const auto& c : fixtures::faderNameCases())
    {
        SCOPED_TRACE(c.what);
        const auto fullNames = c.fullNames();
        std::vector<FFUInt32> notShownWhole; // by the name field
        for (FFUInt32 index = 0; index < fullNames.size(); ++index)
            if (c.names[index] != fullNames[index])
                notShownWhole.push_back(index);

        for (const char* start : {"first start", "second start"})
        {
            SCOPED_TRACE(start);
            home.writeSetup(c.screens);
            ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
            EXPECT_EQ(faderNames(), c.names);
            EXPECT_EQ(plugin.getParameterName(plugin.getNumParameters() - 1), "Slices from");

            auto* instance = instantiate();
            ASSERT_NE(instance, nullptr);
            Strings displayNames;
            for (FFUInt32 index = 0; index < fullNames.size(); ++index)
                displayNames.push_back(
                    plugin.getParameterDisplayName(instance, index).value_or("<fail>"));
            EXPECT_EQ(displayNames, fullNames);

            std::vector<FFUInt32> told;
            for (const auto& event :
                 plugin.takeParameterEvents(instance, 64).value_or(std::vector<ParamEventStruct>{}))
            {
                EXPECT_EQ(event.eventFlags, FF_EVENT_FLAG_DISPLAY_NAME);
                told.push_back(event.ParameterNumber);
            }
            EXPECT_EQ(told, notShownWhole);

            EXPECT_EQ(plugin.deinstantiate(instance), FF_SUCCESS);
            EXPECT_EQ(plugin.deinitialise(), FF_SUCCESS);
        }
    }
}

// The bundled example has a "Spare" on both fader screens: the right one, the later parameter,
// is registered as "Spare 2".
TEST_F(Parameters, TheExamplesRightSpareIsRegisteredWithASuffix)
{
    std::filesystem::copy(LUMADRAPE_EXAMPLE_DOCUMENTS "/Resolume Arena", home.arena(),
                          std::filesystem::copy_options::recursive);
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    auto* instance = instantiate();
    ASSERT_NE(instance, nullptr);

    const struct
    {
        const char* name;
        const char* group;
        const char* displayName;
    } expected[] = {
        {"Left Bottom Wide", "Left Faders", "Left Bottom Wide Panel"},
        {"Spare", "Left Faders", "Spare"},
        {"Left 1", "Left Faders", "Left 1"},
        {"Right Crown", "Right Faders", "Right Crown"},
        {"Spare 2", "Right Faders", "Spare"},
        {"Right Top", "Right Faders", "Right Top"},
    };
    ASSERT_EQ(plugin.getNumParameters(), std::size(expected) + afterFaders);
    for (FFUInt32 index = 0; index < std::size(expected); ++index)
    {
        SCOPED_TRACE("parameter " + std::to_string(index));
        EXPECT_EQ(plugin.getParameterName(index), expected[index].name);
        EXPECT_EQ(plugin.getParameterGroup(index), expected[index].group);
        EXPECT_EQ(plugin.getParameterDisplayName(instance, index), expected[index].displayName);
    }
}

// What hosts that show groups and display names show of a real setup's faders: the same slice
// name on two screens, long names, and a name whose 16-byte cut falls inside a character.
TEST_F(Parameters, GroupsAndDisplayNamesTellEveryFaderApart)
{
    const std::string wide = "Left wall column 3 top";
    const std::string umlaut = "ABCDEFGHIJKLMNO\u00e4 Mitte"; // the cut would split the umlaut
    home.writeSetup({{"Left Faders", {slice("BG"), slice(wide), slice(umlaut)}},
                     {"Projector", {slice("Wall")}},
                     {"Right Faders \u2600", {slice("BG")}}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);

    const struct
    {
        const char* name;
        std::string group, displayName;
        bool cut;
    } expected[] = {
        {"ABCDEFGHIJKLMNO", "Left Faders", umlaut, true},
        {"Left wall column", "Left Faders", wide, true},
        {"BG", "Left Faders", "BG", false},
        {"BG 2", "Right Faders \u2600", "BG", true},
    };
    ASSERT_EQ(plugin.getNumParameters(), std::size(expected) + afterFaders);
    auto* instance = instantiate();
    ASSERT_NE(instance, nullptr);
    for (FFUInt32 index = 0; index < std::size(expected); ++index)
    {
        SCOPED_TRACE("parameter " + std::to_string(index));
        EXPECT_EQ(plugin.getParameterName(index), expected[index].name);
        EXPECT_EQ(plugin.getParameterGroup(index), expected[index].group);
        EXPECT_EQ(plugin.getParameterDisplayName(instance, index), expected[index].displayName);
    }

    // Hosts with less room get whole characters only: the sun takes the 14th to 16th bytes.
    EXPECT_EQ(plugin.getParameterGroup(3, 15), "Right Faders ");
    EXPECT_EQ(plugin.getParameterGroup(3, 16), "Right Faders \u2600");
    EXPECT_EQ(plugin.getParameterDisplayName(instance, 0, 16), "ABCDEFGHIJKLMNO");

    // The parameters whose full names the host's field does not show have a display-name event,
    // handed out once.
    EXPECT_EQ(plugin.getNumParameterEvents(instance), 3u);
    const auto first = plugin.takeParameterEvents(instance, 1);
    const auto rest = plugin.takeParameterEvents(instance, 8);
    ASSERT_TRUE(first && rest);
    ASSERT_EQ(first->size(), 1u);
    ASSERT_EQ(rest->size(), 2u);
    EXPECT_EQ(first->front().ParameterNumber, 0u);
    EXPECT_EQ((*rest)[0].ParameterNumber, 1u);
    EXPECT_EQ((*rest)[1].ParameterNumber, 3u);
    for (const auto& event : {first->front(), (*rest)[0], (*rest)[1]})
        EXPECT_EQ(event.eventFlags, FF_EVENT_FLAG_DISPLAY_NAME);
    EXPECT_EQ(plugin.getNumParameterEvents(instance), 0u);
}

// After the faders come the spares, for slices added while the host runs: hidden on the
// prototype and on every instance until a slice takes one, under a heading of their own, and
// registered under names that no fader has, the faders keeping theirs.
TEST_F(Parameters, SparesFollowTheFadersHiddenUnderAHeadingOfTheirOwn)
{
    home.writeSetup({{"Fader", {slice("New slice 1"), slice("A", false)}}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    auto* instance = instantiate();
    ASSERT_NE(instance, nullptr);

    Strings names = {"A", "New slice 1", "New slice 1 2"};
    for (int spare = 2; spare <= 16; ++spare)
        names.push_back("New slice " + std::to_string(spare));
    names.push_back("Slices from");
    ASSERT_EQ(parameterNames(), names);
    for (FFUInt32 index = 2; index < 2 + spares; ++index)
    {
        SCOPED_TRACE("parameter " + std::to_string(index));
        EXPECT_EQ(plugin.getParameterGroup(index), "New slices");
        EXPECT_EQ(plugin.getParameterDefault(index), 1.0f);
        EXPECT_EQ(plugin.getParameterType(index), FF_TYPE_STANDARD);
        EXPECT_EQ(plugin.getParameterVisibility(index), FF_FALSE);
        EXPECT_EQ(plugin.getParameterVisibility(index, instance), FF_FALSE);
        EXPECT_EQ(plugin.getParameter(instance, index), 1.0f);
        EXPECT_EQ(plugin.getParameterDisplayName(instance, index),
                  "New slice " + std::to_string(index - 1));
    }
    for (FFUInt32 index = 0; index < 2; ++index)
    {
        EXPECT_EQ(plugin.getParameterVisibility(index), FF_TRUE);
        EXPECT_EQ(plugin.getParameterVisibility(index, instance), FF_TRUE);
    }
}

TEST_F(Parameters, WithoutAnySetupThereAreOnlyTheSparesAndTheOptionAndTheEffectStillRuns)
{
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    EXPECT_EQ(plugin.getNumParameters(), afterFaders);
    EXPECT_EQ(plugin.getParameterName(afterFaders), std::nullopt);

    auto* instance = instantiate();
    ASSERT_NE(instance, nullptr);
    const host::InputTexture input{host::Pixels{16, 16, {200, 100, 50, 255}}};
    host::OutputFramebuffer output{16, 16, {9, 9, 9, 9}};
    EXPECT_EQ(process(instance, input, output), FF_SUCCESS);
    EXPECT_EQ(output.read(), (host::Pixels{16, 16, {0, 0, 0, 0}}));
    EXPECT_EQ(plugin.setParameter(instance, afterFaders, 1.0f), FF_FAIL);
}

TEST_F(Parameters, KeepExactlyTheValueTheHostSent)
{
    home.writeSetup({{"Fader", {slice("one")}}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    auto* instance = instantiate();
    ASSERT_NE(instance, nullptr);

    const struct
    {
        float value;
        const char* display;
    } cases[] = {
        {0.5f, "0.500000"},
        {0.0f, "0.000000"},
        {1.0f, "1.000000"},
        {-0.25f, "-0.250000"},
        {2.5f, "2.500000"},
        {1.0e-7f, "0.000000"},
        {0.1f, "0.100000"},
        {123456.75f, "123456.750000"},
        {1125899906842624.0f, "1125899906842624"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.display);
        ASSERT_EQ(plugin.setParameter(instance, 0, c.value), FF_SUCCESS);
        const auto stored = plugin.getParameter(instance, 0);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(std::memcmp(&*stored, &c.value, sizeof c.value), 0) << *stored;
        EXPECT_EQ(plugin.getParameterDisplay(instance, 0), c.display);
    }
}

TEST_F(Parameters, IndexAtTheCountIsRefused)
{
    home.writeSetup({{"Fader", {slice("a"), slice("b")}}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    auto* instance = instantiate();
    ASSERT_NE(instance, nullptr);

    EXPECT_EQ(plugin.setParameter(instance, 2 + afterFaders, 0.5f), FF_FAIL);
    EXPECT_EQ(plugin.getParameter(instance, 2 + afterFaders), std::nullopt);
    EXPECT_EQ(plugin.getParameter(instance, 0), 1.0f);
    EXPECT_EQ(plugin.getParameter(instance, 1), 1.0f);
}

TEST_F(Parameters, AnInstanceHasThePrototypesParametersAfterTheSetupChanged)
{
    const struct
    {
        const char* what;
        std::vector<ScreenSpec> changedSetup;
    } cases[] = {
        {"a slice added", {{"Fader", {slice("a", false)}}, {"Fader 2", {slice("c", true)}}}},
        {"the slice removed", {{"Fader", {}}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        home.writeSetup({{"Fader", {slice("a", false)}}});
        ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
        home.writeSetup(c.changedSetup);

        auto* instance = instantiate();
        ASSERT_NE(instance, nullptr);
        EXPECT_EQ(plugin.getParameter(instance, 0), 0.0f);
        EXPECT_EQ(plugin.getParameter(instance, 1 + afterFaders), std::nullopt);
        EXPECT_EQ(plugin.getParameterDisplayName(instance, 0), "a");
        EXPECT_EQ(plugin.getNumParameters(), 1u + afterFaders);
        plugin.deinitialise();
    }
}

} // namespace
