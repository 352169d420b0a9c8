#pragma once

#include "geometry/AreaPolygon.h"

#include <cstddef>
#include <vector>

/** What cutting rings costs a sweep along y such as Clipper's, measured before the rings are
    handed to it, so that no outline can keep it busy for long.

    The rings are measured as Clipper holds them (RingClipping::onGrid). The sweep runs through
    bands between the heights of consecutive corners. edgeVisits counts the edges that cross each
    band, plus, for each horizontal edge and each corner where a ring turns back in y, the edges
    at its height (the sweep steps along its list of edges), plus, for each peak of a ring, every
    corner of the rings (there it may join one part of the area it has made to another, walking
    along both). meetings counts where edges meet other than end to end: the pairs of edges that
    swap places within a band and the edges that pass through a horizontal one, each a crossing,
    and the corners that lie on another edge or on another corner, each a touch; the sweep
    resolves each, and degenerate touches by the thousand slow it down most. Both grow about as
    the number of edges for outlines drawn by hand, curves included, and far faster for outlines
    made to crawl over themselves or along their own edges.
*/
struct SweepCost
{
    std::size_t edgeVisits = 0;
    std::size_t meetings = 0;
    bool withinLimits = true; ///< false: a limit was passed, and counting stopped there

    /** Measures the rings together, which must hold corners that Clipper can hold only,
        stopping as soon as edgeVisits passes maxEdgeVisits or meetings passes maxMeetings. */
    static SweepCost measure(const std::vector<const Ring*>& rings, std::size_t maxEdgeVisits,
                             std::size_t maxMeetings);

    /** As measure, but rings of so few edges that even the most they could meet is little are
        not measured: they are taken for a few visits per edge, as drawn outlines take, and their
        meetings are left uncounted (0). */
    static SweepCost estimate(const std::vector<const Ring*>& rings, std::size_t maxEdgeVisits,
                              std::size_t maxMeetings);
};
