#include "geometry/AreaTriangles.h"
#include "geometry/SliceArea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
using Point = juce::Point<float>;
using Points = std::vector<Point>;

constexpr double pi = 3.14159265358979;

Points rectangle(float left, float top, float width, float height)
{
    return {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
}

/** A circle as the host draws an ellipse: four curves, each anchor followed by its controls. */
Points circle(float x, float y, float radius)
{
    const float k = 0.55228f * radius;
    return {{x, y - radius},     {x + k, y - radius}, {x + radius, y - k}, {x + radius, y},
            {x + radius, y + k}, {x + k, y + radius}, {x, y + radius},     {x - k, y + radius},
            {x - radius, y + k}, {x - radius, y},     {x - radius, y - k}, {x - k, y - radius}};
}

juce::Array<Point> arrayOf(const Points& points)
{
    return {points.data(), static_cast<int>(points.size())};
}

/** A slice as the reader makes it: the input rectangle, then the mask contour's points followed
    by the input contour's in one list. */
struct SliceShape
{
    Points inputRect = rectangle(0, 0, 100, 100);
    Points inputContour;
    juce::String inputSegments;
    Points mask;
    juce::String maskSegments;
    bool maskEnabled = true;
    bool maskInvert = true;

    Slice slice() const
    {
        Slice slice;
        slice.inputRect = arrayOf(inputRect);
        slice.mask = arrayOf(mask);
        slice.maskContourSize = static_cast<int>(mask.size());
        slice.mask.addArray(arrayOf(inputContour));
        slice.maskSegments = maskSegments;
        slice.inputContourSegments = inputSegments;
        slice.maskEnabled = maskEnabled;
        slice.maskInvert = maskInvert;
        return slice;
    }
};

/** A budget that never runs out, so that a slice meets its own limits only. */
WorkBudget unlimited()
{
    constexpr auto most = std::numeric_limits<std::size_t>::max();
    return WorkBudget{{most, most, most}};
}

SliceArea build(const SliceShape& shape)
{
    auto budget = unlimited();
    return SliceArea::build(shape.slice(), budget);
}

double ringArea(const Ring& ring)
{
    double twice = 0.0;
    for (std::size_t i = 0; i < ring.size(); ++i)
    {
        const auto& a = ring[i];
        const auto& b = ring[(i + 1) % ring.size()];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return std::abs(twice) / 2.0;
}

/** The area the polygons cover: their outer rings less their holes. */
double coveredArea(const std::vector<AreaPolygon>& polygons)
{
    double area = 0.0;
    for (const auto& polygon : polygons)
        for (std::size_t ring = 0; ring < polygon.rings.size(); ++ring)
            area += (ring == 0 ? 1.0 : -1.0) * ringArea(polygon.rings[ring]);
    return area;
}

/** The area the triangles cover. */
double triangleArea(const std::vector<AreaPolygon>& polygons)
{
    std::vector<float> positions;
    std::vector<std::uint32_t> indices;
    appendAreaTriangles(polygons, positions, indices);
    EXPECT_EQ(indices.size() % 3, 0u);
    double area = 0.0;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        Ring triangle;
        for (std::size_t corner = 0; corner < 3; ++corner)
        {
            const auto index = indices[i + corner];
            EXPECT_LT(index * 2 + 1, positions.size());
            triangle.push_back({positions[index * 2], positions[index * 2 + 1]});
        }
        area += ringArea(triangle);
    }
    return area;
}

} // namespace

TEST(SliceArea, IsTheOutlineCutByTheMaskAsTheHostCutsIt)
{
    const auto star = Points{{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}}; // crosses itself
    struct Case
    {
        const char* what;
        SliceShape shape;
        double area;
        std::size_t polygons;
        std::size_t holes;
        double tolerance = 0.002; ///< of the area: curves lie up to a quarter pixel inside
    };
    const Case cases[] = {
        {"a rectangle", {}, 100.0 * 100.0, 1, 0},
        {"a rotated rectangle", {{{50, 0}, {100, 50}, {50, 100}, {0, 50}}}, 5000.0, 1, 0},
        {"an input contour of straight lines, not the rectangle",
         {rectangle(0, 0, 100, 100), {{0, 0}, {60, 0}, {0, 60}}},
         1800.0,
         1,
         0},
        {"an ellipse",
         {rectangle(0, 0, 200, 200), circle(100, 100, 50), "CCCC"},
         pi * 2500.0,
         1,
         0,
         0.006},
        {"a mask inside the slice",
         {rectangle(0, 0, 100, 100), {}, {}, rectangle(10, 10, 20, 30)},
         600.0,
         1,
         0},
        {"a mask cut out of the slice",
         {rectangle(0, 0, 100, 100), {}, {}, rectangle(10, 10, 20, 30), {}, true, false},
         10000.0 - 600.0,
         1,
         1},
        {"a curved mask cut out",
         {rectangle(0, 0, 100, 100), {}, {}, circle(50, 50, 20), "CCCC", true, false},
         10000.0 - pi * 400.0,
         1,
         1,
         0.006},
        {"a mask switched off",
         {rectangle(0, 0, 100, 100), {}, {}, rectangle(10, 10, 20, 30), {}, false, true},
         10000.0,
         1,
         0},
        {"a mask reaching beyond a rotated rectangle",
         {{{50, 0}, {100, 50}, {50, 100}, {0, 50}}, {}, {}, rectangle(50, -20, 100, 140)},
         2500.0,
         1,
         0},
        {"a polygon with a mask across it",
         {rectangle(0, 0, 100, 100),
          {{0, 0}, {100, 0}, {100, 100}},
          {},
          rectangle(0, 50, 100, 100)},
         1250.0,
         1,
         0},
        {"a mask across the slice cut out into two parts",
         {rectangle(0, 0, 100, 100), {}, {}, rectangle(40, -10, 20, 120), {}, true, false},
         8000.0,
         2,
         0},
        {"a star that crosses itself: its middle too",
         {rectangle(0, 0, 100, 100), star},
         2792.3, // its five tips and the five points where its edges cross
         1,
         0},
        {"a bow-tie mask: both loops",
         {rectangle(0, 0, 100, 100), {}, {}, {{0, 0}, {100, 100}, {100, 0}, {0, 100}}},
         5000.0,
         2,
         0},
    };
    for (const auto& c : cases)
    {
        const auto area = build(c.shape);
        EXPECT_EQ(area.emptyBecause, "") << c.what;
        EXPECT_NEAR(coveredArea(area.polygons), c.area, c.area * c.tolerance) << c.what;
        EXPECT_NEAR(triangleArea(area.polygons), c.area, c.area * c.tolerance) << c.what;
        EXPECT_EQ(area.polygons.size(), c.polygons) << c.what;
        std::size_t holes = 0;
        for (const auto& polygon : area.polygons)
            holes += polygon.rings.size() - 1;
        EXPECT_EQ(holes, c.holes) << c.what;
    }
}

TEST(SliceArea, SaysHowItReadTheOutlineAndTheMask)
{
    SliceShape curved{rectangle(0, 0, 200, 200),
                      circle(100, 100, 50),
                      "CCCC",
                      rectangle(0, 0, 10, 10),
                      "LLXL",
                      true,
                      false};
    const auto area = build(curved);
    EXPECT_EQ(area.outline.shape, ContourReading::Shape::curves);
    EXPECT_EQ(area.outline.points, 12);
    EXPECT_EQ(area.outline.segments, 4);
    EXPECT_EQ(area.outline.curves, 4);
    EXPECT_EQ(area.outline.corners, static_cast<int>(area.polygons[0].rings[0].size()));
    EXPECT_EQ(area.mask, SliceArea::Mask::cutOut);
    EXPECT_EQ(area.maskContour.shape, ContourReading::Shape::polygon);
    EXPECT_EQ(area.maskContour.readAsLines, "an unknown segment letter \"X\"");
    EXPECT_EQ(area.maskRing, rectangle(0, 0, 10, 10));

    const auto plain = build({});
    EXPECT_EQ(plain.outline.shape, ContourReading::Shape::rectangle);
    EXPECT_EQ(plain.outline.corners, 4);
    EXPECT_EQ(plain.mask, SliceArea::Mask::none);
    EXPECT_TRUE(plain.maskRing.empty());

    SliceShape off;
    off.mask = rectangle(0, 0, 10, 10);
    off.maskEnabled = false;
    EXPECT_EQ(build(off).mask, SliceArea::Mask::off);
    EXPECT_EQ(build(off).maskRing, rectangle(0, 0, 10, 10)) << "drawn for pictures all the same";
}

TEST(SliceArea, IsEmptyAndSaysWhyWhenNothingIsLeftOrTheShapeIsPastALimit)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();

    // A star of 201 points on a circle, each joined to the one 100 steps on: every edge crosses
    // most of the others.
    Points star;
    for (int i = 0; i < 201; ++i)
    {
        const double angle = 2.0 * pi * (i * 100 % 201) / 201.0;
        star.push_back({static_cast<float>(500.0 + 400.0 * std::cos(angle)),
                        static_cast<float>(500.0 + 400.0 * std::sin(angle))});
    }

    // A comb of 10,000 square teeth, each turning back in x and in y at its corners.
    Points comb;
    for (int tooth = 0; tooth < 10'000; ++tooth)
    {
        const auto y = static_cast<float>(tooth);
        comb.insert(comb.end(), {{0, y}, {1000, y}, {1000, y + 0.5f}, {0, y + 0.5f}});
    }
    comb.insert(comb.end(), {{-10, 9999.5f}, {-10, 0}});

    Points curves;
    std::string letters;
    for (int i = 0; i < 100'000; ++i)
    {
        const auto x = static_cast<float>(i);
        curves.insert(curves.end(), {{x, 0}, {x + 0.3f, 500}, {x + 0.6f, -500}});
        letters += 'C';
    }

    struct Case
    {
        const char* what;
        SliceShape shape;
        std::string why;
    };
    const Case cases[] = {
        {"two points", {{{0, 0}, {10, 10}}}, "fewer than three points"},
        {"no rectangle", {{}}, "fewer than three points"},
        {"a line", {{{0, 0}, {10, 10}, {20, 20}}}, "the outline encloses no area"},
        {"a mask outside the slice",
         {rectangle(0, 0, 100, 100), {}, {}, rectangle(200, 0, 10, 10)},
         "the mask lies outside the slice"},
        {"a mask of two points",
         {rectangle(0, 0, 100, 100), {}, {}, {{10, 10}, {20, 20}}},
         "the mask encloses no area"},
        {"a mask covering the slice cut out",
         {rectangle(0, 0, 100, 100), {}, {}, rectangle(-10, -10, 200, 200), {}, true, false},
         "the mask covers the whole slice"},
        {"a point that is not a number",
         {{{0, 0}, {nan, 0}, {10, 10}}},
         "a point is not a finite number"},
        {"a control point that is not a number: straight lines, then that point",
         {rectangle(0, 0, 100, 100), {{0, 0}, {nan, 0}, {50, 50}, {100, 100}}, "CL"},
         "a point is not a finite number"},
        {"a control point far out",
         {rectangle(0, 0, 100, 100), {{0, 0}, {1e30f, 0}, {50, 50}, {100, 100}}, "CL"},
         "a point lies more than 1000000 pixels from the origin"},
        {"a mask point far out",
         {rectangle(0, 0, 100, 100), {}, {}, {{0, 0}, {2e6f, 0}, {10, 10}}},
         "a point lies more than 1000000 pixels from the origin"},
        {"100,000 curves",
         {rectangle(0, 0, 100, 100), curves, juce::String(letters)},
         "more than 200000 points to draw"},
        {"edges crossing all over",
         {rectangle(0, 0, 100, 100), star},
         "its edges cross or touch too often to be cut in time"},
        {"teeth turning back at every corner in both directions",
         {rectangle(0, 0, 100, 100), comb},
         "it turns back too often to be filled with triangles in time"},
    };
    for (const auto& c : cases)
    {
        const auto area = build(c.shape);
        EXPECT_TRUE(area.isEmpty()) << c.what;
        EXPECT_EQ(area.emptyBecause, c.why) << c.what;
    }
}

/** How much of each kind of work building the shape's area takes. */
AreaWork workOf(const SliceShape& shape)
{
    auto budget = unlimited();
    SliceArea::build(shape.slice(), budget);
    const auto& total = budget.getTotal();
    const auto& left = budget.getLeft();
    return {total.corners - left.corners, total.sweepSteps - left.sweepSteps,
            total.fillingSteps - left.fillingSteps};
}

/** A closed outline of the given number of points around (x, y), its radius in waves. */
Points wavyCircle(int points, double x, double y, double radius, double waveHeight)
{
    Points outline;
    for (int i = 0; i < points; ++i)
    {
        const double angle = 2.0 * pi * i / points;
        const double distance = radius + waveHeight * std::sin(6.0 * angle);
        outline.push_back({static_cast<float>(x + distance * std::cos(angle)),
                           static_cast<float>(y + distance * std::sin(angle))});
    }
    return outline;
}

TEST(SetupBudget, AFaderPastTheSetupsBudgetDrawsNothingAndSaysWhy)
{
    // 100,000 corners 1.25 px apart: nothing to thin, little to cut or fill.
    const SliceShape large{rectangle(0, 0, 10, 10), wavyCircle(100'000, 0, 0, 20'000, 100)};
    // A star whose 400 points turn back along both axes: filled by the tessellator.
    Points starPoints;
    for (int i = 0; i < 400; ++i)
    {
        const double angle = 2.0 * pi * i / 400;
        const double radius = i % 2 == 0 ? 400.0 : 300.0;
        starPoints.push_back({static_cast<float>(500.0 + radius * std::cos(angle)),
                              static_cast<float>(500.0 + radius * std::sin(angle))});
    }
    const SliceShape star{rectangle(0, 0, 10, 10), starPoints};
    const SliceShape small;
    const auto largeWork = workOf(large);
    const auto starWork = workOf(star);
    ASSERT_GT(largeWork.sweepSteps, 0u);
    ASSERT_GT(starWork.fillingSteps, 0u);
    constexpr auto plenty = std::numeric_limits<std::size_t>::max();

    // Each a setup, and which of its faders draw: a slice with more corners than are left leaves
    // the budget to the slices after it; one whose cut or filling does not fit takes the rest of
    // that kind, spent finding that out, and no later slice draws.
    const struct
    {
        const char* what;
        AreaWork budget;
        std::vector<SliceShape> slices;
        std::string drawn;
    } cases[] = {
        {"corners", {150'000, plenty, plenty}, {large, large, small}, "yny"},
        {"steps of the cutting sweep",
         {plenty, largeWork.sweepSteps * 3 / 2, plenty},
         {small, large, large, small},
         "yynn"},
        {"work of filling",
         {plenty, plenty, starWork.fillingSteps * 3 / 2},
         {star, star, small},
         "ynn"},
        {"enough for all", {plenty, plenty, plenty}, {large, star, small}, "yyy"},
    };
    for (const auto& c : cases)
    {
        WorkBudget budget{c.budget};
        for (std::size_t fader = 0; fader < c.slices.size(); ++fader)
        {
            const auto area = SliceArea::build(c.slices[fader].slice(), budget);
            const bool drawn = c.drawn[fader] == 'y';
            EXPECT_EQ(area.emptyBecause, drawn ? "" : SliceArea::budgetSpent)
                << c.what << ": fader " << fader;
            EXPECT_EQ(area.isEmpty(), !drawn) << c.what << ": fader " << fader;
        }
    }
}

double distanceToEdge(juce::Point<double> point, juce::Point<double> from, juce::Point<double> to)
{
    const auto edge = to - from;
    const double length = edge.getDotProduct(edge);
    const double along =
        length > 0.0 ? std::clamp((point - from).getDotProduct(edge) / length, 0.0, 1.0) : 0.0;
    return point.getDistanceFrom(from + edge * along);
}

/** The greatest distance from a point of the list to the closed outline. */
double farthestFrom(const Ring& points, const Ring& outline)
{
    double farthest = 0.0;
    for (const auto& point : points)
    {
        double nearest = std::numeric_limits<double>::max();
        for (std::size_t i = 0; i < outline.size(); ++i)
            nearest =
                std::min(nearest, distanceToEdge(point.toDouble(), outline[i].toDouble(),
                                                 outline[(i + 1) % outline.size()].toDouble()));
        farthest = std::max(farthest, nearest);
    }
    return farthest;
}

TEST(OutlineThinning, TheAreaOfADenseOutlineStaysWithinAQuarterPixelOfItWithFewCorners)
{
    // Points 0.02 px apart along the sides of a square.
    Points square;
    for (const auto& [from, to] :
         {std::pair{Point{100, 100}, Point{300, 100}}, std::pair{Point{300, 100}, Point{300, 300}},
          std::pair{Point{300, 300}, Point{100, 300}}, std::pair{Point{100, 300}, Point{100, 100}}})
        for (int step = 0; step < 10'000; ++step)
            square.push_back(from + (to - from) * (static_cast<float>(step) / 10'000.0f));
    // A circle with a spike 20 px long and half a pixel wide, the points 0.02 px apart.
    auto spiked = wavyCircle(30'000, 500, 500, 100, 0);
    const Points spike{{600, 500}, {620, 500.25f}, {600, 500.5f}};
    Points spikeRun;
    for (std::size_t edge = 0; edge + 1 < spike.size(); ++edge)
        for (int step = 0; step < 1000; ++step)
            spikeRun.push_back(spike[edge] +
                               (spike[edge + 1] - spike[edge]) * (static_cast<float>(step) / 1000));
    spiked.insert(spiked.begin() + 1, spikeRun.begin(), spikeRun.end());

    const struct
    {
        const char* what;
        Points outline;
    } cases[] = {
        {"a wavy circle, its points 0.025 px apart", wavyCircle(40'000, 500, 500, 150, 15)},
        {"a square, its sides' points 0.02 px apart", square},
        {"a circle with a thin spike", spiked},
    };
    for (const auto& c : cases)
    {
        const auto area = build({rectangle(0, 0, 1000, 1000), c.outline});
        ASSERT_EQ(area.emptyBecause, "") << c.what;
        ASSERT_EQ(area.polygons.size(), 1u) << c.what;
        const auto& drawn = area.polygons[0].rings.at(0);
        EXPECT_LT(drawn.size(), c.outline.size() / 20) << c.what;
        EXPECT_LE(farthestFrom(drawn, c.outline), 0.25) << c.what;
        EXPECT_LE(farthestFrom(c.outline, drawn), 0.25) << c.what;
    }
}

TEST(SliceArea, AnOutlineWindingFiveTimesAroundItselfIsTheDiscItEncloses)
{
    // A wavy circle traced five times, each turn a little out of step, so that the turns cross.
    Points winding;
    constexpr int corners = 5000;
    for (int i = 0; i < corners; ++i)
    {
        const double angle = 10.0 * pi * i / corners;
        const double radius = 100.0 + 5.0 * std::sin(angle * 1.1);
        winding.push_back({static_cast<float>(500.0 + radius * std::cos(angle)),
                           static_cast<float>(500.0 + radius * std::sin(angle))});
    }
    const auto area = build({rectangle(0, 0, 1000, 1000), winding});
    EXPECT_EQ(area.emptyBecause, "");
    ASSERT_EQ(area.polygons.size(), 1u);
    EXPECT_EQ(area.polygons[0].rings.size(), 1u) << "no holes: every point is wound around";
    const double outer = coveredArea(area.polygons);
    EXPECT_GT(outer, pi * 95.0 * 95.0);
    EXPECT_LT(outer, pi * 105.0 * 105.0);
}

// Clipper gives the area of an outline that crosses itself as rings that touch themselves at
// hundreds of corners, which ear clipping crawls through; they are filled all the same.
TEST(SliceArea, AnOutlineThatTouchesItselfAtHundredsOfCornersIsFilled)
{
    // Twelve corners of a small ellipse, again and again, each copy lower; the edge that closes
    // the outline crosses them all.
    const auto ellipse = circle(100, 100, 3);
    Points copies;
    for (int copy = 0; copy < 500; ++copy)
        for (const auto& corner : ellipse)
            copies.push_back({corner.x, corner.y + 20.0f * static_cast<float>(copy)});

    const auto area = build({rectangle(0, 0, 100, 100), copies});
    EXPECT_EQ(area.emptyBecause, "");
    EXPECT_NEAR(triangleArea(area.polygons), coveredArea(area.polygons),
                coveredArea(area.polygons) * 0.001);
}

// A valid outline on which ear clipping goes round and round: a spiral strip of 100,000 corners.
TEST(SliceArea, ASpiralOfAHundredThousandCornersIsFilled)
{
    Points inward, outward;
    constexpr int turnsCorners = 50'000;
    for (int i = 0; i < turnsCorners; ++i)
    {
        const double angle = 40.0 * pi * i / turnsCorners;
        const double radius = 20.0 + 400.0 * i / turnsCorners;
        inward.push_back({static_cast<float>(500.0 + radius * std::cos(angle)),
                          static_cast<float>(500.0 + radius * std::sin(angle))});
        outward.push_back({static_cast<float>(500.0 + (radius + 5.0) * std::cos(angle)),
                           static_cast<float>(500.0 + (radius + 5.0) * std::sin(angle))});
    }
    Points spiral(inward.begin(), inward.end());
    spiral.insert(spiral.end(), outward.rbegin(), outward.rend());

    const auto area = build({rectangle(0, 0, 1000, 1000), spiral});
    EXPECT_EQ(area.emptyBecause, "");
    EXPECT_NEAR(triangleArea(area.polygons), coveredArea(area.polygons),
                coveredArea(area.polygons) * 0.001);
}

// Outlines that turn back at every corner along one axis are filled by a sweep along the other,
// which meets them in order; a sweep along the first would walk around the outline at each.
TEST(SliceArea, OutlinesTurningBackAlongOneAxisAreFilled)
{
    Points zigzag;
    for (int corner = 0; corner < 40'000; ++corner)
        zigzag.push_back({corner % 2 == 0 ? 0.0f : 1000.0f, 0.5f * static_cast<float>(corner)});
    zigzag.insert(zigzag.end(), {{-10, 20'000}, {-10, 0}});

    // On Clipper's grid the curves' corners lie a few to a row, in steps that turn back along y
    // wherever a curve swings back towards the middle.
    Points swings;
    for (int curve = 0; curve < 80; ++curve)
    {
        const auto y = static_cast<float>(curve);
        swings.insert(swings.end(), {{0, y}, {300'000, y + 1 / 3.0f}, {-300'000, y + 2 / 3.0f}});
    }

    const struct
    {
        const char* what;
        SliceShape shape;
    } cases[] = {
        {"a zigzag running down", {rectangle(0, 0, 100, 100), zigzag}},
        {"curves swinging far to either side on their way down",
         {rectangle(0, 0, 100, 100), swings, juce::String(std::string(80, 'C'))}},
    };
    for (const auto& c : cases)
    {
        const auto area = build(c.shape);
        EXPECT_EQ(area.emptyBecause, "") << c.what;
        EXPECT_NEAR(triangleArea(area.polygons), coveredArea(area.polygons),
                    coveredArea(area.polygons) * 0.001)
            << c.what;
    }
}
