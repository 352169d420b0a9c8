// The effect follows the host's setup while the host runs: the host's files are rewritten on disk
// between frames, and the frames that follow must show the setup as it is now, with the faders
// the host was shown.

#include "tests/plugin/LumadrapeHost.h"
#include "tests/support/FileOpens.h"

#include <chrono>
#include <string>
#include <vector>

namespace
{
using fixtures::ScreenSpec;
using fixtures::SliceSpec;
using host::Pixels;

SliceSpec withMask(SliceSpec slice, Area area)
{
    slice.mask = fixtures::rectangle(area.left, area.top, area.width, area.height);
    return slice;
}

ScreenSpec faderScreen(std::vector<SliceSpec> slices)
{
    return {"Fader", std::move(slices), true, 7};
}

const Area a{4, 4, 16, 16}, b{40, 4, 16, 16}, c{24, 16, 12, 12}, inA{8, 6, 6, 10};
const SliceSpec left = sliceIn("Left", 11, a);
const SliceSpec right = sliceIn("Right", 12, b);

class Following : public LumadrapeTest
{
protected:
    /** The host starts on the setup, and an instance for the composition shows every fader up. */
    FFInstanceID start(const std::vector<ScreenSpec>& screens, const std::string& preset = {})
    {
        home.writeSetup(screens, preset);
        EXPECT_EQ(plugin.initialise(), FF_SUCCESS);
        return instanceWithEveryParameterUp();
    }

    /** Whether the output shows exactly the areas, the pattern at full opacity in them. */
    bool shows(const std::vector<Area>& areas) const { return showsOnly(output.read(), areas); }

    /** Frames until one shows the areas. */
    bool framesUntilShown(FFInstanceID instance, const std::vector<Area>& areas)
    {
        return framesUntil(instance, input, output, [&] { return shows(areas); });
    }

    /** Frames over several looks at the files, each showing the areas. */
    bool framesKeepShowing(FFInstanceID instance, const std::vector<Area>& areas)
    {
        return framesFor(std::chrono::milliseconds(1000), instance, input, output,
                         [&] { return shows(areas); });
    }

    host::InputTexture input{pattern()};
    host::OutputFramebuffer output{width, height};
};

TEST_F(Following, EachChangeOfTheSetupShowsAtTheFramesThatFollowIt)
{
    struct Case
    {
        const char* change;
        std::vector<ScreenSpec> before;
        const char* presetBefore;
        std::vector<Area> shownBefore;
        std::function<void(const fixtures::DocumentsTree&)> write;
        std::vector<Area> shownAfter;
    };
    const auto setupOf = [](std::vector<ScreenSpec> screens, std::string preset = {})
    {
        return [=](const fixtures::DocumentsTree& documents)
        {
            documents.writeSetup(screens, preset);
        };
    };
    const std::vector<Case> cases = {
        {"a slice moved",
         {faderScreen({left, right})},
         "",
         {a, b},
         setupOf({faderScreen({sliceIn("Left", 11, c), right})}),
         {c, b}},
        {"a mask reshaped",
         {faderScreen({withMask(left, a), right})},
         "",
         {a, b},
         setupOf({faderScreen({withMask(left, inA), right})}),
         {inA, b}},
        {"a slice deleted",
         {faderScreen({left, right})},
         "",
         {a, b},
         setupOf({faderScreen({right})}),
         {b}},
        {"a slice added where a moved one was, drawn by the spare it took",
         {faderScreen({left, right})},
         "",
         {a, b},
         setupOf({faderScreen({sliceIn("Added", 13, a), sliceIn("Left", 11, c), right})}),
         {a, c, b}},
        {"the screen renamed, so that it no longer qualifies",
         {faderScreen({left, right})},
         "",
         {a, b},
         setupOf({{"Projector", {left, right}, true, 7}}),
         {}},
        {"the preset in force edited in place",
         {},
         "Show",
         {a, b},
         [](const fixtures::DocumentsTree& documents) {
             documents.writePreset("Show", {faderScreen({sliceIn("Left", 11, c), right})});
         },
         {c, b}},
        {"the setup switched to another preset",
         {},
         "Show",
         {a, b},
         [](const fixtures::DocumentsTree& documents)
         {
             documents.writePreset("Other", {faderScreen({left, sliceIn("Right", 12, c)})});
             documents.writeSetup({}, "Other");
         },
         {a, c}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.change);
        home.writePreset("Show", {faderScreen({left, right})});
        auto* instance = start(c.before, c.presetBefore);
        ASSERT_TRUE(framesUntilShown(instance, c.shownBefore));

        c.write(home);
        EXPECT_TRUE(framesUntilShown(instance, c.shownAfter));
        EXPECT_EQ(plugin.getNumParameters(), 2u + afterFaders)
            << "the faders stay those the host was shown";
        EXPECT_EQ(plugin.deinstantiate(instance), FF_SUCCESS);
        EXPECT_EQ(plugin.deinitialise(), FF_SUCCESS);
    }
}

// Hosts that follow events ask for the display name again; the name the host reads in its
// 16-byte field and the group stay as it read them.
TEST_F(Following, ARenamedSliceGivesItsFaderTheNewFullNameWithAnEvent)
{
    auto* instance = start({faderScreen({left, right})});
    ASSERT_EQ(plugin.getNumParameterEvents(instance), 0u);

    const std::string renamed = "Left wing, seen from the stage";
    home.writeSetup({faderScreen({sliceIn(renamed, 11, a), right})});
    ASSERT_TRUE(framesUntil(instance, input, output,
                            [&] { return plugin.getNumParameterEvents(instance) != 0u; }));

    const auto events = plugin.takeParameterEvents(instance, 2);
    ASSERT_TRUE(events.has_value());
    ASSERT_EQ(events->size(), 1u);
    EXPECT_EQ(events->front().ParameterNumber, 1u);
    EXPECT_EQ(events->front().eventFlags, FF_EVENT_FLAG_DISPLAY_NAME);
    EXPECT_EQ(plugin.getParameterDisplayName(instance, 1), renamed);
    EXPECT_EQ(plugin.getParameterDisplayName(instance, 0), "Right");
    EXPECT_EQ(plugin.getParameterName(1), "Left");
    EXPECT_EQ(plugin.getParameterGroup(1), "Fader");
    EXPECT_TRUE(shows({a, b}));
}

// An instance whose clip is not drawn misses readings. When its next frame comes, each fader has
// the name its slice has now, whatever changed in the readings it missed.
TEST_F(Following, AnInstanceThatMissedReadingsGivesEveryFaderItsNameNow)
{
    auto* drawn = start({faderScreen({left, right})});
    auto* idle = instanceWithEveryParameterUp();
    ASSERT_TRUE(framesUntilShown(idle, {a, b}));

    home.writeSetup({faderScreen({sliceIn("Left moved", 11, c), right})});
    ASSERT_TRUE(framesUntil(drawn, input, output,
                            [&]
                            { return plugin.getParameterDisplayName(drawn, 1) == "Left moved"; }));
    home.writeSetup({faderScreen({sliceIn("Left moved", 11, c), sliceIn("Right renamed", 12, b)})});
    ASSERT_TRUE(
        framesUntil(drawn, input, output,
                    [&] { return plugin.getParameterDisplayName(drawn, 0) == "Right renamed"; }));

    ASSERT_EQ(process(idle, input, output), FF_SUCCESS);
    EXPECT_EQ(plugin.getParameterDisplayName(idle, 1), "Left moved");
    EXPECT_EQ(plugin.getParameterDisplayName(idle, 0), "Right renamed");
    EXPECT_TRUE(shows({c, b}));
}

// A host keeps a saved fader value under the name it read at its start. While it runs, a renamed
// slice changes its fader's display name only, in every instance, new ones too; the next start
// names the faders after the setup as it is then.
TEST_F(Following, ARenamedSliceKeepsItsRegisteredNameUntilTheHostStartsAgain)
{
    using Names = std::vector<std::string>;
    auto* instance = start({faderScreen({sliceIn("BG", 11, a), sliceIn("BG", 12, b)})});
    ASSERT_EQ(faderNames(), (Names{"BG", "BG 2"}));

    home.writeSetup({faderScreen({sliceIn("BG", 11, a), sliceIn("Wall", 12, b)})});
    ASSERT_TRUE(framesUntil(instance, input, output,
                            [&] { return plugin.getParameterDisplayName(instance, 0) == "Wall"; }));
    EXPECT_EQ(plugin.getParameterDisplayName(instance, 1), "BG");
    EXPECT_EQ(faderNames(), (Names{"BG", "BG 2"}));

    // A new instance has the registered names too: the field of parameter 1 does not show its
    // full name, so hosts that follow events ask for it, as they ask for the renamed one's.
    auto* later = instanceWithEveryParameterUp();
    EXPECT_EQ(plugin.getParameterDisplayName(later, 0), "Wall");
    const auto events = plugin.takeParameterEvents(later, 2);
    ASSERT_TRUE(events.has_value());
    ASSERT_EQ(events->size(), 2u);
    EXPECT_EQ((*events)[0].ParameterNumber, 0u);
    EXPECT_EQ((*events)[1].ParameterNumber, 1u);

    EXPECT_EQ(plugin.deinstantiate(later), FF_SUCCESS);
    EXPECT_EQ(plugin.deinstantiate(instance), FF_SUCCESS);
    EXPECT_EQ(plugin.deinitialise(), FF_SUCCESS);
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    EXPECT_EQ(faderNames(), (Names{"Wall", "BG"}));
}

// A file the host is writing, or has just removed to write it anew, must never blank the show:
// the frames keep the setup in use until it is whole again.
TEST_F(Following, AFileInTransitKeepsTheSetupInUseUntilItIsWholeAgain)
{
    auto* instance = start({faderScreen({left, right})});
    ASSERT_TRUE(framesUntilShown(instance, {a, b}));

    const auto moved = fixtures::setupXml({faderScreen({sliceIn("Left", 11, c), right})});
    const struct
    {
        const char* state;
        std::function<void()> make;
    } inTransit[] = {
        {"half written",
         [&]
         {
             home.write(fixtures::setupFile, moved.substr(0, moved.size() / 2));
         }},
        {"emptied",
         [&]
         {
             home.write(fixtures::setupFile, "");
         }},
        {"deleted",
         [&]
         {
             std::filesystem::remove(home.documents() / fixtures::setupFile);
         }},
        {"naming a preset that is half written",
         [&]
         {
             const auto preset = fixtures::presetXml({faderScreen({})});
             home.write(fixtures::presetFile("Next"), preset.substr(0, preset.size() / 2));
             home.writeSetup({faderScreen({})}, "Next");
         }},
        {"naming a preset that is not there yet",
         [&]
         {
             std::filesystem::remove(home.documents() / fixtures::presetFile("Next"));
             home.writeSetup({faderScreen({})}, "Next");
         }},
    };
    for (const auto& state : inTransit)
    {
        SCOPED_TRACE(state.state);
        state.make();
        EXPECT_TRUE(framesKeepShowing(instance, {a, b}));
    }

    home.writePreset("Next", {faderScreen({left, sliceIn("Right", 12, c)})});
    EXPECT_TRUE(framesUntilShown(instance, {a, c})) << "the preset written whole";
    home.write(fixtures::setupFile, moved);
    EXPECT_TRUE(framesUntilShown(instance, {c, b})) << "the setup written whole";
}

TEST_F(Following, EveryInstanceFollowsOneChange)
{
    auto* first = start({faderScreen({left, right})});
    auto* second = instanceWithEveryParameterUp();
    ASSERT_TRUE(framesUntilShown(first, {a, b}));
    ASSERT_TRUE(framesUntilShown(second, {a, b}));

    home.writeSetup({faderScreen({sliceIn("Left", 11, c), right})});
    EXPECT_TRUE(framesUntilShown(first, {c, b}));
    EXPECT_TRUE(framesUntilShown(second, {c, b}));
}

// A composition whose clips carry the effect makes an instance per clip: once the change is read,
// each new one takes that reading and opens no file, while the files stay as they are.
TEST_F(Following, ANewInstanceAfterAChangeOpensNoFileWhileTheFilesStayTheSame)
{
    home.writePreset("Show", {faderScreen({left, right})});
    auto* running = start({}, "Show");
    ASSERT_TRUE(framesUntilShown(running, {a, b}));
    fixtures::FileOpens opens{
        {home.arena() / "Preferences", home.arena() / "Presets/Advanced Output"}};

    home.writePreset("Show", {faderScreen({sliceIn("Left", 11, c), right})});
    opens.take(); // the write's own
    ASSERT_TRUE(framesUntilShown(running, {c, b}));
    EXPECT_EQ(opens.take(), (std::vector<std::string>{"AdvancedOutput.xml", "Show.xml"}))
        << "the change is read once";

    for (int clip = 0; clip < 3; ++clip)
    {
        auto* added = instanceWithEveryParameterUp();
        ASSERT_TRUE(framesUntilShown(added, {c, b}));
        EXPECT_EQ(plugin.deinstantiate(added), FF_SUCCESS);
    }
    EXPECT_EQ(opens.take(), std::vector<std::string>{});

    // A change no frame has looked at yet is read by the instance made after it.
    home.writePreset("Show", {faderScreen({left, right})});
    opens.take();
    auto* afterChange = instanceWithEveryParameterUp();
    EXPECT_EQ(opens.take(), (std::vector<std::string>{"AdvancedOutput.xml", "Show.xml"}));
    EXPECT_TRUE(framesUntilShown(afterChange, {a, b}));
}
} // namespace
