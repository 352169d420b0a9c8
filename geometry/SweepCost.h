#pragma once

#include "geometry/AreaPolygon.h"

#include <cstddef>
#include <vector>

/** What cutting rings costs a sweep along y such as Clipper's, measured before the rings are
    handed to it, so that no outline can keep it busy for long.

    The sweep runs through bands between the heights of consecutive corners. edgeVisits counts the
    edges that cross each band, plus, at a corner's height, the edges there for each horizontal
    edge and each corner where the ring turns back in y (the sweep steps along its list of edges
    for each); crossings counts the pairs of edges that swap places within a band, each a
    crossing the sweep has to resolve. Both grow about as the number of edges for outlines drawn
    by hand, curves included, and far faster for outlines made to crawl over themselves.
*/
struct SweepCost
{
    std::size_t edgeVisits = 0;
    std::size_t crossings = 0;
    bool withinLimits = true; ///< false: a limit was passed, and counting stopped there

    /** Measures the rings together, which must hold finite corners only, stopping as soon as
        edgeVisits passes maxEdgeVisits or crossings passes maxCrossings. */
    static SweepCost measure(const std::vector<const Ring*>& rings, std::size_t maxEdgeVisits,
                             std::size_t maxCrossings);
};
