#include "geometry/SliceArea.h"
#include "tests/geometry/Combs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
/** A slice whose outline is the star polygon {points/step}: the points of a circle joined to the
    one step places on, each edge crossing 2 x (step - 1) others, points x (step - 1) crossings in
    all. */
Slice starSlice(int points, int step)
{
    const double pi = std::acos(-1.0);
    Slice slice;
    for (int i = 0; i < points; ++i)
    {
        const double angle = 2.0 * pi * ((i * step) % points) / points;
        slice.mask.add({static_cast<float>(500.0 + 400.0 * std::cos(angle)),
                        static_cast<float>(500.0 + 400.0 * std::sin(angle))});
    }
    return slice;
}

/** No budget of a setup stops it first. */
WorkBudget unlimited()
{
    constexpr auto most = std::numeric_limits<std::size_t>::max();
    return WorkBudget{{most, most, most}};
}

// Outlines past the crossings the cut may resolve draw nothing and say why; those within the
// limit are cut, whether they have too few edges to be measured or are measured first.
TEST(SliceAreaLimits, OutlinesThatCrossThemselvesTooOftenAreEmptyAndSayWhy)
{
    const struct
    {
        int points;
        int step;
        bool drawn;
    } cases[] = {
        {5, 2, true},      // a pentagram: 5 crossings
        {139, 69, true},   // 9,452 crossings, of 139 edges
        {300, 10, true},   // 2,700 crossings, of 300 edges
        {151, 75, false},  // 11,174 crossings
        {1009, 13, false}, // 12,108 crossings
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE("{" + std::to_string(c.points) + "/" + std::to_string(c.step) + "}");
        auto budget = unlimited();
        const auto area = SliceArea::build(starSlice(c.points, c.step), budget);
        EXPECT_EQ(!area.isEmpty(), c.drawn);
        EXPECT_EQ(area.emptyBecause,
                  c.drawn ? "" : "its edges cross or touch too often to be cut in time");
    }
}

// The mask's upright teeth cross the outline's level ones thousands of times: each crossing is
// one more the cut must resolve, like the crossings of slanted edges.
TEST(SliceAreaLimits, OutlinesWhoseLevelEdgesCrossTheMaskTooOftenAreEmptyAndSayWhy)
{
    const auto mask = comb(100, false);
    const auto outline = comb(100, true);
    Slice slice;
    slice.mask.addArray(mask.data(), static_cast<int>(mask.size()));
    slice.maskContourSize = slice.mask.size();
    slice.mask.addArray(outline.data(), static_cast<int>(outline.size()));

    auto budget = unlimited();
    const auto area = SliceArea::build(slice, budget);
    EXPECT_TRUE(area.isEmpty());
    EXPECT_EQ(area.emptyBecause, "its edges cross or touch too often to be cut in time");
}
} // namespace
