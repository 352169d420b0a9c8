#include "geometry/RingClipping.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <polyclipping/clipper.hpp>
#include <unordered_map>

namespace
{
constexpr double scale = 256.0;

/** The most steps of placing holes in the loops around them: a hole's loop is looked for among
    all outer loops of its polygon. */
constexpr std::size_t maxPlacingSteps = 20'000'000;

ClipperLib::Path toPath(const Ring& ring)
{
    ClipperLib::Path path;
    path.reserve(ring.size());
    for (const auto& corner : ring)
        path.emplace_back(static_cast<ClipperLib::cInt>(std::llround(corner.x * scale)),
                          static_cast<ClipperLib::cInt>(std::llround(corner.y * scale)));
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

struct PointHash
{
    std::size_t operator()(const ClipperLib::IntPoint& point) const
    {
        return std::hash<ClipperLib::cInt>{}(point.X) * 31u +
               std::hash<ClipperLib::cInt>{}(point.Y);
    }
};

/** The loops of a ring that touches itself, split at the corners where it does, each of which
    touches nothing; loops without area are dropped. Clipper gives rings that may touch themselves,
    and earcut slows to a crawl on a ring that does so at many corners. */
void addLoops(const ClipperLib::Path& ring, ClipperLib::Paths& loops)
{
    ClipperLib::Path open;
    std::unordered_map<ClipperLib::IntPoint, std::size_t, PointHash> where;
    const auto close = [&loops](ClipperLib::Path loop)
    {
        if (ClipperLib::Area(loop) != 0.0)
            loops.push_back(std::move(loop));
    };
    for (const auto& point : ring)
    {
        const auto seen = where.find(point);
        if (seen == where.end())
        {
            where.emplace(point, open.size());
            open.push_back(point);
            continue;
        }
        // Back at a corner on the way: what lies between is a loop of its own.
        const auto start = seen->second;
        for (auto i = start + 1; i < open.size(); ++i)
            where.erase(open[i]);
        close({open.begin() + static_cast<std::ptrdiff_t>(start), open.end()});
        open.resize(start + 1);
    }
    close(std::move(open));
}

/** Whether the point lies inside the loop, by the crossings of a ray to its right. */
bool contains(const ClipperLib::Path& loop, double x, double y)
{
    bool inside = false;
    for (std::size_t i = 0, j = loop.size() - 1; i < loop.size(); j = i++)
    {
        const double xi = static_cast<double>(loop[i].X), yi = static_cast<double>(loop[i].Y);
        const double xj = static_cast<double>(loop[j].X), yj = static_cast<double>(loop[j].Y);
        if ((yi > y) != (yj > y) && x < xj + (y - yj) * (xi - xj) / (yi - yj))
            inside = !inside;
    }
    return inside;
}

/** Splits a polygon of the tree, its outer ring and its holes, into polygons whose rings touch
    nothing: loops that wind as the outer ring does are outer rings, the others holes, each in the
    smallest outer ring around it. False when finding those would take too long. */
bool addSimplePolygons(const ClipperLib::PolyNode& outer, std::vector<AreaPolygon>& polygons)
{
    ClipperLib::Paths loops;
    addLoops(outer.Contour, loops);
    for (const auto* hole : outer.Childs)
        addLoops(hole->Contour, loops);

    const bool outerWinding = ClipperLib::Orientation(outer.Contour);
    std::vector<std::pair<double, ClipperLib::Path>> outers; // with their areas
    ClipperLib::Paths holes;
    std::size_t outerCorners = 0;
    for (auto& loop : loops)
    {
        if (ClipperLib::Orientation(loop) != outerWinding)
        {
            holes.push_back(std::move(loop));
            continue;
        }
        outerCorners += loop.size();
        outers.emplace_back(std::abs(ClipperLib::Area(loop)), std::move(loop));
    }
    if (outers.empty())
        return true;
    if (outers.size() > 1 && holes.size() * outerCorners > maxPlacingSteps)
        return false;
    // The smallest first, so that a hole goes into the innermost loop around it.
    std::sort(outers.begin(), outers.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    const auto first = polygons.size();
    for (const auto& loop : outers)
        polygons.push_back({{toRing(loop.second)}});
    for (const auto& hole : holes)
    {
        // A hole's edge lies inside the loop around it, touching at most its corners.
        const double x = (static_cast<double>(hole[0].X) + static_cast<double>(hole[1].X)) / 2.0;
        const double y = (static_cast<double>(hole[0].Y) + static_cast<double>(hole[1].Y)) / 2.0;
        auto around = first;
        for (std::size_t i = 0; i < outers.size(); ++i)
            if (outers.size() == 1 || contains(outers[i].second, x, y))
            {
                around = first + i;
                break;
            }
        polygons[around].rings.push_back(toRing(hole));
    }
    return true;
}

/** The tree's polygons and the islands in their holes at any depth, which a ring that winds
    around itself can nest deeply: found without recursion. Nullopt when they take too long. */
std::optional<std::vector<AreaPolygon>> polygonsOf(const ClipperLib::PolyTree& tree)
{
    std::vector<AreaPolygon> polygons;
    std::vector<const ClipperLib::PolyNode*> outers(tree.Childs.begin(), tree.Childs.end());
    while (!outers.empty())
    {
        const auto* outer = outers.back();
        outers.pop_back();
        if (!addSimplePolygons(*outer, polygons))
            return std::nullopt;
        for (const auto* hole : outer->Childs)
            outers.insert(outers.end(), hole->Childs.begin(), hole->Childs.end());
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
