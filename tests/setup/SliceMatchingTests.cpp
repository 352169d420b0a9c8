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

// Every slice has an outline, so that a slice that is gone shows as one without.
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

/** Each slice's name, with "-" after the name of one without an outline. */
std::vector<std::vector<std::string>> names(const juce::Array<Screen>& list)
{
    std::vector<std::vector<std::string>> result;
    for (const auto& screen : list)
    {
        result.emplace_back();
        for (const auto& slice : screen.slices)
            result.back().push_back(slice.name.toStdString() +
                                    (slice.getPoints().isEmpty() ? "-" : ""));
    }
    return result;
}
} // namespace

// Shown slices are named in capitals, their current selves in small letters, so that the result
// tells which of the two each place holds.
TEST(SliceMatching, EveryShownSliceFindsItsCurrentSelfOrKeepsItsPlaceWithoutOutline)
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
        EXPECT_EQ(names(SliceMatching::followShown(screens(c.shown), screens(c.current))),
                  c.expected)
            << c.change;
}

TEST(SliceMatching, AFollowedSliceTakesItsCurrentOutlineAndAGoneOneKeepsItsIdentity)
{
    auto shown = screens({{1, {{10, "A"}, {11, "B"}}}});
    auto current = screens({{1, {{10, "a"}}}});
    current.getReference(0).slices.getReference(0).mask = points({{1, 1}, {5, 1}, {3, 4}});

    const auto followed = SliceMatching::followShown(shown, current);
    ASSERT_EQ(followed.size(), 1);
    ASSERT_EQ(followed[0].slices.size(), 2);
    EXPECT_EQ(followed[0].slices[0].getPoints(), current[0].slices[0].mask);
    EXPECT_EQ(followed[0].slices[1].uniqueId, 11);
    EXPECT_EQ(followed[0].slices[1].name, "B");
    EXPECT_TRUE(followed[0].slices[1].getPoints().isEmpty());
    EXPECT_EQ(followed[0].name, shown[0].name);
}
