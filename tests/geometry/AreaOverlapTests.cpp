/*
 * Exercises AreaOverlap::measure, which takes slices' areas in drawing order and tells for each
 * one how much of it the later ones cover. Small helpers build areas from rectangles and rings,
 * and a local measure() turns a list of them into the pointers the call expects. One test compares
 * shares and covering slices with hand-worked tables, one checks a shuffled grid against
 * neighbours found by brute force, and one cuts the work allowance or feeds unusable points and
 * checks the outcome slice by slice. A slice's position in the list is its identity throughout.
 */
#include "geometry/AreaOverlap.h"
#include "tests/geometry/Combs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>

namespace
{
using Area = std::vector<AreaPolygon>;

Ring rectangle(float left, float top, float right, float bottom)
{
    return {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
}

// Takes the ring by value, so the caller's stays as it was; the same corners in the opposite order
// enclose the same area but wind the other way.
Ring reversed(Ring ring)
{
    std::reverse(ring.begin(), ring.end());
    return ring;
}

// The nested braces make one area of one polygon whose only ring is the outer one, without holes.
Area of(Ring ring)
{
    return {{{std::move(ring)}}};
}

Area box(float left, float top, float right, float bottom)
{
    return of(rectangle(left, top, right, bottom));
}

const Area frame = box(0, 0, 1920, 1080);

/** A 100-pixel square with a 50-pixel hole in its middle. */
Area squareWithHole(bool holeRunsAsTheOuterRingRuns)
{
    const auto hole = rectangle(25, 25, 75, 75);
    // The first ring is the outer one and the second the hole. Either direction of the hole must
    // give the same area, 10,000 - 2,500 = 7,500 square pixels.
    return {{{rectangle(0, 0, 100, 100), holeRunsAsTheOuterRingRuns ? hole : reversed(hole)}}};
}

std::vector<AreaOverlap> measure(const std::vector<Area>& areas,
                                 const OverlapWork& allowed = AreaOverlap::allowedWork)
{
    // The pointers borrow from the caller's areas, and their order is the drawing order. Empty
    // areas keep their place, so the indices in the results match those of the list.
    std::vector<const Area*> pointers;
    for (const auto& area : areas)
        pointers.push_back(&area);
    return AreaOverlap::measure(pointers, allowed);
}

using Positions = std::vector<std::size_t>;
} // namespace

TEST(AreaOverlap, TellsTheShareUnderLaterSlicesAndWhichOverlapIt)
{
    struct Expected
    {
        // Fraction of this slice's own area under the union of all later slices, from 0 to 1.
        double share;
        // Indices of the later slices that cover some of it, in ascending order; touching along an
        // edge or at a corner does not count.
        Positions coveredBy;
        // Runs parallel to coveredBy: the fraction under each of those slices alone, so the sum
        // may exceed share.
        std::vector<double> shareUnderEach;
    };
    struct Case
    {
        const char* what;
        std::vector<Area> areas;
        std::vector<Expected> expected;
    };
    // Two polygons in one area: a square with a hole, and a 20-pixel square inside that hole. A
    // slice filling the hole meets only the inner square, 400 of its 2,500 square pixels, hence
    // 0.16.
    const Area island{{{rectangle(0, 0, 100, 100), rectangle(25, 25, 75, 75)}},
                      {{rectangle(40, 40, 60, 60)}}};
    // Shares are relative to the earlier slice, so swapping a small and a large square turns 0.25
    // into 1. In the union case each later box covers 3,000 of 10,000, but they share the strip
    // from x = 40 to 60, so together they cover 5,000: 0.5, not 0.6. That strip is 1,000 of the
    // second box's 3,000, a third.
    const Case cases[] = {
        {"three whole-frame slices",
         {frame, frame, frame},
         {{1, {1, 2}, {1, 1}}, {1, {2}, {1}}, {0, {}, {}}}},
        {"two rectangles, each half over the other",
         {box(0, 0, 100, 100), box(50, 0, 150, 100)},
         {{0.5, {1}, {0.5}}, {0, {}, {}}}},
        {"a small slice over a large one",
         {box(0, 0, 100, 100), box(25, 25, 75, 75)},
         {{0.25, {1}, {0.25}}, {0, {}, {}}}},
        {"a large slice over a small one",
         {box(25, 25, 75, 75), box(0, 0, 100, 100)},
         {{1, {1}, {1}}, {0, {}, {}}}},
        {"a later slice that fills the hole exactly",
         {squareWithHole(false), box(25, 25, 75, 75)},
         {{0, {}, {}}, {0, {}, {}}}},
        {"a later slice that fills the hole exactly, the hole running as the outer ring runs",
         {squareWithHole(true), box(25, 25, 75, 75)},
         {{0, {}, {}}, {0, {}, {}}}},
        {"an earlier slice that fills the later one's hole exactly",
         {box(25, 25, 75, 75), squareWithHole(false)},
         {{0, {}, {}}, {0, {}, {}}}},
        {"a later slice over half the ring around a hole",
         {squareWithHole(false), box(0, 0, 50, 100)},
         {{0.5, {1}, {0.5}}, {0, {}, {}}}},
        {"a later slice with an island in its hole",
         {box(25, 25, 75, 75), island},
         {{0.16, {1}, {0.16}}, {0, {}, {}}}},
        {"rectangles touching along an edge",
         {box(0, 0, 100, 100), box(100, 0, 200, 100)},
         {{0, {}, {}}, {0, {}, {}}}},
        {"rectangles touching at a corner",
         {box(0, 0, 100, 100), box(100, 100, 200, 200)},
         {{0, {}, {}}, {0, {}, {}}}},
        {"triangles apart whose boxes overlap",
         {of({{0, 0}, {100, 0}, {0, 100}}), of({{100, 100}, {100, 10}, {10, 100}})},
         {{0, {}, {}}, {0, {}, {}}}},
        {"empty areas around a whole-frame one",
         {{}, frame, {}},
         {{0, {}, {}}, {0, {}, {}}, {0, {}, {}}}},
        {"a ring without extent over a whole-frame one",
         {frame, of({{0, 0}, {50, 50}, {100, 100}})},
         {{0, {}, {}}, {0, {}, {}}}},
        {"two later slices over parts of it that overlap: their union, not their sum",
         {box(0, 0, 100, 100), box(0, 0, 60, 50), box(40, 0, 100, 50)},
         {{0.5, {1, 2}, {0.3, 0.3}}, {1.0 / 3.0, {2}, {1.0 / 3.0}}, {0, {}, {}}}},
        {"a later slice over all of it and one that grazes its edge",
         {box(0, 0, 100, 100), box(0, 0, 100, 100), box(99.5f, 0, 200, 100)},
         {{1, {1, 2}, {1, 0.005}}, {0.005, {2}, {0.005}}, {0, {}, {}}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto overlaps = measure(c.areas);
        // Stops the test on a mismatch, because the loop below indexes the expected list by the
        // position in the result.
        ASSERT_EQ(overlaps.size(), c.expected.size());
        for (std::size_t slice = 0; slice < overlaps.size(); ++slice)
        {
            SCOPED_TRACE("slice " + std::to_string(slice));
            EXPECT_TRUE(overlaps[slice].isMeasured())
                << AreaOverlap::whyUnmeasured(overlaps[slice].outcome);
            EXPECT_NEAR(overlaps[slice].share, c.expected[slice].share, 1e-9);
            EXPECT_EQ(overlaps[slice].coveredBy, c.expected[slice].coveredBy);
            const auto& each = overlaps[slice].shareUnderEach;
            ASSERT_EQ(each.size(), c.expected[slice].shareUnderEach.size());
            for (std::size_t later = 0; later < each.size(); ++later)
                EXPECT_NEAR(each[later], c.expected[slice].shareUnderEach[later], 1e-9) << later;
        }
    }
}

// Squares of a grid, each overlapping its eight neighbours, drawn in a shuffled order: every
// later neighbour, and nothing else, covers each.
TEST(AreaOverlap, FindsEveryLaterNeighbourWhateverTheDrawOrder)
{
    constexpr int side = 12;
    std::vector<std::pair<int, int>> places;
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
            places.emplace_back(column, row);
    // The expected neighbours are worked out from the shuffled places themselves, so the test
    // holds for whatever order the shuffle yields.
    std::shuffle(places.begin(), places.end(), std::mt19937{7});
    std::vector<Area> areas;
    // Squares of 15 at a spacing of 10 overlap direct and diagonal neighbours by 5 pixels, while
    // those two places apart stay 5 pixels clear.
    for (const auto& [column, row] : places)
        areas.push_back(box(10.0f * column, 10.0f * row, 10.0f * column + 15, 10.0f * row + 15));

    const auto overlaps = measure(areas);
    for (std::size_t slice = 0; slice < places.size(); ++slice)
    {
        // Collected in ascending order, as the comparison with coveredBy is sensitive to order.
        Positions neighbours;
        for (std::size_t other = slice + 1; other < places.size(); ++other)
            if (std::abs(places[other].first - places[slice].first) <= 1 &&
                std::abs(places[other].second - places[slice].second) <= 1)
                neighbours.push_back(other);
        EXPECT_TRUE(overlaps[slice].isMeasured());
        EXPECT_EQ(overlaps[slice].coveredBy, neighbours) << "slice " << slice;
    }
}

TEST(AreaOverlap, SlicesPastWhatCanBeMeasuredSayWhyAndTheRestGoOn)
{
    constexpr auto most = std::numeric_limits<std::size_t>::max();
    // Each budget case lowers a single limit from this, so that no other limit can be the one that
    // stops the slice.
    constexpr OverlapWork unlimited{most, most, most, most};
    using Outcome = AreaOverlap::Outcome;
    constexpr auto measured = Outcome::measured;
    struct Case
    {
        const char* what;
        std::vector<Area> areas;
        OverlapWork allowed;
        std::vector<Outcome> outcomes;
    };
    // With three frames the first slice needs three clippings and the second one. An allowance of
    // 3 is used up by the first; with 2 the first is refused and the second still fits. The corner
    // limit is 12 + 16 = 28. Three slices with an area make three pairs, so two comparisons are
    // too few and all three go unmeasured, while the empty one stays measured. A point that cannot
    // be held also marks the whole-frame slice beside it, even where that is drawn last.
    const Case cases[] = {
        {"clippings for the first slice only: the last needs none",
         {frame, frame, frame},
         {most, 3, most, most},
         {measured, Outcome::workSpent, measured}},
        {"clippings too few for the first slice, enough for the second",
         {frame, frame, frame},
         {most, 2, most, most},
         {Outcome::workSpent, measured, measured}},
        {"corners for the first slice's three clippings only",
         {frame, frame, frame},
         {most, most, 3 * 4 + 2 * 8, most},
         {measured, Outcome::workSpent, measured}},
        {"steps for none of the clippings",
         {frame, frame},
         {most, most, most, 10},
         {Outcome::workSpent, measured}},
        {"comparisons for two pairs of three",
         {frame, {}, frame, frame},
         {2, most, most, most},
         {Outcome::tooManyAlongside, measured, Outcome::tooManyAlongside,
          Outcome::tooManyAlongside}},
        {"combs whose teeth cross thousands of times, beside a whole-frame slice",
         {of(comb(100, false)), frame, of(comb(100, true))},
         AreaOverlap::allowedWork,
         {Outcome::tooTangled, measured, measured}},
        {"a point that is not a number",
         {frame, {}, of({{0, 0}, {std::nanf(""), 0}, {0, 10}})},
         unlimited,
         {Outcome::cannotHold, measured, Outcome::cannotHold}},
        {"a point farther than Clipper holds",
         {box(0, 0, 2.0e6f, 10), frame},
         unlimited,
         {Outcome::cannotHold, Outcome::cannotHold}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto overlaps = measure(c.areas, c.allowed);
        ASSERT_EQ(overlaps.size(), c.outcomes.size());
        for (std::size_t slice = 0; slice < overlaps.size(); ++slice)
        {
            SCOPED_TRACE("slice " + std::to_string(slice));
            const auto& overlap = overlaps[slice];
            EXPECT_EQ(overlap.outcome, c.outcomes[slice]);
            if (!overlap.isMeasured())
            {
                // An unmeasured slice carries no partial figures, so a share of 0 means uncovered
                // only once isMeasured() holds.
                EXPECT_EQ(overlap.share, 0.0);
                EXPECT_TRUE(overlap.coveredBy.empty());
                EXPECT_TRUE(overlap.shareUnderEach.empty());
            }
        }
    }
}
