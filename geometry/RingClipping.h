#pragma once

#include "geometry/AreaPolygon.h"

#include <cstdint>
#include <optional>

/** Areas cut from rings by the Clipper library, each ring filled by the nonzero rule: every point
    that a ring winds around, in either direction, lies inside it. So a ring that crosses itself
    encloses everything it goes around, however often.

    Clipper works on whole numbers: corners are kept to 1/256 of a pixel. Every corner must be a
    finite number within coordinateLimit of the origin.
*/
namespace RingClipping
{
/** What to make of the rings. */
enum class Operation
{
    resolve,   ///< the area the subject encloses
    intersect, ///< what lies inside both rings
    subtract   ///< what the subject encloses outside the other ring
};

/** The largest distance of a corner from the origin, along x or y, that Clipper is given. */
constexpr float coordinateLimit = 1.0e6f;

/** Whether every corner is finite and within coordinateLimit. */
bool canHold(const Ring& ring);

/** A coordinate that can be held as Clipper holds it: a whole number of 1/256 pixels. */
std::int64_t onGrid(float coordinate);

/** The area as polygons with holes; nothing for an area without extent. Without an other ring,
    intersect gives nothing and subtract the subject's area. Nullopt when a corner cannot be held
    or Clipper gives up. */
std::optional<std::vector<AreaPolygon>> clip(const Ring& subject, const Ring* other,
                                             Operation operation);
} // namespace RingClipping
