// Slices added to the setup while the host runs take spare faders, which the host was shown
// hidden at its start; faders whose slices are gone are hidden until they come back. The host's
// files are rewritten between frames, and the host learns of each change by events.

#include "tests/plugin/LumadrapeHost.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace
{
using fixtures::ScreenSpec;
using fixtures::SliceSpec;

const Area a{4, 4, 16, 16}, b{40, 4, 16, 16}, c{24, 16, 12, 12}, d{2, 22, 8, 8};
const SliceSpec left = sliceIn("Left", 11, a);   // parameter 1: the file's order is reversed
const SliceSpec right = sliceIn("Right", 12, b); // parameter 0

ScreenSpec faderScreen(std::vector<SliceSpec> slices, std::string name = "Fader")
{
    return {std::move(name), std::move(slices), true, 7};
}

SliceSpec switchedOff(SliceSpec slice)
{
    slice.enabled = false;
    return slice;
}

class Spares : public LumadrapeTest
{
protected:
    /** The host starts on the setup; an instance for the composition has every parameter up. */
    FFInstanceID start(const std::vector<ScreenSpec>& screens)
    {
        home.writeSetup(screens);
        EXPECT_EQ(plugin.initialise(), FF_SUCCESS);
        return instanceWithEveryParameterUp();
    }

    bool isShown(FFInstanceID instance, FFUInt32 index) const
    {
        return plugin.getParameterVisibility(index, instance) == FF_TRUE;
    }

    /** Frames until the instance has pending events: it followed a change. */
    bool framesUntilEvents(FFInstanceID instance)
    {
        return framesUntil(instance, input, output,
                           [&] { return plugin.getNumParameterEvents(instance).value_or(0) != 0; });
    }

    /** The pending events of the instance, taken, as index and flags. */
    std::vector<std::pair<FFUInt32, FFUInt64>> takeEvents(FFInstanceID instance)
    {
        std::vector<std::pair<FFUInt32, FFUInt64>> events;
        for (const auto& event :
             plugin.takeParameterEvents(instance, 64).value_or(std::vector<ParamEventStruct>{}))
            events.emplace_back(event.ParameterNumber, event.eventFlags);
        return events;
    }

    /** Renders a frame: whether it shows exactly the areas at full opacity. */
    bool shows(FFInstanceID instance, const std::vector<Area>& areas)
    {
        return process(instance, input, output) == FF_SUCCESS && showsOnly(output.read(), areas);
    }

    host::InputTexture input{pattern()};
    host::OutputFramebuffer output{width, height};
};

using Events = std::vector<std::pair<FFUInt32, FFUInt64>>;

/** Whether the parameter's event among the events has exactly the flags. */
bool hasEvent(const Events& events, FFUInt32 index, FFUInt64 flags)
{
    return std::find(events.begin(), events.end(), std::pair{index, flags}) != events.end();
}
constexpr FFUInt64 taken =
    FF_EVENT_FLAG_VISIBILITY | FF_EVENT_FLAG_DISPLAY_NAME | FF_EVENT_FLAG_VALUE;

// The host restored a saved value into the hidden spare; the slice that takes it starts at its
// default all the same, and then fades as any fader does.
TEST_F(Spares, ASliceAddedToAFaderScreenTakesTheFirstSpareShownNamedAndAtItsDefault)
{
    auto* instance = start({faderScreen({left, right})});
    constexpr FFUInt32 spare = 2;
    ASSERT_EQ(plugin.setParameter(instance, spare, 0.25f), FF_SUCCESS);
    ASSERT_FALSE(isShown(instance, spare));
    ASSERT_EQ(takeEvents(instance), Events{});

    home.writeSetup({faderScreen({sliceIn("Added", 13, c), left, right})});
    ASSERT_TRUE(framesUntilEvents(instance));
    EXPECT_EQ(takeEvents(instance), (Events{{spare, taken}}));
    EXPECT_TRUE(isShown(instance, spare));
    EXPECT_EQ(plugin.getParameterVisibility(spare), FF_FALSE) << "the prototype's stays hidden";
    EXPECT_EQ(plugin.getParameterDisplayName(instance, spare), "Added (Fader)");
    EXPECT_EQ(plugin.getParameterName(spare), "New slice 1");
    EXPECT_EQ(plugin.getParameter(instance, spare), 1.0f);

    ASSERT_EQ(plugin.setParameter(instance, spare, 0.5f), FF_SUCCESS);
    ASSERT_EQ(process(instance, input, output), FF_SUCCESS);
    EXPECT_EQ(differences(output.read(),
                          [](float x, float y)
                          {
                              if (a.contains(x, y) || b.contains(x, y))
                                  return 1.0f;
                              return c.contains(x, y) ? 0.5f : 0.0f;
                          }),
              std::vector<std::string>{});
    EXPECT_EQ(takeEvents(instance), Events{}) << "the host's own value raises no event";
}

// Slices added in one change take the lowest spares in the order their faders would have after a
// restart: screen by screen, and within a screen in the reverse of the file's order.
TEST_F(Spares, AddedSlicesTakeTheLowestSparesInTheOrderOfTheirFadersAfterARestart)
{
    std::vector<SliceSpec> seventeen;
    std::vector<Area> drawnOfThem;
    for (int slice = 0; slice < 17; ++slice)
    {
        const Area area{static_cast<float>(4 + 3 * slice), 22, 2, 8};
        seventeen.push_back(sliceIn("S" + std::to_string(slice), 100 + slice, area));
        if (slice > 0) // the last in parameter order finds no spare left
            drawnOfThem.push_back(area);
    }
    auto withFaders = drawnOfThem;
    withFaders.insert(withFaders.end(), {a, b});

    struct Case
    {
        const char* what;
        std::vector<ScreenSpec> atStart;
        std::vector<ScreenSpec> now;
        std::vector<std::string> spareNames; ///< the display names of the spares taken, in order
        std::vector<Area> drawn;             ///< with every parameter up
    };
    const std::vector<Case> cases = {
        {"a new fader screen with two slices",
         {faderScreen({left, right})},
         {faderScreen({left, right}),
          {"Faders 2", {sliceIn("First", 21, c), sliceIn("Second", 22, d)}, true, 8}},
         {"Second (Faders 2)", "First (Faders 2)"},
         {a, b, c, d}},
        {"no fader screen at the start, then one",
         {{"Projector", {left}, true, 9}},
         {{"Projector", {left}, true, 9}, faderScreen({sliceIn("First", 21, c), right})},
         {"Right (Fader)", "First (Fader)"},
         {b, c}},
        {"seventeen slices added",
         {faderScreen({left, right})},
         {faderScreen(
             [&]
             {
                 auto slices = seventeen;
                 slices.insert(slices.end(), {left, right});
                 return slices;
             }())},
         {"S16 (Fader)", "S15 (Fader)", "S14 (Fader)", "S13 (Fader)", "S12 (Fader)", "S11 (Fader)",
          "S10 (Fader)", "S9 (Fader)", "S8 (Fader)", "S7 (Fader)", "S6 (Fader)", "S5 (Fader)",
          "S4 (Fader)", "S3 (Fader)", "S2 (Fader)", "S1 (Fader)"},
         withFaders},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* instance = start(c.atStart);
        const auto faders = plugin.getNumParameters() - afterFaders;
        home.writeSetup(c.now);
        ASSERT_TRUE(framesUntilEvents(instance));

        std::vector<std::string> names;
        for (auto index = faders; index < faders + spares; ++index)
            if (isShown(instance, index))
                names.push_back(plugin.getParameterDisplayName(instance, index).value_or("<fail>"));
        EXPECT_EQ(names, c.spareNames);
        EXPECT_TRUE(shows(instance, c.drawn));

        EXPECT_EQ(plugin.deinstantiate(instance), FF_SUCCESS);
        EXPECT_EQ(plugin.deinitialise(), FF_SUCCESS);
    }
}

// A fader or a spare whose slice is deleted, moved to a screen that does not qualify or whose
// screen no longer qualifies is hidden and draws nothing; it is shown again, at the value it had,
// when the slice comes back.
TEST_F(Spares, AParameterWhoseSliceIsGoneIsHiddenUntilItComesBack)
{
    const auto added = sliceIn("Added", 13, c);
    const struct
    {
        const char* what;
        FFUInt32 index;
        std::vector<ScreenSpec> gone;
        std::vector<Area> drawnWhileGone;
    } cases[] = {
        {"a fader's slice deleted", 1, {faderScreen({added, right})}, {b, c}},
        {"a fader's slice moved to a projector screen",
         1,
         {faderScreen({added, right}), {"Projector", {left}, true, 9}},
         {b, c}},
        {"a spare's slice deleted", 2, {faderScreen({left, right})}, {a, b}},
        {"the screen renamed", 2, {faderScreen({added, left, right}, "Projector")}, {}},
    };
    for (const auto& change : cases)
    {
        SCOPED_TRACE(change.what);
        auto* instance = start({faderScreen({left, right})});
        const std::vector<ScreenSpec> whole = {faderScreen({added, left, right})};
        home.writeSetup(whole);
        ASSERT_TRUE(framesUntilEvents(instance));
        takeEvents(instance);
        ASSERT_EQ(plugin.setParameter(instance, change.index, 1.0f), FF_SUCCESS);

        home.writeSetup(change.gone);
        ASSERT_TRUE(framesUntilEvents(instance));
        EXPECT_TRUE(hasEvent(takeEvents(instance), change.index, FF_EVENT_FLAG_VISIBILITY));
        EXPECT_FALSE(isShown(instance, change.index));
        EXPECT_TRUE(shows(instance, change.drawnWhileGone));

        home.writeSetup(whole);
        ASSERT_TRUE(framesUntilEvents(instance));
        EXPECT_TRUE(hasEvent(takeEvents(instance), change.index, FF_EVENT_FLAG_VISIBILITY))
            << "shown again, under the same name and at the same value";
        EXPECT_TRUE(isShown(instance, change.index));
        EXPECT_TRUE(shows(instance, {a, b, c}));

        EXPECT_EQ(plugin.deinstantiate(instance), FF_SUCCESS);
        EXPECT_EQ(plugin.deinitialise(), FF_SUCCESS);
    }
}

// Every instance shows the same spare for the same slice; one made after the slices were added
// shows them from the start, with no event for what it reports then. A slice switched off in the
// host starts at 0 on its spare, as its fader would after a restart.
TEST_F(Spares, EveryInstanceAgreesOnTheSparesAndOneMadeLaterStartsWithThem)
{
    auto* first = start({faderScreen({left, right})});
    auto* second = instanceWithEveryParameterUp();
    home.writeSetup(
        {faderScreen({sliceIn("On", 13, c), switchedOff(sliceIn("Off", 14, d)), left, right})});
    ASSERT_TRUE(framesUntilEvents(first));
    ASSERT_TRUE(framesUntilEvents(second));
    auto* later = instantiate(composition);
    ASSERT_NE(later, nullptr);

    const struct
    {
        FFUInt32 index;
        const char* displayName;
        float value;
    } expected[] = {{2, "Off (Fader)", 0.0f}, {3, "On (Fader)", 1.0f}};
    for (auto* instance : {first, second, later})
        for (const auto& spare : expected)
        {
            SCOPED_TRACE(spare.displayName);
            EXPECT_TRUE(isShown(instance, spare.index));
            EXPECT_EQ(plugin.getParameterDisplayName(instance, spare.index), spare.displayName);
            EXPECT_EQ(plugin.getParameter(instance, spare.index), spare.value);
        }
    EXPECT_FALSE(isShown(later, 4));
    EXPECT_EQ(takeEvents(later),
              (Events{{2, FF_EVENT_FLAG_DISPLAY_NAME}, {3, FF_EVENT_FLAG_DISPLAY_NAME}}))
        << "only what the name field does not show";
    EXPECT_TRUE(shows(later, {a, b, c}));
}
} // namespace
