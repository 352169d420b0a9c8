/*
 * Pins down how a contour's points and its segment letters become corners. An L uses one point and
 * a C three, its start and two controls; a segment ends where the next one starts, and the last
 * returns to the first point. Letters that do not fit leave the points unchanged, with a reason,
 * and a contour that needs too many corners yields none at all.
 */
#include "geometry/ContourFlattening.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace
{
using Point = juce::Point<float>;

// The default limit is far above what the small contours here need; only the test of the limit
// passes its own.
FlatContour flatten(const std::vector<Point>& points, const juce::String& segments,
                    std::size_t maxCorners = 1'000'000)
{
    return FlatContour::flatten(points.data(), static_cast<int>(points.size()), segments,
                                maxCorners);
}

// A circle of radius 100 around (300, 300) as the host draws an ellipse: four curves from the
// top anchor clockwise, each anchor followed by its two control points.
const float k = 55.228f;
// k is 4/3 x (sqrt(2) - 1) = 0.55228 of the radius, the usual control distance for a quarter
// circle drawn as one cubic curve.
const std::vector<Point> circle{{300, 200},     {300 + k, 200}, {400, 300 - k}, {400, 300},
                                {400, 300 + k}, {300 + k, 400}, {300, 400},     {300 - k, 400},
                                {200, 300 + k}, {200, 300},     {200, 300 - k}, {300 - k, 200}};

/** Equal bit for bit, so that a point that is not a number equals itself. */
bool sameBits(const std::vector<Point>& a, const std::vector<Point>& b)
{
    // The sizes are compared first so that memcmp never reads past the shorter list.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(Point)) == 0;
}

double distanceFromCentre(Point p)
{
    // The double constants lift the arithmetic out of float, whose rounding would eat into the
    // 0.03 pixel tolerance.
    return std::hypot(p.x - 300.0, p.y - 300.0);
}
} // namespace

TEST(FlatContour, FourCurvesMakeACircleWhoseEdgesStayWithinAQuarterPixel)
{
    const auto contour = flatten(circle, "CCCC");
    EXPECT_EQ(contour.segments, 4);
    EXPECT_EQ(contour.curves, 4);
    EXPECT_EQ(contour.readAsLines, "");
    ASSERT_GT(contour.corners.size(), 40u);
    EXPECT_EQ(contour.corners.front(), circle.front());

    // The curves lie within 0.03 pixels of the circle itself; the edges between their corners
    // within the tolerance of the curves.
    const auto& corners = contour.corners;
    for (std::size_t i = 0; i < corners.size(); ++i)
    {
        const auto a = corners[i];
        // Wraps around at the end, so the edge that closes the contour is measured as well.
        const auto b = corners[(i + 1) % corners.size()];
        EXPECT_NEAR(distanceFromCentre(a), 100.0, 0.03) << i;
        // A chord comes nearest to the centre at its midpoint, so that is where an edge strays
        // furthest inwards.
        EXPECT_NEAR(distanceFromCentre((a + b) / 2.0f), 100.0, FlatContour::curveTolerance + 0.03)
            << i;
    }
}

TEST(FlatContour, LinesAndCurvesTakeTheirPointsInTurnAndTheLastSegmentClosesTheContour)
{
    // A line from (0, 0) to (100, 0), a curve from there down to (100, 100) and a line back:
    // "LCL" holds 1 + 3 + 1 points.
    const std::vector<Point> points{{0, 0}, {100, 0}, {150, 0}, {150, 100}, {100, 100}};
    const auto contour = flatten(points, "LCL");
    EXPECT_EQ(contour.segments, 3);
    EXPECT_EQ(contour.curves, 1);
    ASSERT_GT(contour.corners.size(), 5u);
    EXPECT_EQ(contour.corners[0], points[0]);
    EXPECT_EQ(contour.corners[1], points[1]);
    EXPECT_EQ(contour.corners.back(), points[4]) << "the last line runs back to the start";
    // Skips the first two corners and the last: the curve's two ends lie at x = 100 exactly, not
    // beyond it.
    for (std::size_t i = 2; i + 1 < contour.corners.size(); ++i)
        EXPECT_GT(contour.corners[i].x, 100.0f) << "inside the curve, which bulges right";

    // A closing curve takes its control points from the end of the list.
    const auto closing = flatten({{0, 0}, {100, 0}, {100, 50}, {50, 100}}, "LC");
    // "LC" uses 1 + 3 = 4 points: the curve starts at (100, 0), has (100, 50) and (50, 100) as its
    // controls and ends at the first point.
    EXPECT_EQ(closing.curves, 1);
    EXPECT_EQ(closing.corners[1], (Point{100, 0}));
    EXPECT_LT(closing.corners.back().x, 50.0f) << "heading back to (0, 0) past (50, 100)";
}

TEST(FlatContour, LettersThatDoNotFitThePointsAreDrawnAsStraightLinesWithTheReason)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        std::vector<Point> points;
        juce::String segments;
        std::string reason;
    };
    // The order of the checks shows in the last two cases. "CL" needs 3 + 1 = 4 points and has
    // them, so the value that is not a number is reported; "LLCL" needs 1 + 1 + 3 + 1 = 6 and has
    // 5, so the count is reported although one point is infinite.
    const Case cases[] = {
        {circle, "", ""},
        {circle, "CCC", "its 3 segment letters need 9 points, it has 12"},
        {circle, "CCCCL", "its 5 segment letters need 13 points, it has 12"},
        {circle, "CCXC", "an unknown segment letter \"X\""},
        {circle, "cccc", "an unknown segment letter \"c\""},
        {{{0, 0}, {nan, 0}, {1, 1}, {1, 0}}, "CL", "a curve's point is not a finite number"},
        {{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, std::numeric_limits<float>::infinity()}},
         "LLCL",
         "its 4 segment letters need 6 points, it has 5"},
    };
    for (const auto& c : cases)
    {
        const auto contour = flatten(c.points, c.segments);
        EXPECT_EQ(contour.readAsLines, c.reason) << c.segments;
        EXPECT_EQ(contour.segments, 0) << c.segments;
        EXPECT_EQ(contour.curves, 0) << c.segments;
        EXPECT_TRUE(sameBits(contour.corners, c.points)) << c.segments;
    }
}

TEST(FlatContour, FarControlPointsMakeAtMostTheCappedNumberOfPieces)
{
    const auto contour = flatten({{0, 0}, {1e30f, 0}, {0, 1e30f}, {10, 10}}, "CL");
    // The curve's n pieces have n + 1 ends, all of them corners; the closing line adds none,
    // because it ends at the first corner.
    EXPECT_EQ(contour.corners.size(), static_cast<std::size_t>(FlatContour::maxPiecesPerCurve + 1));
}

TEST(FlatContour, StopsAsSoonAsItNeedsMoreCornersThanAllowed)
{
    std::vector<Point> points;
    std::string letters;
    for (int i = 0; i < 100'000; ++i)
    {
        const auto x = static_cast<float>(i);
        points.insert(points.end(), {{x, 0}, {x + 0.3f, 500}, {x + 0.6f, -500}});
        letters += 'C';
    }
    // The 300,000 points fit the 100,000 letters, so only the limit can stop this. It leaves two
    // corners per curve on average, too few for controls 500 pixels to either side.
    const auto contour = flatten(points, letters, 200'000);
    EXPECT_TRUE(contour.overLimit);
    EXPECT_TRUE(contour.corners.empty());

    // Without letters the points themselves are the corners, 300,000 against a limit of 1000, so
    // the limit holds for plain polygons too.
    const auto lines = flatten(points, {}, 1000);
    EXPECT_TRUE(lines.overLimit);
    EXPECT_TRUE(lines.corners.empty());
}
