// Setups whose slices take their pictures from several inputs, with areas that overlap, as real
// shows have them: each instance fades exactly the slices of the input its "Slices from" names,
// shows their faders alone, and tells the host of every change by events.

#include "tests/plugin/LumadrapeHost.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
using fixtures::ScreenSpec;
using fixtures::SliceSpec;
using Elements = std::vector<PluginLibrary::ParameterElement>;
using Events = std::vector<std::pair<FFUInt32, FFUInt64>>;

const Area whole{0, 0, 64, 32}, a{4, 4, 16, 16}, b{40, 4, 16, 16}, c{24, 12, 12, 12},
    d{2, 22, 8, 8};

SliceSpec from(SliceSpec slice, std::string inputSource)
{
    slice.inputSource = std::move(inputSource);
    return slice;
}

// A stage screen as shows have it, in the file's order: the composition and group 4 both take
// the whole frame, a slice of layer 1 and its twin of the composition the same area, an eye of
// layer 5 lies over them, and slices of a screen and of the preview are out of every instance's
// reach. The parameters come in the reverse order.
const std::vector<SliceSpec> stage{
    from(sliceIn("Compo", 11, whole), "0:1"), from(sliceIn("All", 12, whole), "1:4"),
    from(sliceIn("Front", 13, a), "3:1"),     from(sliceIn("Front 2", 14, a), ""),
    from(sliceIn("Eye", 15, c), "3:5"),       from(sliceIn("Screen", 16, b), "4:2"),
    from(sliceIn("Preview", 17, d), "2:1")};
enum StageParameter : FFUInt32
{
    preview,
    screen,
    eye,
    front2,
    front,
    all,
    compo,
    firstSpare
};
constexpr FFUInt32 slicesFromIndex = firstSpare + fixtures::PluginTest::spares;

/** "Slices from"'s values, as a saved show keeps them. */
constexpr float fromComposition = 0.0f, fromGroup4 = 10004.0f, fromLayer1 = 30001.0f,
                fromLayer2 = 30002.0f, fromLayer5 = 30005.0f;

class SlicesFrom : public LumadrapeTest
{
protected:
    /** The host starts on the setup with an instance for the composition, every fader and spare
        at 1. */
    FFInstanceID start(const std::vector<ScreenSpec>& screens)
    {
        home.writeSetup(screens);
        EXPECT_EQ(plugin.initialise(), FF_SUCCESS);
        auto* instance = instanceWithEveryParameterUp();
        takeEvents(instance);
        return instance;
    }

    /** The parameters the instance shows, by index. */
    std::vector<FFUInt32> shown(FFInstanceID instance) const
    {
        std::vector<FFUInt32> indices;
        for (FFUInt32 index = 0; index < plugin.getNumParameters(); ++index)
            if (plugin.getParameterVisibility(index, instance) == FF_TRUE)
                indices.push_back(index);
        return indices;
    }

    /** The pending events of the instance, taken, as index and flags. */
    Events takeEvents(FFInstanceID instance) const
    {
        Events events;
        for (const auto& event :
             plugin.takeParameterEvents(instance, 64).value_or(std::vector<ParamEventStruct>{}))
            events.emplace_back(event.ParameterNumber, event.eventFlags);
        return events;
    }

    /** The pixels of a frame that differ from the pattern faded as opacityAt says. */
    template <typename Opacity>
    std::vector<std::string> frameDifferences(FFInstanceID instance, Opacity opacityAt)
    {
        if (process(instance, input, output) != FF_SUCCESS)
            return {"the frame failed"};
        return differences(output.read(), opacityAt);
    }

    host::InputTexture input{pattern()};
    host::OutputFramebuffer output{width, height};
};

/** The opacity of a frame that shows only the areas, each at its opacity, the later over the
    earlier as the slices are drawn. */
std::function<float(float, float)> over(std::vector<std::pair<Area, float>> layers)
{
    return [layers](float x, float y)
    {
        float alpha = 0.0f;
        for (const auto& [area, opacity] : layers)
            if (area.contains(x, y))
                alpha = opacity + alpha * (1.0f - opacity);
        return alpha;
    };
}

TEST_F(SlicesFrom, TheOptionListsEveryGroupAndLayerThatFeedsFaderSlicesByItsOwnValue)
{
    home.writeSetup({{"Stage Faders", stage}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    ASSERT_EQ(plugin.getNumParameters(), slicesFromIndex + 1);
    EXPECT_EQ(plugin.getParameterName(slicesFromIndex), "Slices from");
    EXPECT_EQ(plugin.getParameterType(slicesFromIndex), FF_TYPE_OPTION);
    EXPECT_EQ(plugin.getParameterDefault(slicesFromIndex), fromComposition);
    EXPECT_EQ(plugin.getParameterGroup(slicesFromIndex), "");
    const Elements elements{{"Composition", fromComposition},
                            {"Group 4", fromGroup4},
                            {"Layer 1", fromLayer1},
                            {"Layer 5", fromLayer5}};
    EXPECT_EQ(plugin.getParameterElements(slicesFromIndex), elements);

    // An instance on the composition, as every new one is, shows the composition's faders alone.
    std::vector<FFUInt32> atStart;
    for (FFUInt32 index = 0; index < plugin.getNumParameters(); ++index)
        if (plugin.getParameterVisibility(index) == FF_TRUE)
            atStart.push_back(index);
    EXPECT_EQ(atStart, (std::vector<FFUInt32>{front2, compo, slicesFromIndex}));
    auto* instance = instantiate(composition);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(shown(instance), atStart);
    EXPECT_EQ(plugin.getParameterElements(slicesFromIndex, instance), elements);
    EXPECT_EQ(plugin.getParameterDisplay(instance, slicesFromIndex), "Composition");
}

// Each element draws the slices of its input alone: under and beside an overlap, a slice of
// another input neither covers nor brightens them. The host learns which faders act there.
TEST_F(SlicesFrom, EachElementChosenDrawsAndShowsTheSlicesOfItsInputAlone)
{
    auto* instance = start({{"Stage Faders", stage}});
    ASSERT_EQ(plugin.setParameter(instance, compo, 0.5f), FF_SUCCESS);
    ASSERT_EQ(plugin.setParameter(instance, all, 0.25f), FF_SUCCESS);
    constexpr auto visibility = FF_EVENT_FLAG_VISIBILITY;
    const struct
    {
        const char* element;
        float value;
        std::function<float(float, float)> opacity;
        std::vector<FFUInt32> shown;
        Events events; ///< since the row before
    } rows[] = {
        {"Composition", fromComposition, over({{a, 1.0f}, {whole, 0.5f}}), {front2, compo}, {}},
        {"Layer 1",
         fromLayer1,
         over({{a, 1.0f}}),
         {front},
         {{front2, visibility}, {front, visibility}, {compo, visibility}}},
        {"Layer 5", fromLayer5, over({{c, 1.0f}}), {eye}, {{eye, visibility}, {front, visibility}}},
        {"Group 4",
         fromGroup4,
         over({{whole, 0.25f}}),
         {all},
         {{eye, visibility}, {all, visibility}}},
        {"a group no slice takes", 12345.0f, over({}), {}, {{all, visibility}}},
        {"a value no input has", 0.5f, over({}), {}, {}},
        {"Composition again",
         fromComposition,
         over({{a, 1.0f}, {whole, 0.5f}}),
         {front2, compo},
         {{front2, visibility}, {compo, visibility}}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.element);
        ASSERT_EQ(plugin.setParameter(instance, slicesFromIndex, row.value), FF_SUCCESS);
        EXPECT_EQ(frameDifferences(instance, row.opacity), std::vector<std::string>{});
        auto shownNow = row.shown;
        shownNow.push_back(slicesFromIndex);
        EXPECT_EQ(shown(instance), shownNow);
        EXPECT_EQ(takeEvents(instance), row.events);
    }
}

// A show saved with an element finds its input again however the setup changed since, and after
// the host restarted; a value whose input feeds no fader slice now draws nothing and keeps its
// element, which says so.
TEST_F(SlicesFrom, ASavedValueFindsItsInputAfterTheSetupChangedAndAfterARestart)
{
    const auto eye5 = from(sliceIn("Eye", 15, c), "3:5");
    const auto front1 = from(sliceIn("Front", 13, a), "3:1");
    const auto back2 = from(sliceIn("Back", 18, b), "3:2");
    auto* instance = start({{"Fader", {front1, eye5}}});
    constexpr FFUInt32 option = 2 + fixtures::PluginTest::spares;
    ASSERT_EQ(plugin.setParameter(instance, option, fromLayer5), FF_SUCCESS);

    const struct
    {
        const char* change;
        std::vector<SliceSpec> slices;
        Elements elements;
        std::vector<Area> drawn;
    } steps[] = {
        {"layer 2 comes before layer 5 in the list",
         {front1, back2, eye5},
         {{"Composition (no slices)", fromComposition},
          {"Layer 1", fromLayer1},
          {"Layer 2", fromLayer2},
          {"Layer 5", fromLayer5}},
         {c}},
        {"the eye takes layer 2 now",
         {front1, back2, from(eye5, "3:2")},
         {{"Composition (no slices)", fromComposition},
          {"Layer 1", fromLayer1},
          {"Layer 2", fromLayer2},
          {"Layer 5 (no slices)", fromLayer5}},
         {}},
        {"the eye on layer 5 again",
         {front1, eye5},
         {{"Composition (no slices)", fromComposition},
          {"Layer 1", fromLayer1},
          {"Layer 2 (no slices)", fromLayer2},
          {"Layer 5", fromLayer5}},
         {c}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.change);
        home.writeSetup({{"Fader", step.slices}});
        ASSERT_TRUE(framesUntil(
            instance, input, output,
            [&] { return plugin.getParameterElements(option, instance) == step.elements; }));
        EXPECT_TRUE(showsOnly(output.read(), step.drawn));
        EXPECT_EQ(plugin.getParameter(instance, option), fromLayer5);
        const auto events = takeEvents(instance);
        EXPECT_NE(
            std::find(events.begin(), events.end(), std::pair{option, FF_EVENT_FLAG_ELEMENTS}),
            events.end());
    }

    // The host restarts on the setup as it is now, and restores the saved value.
    ASSERT_EQ(plugin.deinstantiate(instance), FF_SUCCESS);
    ASSERT_EQ(plugin.deinitialise(), FF_SUCCESS);
    home.writeSetup({{"Fader", {front1, back2, eye5}}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    EXPECT_EQ(plugin.getParameterElements(3 + fixtures::PluginTest::spares),
              (Elements{{"Composition (no slices)", fromComposition},
                        {"Layer 1", fromLayer1},
                        {"Layer 2", fromLayer2},
                        {"Layer 5", fromLayer5}}));
    auto* restarted = instanceWithEveryParameterUp();
    ASSERT_EQ(plugin.setParameter(restarted, 3 + fixtures::PluginTest::spares, fromLayer5),
              FF_SUCCESS);
    ASSERT_EQ(process(restarted, input, output), FF_SUCCESS);
    EXPECT_TRUE(showsOnly(output.read(), {c}));
}

// A spare holds its slice as a fader does: it shows and draws where its slice's input is chosen.
TEST_F(SlicesFrom, ASpareActsWhereItsSliceTakesItsPictureFrom)
{
    const auto left = sliceIn("Left", 11, a);
    auto* onComposition = start({{"Fader", {left}}});
    auto* onLayer5 = instanceWithEveryParameterUp();
    ASSERT_EQ(plugin.setParameter(onLayer5, 1 + fixtures::PluginTest::spares, fromLayer5),
              FF_SUCCESS);
    constexpr FFUInt32 spare = 1;

    home.writeSetup({{"Fader", {from(sliceIn("Added", 13, c), "3:5"), left}}});
    ASSERT_TRUE(framesUntil(onLayer5, input, output,
                            [&]
                            { return plugin.getParameterVisibility(spare, onLayer5) == FF_TRUE; }));
    EXPECT_TRUE(showsOnly(output.read(), {c}));
    ASSERT_EQ(process(onComposition, input, output), FF_SUCCESS);
    EXPECT_TRUE(showsOnly(output.read(), {a}));
    EXPECT_EQ(plugin.getParameterVisibility(spare, onComposition), FF_FALSE);
    EXPECT_EQ(plugin.getParameterDisplayName(onComposition, spare), "Added (Fader)");
}
} // namespace
