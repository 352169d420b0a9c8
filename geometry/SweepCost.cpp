#include "geometry/SweepCost.h"

#include "geometry/RingClipping.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace
{
struct GridPoint
{
    std::int64_t x, y;
};

/** An edge that is not horizontal, from its lower height to its higher one. */
struct Edge
{
    GridPoint low, high;
    std::size_t firstBand, endBand; ///< the bands it crosses: from firstBand up to endBand

    double xAt(double y) const
    {
        if (y <= static_cast<double>(low.y))
            return static_cast<double>(low.x);
        if (y >= static_cast<double>(high.y))
            return static_cast<double>(high.x);
        return static_cast<double>(low.x) + (y - static_cast<double>(low.y)) *
                                                static_cast<double>(high.x - low.x) /
                                                static_cast<double>(high.y - low.y);
    }

    /** Whether the point lies on the edge, exactly: coordinates within Clipper's range make the
        product fit 64 bits. */
    bool passesThrough(GridPoint point) const
    {
        return (high.x - low.x) * (point.y - low.y) == (high.y - low.y) * (point.x - low.x);
    }
};

/** A corner, or a horizontal edge from x to endX, at the height of a level. */
struct AtLevel
{
    std::size_t level;
    std::int64_t x, endX;

    bool operator<(const AtLevel& other) const
    {
        return level < other.level || (level == other.level && x < other.x);
    }
};

/** The rings' edges and corners, and the heights of their corners, the bands lying between. */
struct Edges
{
    std::vector<std::int64_t> levels;    ///< every corner's height, once, ascending
    std::vector<Edge> slanted;           ///< by firstBand
    std::vector<AtLevel> corners;        ///< by level, then x
    std::vector<AtLevel> horizontal;     ///< by level, then x
    std::vector<std::size_t> stepLevels; ///< where the sweep steps along its edges once more
    std::size_t peaks = 0; ///< corners, or runs of level edges, higher than both their neighbours

    explicit Edges(const std::vector<const Ring*>& rings)
    {
        std::vector<std::vector<GridPoint>> grid;
        for (const auto* ring : rings)
        {
            auto& points = grid.emplace_back();
            for (const auto& corner : *ring)
            {
                points.push_back({RingClipping::onGrid(corner.x), RingClipping::onGrid(corner.y)});
                levels.push_back(points.back().y);
            }
        }
        std::sort(levels.begin(), levels.end());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());

        for (const auto& points : grid)
        {
            addEdgesOf(points);
            peaks += peaksOf(points);
        }
        std::sort(slanted.begin(), slanted.end(),
                  [](const Edge& a, const Edge& b) { return a.firstBand < b.firstBand; });
        std::sort(corners.begin(), corners.end());
        std::sort(horizontal.begin(), horizontal.end());
    }

    std::size_t levelOf(std::int64_t y) const
    {
        return static_cast<std::size_t>(std::lower_bound(levels.begin(), levels.end(), y) -
                                        levels.begin());
    }

    static std::size_t peaksOf(const std::vector<GridPoint>& ring)
    {
        std::vector<std::int64_t> heights; // one for each run of level edges
        for (const auto& point : ring)
            if (heights.empty() || heights.back() != point.y)
                heights.push_back(point.y);
        while (heights.size() > 1 && heights.front() == heights.back())
            heights.pop_back();
        std::size_t peaks = 0;
        const auto count = heights.size();
        for (std::size_t i = 0; count > 2 && i < count; ++i)
            if (heights[i] > heights[(i + count - 1) % count] &&
                heights[i] > heights[(i + 1) % count])
                ++peaks;
        return peaks;
    }

    void addEdgesOf(const std::vector<GridPoint>& ring)
    {
        const auto count = ring.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            const auto& previous = ring[(i + count - 1) % count];
            const auto& a = ring[i];
            const auto& b = ring[(i + 1) % count];
            const auto level = levelOf(a.y);
            corners.push_back({level, a.x, a.x});
            if (a.y == b.y || (previous.y < a.y) == (b.y < a.y))
                stepLevels.push_back(level); // horizontal, or turning back in y
            if (a.y == b.y)
            {
                horizontal.push_back({level, std::min(a.x, b.x), std::max(a.x, b.x)});
                continue;
            }
            const auto& low = a.y < b.y ? a : b;
            const auto& high = a.y < b.y ? b : a;
            slanted.push_back({low, high, levelOf(low.y), levelOf(high.y)});
        }
    }
};

/** The number of edges crossing each band. */
std::vector<std::size_t> bandCounts(const Edges& edges)
{
    std::vector<std::ptrdiff_t> changes(edges.levels.size() + 1, 0);
    for (const auto& edge : edges.slanted)
    {
        ++changes[edge.firstBand];
        --changes[edge.endBand];
    }
    std::vector<std::size_t> counts(edges.levels.size(), 0);
    std::ptrdiff_t running = 0;
    for (std::size_t band = 0; band < counts.size(); ++band)
        counts[band] = static_cast<std::size_t>(running += changes[band]);
    return counts;
}

/** Counts the meetings of the edges level by level, until there are more than maxMeetings. */
class MeetingCount
{
public:
    MeetingCount(const Edges& edgesToMeasure, std::size_t maxMeetings)
        : edges(edgesToMeasure), most(maxMeetings)
    {
        auto corner = edges.corners.begin();
        auto flat = edges.horizontal.begin();
        auto next = edges.slanted.begin();
        for (std::size_t level = 0; level < edges.levels.size() && meetings <= most; ++level)
        {
            const auto cornersEnd = std::find_if(
                corner, edges.corners.end(), [level](const auto& c) { return c.level != level; });
            const auto flatEnd = std::find_if(flat, edges.horizontal.end(),
                                              [level](const auto& h) { return h.level != level; });
            countTouches(level, corner, cornersEnd, flat, flatEnd);
            corner = cornersEnd;
            flat = flatEnd;
            if (level + 1 < edges.levels.size())
                countCrossings(level, next);
        }
    }

    std::size_t meetings = 0;

private:
    struct Active
    {
        const Edge* edge;
        double x; ///< at the height being looked at
    };
    using Corners = std::vector<AtLevel>::const_iterator;

    /** The corners at the level that lie on another corner, on an edge passing through the level,
        or inside a horizontal edge there, and the edges passing through the level that cross a
        horizontal edge there. */
    void countTouches(std::size_t level, Corners corner, Corners cornersEnd, Corners flat,
                      Corners flatEnd)
    {
        const auto y = edges.levels[level];
        for (auto c = corner; c != cornersEnd; ++c)
        {
            if (c != corner && std::prev(c)->x == c->x)
                ++meetings;
            // The passing edges near the corner, in their order at this height.
            const auto near =
                std::lower_bound(active.begin(), active.end(), static_cast<double>(c->x) - 1.0,
                                 [](const Active& a, double x) { return a.x < x; });
            for (auto a = near; a != active.end() && a->x <= static_cast<double>(c->x) + 1.0; ++a)
                if (a->edge->endBand > level && a->edge->passesThrough({c->x, y}))
                    ++meetings;
        }
        for (auto h = flat; h != flatEnd; ++h)
        {
            const auto inside = std::upper_bound(
                corner, cornersEnd, h->x, [](std::int64_t x, const AtLevel& c) { return x < c.x; });
            const auto end =
                std::lower_bound(corner, cornersEnd, h->endX,
                                 [](const AtLevel& c, std::int64_t x) { return c.x < x; });
            if (inside < end)
                meetings += static_cast<std::size_t>(end - inside);
            // The edges passing through the level between its ends cross it.
            const auto across =
                std::upper_bound(active.begin(), active.end(), static_cast<double>(h->x),
                                 [](double x, const Active& a) { return x < a.x; });
            for (auto a = across;
                 a != active.end() && a->x < static_cast<double>(h->endX) && meetings <= most; ++a)
                if (a->edge->endBand > level)
                    ++meetings;
        }
    }

    /** Counts the swaps of the edges through the band above the level, in the order they hold at
        its lower height. */
    void countCrossings(std::size_t band, std::vector<Edge>::const_iterator& next)
    {
        const auto high = static_cast<double>(edges.levels[band + 1]);
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [band](const Active& a) { return a.edge->endBand <= band; }),
                     active.end());

        // Edges that start here go where they lie at this height, beside an edge they start on by
        // where they head, so that an edge touching another is not taken for one crossing it.
        const auto before = [high](const Active& a, const Active& b)
        {
            return a.x < b.x || (a.x == b.x && a.edge->xAt(high) < b.edge->xAt(high));
        };
        entering.clear();
        for (; next != edges.slanted.end() && next->firstBand == band; ++next)
            entering.push_back({&*next, static_cast<double>(next->low.x)});
        std::sort(entering.begin(), entering.end(), before);
        merged.clear();
        std::merge(active.begin(), active.end(), entering.begin(), entering.end(),
                   std::back_inserter(merged), before);
        active.swap(merged);

        // Where they lie at the band's top: every swap into that order is a crossing.
        for (std::size_t i = 0; i < active.size(); ++i)
        {
            auto moving = active[i];
            moving.x = moving.edge->xAt(high);
            std::size_t at = i;
            for (; at > 0 && active[at - 1].x > moving.x; --at)
                active[at] = active[at - 1];
            active[at] = moving;
            meetings += i - at;
            if (meetings > most)
                return;
        }
    }

    const Edges& edges;
    const std::size_t most;
    std::vector<Active> active, entering, merged; ///< active: in their order at the level
};
} // namespace

SweepCost SweepCost::measure(const std::vector<const Ring*>& rings, std::size_t maxEdgeVisits,
                             std::size_t maxMeetings)
{
    SweepCost cost;
    const Edges edges{rings};
    const auto counts = bandCounts(edges);
    for (const auto count : counts)
        cost.edgeVisits += count;
    for (const auto level : edges.stepLevels)
        cost.edgeVisits += counts[level] + (level > 0 ? counts[level - 1] : 0);
    // At each peak the sweep may close one part of the area into another, walking along both: at
    // most every corner.
    cost.edgeVisits += edges.peaks * edges.corners.size();
    if (cost.edgeVisits > maxEdgeVisits)
    {
        cost.withinLimits = false;
        return cost;
    }
    cost.meetings = MeetingCount{edges, maxMeetings}.meetings;
    cost.withinLimits = cost.meetings <= maxMeetings;
    return cost;
}

SweepCost SweepCost::estimate(const std::vector<const Ring*>& rings, std::size_t maxEdgeVisits,
                              std::size_t maxMeetings)
{
    // Edges meet at most once per pair and each corner lies on each edge at most once, and the
    // sweep's steps are at most every edge once in each band and twice at each corner: rings of
    // so few edges that even all that is little are not measured.
    constexpr std::size_t notWorthMeasuring = 16'384;
    constexpr std::size_t visitsPerEdgeUnmeasured = 16;
    std::size_t edges = 0;
    for (const auto* ring : rings)
        edges += ring->size();
    if (3 * edges * edges <= notWorthMeasuring && visitsPerEdgeUnmeasured * edges <= maxEdgeVisits)
        return {visitsPerEdgeUnmeasured * edges, 0, true};
    return measure(rings, maxEdgeVisits, maxMeetings);
}
