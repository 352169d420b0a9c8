/*
 * Checks what SweepCost::measure reports for sets of closed rings: how often their edges meet and
 * how many edge visits a sweep over them takes. A table of small figures fixes the number of
 * meetings for crossings, touching corners and nested shapes, all far inside the limits. The other
 * tests generate rings large enough to pass a limit and check where the counting ends.
 */
#include "geometry/SweepCost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
SweepCost measure(const std::vector<Ring>& rings)
{
    std::vector<const Ring*> pointers;
    // By reference, because the addresses kept here must be those of the caller's rings, which
    // outlive the call below; a copy would be gone after each turn.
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
        // The remainder picks the next point: star(5, 2) visits 0, 2, 4, 1, 3. If n and step share
        // no factor, each point is used once, and with step below n / 2 the edges cross n * (step
        // - 1) times: 5 for star(5, 2), 14 for star(7, 3).
        const double angle = 6.28318530718 * (i * step % n) / n + 0.1;
        ring.push_back({static_cast<float>(100.0 * std::cos(angle)),
                        static_cast<float>(100.0 * std::sin(angle))});
    }
    return ring;
}
} // namespace

TEST(SweepCost, CountsEachCrossingAndEachCornerThatTouchesAnotherEdgeOnce)
{
    const Ring square{{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    struct Case
    {
        const char* what;
        std::vector<Ring> rings;
        // Expected over all rings of the case together. Corners where a ring's own neighbouring
        // edges join do not count, so a plain square has 0.
        std::size_t meetings;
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
        {"squares touching at a corner", {square, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}}, 1},
        {"a corner on an upright side", {square, {{10, 5}, {20, 0}, {20, 10}}}, 1},
        {"a corner on a level side", {square, {{5, 10}, {10, 20}, {0, 20}}}, 1},
        {"an upright bar across both level sides",
         {square, {{4, -5}, {6, -5}, {6, 15}, {4, 15}}},
         4},
        {"a slanted bar across both level sides",
         {square, {{2, -5}, {4, -5}, {8, 15}, {6, 15}}},
         4},
        {"a saw whose teeth touch the edge back along them",
         {{{0, 0},
           {2, 4},
           {4, 0},
           {6, 4},
           {8, 0},
           {10, 4},
           {12, 0},
           {14, 4},
           {16, 0},
           {18, 4},
           {20, 0}}},
         4},
        {"a slanted saw whose teeth touch the edge back along them",
         {{{0, 0}, {1, 3}, {4, 4}, {5, 7}, {8, 8}, {9, 11}, {12, 12}}},
         2},
    };
    for (const auto& c : cases)
    {
        const auto cost = measure(c.rings);
        EXPECT_TRUE(cost.withinLimits) << c.what;
        EXPECT_EQ(cost.meetings, c.meetings) << c.what;
    }
}

TEST(SweepCost, StopsAtTheFirstLimitPassed)
{
    // This star has 201 * 99 = 19,899 crossings, far over the 1,000 allowed in the first call.
    const auto many = star(201, 100);
    const auto meetings = SweepCost::measure({&many}, 1'000'000, 1'000);
    EXPECT_FALSE(meetings.withinLimits);
    EXPECT_GT(meetings.meetings, 1'000u);
    EXPECT_LT(meetings.meetings, 1'000u + 201u) << "counting stops there";

    const auto visits = SweepCost::measure({&many}, 1'000, 1'000'000);
    EXPECT_FALSE(visits.withinLimits);
    EXPECT_GT(visits.edgeVisits, 1'000u);
    EXPECT_EQ(visits.meetings, 0u) << "not counted once the edges are too many";
}

// Where a ring peaks, the sweep may join what it has made of the area, walking along all of it:
// a saw of thousands of teeth costs the teeth times the corners.
TEST(SweepCost, EachPeakCostsAWalkAlongEveryCorner)
{
    Ring saw;
    constexpr int teeth = 5'000;
    for (int tooth = 0; tooth < teeth; ++tooth)
        saw.insert(saw.end(), {{static_cast<float>(2 * tooth), 0.0f},
                               {static_cast<float>(2 * tooth + 1), 10.0f}});
    // The edge from here back to (0, 0) runs below the valleys, so it touches no tooth.
    saw.push_back({static_cast<float>(2 * teeth), -10.0f});

    const auto cost = SweepCost::measure({&saw}, 1'000'000'000, 1'000);
    EXPECT_TRUE(cost.withinLimits);
    // At least 5,000 * 10,001 = 50,005,000 visits, so the limit of 20,000,000 below must be
    // passed.
    EXPECT_GE(cost.edgeVisits, static_cast<std::size_t>(teeth) * saw.size());
    EXPECT_FALSE(SweepCost::measure({&saw}, 20'000'000, 1'000).withinLimits);
}
