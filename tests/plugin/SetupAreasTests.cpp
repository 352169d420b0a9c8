// The slices' areas as the effect builds them for its faders and the tool for every screen: in
// parameter order, from one budget for the slices built, noting those it left empty.

#include "plugin/SetupAreas.h"
#include "tests/setup/PointLists.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace
{
using setupAreas::SlicePlace;

// A plain rectangle with no mask: its four corners make two triangles, so a build adds 8 floats
// and 6 indices for it. The layout test counts on those numbers.
Slice rectangleSlice()
{
    Slice slice;
    slice.inputRect = points({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    return slice;
}

/** A circle of radius 500,000 px as the host draws one, four curves: 16 points given, 3,324
    corners drawn. */
Slice circleSlice()
{
    constexpr float r = 500'000;
    // The usual distance of the control points when a cubic curve stands in for a quarter circle:
    // here 276,140 px along the tangent from each end.
    constexpr float k = 0.55228f * r;
    auto slice = rectangleSlice();
    // Twelve points for four curves: each starts on the circle, passes two control points and ends
    // where the next starts, the last one at the first point again. With the rectangle's 4 corners
    // they make the 16 points given.
    slice.mask = points({{0, -r},
                         {k, -r},
                         {r, -k},
                         {r, 0},
                         {r, k},
                         {k, r},
                         {0, r},
                         {-k, r},
                         {-r, k},
                         {-r, 0},
                         {-r, -k},
                         {-k, -r}});
    slice.inputContourSegments = "CCCC";
    return slice;
}

Screen screen(const char* name, std::vector<Slice> slices)
{
    Screen made;
    made.name = name;
    for (auto& slice : slices)
        made.slices.add(std::move(slice));
    return made;
}

// Copies of one slice, so that each costs the budget the same and only its position decides
// whether it still fits.
std::vector<Slice> circles(int count)
{
    return std::vector<Slice>(static_cast<std::size_t>(count), circleSlice());
}

using Place = std::tuple<std::size_t, std::size_t, std::size_t>; ///< screen, slice, number

// A tuple compares member by member, so whole lists of places can be held against each other in
// one expectation.
Place placeOf(const SlicePlace& place)
{
    return {place.screen, place.slice, place.number};
}

// The two choices split one setup between them, "left FADERS" counting as a fader screen whatever
// its case. A place keeps the screen's index in the whole setup, while the number counts only the
// slices built: {2, 0, 2} is the third fader, though its screen comes after a projector's.
TEST(SetupAreas, BuildTheChosenScreensSlicesScreenAfterScreen)
{
    const auto rectangle = rectangleSlice();
    const juce::Array<Screen> screens{
        screen("Fader A", {rectangle, rectangle}), screen("Projector", {rectangle}),
        screen("left FADERS", {rectangle}), screen("Screen 4", {rectangle, rectangle})};
    const struct
    {
        setupAreas::Screens which;
        std::vector<Place> built;
    } cases[] = {
        {setupAreas::Screens::faders, {{0, 0, 0}, {0, 1, 1}, {2, 0, 2}}},
        {setupAreas::Screens::others, {{1, 0, 0}, {3, 0, 1}, {3, 1, 2}}},
    };
    for (const auto& c : cases)
    {
        std::vector<float> positions;
        std::vector<std::uint32_t> indices;
        std::vector<Place> built;
        // Sums the index counts so far: each slice must start where the one before it ended, here
        // at 0, 6 and 12, with 18 indices in the end.
        std::size_t nextIndex = 0;
        setupAreas::build(screens, c.which, positions, indices,
                          [&](const setupAreas::BuiltSlice& slice)
                          {
                              built.push_back(placeOf(slice.place));
                              EXPECT_EQ(slice.firstIndex, nextIndex);
                              EXPECT_EQ(slice.indexCount, 6u) << "two triangles";
                              nextIndex += slice.indexCount;
                          });
        EXPECT_EQ(built, c.built);
        EXPECT_EQ(indices.size(), nextIndex);
        EXPECT_EQ(positions.size(), built.size() * 8) << "four corners each";
    }
}

// With 32 circles and a rectangle, 516 points are given, so the budget is 100,000 + 3 × 516 =
// 101,548 corners. Thirty circles take 99,720 and leave 1,828, too few for a circle's 3,324 but
// enough for the rectangle's 4.
TEST(SetupAreas, SpendOneBudgetInParameterOrderAndNoteTheSlicesItLeftEmpty)
{
    // The budget holds 100,000 corners and 3 for each point given, a circle's 3,324 corners 30
    // times over, and a rectangle's 4 after them.
    const auto rectangle = rectangleSlice();
    const struct
    {
        const char* what;
        juce::Array<Screen> screens;
        std::vector<std::size_t> leftEmpty; ///< by number
    } cases[] = {
        {"within the budget", {screen("Fader", circles(30)), screen("Fader 2", {rectangle})}, {}},
        {"past it: the circles after the 30th are left empty, a rectangle after them fits",
         {screen("Fader", circles(32)), screen("Fader 2", {rectangle})},
         {30, 31}},
        {"the other screens' slices spend none of it",
         {screen("Projector", circles(32)), screen("Fader", circles(2))},
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<float> positions;
        std::vector<std::uint32_t> indices;
        std::vector<Place> emptyByBudget;
        std::size_t points = 0;
        std::size_t cornersDrawn = 0;
        const auto spending = setupAreas::build(
            c.screens, setupAreas::Screens::faders, positions, indices,
            [&](const setupAreas::BuiltSlice& slice)
            {
                // Counted for the slices left empty too, since the budget's size follows from the
                // points given, whether or not they are drawn. The place must index the whole
                // setup for this lookup to find the right slice.
                points += SliceArea::pointsGiven(
                    c.screens.getReference(static_cast<int>(slice.place.screen))
                        .slices.getReference(static_cast<int>(slice.place.slice)));
                if (slice.area.emptyBecause == SliceArea::budgetSpent)
                    emptyByBudget.push_back(placeOf(slice.place));
                else
                    cornersDrawn += static_cast<std::size_t>(slice.area.outline.corners +
                                                             slice.area.maskContour.corners);
            });

        std::vector<Place> leftEmpty;
        std::vector<std::size_t> numbers;
        for (const auto& place : spending.leftEmpty)
        {
            leftEmpty.push_back(placeOf(place));
            numbers.push_back(place.number);
        }
        EXPECT_EQ(numbers, c.leftEmpty);
        EXPECT_EQ(leftEmpty, emptyByBudget) << "the places handed over empty";
        const auto& total = spending.budget.getTotal();
        EXPECT_EQ(total.corners, WorkBudget::forASetup(points).getTotal().corners)
            << "one budget, for the points of the slices built";
        // A slice left empty must cost nothing: in the second case 101,548 − 99,724 = 1,824
        // corners remain.
        EXPECT_EQ(spending.budget.getLeft().corners, total.corners - cornersDrawn);
    }
}
} // namespace
