#include "geometry/AreaTriangles.h"

#include <mapbox/earcut.hpp>

#include <algorithm>
#include <cstdint>
#include <memory>

#if defined(__APPLE__)
#include <OpenGL/glu.h>
#define LUMADRAPE_GLU_CALLBACK
#elif defined(_WIN32)
#include "ffgl/WindowsApi.h"

#include <GL/glu.h>
#define LUMADRAPE_GLU_CALLBACK CALLBACK
#else
#include <GL/glu.h>
#define LUMADRAPE_GLU_CALLBACK
#endif

// earcut reads a corner's coordinates through these.
namespace mapbox::util
{
template <> struct nth<0, juce::Point<float>>
{
    static float get(const juce::Point<float>& corner) { return corner.x; }
};
template <> struct nth<1, juce::Point<float>>
{
    static float get(const juce::Point<float>& corner) { return corner.y; }
};
} // namespace mapbox::util

namespace
{
std::size_t cornersOf(const AreaPolygon& polygon)
{
    std::size_t corners = 0;
    for (const auto& ring : polygon.rings)
        corners += ring.size();
    return corners;
}

/** The axis the tessellator's sweep runs along: it meets the corners by that coordinate, and
    those level in it by the other. */
enum class SweepAxis
{
    x,
    y
};

/** The corners where the sweep along the axis splits the area or joins two parts of it: those
    where a ring turns back, both its neighbours coming before it or both after, and whose angle
    inside the area is more than a straight one. At the others a part begins or ends. */
std::size_t turnsAlong(const AreaPolygon& polygon, SweepAxis axis)
{
    const auto before = [axis](const juce::Point<float>& a, const juce::Point<float>& b)
    {
        return axis == SweepAxis::x ? a.x < b.x || (a.x == b.x && a.y < b.y)
                                    : a.y < b.y || (a.y == b.y && a.x < b.x);
    };
    const auto along = [](float to, float from)
    {
        return static_cast<double>(to) - from;
    };
    std::size_t turns = 0;
    for (std::size_t r = 0; r < polygon.rings.size(); ++r)
    {
        const auto& ring = polygon.rings[r];
        // The area lies inside the outer ring and outside the holes.
        const bool areaOnTheLeft = (twiceSignedArea(ring) > 0.0) == (r == 0);
        for (std::size_t i = 0, count = ring.size(); i < count; ++i)
        {
            const auto& previous = ring[(i + count - 1) % count];
            const auto& corner = ring[i];
            const auto& next = ring[(i + 1) % count];
            if (before(previous, corner) != before(next, corner))
                continue;
            const auto turn = along(corner.x, previous.x) * along(next.y, corner.y) -
                              along(corner.y, previous.y) * along(next.x, corner.x);
            if (areaOnTheLeft ? turn <= 0.0 : turn >= 0.0)
                ++turns;
        }
    }
    return turns;
}

struct Sweep
{
    SweepAxis axis;
    std::size_t turns;
};

/** The tessellator walks around a part of the polygon at each of those corners, which may be
    the polygon's larger part: the fewer of them, the less it walks. */
Sweep quickerSweep(const AreaPolygon& polygon)
{
    const Sweep alongY{SweepAxis::y, turnsAlong(polygon, SweepAxis::y)};
    const Sweep alongX{SweepAxis::x, turnsAlong(polygon, SweepAxis::x)};
    return alongY.turns <= alongX.turns ? alongY : alongX;
}

/** The GLU tessellator, set to fill by the nonzero rule in the plane of the composition and to
    hand out separate triangles, which it does as corner numbers through the callbacks. */
class Tessellator
{
public:
    Tessellator() : tessellator(gluNewTess(), gluDeleteTess)
    {
        auto* tess = tessellator.get();
        if (tess == nullptr)
            return;
        gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_NONZERO);
        gluTessNormal(tess, 0.0, 0.0, 1.0);
        using Callback = void(LUMADRAPE_GLU_CALLBACK*)();
        // Asking for edge flags makes it hand out nothing but separate triangles.
        gluTessCallback(tess, GLU_TESS_EDGE_FLAG_DATA, reinterpret_cast<Callback>(&edgeFlag));
        gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<Callback>(&corner));
        gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<Callback>(&combine));
        gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<Callback>(&error));
    }

    bool isValid() const { return tessellator != nullptr; }

    /** Appends the polygon's triangles, or nothing when the tessellator gives up on it. */
    void append(const AreaPolygon& polygon, std::vector<float>& positions,
                std::vector<std::uint32_t>& indices)
    {
        // Its sweep runs along the first coordinate it is given.
        const bool alongY = quickerSweep(polygon).axis == SweepAxis::y;
        Output output{positions, indices, positions.size(), indices.size(), alongY, false};
        // The tessellator keeps the coordinates' addresses until the polygon ends.
        std::vector<GLdouble> coordinates;
        coordinates.reserve(3 * cornersOf(polygon));

        auto* tess = tessellator.get();
        gluTessBeginPolygon(tess, &output);
        for (const auto& ring : polygon.rings)
        {
            gluTessBeginContour(tess);
            for (const auto& point : ring)
            {
                const auto number = positions.size() / 2;
                positions.insert(positions.end(), {point.x, point.y});
                if (alongY)
                    coordinates.insert(coordinates.end(), {point.y, point.x, 0.0});
                else
                    coordinates.insert(coordinates.end(), {point.x, point.y, 0.0});
                gluTessVertex(tess, &coordinates[coordinates.size() - 3], numbered(number));
            }
            gluTessEndContour(tess);
        }
        gluTessEndPolygon(tess);

        if (output.failed || (indices.size() - output.firstIndex) % 3 != 0)
        {
            positions.resize(output.firstPosition);
            indices.resize(output.firstIndex);
        }
    }

private:
    struct Output
    {
        std::vector<float>& positions;
        std::vector<std::uint32_t>& indices;
        std::size_t firstPosition;
        std::size_t firstIndex;
        bool swapsAxes; ///< the tessellator's coordinates are y, x
        bool failed;
    };

    /** A corner's number, as the tessellator carries it. */
    static void* numbered(std::size_t number)
    {
        return reinterpret_cast<void*>(static_cast<std::uintptr_t>(number));
    }

    static void LUMADRAPE_GLU_CALLBACK edgeFlag(GLboolean, void*) {}

    static void LUMADRAPE_GLU_CALLBACK corner(void* number, void* output)
    {
        static_cast<Output*>(output)->indices.push_back(
            static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(number)));
    }

    static void LUMADRAPE_GLU_CALLBACK combine(GLdouble coordinates[3], void* [4], GLfloat[4],
                                               void** number, void* output)
    {
        auto& out = *static_cast<Output*>(output);
        *number = numbered(out.positions.size() / 2);
        const auto x = static_cast<float>(coordinates[out.swapsAxes ? 1 : 0]);
        const auto y = static_cast<float>(coordinates[out.swapsAxes ? 0 : 1]);
        out.positions.insert(out.positions.end(), {x, y});
    }

    static void LUMADRAPE_GLU_CALLBACK error(GLenum, void* output)
    {
        static_cast<Output*>(output)->failed = true;
    }

    std::unique_ptr<GLUtesselator, void (*)(GLUtesselator*)> tessellator;
};

void appendByEarcut(const AreaPolygon& polygon, std::vector<float>& positions,
                    std::vector<std::uint32_t>& indices)
{
    const auto base = static_cast<std::uint32_t>(positions.size() / 2);
    for (const auto& ring : polygon.rings)
        for (const auto& corner : ring)
            positions.insert(positions.end(), {corner.x, corner.y});
    for (const auto corner : mapbox::earcut<std::uint32_t>(polygon.rings))
        indices.push_back(base + corner);
}

/** Whether two corners of the polygon lie at the same place: where its rings touch. */
bool touchesItself(const AreaPolygon& polygon)
{
    std::vector<std::pair<float, float>> corners;
    corners.reserve(cornersOf(polygon));
    for (const auto& ring : polygon.rings)
        for (const auto& corner : ring)
            corners.emplace_back(corner.x, corner.y);
    std::sort(corners.begin(), corners.end());
    return std::adjacent_find(corners.begin(), corners.end()) != corners.end();
}

/** earcut fills small polygons, and larger ones that turn back along both axes no more than a
    few times and whose rings do not touch, as nearly every area cut from a drawn outline is,
    quickest; outlines that crawl back and forth slow it down as the square of their corners. */
bool earcutFills(const AreaPolygon& polygon)
{
    return cornersOf(polygon) <= earcutCorners ||
           (quickerSweep(polygon).turns <= earcutTurns && !touchesItself(polygon));
}
} // namespace

std::size_t fillingSteps(const AreaPolygon& polygon)
{
    const auto corners = cornersOf(polygon);
    if (corners <= earcutCorners)
        return corners * corners;
    return quickerSweep(polygon).turns * corners;
}

std::size_t fillingWork(const AreaPolygon& polygon)
{
    // Measured: about 400 ns for each corner the tessellator fills, 1.5 ns for each of the steps
    // fillingSteps counts, and a few ns for each corner earcut fills, whatever the shape it fills.
    constexpr std::size_t earcutStepsPerCorner = 4;
    constexpr std::size_t tessellatorStepsPerCorner = 250;
    const auto corners = cornersOf(polygon);
    if (earcutFills(polygon))
        return earcutStepsPerCorner * corners;
    return fillingSteps(polygon) + tessellatorStepsPerCorner * corners;
}

void appendAreaTriangles(const std::vector<AreaPolygon>& polygons, std::vector<float>& positions,
                         std::vector<std::uint32_t>& indices)
{
    std::unique_ptr<Tessellator> tessellator; // made for the first large polygon
    for (const auto& polygon : polygons)
    {
        if (earcutFills(polygon))
        {
            appendByEarcut(polygon, positions, indices);
            continue;
        }
        if (tessellator == nullptr)
            tessellator = std::make_unique<Tessellator>();
        if (tessellator->isValid())
            tessellator->append(polygon, positions, indices);
    }
}
