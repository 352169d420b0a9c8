/*
 * Checks how slices and screens are turned into value trees and read back, and which outline a
 * slice reports as its points. Filled structs go through toValueTree and fromValueTree and are
 * compared with the original, while trees built by hand show how tolerant the reading is. Only the
 * input side of a slice survives the trip. Reading goes by position and properties, not by the
 * type names of the children that hold points or slices.
 */
#include "setup/Slice.h"

#include "tests/setup/PointLists.h"

#include <gtest/gtest.h>

namespace
{
const Points corners = points({{0, 0}, {10, 0}, {10, 5}, {0, 5}});
// Differs from `corners` in its number of points, so mixing up two outlines fails on the size
// alone.
const Points triangle = points({{1, 1}, {4, 1}, {2, 3}});

Slice sliceWithEverything()
{
    Slice slice;
    // The two escaped bytes are one character in UTF-8, so the name also covers text outside
    // ASCII. It needs fromUTF8 because the plain juce::String constructor expects ASCII.
    slice.name = juce::String::fromUTF8("Links vorn \xc3\xa4");
    // Too large for a 32-bit integer, and above 2^53, so a detour through a double would change
    // its last digits.
    slice.uniqueId = 1234567890123456789LL;
    slice.enabled = false;
    slice.flip = 2;
    slice.inputRect = corners;
    slice.inputOrientation = 90.5f;
    slice.outputRect = triangle;
    slice.outputOrientation = 180.0f;
    slice.mask = triangle;
    slice.outputContour = corners;
    return slice;
}
} // namespace

TEST(Slice, GetPointsPrefersTheMaskOverTheInputRectangle)
{
    struct Case
    {
        Points inputRect, mask, expected;
    };
    // The mask wins whenever it has points, even without a rectangle. With both empty the result
    // is empty too.
    const Case cases[] = {
        {corners, {}, corners},
        {corners, triangle, triangle},
        {{}, triangle, triangle},
        {{}, {}, {}},
    };
    for (const auto& c : cases)
    {
        Slice slice;
        slice.inputRect = c.inputRect;
        slice.mask = c.mask;
        EXPECT_EQ(slice.getPoints(), c.expected);
    }
}

// Both children are written even when they have no points, so inputRect is at index 0 and mask at
// index 1.
TEST(Slice, ANewSliceWritesEmptyInputRectAndMaskChildren)
{
    const auto tree = Slice{}.toValueTree();
    EXPECT_EQ(tree.getType().toString(), "slice");
    EXPECT_EQ(tree["name"].toString(), "");
    EXPECT_EQ(static_cast<juce::int64>(tree["uniqueId"]), 0);
    EXPECT_TRUE(static_cast<bool>(tree["enabled"]));
    ASSERT_EQ(tree.getNumChildren(), 2);
    EXPECT_EQ(tree.getChild(0).getType().toString(), "inputRect");
    EXPECT_EQ(static_cast<double>(tree.getChild(0)["orientation"]), 0.0);
    EXPECT_EQ(tree.getChild(0).getNumChildren(), 0);
    EXPECT_EQ(tree.getChild(1).getType().toString(), "mask");
    EXPECT_EQ(tree.getChild(1).getNumChildren(), 0);
}

TEST(Slice, RoundTripKeepsTheInputSideAndDropsTheOutputSide)
{
    const auto original = sliceWithEverything();
    const auto copy = Slice::fromValueTree(original.toValueTree());

    EXPECT_EQ(copy.name, original.name);
    EXPECT_EQ(copy.uniqueId, original.uniqueId);
    EXPECT_EQ(copy.enabled, original.enabled);
    EXPECT_EQ(copy.inputOrientation, original.inputOrientation);
    EXPECT_EQ(copy.inputRect, original.inputRect);
    EXPECT_EQ(copy.mask, original.mask);
    EXPECT_EQ(copy.getPoints(), original.getPoints());

    // These were set to other values in the original, so finding the defaults here proves that
    // they are not stored.
    EXPECT_EQ(copy.flip, 0);
    EXPECT_EQ(copy.outputOrientation, 0.0f);
    EXPECT_TRUE(copy.outputRect.isEmpty());
    EXPECT_TRUE(copy.outputContour.isEmpty());
}

TEST(Slice, ReadingAnEmptyTreeGivesAnEmptyDisabledSlice)
{
    const auto slice = Slice::fromValueTree(juce::ValueTree{"anything"});
    EXPECT_EQ(slice.name, "");
    EXPECT_EQ(slice.uniqueId, 0);
    // A missing `enabled` property reads as false, although a newly made Slice is enabled. A tree
    // written without that property therefore gives a slice that is switched off.
    EXPECT_FALSE(slice.enabled);
    EXPECT_EQ(slice.inputOrientation, 0.0f);
    EXPECT_TRUE(slice.getPoints().isEmpty());
}

TEST(Slice, EveryChildOfInputRectAndMaskIsAPoint)
{
    juce::ValueTree inputRect{"inputRect"};
    inputRect.appendChild(juce::ValueTree{"point", {{"x", 1.5}, {"y", 2.5}}}, nullptr);
    // The child's type is not "point", x is a string and y is missing, yet it reads as (7, 0).
    inputRect.appendChild(juce::ValueTree{"corner", {{"x", "7"}}}, nullptr);
    juce::ValueTree mask{"mask"};
    mask.appendChild(juce::ValueTree{"other", {{"x", 3}, {"y", 4}}}, nullptr);
    juce::ValueTree tree{"slice"};
    tree.appendChild(inputRect, nullptr);
    tree.appendChild(mask, nullptr);

    const auto slice = Slice::fromValueTree(tree);
    EXPECT_EQ(slice.inputRect, points({{1.5f, 2.5f}, {7.0f, 0.0f}}));
    EXPECT_EQ(slice.mask, points({{3.0f, 4.0f}}));
}

// A screen keeps its slices in index order in both directions; the reversal made when parsing the
// host's file has no counterpart here.
TEST(Screen, RoundTripKeepsSlicesInOrderAndEveryChildIsASlice)
{
    Screen screen;
    screen.uniqueId = -42;
    screen.name = "Left Faders";
    screen.enabled = false;
    for (const auto* name : {"one", "two", "three"})
    {
        auto slice = sliceWithEverything();
        slice.name = name;
        screen.slices.add(slice);
    }

    auto tree = screen.toValueTree();
    EXPECT_EQ(tree.getType().toString(), "screen");
    // Added after the screen has written itself, this child has another type and just a name. It
    // still becomes the fourth slice, and it is disabled because `enabled` is missing.
    tree.appendChild(juce::ValueTree{"notASlice", {{"name", "four"}}}, nullptr);
    const auto copy = Screen::fromValueTree(tree);

    EXPECT_EQ(copy.uniqueId, -42);
    EXPECT_EQ(copy.name, "Left Faders");
    EXPECT_FALSE(copy.enabled);
    ASSERT_EQ(copy.slices.size(), 4);
    EXPECT_EQ(copy.slices[0].name, "one");
    EXPECT_EQ(copy.slices[1].name, "two");
    EXPECT_EQ(copy.slices[2].name, "three");
    EXPECT_EQ(copy.slices[2].mask, triangle);
    EXPECT_EQ(copy.slices[3].name, "four");
    EXPECT_FALSE(copy.slices[3].enabled);
}
