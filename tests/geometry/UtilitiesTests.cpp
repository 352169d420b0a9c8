/*
 * Pins down how the Utils helpers map pixels to clip space and texture coordinates, split an
 * outline into triangle indices, and reorder corner lists. Each test builds a juce point list and
 * passes it to a helper, which either rewrites the list in place or appends to a vector of
 * indices. Results are then compared as plain float pairs or as index lists. Table-driven tests
 * name the current row through SCOPED_TRACE, so a failure tells which case broke.
 */
#include "geometry/Utilities.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace
{
using Points = juce::Array<juce::Point<float>>;
using Pairs = std::vector<std::pair<float, float>>;

// Pairs can be compared element by element and printed by gtest on failure. The comparison is
// exact, so expected coordinates have to be values that a float holds exactly, such as 0.25.
Pairs pairsOf(const Points& points)
{
    Pairs pairs;
    for (const auto& point : points)
        pairs.emplace_back(point.x, point.y);
    return pairs;
}

// The order is kept, because a point's position in the list is what the triangle indices refer to.
Points pointsOf(const Pairs& pairs)
{
    Points points;
    for (const auto& [x, y] : pairs)
        points.add({x, y});
    return points;
}

const juce::Point<int> fullHd{1920, 1080};

//==================================================================================================
TEST(TransposePoints, MapsEveryPointOfAFrameToClipSpaceAndTextureCoordinates)
{
    // The last point lies outside the frame and must not be clamped: -480 / 1920 is -0.25 and 1350
    // / 1080 is 1.25, which become (-1.5, -1.5) in clip space.
    const Pairs pixels{{480, 270}, {0, 0}, {1920, 1080}, {1920, 0}, {-480, 1350}};

    auto positions = pointsOf(pixels);
    Utils::transposePoints(positions, fullHd, false);
    // Clip space runs from -1 to 1 with y pointing up. For (480, 270) both fractions are 0.25, so
    // x is 2 * 0.25 - 1 = -0.5 and y is 1 - 2 * 0.25 = 0.5.
    EXPECT_EQ(pairsOf(positions), (Pairs{{-0.5f, 0.5f}, {-1, 1}, {1, -1}, {1, 1}, {-1.5f, -1.5f}}));

    // Starts from the pixels again, since the first call has overwritten its list.
    auto textureCoordinates = pointsOf(pixels);
    Utils::transposePoints(textureCoordinates, fullHd, true);
    // Texture coordinates run from 0 to 1, also with y up: (480, 270) gives 0.25 and 1 - 0.25 =
    // 0.75.
    EXPECT_EQ(pairsOf(textureCoordinates),
              (Pairs{{0.25f, 0.75f}, {0, 1}, {1, 0}, {1, 1}, {-0.25f, -0.25f}}));
}

TEST(TransposePoints, LeavesAnEmptyListEmpty)
{
    Points points;
    Utils::transposePoints(points, fullHd, false);
    Utils::transposePoints(points, fullHd, true);
    EXPECT_TRUE(points.isEmpty());
}

TEST(TransposePoints, CollapsesEveryPointToTheTopLeftCornerOfAFrameWithoutArea)
{
    // One side that is zero or negative is enough, even if the other is valid; dividing by a zero
    // side would give infinities or NaN.
    const juce::Point<int> sizes[] = {{0, 1080}, {1920, 0}, {0, 0}, {-1920, 1080}, {1920, -1}};

    for (const auto size : sizes)
    {
        SCOPED_TRACE(testing::Message() << "frame " << size.x << " x " << size.y);
        auto positions = pointsOf({{480, 270}, {0, 0}, {-5, 7}});
        auto textureCoordinates = positions;

        Utils::transposePoints(positions, size, false);
        Utils::transposePoints(textureCoordinates, size, true);

        // The points stay in the list, so its length does not change. (-1, 1) here and (0, 1)
        // below are what pixel (0, 0) maps to in an ordinary frame.
        EXPECT_EQ(pairsOf(positions), (Pairs{{-1, 1}, {-1, 1}, {-1, 1}}));
        EXPECT_EQ(pairsOf(textureCoordinates), (Pairs{{0, 1}, {0, 1}, {0, 1}}));
    }
}

//==================================================================================================
float triangleArea(const Points& points, unsigned a, unsigned b, unsigned c)
{
    // Half the absolute cross product of two edges, so the winding does not matter: (0, 0), (1,
    // 0), (1, 1) gives |1 * 1 - 0 * 1| / 2 = 0.5. juce's operator[] returns a default point for an
    // index outside the list, so a bad index would not crash here; the caller checks the index
    // range separately.
    const auto ab = points[static_cast<int>(b)] - points[static_cast<int>(a)];
    const auto ac = points[static_cast<int>(c)] - points[static_cast<int>(a)];
    return std::abs(ab.x * ac.y - ab.y * ac.x) / 2.0f;
}

// Checks properties of the result and not a fixed list of indices, so that any correct way of
// cutting the outline passes.
TEST(Triangulate, CoversThePolygonWithTrianglesShiftedByTheVerticesBeforeIt)
{
    struct Case
    {
        const char* name;
        Pairs outline;
        // Counts floats, at four per vertex, and rounds down to whole vertices: 8 / 4 = 2, and 10
        // / 4 also gives 2.
        int floatOffset;
        unsigned base;
        float area;
    };
    const Pairs square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The corner at (1, 1) points inwards, so a simple fan can spill outside: one from (2, 0)
    // would have areas adding up to 4, not 3.
    const Pairs lShape{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const Case cases[] = {
        {"square at offset 0", square, 0, 0, 1.0f},
        {"square after two vertices", square, 8, 2, 1.0f},
        {"square at a float offset inside a vertex", square, 10, 2, 1.0f},
        {"concave outline", lShape, 12, 3, 3.0f},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto points = pointsOf(c.outline);
        std::vector<unsigned int> indices;
        Utils::triangulate(points, indices, c.floatOffset);

        // An outline of n corners needs n - 2 triangles: 6 indices for the square, 12 for the L
        // shape. This has to stop the test on failure, because the loop below reads three indices
        // at a time.
        ASSERT_EQ(indices.size(), 3 * (c.outline.size() - 2));
        std::set<unsigned int> used(indices.begin(), indices.end());
        EXPECT_EQ(used.size(), c.outline.size()) << "every corner is used";
        // The set is sorted, so its ends are the smallest and largest index. Together with the
        // number of distinct values this proves an unbroken range, 3 to 8 for the L shape.
        EXPECT_EQ(*used.begin(), c.base);
        EXPECT_EQ(*used.rbegin(), c.base + c.outline.size() - 1);

        // The base is taken off again to get back to positions in the outline. Triangles that
        // overlap or reach outside would make the sum too large.
        float area = 0;
        for (size_t i = 0; i < indices.size(); i += 3)
            area += triangleArea(points, indices[i] - c.base, indices[i + 1] - c.base,
                                 indices[i + 2] - c.base);
        EXPECT_FLOAT_EQ(area, c.area) << "the triangles tile the outline";
    }
}

TEST(Triangulate, ShiftsTheSameTrianglesInTheSameOrder)
{
    // A square can be cut along either diagonal, and both pass the area test. Comparing index by
    // index makes sure that the offset only adds to the values; here it adds 8 / 4 = 2.
    const auto square = pointsOf({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    std::vector<unsigned int> unshifted, shifted;
    Utils::triangulate(square, unshifted, 0);
    Utils::triangulate(square, shifted, 8);

    ASSERT_EQ(shifted.size(), unshifted.size());
    for (size_t i = 0; i < shifted.size(); ++i)
        EXPECT_EQ(shifted[i], unshifted[i] + 2);
}

TEST(Triangulate, AppendsBehindWhatTheListHolds)
{
    const auto triangle = pointsOf({{0, 0}, {4, 0}, {0, 4}});
    // Records the order triangulate picks for this triangle, so that the test need not assume one.
    std::vector<unsigned int> alone;
    Utils::triangulate(triangle, alone, 0);

    // The two values already there are no whole triangle, and must be neither changed nor used to
    // work out the new indices. Only the offset counts: 12 / 4 = 3.
    std::vector<unsigned int> indices{100, 101};
    Utils::triangulate(triangle, indices, 0);
    Utils::triangulate(triangle, indices, 12);

    ASSERT_EQ(alone.size(), 3u);
    EXPECT_EQ(indices, (std::vector<unsigned int>{100, 101, alone[0], alone[1], alone[2],
                                                  alone[0] + 3, alone[1] + 3, alone[2] + 3}));
}

TEST(Triangulate, AddsNothingForFewerThanThreePointsOrNoArea)
{
    // The last outline has enough points but no area; it is what transposePoints makes of four
    // corners in a frame without area.
    const Pairs outlines[] = {
        {}, {{5, 5}}, {{0, 0}, {10, 10}}, {{-1, 1}, {-1, 1}, {-1, 1}, {-1, 1}}};

    for (const auto& outline : outlines)
    {
        SCOPED_TRACE(testing::Message() << outline.size() << " points");
        std::vector<unsigned int> indices{7, 8, 9};
        Utils::triangulate(pointsOf(outline), indices, 4);
        EXPECT_EQ(indices, (std::vector<unsigned int>{7, 8, 9}));
    }
}

// Outlines long enough for earcut's spatial index too, which would turn the values into integers.
TEST(Triangulate, AddsNothingForAnOutlineWithACoordinateThatIsNotFinite)
{
    const float values[] = {std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (const int corners : {4, 100})
    {
        // Points on the unit circle, with 6.2832 as two pi. The outline is convex, so it gives 2
        // triangles for 4 corners and 98 for 100.
        Points circle;
        for (int i = 0; i < corners; ++i)
            circle.add({std::cos(6.2832f * i / corners), std::sin(6.2832f * i / corners)});
        // Shows that the intact circle does give triangles, so an unchanged list further down can
        // only be due to the one replaced coordinate.
        std::vector<unsigned int> whole;
        Utils::triangulate(circle, whole, 0);
        ASSERT_EQ(whole.size(), 3u * (corners - 2));

        for (const float value : values)
        {
            for (const bool inX : {true, false})
            {
                SCOPED_TRACE(testing::Message() << corners << " corners, " << value);
                auto outline = circle;
                // A reference is needed to write into the copied outline, as operator[] returns
                // points by value.
                auto& point = outline.getReference(corners / 2);
                (inX ? point.x : point.y) = value;
                std::vector<unsigned int> indices{7};
                Utils::triangulate(outline, indices, 4);
                EXPECT_EQ(indices, std::vector<unsigned int>{7});
            }
        }
    }
}

//==================================================================================================
const juce::Point<float> p0{1, 2}, p1{3, 4}, p2{5, 6}, p3{7, 8};

TEST(Flip, ReordersFourCornersByMode)
{
    // Mode 1 swaps within each pair, mode 2 reverses the list, and mode 3 exchanges the two
    // halves, which equals mode 1 followed by mode 2. Other modes, negative ones included, leave
    // the order alone.
    struct Case
    {
        int mode;
        Points expected;
    };
    const Case cases[] = {
        {1, {p1, p0, p3, p2}}, {2, {p3, p2, p1, p0}}, {3, {p2, p3, p0, p1}},
        {0, {p0, p1, p2, p3}}, {4, {p0, p1, p2, p3}}, {-1, {p0, p1, p2, p3}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        Points points{p0, p1, p2, p3};
        Utils::flip(points, c.mode);
        EXPECT_EQ(pairsOf(points), pairsOf(c.expected));
    }
}

// Both points are read before either is written, first index first. With {p0, p1} and indices 0
// and 3, the reads give p0 and (0, 0); then (0, 0) goes to index 0, and p0 is appended because 3
// is past the end. With -1 and 1, the write to -1 is dropped, so p1 is lost and (0, 0) takes its
// place.
TEST(SwapPoints, FollowsTheListsReadAndWriteRules)
{
    struct Case
    {
        const char* name;
        Points points;
        int first;
        int second;
        Points expected;
    };
    const juce::Point<float> origin;
    const Case cases[] = {
        {"inside the list", {p0, p1, p2}, 0, 2, {p2, p1, p0}},
        {"equal indices", {p0, p1, p2}, 1, 1, {p0, p1, p2}},
        {"second past the end reads (0, 0) and appends", {p0, p1}, 0, 3, {origin, p1, p0}},
        {"first past the end", {p0, p1}, 3, 0, {origin, p1, p0}},
        {"both past the end append twice", {p0, p1}, 2, 5, {p0, p1, origin, origin}},
        {"negative index is never written", {p0, p1}, -1, 1, {p0, origin}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto points = c.points;
        Utils::swapPoints(points, c.first, c.second);
        EXPECT_EQ(pairsOf(points), pairsOf(c.expected));
    }
}
} // namespace
