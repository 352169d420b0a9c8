/*
 * Checks how slices seen earlier are found again in a newer list of screens. Short descriptions
 * are built into a shown and a current list, both go to SliceMatching::findShownSlices, and the
 * numbers it returns are turned back into slice names for comparison. The result holds one number
 * for each shown slice, in shown order: its index among the current slices counted across the
 * screens, or -1 when it is gone. The first test compares names over a table of changes, the
 * second compares the raw numbers.
 */
#include "setup/SliceMatching.h"

#include "tests/setup/PointLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
struct SliceAt
{
    juce::int64 id;
    std::string name;
};

struct ScreenAt
{
    juce::int64 id;
    std::vector<SliceAt> slices;
};

juce::Array<Screen> screens(const std::vector<ScreenAt>& descriptions)
{
    juce::Array<Screen> result;
    for (const auto& described : descriptions)
    {
        Screen screen;
        screen.uniqueId = described.id;
        screen.name = "Fader " + juce::String(described.id);
        for (const auto& [id, name] : described.slices)
        {
            Slice slice;
            slice.uniqueId = id;
            slice.name = name;
            // The outline is the same for all slices built here, so it cannot help to tell two of
            // them apart.
            slice.inputRect = points({{0, 0}, {10, 0}, {10, 10}});
            screen.slices.add(slice);
        }
        result.add(screen);
    }
    return result;
}

/** For each shown slice, screen by screen, the name of its current self, or its shown name with
    "-" after it when it is gone. */
std::vector<std::vector<std::string>> names(const juce::Array<Screen>& shown,
                                            const juce::Array<Screen>& current,
                                            const std::vector<int>& found)
{
    // Flattens the current slices in the order findShownSlices numbers them, so that a number can
    // be used as an index. The pointers refer into `current`, which must stay unchanged while they
    // are in use.
    std::vector<const Slice*> numbered;
    for (const auto& screen : current)
        for (const auto& slice : screen.slices)
            numbered.push_back(&slice);

    std::vector<std::vector<std::string>> result;
    size_t index = 0;
    for (const auto& screen : shown)
    {
        result.emplace_back();
        for (const auto& slice : screen.slices)
        {
            // A result that is too short reads as -1 here instead of running past its end; the
            // count compared after the loop then reports it. A number that is too large makes at()
            // throw, which fails the test as well.
            const int number = index < found.size() ? found[index] : -1;
            ++index;
            result.back().push_back(
                number >= 0 ? numbered.at(static_cast<size_t>(number))->name.toStdString()
                            : slice.name.toStdString() + "-");
        }
    }
    EXPECT_EQ(index, found.size()) << "one for each shown slice";
    return result;
}
} // namespace

// Shown slices are named in capitals, their current selves in small letters, so that the result
// tells which of the two each place holds.
TEST(SliceMatching, EveryShownSliceFindsItsCurrentSelfOrNothingWhenItIsGone)
{
    struct Case
    {
        const char* change;
        std::vector<ScreenAt> shown, current;
        std::vector<std::vector<std::string>> expected;
    };
    // With "a slice deleted", the current numbers are a = 0 and c = 1, so the result is 0, -1, 1
    // and reads as "a", "B-", "c". With "an identifier repeated since", B must be found at 2 by
    // its identifier, not at its old position 1.
    const Case cases[] = {
        {"nothing", {{1, {{10, "A"}, {11, "B"}}}}, {{1, {{10, "a"}, {11, "b"}}}}, {{"a", "b"}}},
        {"a slice added in front",
         {{1, {{10, "A"}, {11, "B"}}}},
         {{1, {{12, "new"}, {10, "a"}, {11, "b"}}}},
         {{"a", "b"}}},
        {"a slice deleted",
         {{1, {{10, "A"}, {11, "B"}, {12, "C"}}}},
         {{1, {{10, "a"}, {12, "c"}}}},
         {{"a", "B-", "c"}}},
        {"slices reordered and renamed",
         {{1, {{10, "A"}, {11, "B"}}}},
         {{1, {{11, "b renamed"}, {10, "a"}}}},
         {{"a", "b renamed"}}},
        {"no identifiers: by position",
         {{1, {{0, "A"}, {0, "B"}, {0, "C"}}}},
         {{1, {{0, "a"}, {0, "b"}}}},
         {{"a", "b", "C-"}}},
        {"a repeated identifier: by position",
         {{1, {{10, "A"}, {10, "B"}, {11, "C"}}}},
         {{1, {{10, "a"}, {10, "b"}, {11, "c"}}}},
         {{"a", "b", "c"}}},
        {"an identifier repeated since",
         {{1, {{10, "A"}, {11, "B"}}}},
         {{1, {{10, "a"}, {10, "copy"}, {11, "b"}}}},
         {{"a", "b"}}},
        {"screens reordered",
         {{1, {{10, "A"}}}, {2, {{20, "B"}}}},
         {{2, {{20, "b"}}}, {1, {{10, "a"}}}},
         {{"a"}, {"b"}}},
        {"a screen gone",
         {{1, {{10, "A"}}}, {2, {{20, "B"}, {21, "C"}}}},
         {{1, {{10, "a"}}}},
         {{"a"}, {"B-", "C-"}}},
        {"no screens left", {{1, {{10, "A"}}}}, {}, {{"A-"}}},
    };
    for (const auto& c : cases)
    {
        const auto shown = screens(c.shown);
        const auto current = screens(c.current);
        EXPECT_EQ(names(shown, current, SliceMatching::findShownSlices(shown, current)), c.expected)
            << c.change;
    }
}

// Current slices are numbered screen after screen, whatever the order the shown ones had.
TEST(SliceMatching, CurrentSlicesAreNumberedScreenAfterScreen)
{
    const auto shown = screens({{1, {{10, "A"}, {11, "B"}}}, {2, {{20, "C"}}}});
    const auto current = screens({{2, {{21, "new"}, {20, "c"}}}, {1, {{11, "b"}}}});

    // The current slices count as new = 0, c = 1, b = 2. A is gone, B is at 2 and C at 1, although
    // C's screen now comes first.
    EXPECT_EQ(SliceMatching::findShownSlices(shown, current), (std::vector<int>{-1, 2, 1}));
}
