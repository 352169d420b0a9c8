#include "geometry/RingClipping.h"

#include <algorithm>
#include <cmath>
#include <polyclipping/clipper.hpp>

namespace
{
constexpr double scale = 256.0;

ClipperLib::Path toPath(const Ring& ring)
{
    ClipperLib::Path path;
    path.reserve(ring.size());
    for (const auto& corner : ring)
        path.emplace_back(RingClipping::onGrid(corner.x), RingClipping::onGrid(corner.y));
    return path;
}

Ring toRing(const ClipperLib::Path& path)
{
    Ring ring;
    ring.reserve(path.size());
    for (const auto& point : path)
        ring.push_back({static_cast<float>(static_cast<double>(point.X) / scale),
                        static_cast<float>(static_cast<double>(point.Y) / scale)});
    return ring;
}

/** The tree's outer rings, each with its holes, and the islands in those holes at any depth,
    which a ring that winds around itself can nest deeply: found without recursion. */
std::vector<AreaPolygon> polygonsOf(const ClipperLib::PolyTree& tree)
{
    std::vector<AreaPolygon> polygons;
    std::vector<const ClipperLib::PolyNode*> outers(tree.Childs.begin(), tree.Childs.end());
    while (!outers.empty())
    {
        const auto* outer = outers.back();
        outers.pop_back();
        AreaPolygon polygon;
        polygon.rings.push_back(toRing(outer->Contour));
        for (const auto* hole : outer->Childs)
        {
            polygon.rings.push_back(toRing(hole->Contour));
            outers.insert(outers.end(), hole->Childs.begin(), hole->Childs.end());
        }
        polygons.push_back(std::move(polygon));
    }
    return polygons;
}

ClipperLib::ClipType clipTypeOf(RingClipping::Operation operation)
{
    switch (operation)
    {
    case RingClipping::Operation::intersect:
        return ClipperLib::ctIntersection;
    case RingClipping::Operation::subtract:
        return ClipperLib::ctDifference;
    case RingClipping::Operation::resolve:
        break;
    }
    return ClipperLib::ctUnion;
}
} // namespace

namespace RingClipping
{
bool canHold(const Ring& ring)
{
    return std::all_of(ring.begin(), ring.end(),
                       [](const juce::Point<float>& corner) {
                           return std::abs(corner.x) <= coordinateLimit &&
                                  std::abs(corner.y) <= coordinateLimit;
                       });
}

std::int64_t onGrid(float coordinate)
{
    return static_cast<std::int64_t>(std::llround(static_cast<double>(coordinate) * scale));
}

std::optional<std::vector<AreaPolygon>> clip(const Ring& subject, const Ring* other,
                                             Operation operation)
{
    if (!canHold(subject) || (other != nullptr && !canHold(*other)))
        return std::nullopt;
    try
    {
        ClipperLib::Clipper clipper;
        // Clipper refuses a ring without extent; such a subject leaves nothing whatever the
        // operation, and Execute would find no work and fail.
        if (!clipper.AddPath(toPath(subject), ClipperLib::ptSubject, true))
            return std::vector<AreaPolygon>{};
        if (other != nullptr && operation != Operation::resolve)
            clipper.AddPath(toPath(*other), ClipperLib::ptClip, true);
        ClipperLib::PolyTree tree;
        if (!clipper.Execute(clipTypeOf(operation), tree, ClipperLib::pftNonZero,
                             ClipperLib::pftNonZero))
            return std::nullopt;

        return polygonsOf(tree);
    }
    catch (const std::exception&)
    {
        // Clipper throws where it meets a state it cannot resolve; the area is then unknown.
        return std::nullopt;
    }
}
} // namespace RingClipping
