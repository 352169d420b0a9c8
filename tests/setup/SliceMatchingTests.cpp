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
                                            const std::vector<const Slice*>& found)
{
    std::vector<std::vector<std::string>> result;
    size_t index = 0;
    for (const auto& screen : shown)
    {
        result.emplace_back();
        for (const auto& slice : screen.slices)
        {
            const auto* current = index < found.size() ? found[index] : nullptr;
            ++index;
            result.back().push_back(current != nullptr ? current->name.toStdString()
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
        EXPECT_EQ(names(shown, SliceMatching::findShownSlices(shown, current)), c.expected)
            << c.change;
    }
}

// The slices found are the current ones themselves, outline and all.
TEST(SliceMatching, TheSlicesFoundAreTheCurrentOnes)
{
    const auto shown = screens({{1, {{10, "A"}, {11, "B"}}}});
    const auto current = screens({{1, {{10, "a"}}}});

    const auto found = SliceMatching::findShownSlices(shown, current);
    EXPECT_EQ(found, (std::vector<const Slice*>{&current.getReference(0).slices.getReference(0),
                                                nullptr}));
}
