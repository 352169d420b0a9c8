#pragma once

#include "geometry/AreaPolygon.h"

/** Outlines without the points that change nothing drawn.

    A run of points that lie much closer together than a pixel is replaced by the straight line
    from its first point to its last wherever every point between lies within tolerance of that
    line; points farther apart than closeTogether are all kept, so that outlines drawn by hand
    and curves flattened for a quarter pixel come through as they are. One pass over the ring,
    each point looked at once. */
namespace OutlineThinning
{
/** How far a dropped point may lie from the line that replaces it, in composition pixels. */
constexpr float tolerance = 1.0f / 16.0f;

/** How close together the points of a run lie, one to the next, for any of it to be dropped. */
constexpr float closeTogether = 1.0f / 8.0f;

/** The ring with the points of its dense runs dropped where they lie within tolerance of the
    line that replaces them. Its first and last points stay, and any that is not finite. */
Ring thinned(const Ring& ring);
} // namespace OutlineThinning
