// What the effect tells the host's log, as Arena keeps it beside its own messages: at the host's
// start what it read and what came of it, and while the host runs each change a VJ would want to
// know of, once however many instances take it, and never a line per frame.

#include "tests/plugin/LumadrapeHost.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
using fixtures::ScreenSpec;
using fixtures::SliceSpec;
using Lines = std::vector<std::string>;

// The three areas share no pixel: a ends at x = 20, c runs from 24 to 36, and b starts at 40. A
// frame can therefore show which slices were drawn.
const Area a{4, 4, 16, 16}, b{40, 4, 16, 16}, c{24, 16, 12, 12};

// Works on its own copy, so the slice passed in keeps its input. In the lines expected below,
// "3:2" is layer 2, while "0:1" counts as the composition, as does a slice whose input is left as
// it was.
SliceSpec fedBy(SliceSpec slice, std::string inputSource)
{
    slice.inputSource = std::move(inputSource);
    return slice;
}

class HostLog : public LumadrapeTest
{
protected:
    /** The lines written since the last call. */
    Lines newLines()
    {
        // The plug-in's lines pile up over the whole test, and seen counts those already returned.
        // With seen at 1 and three lines in the log, the last two come back and seen becomes 3.
        // The log must never shrink, or the start of the range would lie beyond its end.
        const auto lines = plugin.logLines();
        const Lines fresh(lines.begin() + static_cast<std::ptrdiff_t>(seen), lines.end());
        seen = lines.size();
        return fresh;
    }

    host::InputTexture input{pattern()};
    host::OutputFramebuffer output{width, height};

private:
    std::size_t seen = 0;
};

TEST_F(HostLog, AtTheHostsStartItTellsWhatItReadAndWhatCameOfIt)
{
    struct Case
    {
        const char* situation;
        std::function<void(const fixtures::TemporaryHome&)> write;
        // A function, because the path of the Documents folder is known only once the test has its
        // temporary home.
        std::function<std::string(const std::string& documents)> line; ///< how the line starts
    };
    const SliceSpec slice = fixtures::slice("Slice");
    const Case cases[] = {
        {"two fader screens and a projector",
         [&](const auto& files)
         {
             // The projector's slice is left out of the count, as its screen's name lacks "fader":
             // 2 + 1 = 3. The capital F of the other two names does not matter.
             files.writeSetup({{"Left Faders", {slice, slice}},
                               {"Main Projector", {slice}},
                               {"Right Faders", {slice}}});
         },
         [](const std::string& documents)
         {
             return "Lumadrape: 3 faders: 2 of \"Left Faders\" and 1 of \"Right Faders\", read "
                    "from " +
                    documents + "/" + fixtures::setupFile;
         }},
        {"a preset in force",
         [&](const auto& files)
         {
             // The setup has one fader and the preset two, so the 2 in the expected line shows
             // that the preset's were taken.
             files.writeSetup({{"Fader", {slice}}}, "Walls");
             files.writePreset("Walls", {{"Fader", {slice, slice}}});
         },
         [](const std::string& documents)
         {
             return "Lumadrape: 2 faders: 2 of \"Fader\", read from the preset \"Walls\", " +
                    documents + "/Resolume Arena/Presets/Advanced Output/Walls.xml";
         }},
        {"no setup file", [](const auto&) {},
         [](const std::string& documents)
         {
             return "Lumadrape: no faders: no setup file: " + documents + "/" +
                    fixtures::setupFile + " is not there";
         }},
        {"a setup file that does not parse",
         [](const auto& files) { files.write(fixtures::setupFile, "<ScreenSetup><screens>"); },
         [](const std::string& documents)
         {
             // Stops at the colon because the parser's own reason follows, and the test does not
             // pin its wording.
             return "Lumadrape: no faders: the setup file " + documents + "/" +
                    fixtures::setupFile + " does not parse: ";
         }},
        {"no screen's name contains \"fader\"",
         [&](const auto& files) {
             // "Main" has no slices and is still listed, as the line tells of screens, not slices.
             files.writeSetup({{"Stage", {slice}}, {"Main", {}}});
         },
         [](const std::string&)
         {
             return std::string("Lumadrape: no faders: no screen's name contains \"fader\": the "
                                "setup's screens are \"Stage\" and \"Main\"");
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.situation);
        // Clears what the previous case wrote; otherwise the case without a setup file would find
        // an older one.
        std::filesystem::remove_all(home.arena());
        c.write(home);
        ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
        // An instance made since tells nothing more: the setup is as it was.
        auto* instance = instantiate(composition);
        ASSERT_NE(instance, nullptr);
        // Read after both the start and the new instance, so the single line expected covers the
        // two together.
        const auto lines = newLines();
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(lines);
        // Searching backwards from position 0 can match only at the very beginning, so this tests
        // for a prefix.
        EXPECT_EQ(lines[0].rfind(c.line(home.documents().string()), 0), 0u) << lines[0];
        // The next start is the host's next session.
        ASSERT_EQ(plugin.deinstantiate(instance), FF_SUCCESS);
        // The log outlives the session, which is why seen is carried into the next case and not
        // set back to 0.
        ASSERT_EQ(plugin.deinitialise(), FF_SUCCESS);
    }
}

// One line per input other than the composition that feeds fader slices, in the faders' order,
// with the screens they are on and where the effect must sit, and what to choose, for them to
// fade; or why no instance reaches them.
TEST_F(HostLog, EachInputOtherThanTheCompositionThatFeedsFaderSlicesGetsALine)
{
    home.writeSetup({{"Screen 1 Faders",
                      {fedBy(fixtures::slice("A"), "3:2"), fedBy(fixtures::slice("B"), "2:1"),
                       fedBy(fixtures::slice("C"), "0:1"), fixtures::slice("D"),
                       fedBy(fixtures::slice("E"), "3:2"), fedBy(fixtures::slice("H"), "1:4")}},
                     {"Side Faders",
                      {fedBy(fixtures::slice("F"), "3:2"), fedBy(fixtures::slice("G"), "junk"),
                       fedBy(fixtures::slice("I"), "4:3"), fedBy(fixtures::slice("J"), "4:9")}},
                     {"Cercle", {fixtures::slice("K")}}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    const auto lines = newLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(Lines(lines.begin() + 1, lines.end()),
              (Lines{"Lumadrape: 1 fader of \"Screen 1 Faders\" takes its picture from group 4: "
                     "put Lumadrape on group 4 and set its \"Slices from\" to \"Group 4\"",
                     "Lumadrape: 3 faders of \"Screen 1 Faders\" and \"Side Faders\" take their "
                     "picture from layer 2: put Lumadrape on layer 2 and set its \"Slices from\" "
                     "to \"Layer 2\"",
                     "Lumadrape: 1 fader of \"Screen 1 Faders\" takes its picture from another "
                     "input (code 2:1), which no instance of Lumadrape reaches",
                     "Lumadrape: 1 fader of \"Side Faders\" takes its picture from screen 9 (not "
                     "in the setup): no instance fades it",
                     "Lumadrape: 1 fader of \"Side Faders\" takes its picture from screen 3 "
                     "\"Cercle\": no instance fades it; fade the slices of \"Cercle\" instead",
                     "Lumadrape: 1 fader of \"Side Faders\" takes its picture from another input "
                     "(code junk), which no instance of Lumadrape reaches"}));
}

// Hosts before FFGL 2.2 never hand a log over, and a host may hand over null: the effect then
// writes nothing, and registers and draws as with a log.
class HostLogWithheld : public LumadrapeTest,
                        public ::testing::WithParamInterface<PluginLibrary::LogHandover>
{
protected:
    // The handover is settled when the library is loaded, so it has to be passed to the
    // constructor; GoogleTest sets the parameter before it makes the fixture.
    HostLogWithheld() : LumadrapeTest(LUMADRAPE_PLUGIN_PATH, GetParam()) {}
};

TEST_P(HostLogWithheld, AHostThatGivesNoLogGetsNothingAndTheEffectWorksTheSame)
{
    home.writeSetup({{"Fader", {sliceIn("Left", 11, a), fedBy(sliceIn("Right", 12, b), "3:1")}}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    EXPECT_EQ(plugin.getNumParameters(), 2u + afterFaders);
    auto* instance = instanceWithEveryParameterUp();
    ASSERT_NE(instance, nullptr);
    const host::InputTexture input{pattern()};
    const host::OutputFramebuffer output{width, height};
    ASSERT_EQ(process(instance, input, output), FF_SUCCESS);
    // On the composition, the slice that takes layer 1's picture is not drawn.
    EXPECT_TRUE(showsOnly(output.read(), {a}));
    EXPECT_TRUE(plugin.logLines().empty());
}

INSTANTIATE_TEST_SUITE_P(NullOrNever, HostLogWithheld,
                         ::testing::Values(PluginLibrary::LogHandover::null,
                                           PluginLibrary::LogHandover::never));

// A change is told at the first frame of any instance that takes it, once; frames without a
// change tell nothing.
TEST_F(HostLog, WhileTheHostRunsEachChangeIsToldOnceHoweverManyInstancesTakeIt)
{
    const auto fader = [](std::vector<SliceSpec> slices)
    {
        return std::vector<ScreenSpec>{{"Fader", std::move(slices), true, 7}};
    };
    const auto left = sliceIn("Left", 11, a);   // parameter 1: the file's order is reversed
    const auto right = sliceIn("Right", 12, b); // parameter 0
    const auto added = sliceIn("New", 13, c);
    home.writeSetup(fader({left, right}));
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    auto* first = instanceWithEveryParameterUp();
    auto* second = instanceWithEveryParameterUp();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    newLines();
    ASSERT_TRUE(
        framesFor(std::chrono::milliseconds(300), first, input, output, [] { return true; }));
    EXPECT_TRUE(newLines().empty()) << "frames without a change";

    struct Step
    {
        const char* change;
        std::vector<ScreenSpec> setup;
        Lines told;
    };
    const auto onLayer2 = fedBy(left, "3:2");
    const Step steps[] = {
        {"Left takes its picture from layer 2",
         fader({onLayer2, right}),
         {"Lumadrape: the fader \"Left\" (parameter 1) now takes its picture from layer 2: put "
          "Lumadrape on layer 2 and set its \"Slices from\" to \"Layer 2\""}},
        {"a slice added",
         fader({onLayer2, right, added}),
         {"Lumadrape: the slice \"New\" added to \"Fader\" takes a spare fader: parameter 2, "
          "shown as \"New (Fader)\""}},
        {"Right deleted",
         fader({onLayer2, added}),
         {"Lumadrape: the fader \"Right\" (parameter 0) is hidden: its slice \"Right\" was "
          "deleted"}},
        {"Right back, Left on the composition again",
         fader({left, right, added}),
         {"Lumadrape: the fader \"Right\" (parameter 0) is shown again: its slice is back",
          "Lumadrape: the fader \"Left\" (parameter 1) now takes its picture from the "
          "composition"}},
        {"Left and the added slice on group 1 at once",
         fader({fedBy(left, "1:1"), right, fedBy(added, "1:1")}),
         {"Lumadrape: the faders \"Left\" (parameter 1) and \"New (Fader)\" (parameter 2) now "
          "take their picture from group 1: put Lumadrape on group 1 and set its \"Slices "
          "from\" to \"Group 1\""}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.change);
        home.writeSetup(step.setup);
        Lines told;
        const auto bothFramesTell = [&]
        {
            EXPECT_EQ(process(second, input, output), FF_SUCCESS);
            for (auto& line : newLines())
                told.push_back(std::move(line));
            return !told.empty();
        };
        ASSERT_TRUE(framesUntil(first, input, output, bothFramesTell));
        ASSERT_TRUE(framesFor(std::chrono::milliseconds(300), first, input, output,
                              [&]
                              {
                                  bothFramesTell();
                                  return true;
                              }));
        EXPECT_EQ(told, step.told);
    }
}

TEST_F(HostLog, AChangeThatTouchesManyFadersGivesTenLinesThenHowManyMore)
{
    std::vector<SliceSpec> slices{sliceIn("Left", 11, a)};
    home.writeSetup({{"Fader", slices, true, 7}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    auto* instance = instanceWithEveryParameterUp();
    ASSERT_NE(instance, nullptr);
    newLines();

    // Twenty slices added at once: sixteen take spares, four find none.
    for (int added = 0; added < 20; ++added)
        slices.push_back(sliceIn("Added " + std::to_string(added), 100 + added, c));
    home.writeSetup({{"Fader", slices, true, 7}});
    Lines told;
    ASSERT_TRUE(framesUntil(instance, input, output,
                            [&]
                            {
                                // Replacing told is enough, because the frames stop at the first
                                // batch and all eleven lines are expected in it.
                                told = newLines();
                                return !told.empty();
                            }));
    ASSERT_EQ(told.size(), 11u) << ::testing::PrintToString(told);
    // Faders run against the file's order, so the slice added last comes first. "Left" holds
    // parameter 0, which makes 1 the first spare.
    EXPECT_EQ(told[0], "Lumadrape: the slice \"Added 19\" added to \"Fader\" takes a spare "
                       "fader: parameter 1, shown as \"Added 19 (Fader)\"");
    // Twenty slices give twenty things to tell: ten lines are written and this eleventh counts the
    // other ten.
    EXPECT_EQ(told[10], "Lumadrape: and 10 more; lumadrape-host explain tells the setup whole");
}

// The areas are built when the first instance needs them, inside the host's call that makes it.
TEST_F(HostLog, FadersTheBudgetOfWorkLeftEmptyAreToldWhenTheirAreasAreBuilt)
{
    // Thirty-two circles, each drawn with 3,324 corners: the budget holds thirty of them.
    auto circle = fixtures::sliceAt(0, 0, 100, 100, "Circle");
    circle.inputContour = fixtures::ellipse(0, 0, 500'000, 500'000);
    circle.inputContourSegments = "CCCC";
    std::vector<SliceSpec> slices{fixtures::sliceAt(0, 0, 10, 10, "Small")};
    slices.insert(slices.end(), 32, circle);
    // Index 0 is "Small", so this is the second circle in the file. Taken from the file's end, the
    // thirty circles at 32 down to 3 fit; 2 and 1 do not, hence the order of the names below.
    // "Small" comes last and is still built, as it is not named.
    slices[2].name = "Past the budget";
    home.writeSetup({{"Fader", slices}});
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    EXPECT_EQ(newLines().size(), 1u) << "the start line alone";

    ASSERT_NE(instantiate(composition), nullptr);
    // The second instance uses areas that are already built, so the line must not come again.
    ASSERT_NE(instantiate(composition), nullptr);
    EXPECT_EQ(newLines(),
              Lines{"Lumadrape: the setup's budget of work was spent before 2 fader slices could "
                    "be built, so their faders draw nothing: \"Past the budget\" and \"Circle\""});
}
} // namespace
