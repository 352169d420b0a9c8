#include "geometry/SweepCost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
SweepCost measure(const std::vector<Ring>& rings)
{
    std::vector<const Ring*> pointers;
    for (const auto& ring : rings)
        pointers.push_back(&ring);
    return SweepCost::measure(pointers, 1'000'000, 1'000);
}

/** n points on a circle, each joined to the one step points on. */
Ring star(int n, int step)
{
    Ring ring;
    for (int i = 0; i < n; ++i)
    {
        const double angle = 6.28318530718 * (i * step % n) / n + 0.1;
        ring.push_back({static_cast<float>(100.0 * std::cos(angle)),
                        static_cast<float>(100.0 * std::sin(angle))});
    }
    return ring;
}
} // namespace

TEST(SweepCost, CountsEachCrossingOfEdgesOnce)
{
    const Ring square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case
    {
        const char* what;
        std::vector<Ring> rings;
        std::size_t crossings;
    };
    const Case cases[] = {
        {"a square", {square}, 0},
        {"a bow tie", {{{0, 0}, {10, 10}, {10, 0}, {0, 10}}}, 1},
        {"a five-pointed star", {star(5, 2)}, 5},
        {"a seven-pointed star of the second kind", {star(7, 3)}, 14},
        {"two diamonds overlapping",
         {{{5, 0}, {10, 5}, {5, 10}, {0, 5}}, {{8, 1}, {13, 6}, {8, 11}, {3, 6}}},
         2},
        {"a square in a square", {square, {{2, 2}, {8, 2}, {8, 8}, {2, 8}}}, 0},
        {"squares touching at a corner", {square, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}}, 0},
    };
    for (const auto& c : cases)
    {
        const auto cost = measure(c.rings);
        EXPECT_TRUE(cost.withinLimits) << c.what;
        EXPECT_EQ(cost.crossings, c.crossings) << c.what;
    }
}

TEST(SweepCost, StopsAtTheFirstLimitPassed)
{
    const auto many = star(201, 100);
    const auto crossings = SweepCost::measure({&many}, 1'000'000, 1'000);
    EXPECT_FALSE(crossings.withinLimits);
    EXPECT_GT(crossings.crossings, 1'000u);
    EXPECT_LT(crossings.crossings, 1'000u + 201u) << "counting stops there";

    const auto visits = SweepCost::measure({&many}, 1'000, 1'000'000);
    EXPECT_FALSE(visits.withinLimits);
    EXPECT_GT(visits.edgeVisits, 1'000u);
    EXPECT_EQ(visits.crossings, 0u) << "not counted once the edges are too many";
}
