#include "geometry/SweepCost.h"

#include <algorithm>
#include <iterator>

namespace
{
/** An edge that is not horizontal, from its lower height to its higher one. */
struct Edge
{
    double lowY, highY;
    double lowX, highX;
    std::size_t firstBand, endBand; ///< the bands it crosses: from firstBand up to endBand

    double xAt(double y) const
    {
        if (y <= lowY)
            return lowX;
        if (y >= highY)
            return highX;
        return lowX + (y - lowY) * (highX - lowX) / (highY - lowY);
    }
};

/** The rings' edges and the heights of their corners, the bands lying between those. */
struct Edges
{
    std::vector<double> levels;          ///< every corner's height, once, ascending
    std::vector<Edge> slanted;           ///< by firstBand
    std::vector<std::size_t> stepLevels; ///< where the sweep steps along its edges once more

    explicit Edges(const std::vector<const Ring*>& rings)
    {
        for (const auto* ring : rings)
            for (const auto& corner : *ring)
                levels.push_back(corner.y);
        std::sort(levels.begin(), levels.end());
        levels.erase(std::unique(levels.begin(), levels.end()), levels.end());

        for (const auto* ring : rings)
            addEdgesOf(*ring);
        std::sort(slanted.begin(), slanted.end(),
                  [](const Edge& a, const Edge& b) { return a.firstBand < b.firstBand; });
    }

    std::size_t levelOf(double y) const
    {
        return static_cast<std::size_t>(std::lower_bound(levels.begin(), levels.end(), y) -
                                        levels.begin());
    }

    void addEdgesOf(const Ring& ring)
    {
        const auto count = ring.size();
        for (std::size_t i = 0; i < count; ++i)
        {
            const auto& previous = ring[(i + count - 1) % count];
            const auto& a = ring[i];
            const auto& b = ring[(i + 1) % count];
            if (a.y == b.y || (previous.y < a.y) == (b.y < a.y))
                stepLevels.push_back(levelOf(a.y)); // horizontal, or turning back in y
            if (a.y == b.y)
                continue;
            const auto& low = a.y < b.y ? a : b;
            const auto& high = a.y < b.y ? b : a;
            slanted.push_back({low.y, high.y, low.x, high.x, levelOf(low.y), levelOf(high.y)});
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

/** Counts the swaps of the edges through each band, in the order they hold at its lower height,
    until there are more than maxCrossings. */
std::size_t countCrossings(const Edges& edges, std::size_t maxCrossings)
{
    struct Active
    {
        const Edge* edge;
        double x; ///< at the height being looked at
    };
    std::vector<Active> active, entering, merged;
    std::size_t crossings = 0;
    auto next = edges.slanted.begin();

    for (std::size_t band = 0; band + 1 < edges.levels.size(); ++band)
    {
        const double high = edges.levels[band + 1];
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [band](const Active& a) { return a.edge->endBand <= band; }),
                     active.end());

        // Edges that start here go where they lie at this height, ordered among themselves by
        // where they head.
        entering.clear();
        for (; next != edges.slanted.end() && next->firstBand == band; ++next)
            entering.push_back({&*next, next->lowX});
        std::sort(entering.begin(), entering.end(),
                  [high](const Active& a, const Active& b)
                  { return a.x < b.x || (a.x == b.x && a.edge->xAt(high) < b.edge->xAt(high)); });
        merged.clear();
        std::merge(active.begin(), active.end(), entering.begin(), entering.end(),
                   std::back_inserter(merged),
                   [](const Active& a, const Active& b) { return a.x < b.x; });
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
            crossings += i - at;
            if (crossings > maxCrossings)
                return crossings;
        }
    }
    return crossings;
}
} // namespace

SweepCost SweepCost::measure(const std::vector<const Ring*>& rings, std::size_t maxEdgeVisits,
                             std::size_t maxCrossings)
{
    SweepCost cost;
    const Edges edges{rings};
    const auto counts = bandCounts(edges);
    for (const auto count : counts)
        cost.edgeVisits += count;
    for (const auto level : edges.stepLevels)
        cost.edgeVisits += counts[level] + (level > 0 ? counts[level - 1] : 0);
    if (cost.edgeVisits > maxEdgeVisits)
    {
        cost.withinLimits = false;
        return cost;
    }
    cost.crossings = countCrossings(edges, maxCrossings);
    cost.withinLimits = cost.crossings <= maxCrossings;
    return cost;
}
