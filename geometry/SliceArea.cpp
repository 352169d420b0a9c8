#include "geometry/SliceArea.h"

#include "geometry/AreaTriangles.h"
#include "geometry/ContourFlattening.h"
#include "geometry/RingClipping.h"
#include "geometry/SweepCost.h"

#include <algorithm>

namespace
{
FlatContour flatten(const Slice::Contour& contour, std::size_t maxCorners)
{
    return FlatContour::flatten(contour.points, contour.size, contour.segments, maxCorners);
}

ContourReading readingOf(const FlatContour& contour, ContourReading::Shape shape, int points)
{
    ContourReading reading;
    reading.shape = contour.curves > 0 ? ContourReading::Shape::curves : shape;
    reading.points = points;
    reading.segments = contour.segments;
    reading.curves = contour.curves;
    reading.corners = static_cast<int>(contour.corners.size());
    reading.readAsLines = contour.readAsLines;
    return reading;
}

/** Why a ring cannot be cut, or nothing when it can. */
std::string unfitCorners(const Ring& ring)
{
    for (const auto& corner : ring)
        if (!corner.isFinite())
            return "a point is not a finite number";
    if (!RingClipping::canHold(ring))
        return "a point lies more than " +
               std::to_string(static_cast<long>(RingClipping::coordinateLimit)) +
               " pixels from the origin";
    return {};
}

/** Whether Clipper cuts the rings within the limits of work. Edges meet at most once per pair
    and each corner lies on each edge at most once, and the sweep's steps are at most every edge
    once in each band and twice at each corner: rings of so few edges that even all that stays
    within the limits need no measuring. */
bool cutInTime(const std::vector<const Ring*>& rings)
{
    std::size_t edges = 0;
    for (const auto* ring : rings)
        edges += ring->size();
    if (2 * edges * edges <= SliceArea::maxMeetings &&
        3 * edges * edges <= SliceArea::maxEdgeVisits)
        return true;
    return SweepCost::measure(rings, SliceArea::maxEdgeVisits, SliceArea::maxMeetings).withinLimits;
}

bool enclosesAnArea(const Ring& ring)
{
    const auto area = RingClipping::clip(ring, nullptr, RingClipping::Operation::resolve);
    return area && !area->empty();
}

bool filledInTime(const std::vector<AreaPolygon>& polygons)
{
    std::size_t steps = 0;
    for (const auto& polygon : polygons)
        if ((steps += fillingSteps(polygon)) > SliceArea::maxFillingSteps)
            return false;
    return true;
}

/** Why a cut left nothing. */
std::string whyNothingIsLeft(const Ring& outline, const Ring& mask, SliceArea::Mask use)
{
    if (use == SliceArea::Mask::none || !enclosesAnArea(outline))
        return "the outline encloses no area";
    if (use == SliceArea::Mask::cutOut)
        return "the mask covers the whole slice";
    return enclosesAnArea(mask) ? "the mask lies outside the slice" : "the mask encloses no area";
}
} // namespace

void PointBudget::take(std::size_t corners)
{
    left -= std::min(left, corners);
}

SliceArea SliceArea::build(const Slice& slice, PointBudget& budget)
{
    SliceArea area;
    const auto empty = [&area](std::string why)
    {
        area.polygons.clear();
        area.emptyBecause = std::move(why);
        return area;
    };

    // Flattening stops where the slice's limit, or the budget left, is passed.
    const auto room = std::min(maxCornersPerSlice, budget.getLeft());
    const auto input = slice.getInputContour();
    const auto outline = input.isEmpty()
                             ? flatten({slice.inputRect.begin(), slice.inputRect.size(), {}}, room)
                             : flatten(input, room);
    area.outline = readingOf(outline,
                             input.isEmpty() ? ContourReading::Shape::rectangle
                                             : ContourReading::Shape::polygon,
                             input.isEmpty() ? slice.inputRect.size() : input.size);

    FlatContour mask;
    if (const auto contour = slice.getMaskContour(); !contour.isEmpty())
    {
        area.mask = !slice.maskEnabled ? Mask::off : slice.maskInvert ? Mask::inside : Mask::cutOut;
        mask = flatten(contour, room - std::min(room, outline.corners.size()));
        area.maskContour = readingOf(mask, ContourReading::Shape::polygon, contour.size);
    }

    if (outline.overLimit || mask.overLimit)
        return empty(room == maxCornersPerSlice
                         ? "more than " + std::to_string(maxCornersPerSlice) + " points to draw"
                         : "the setup's slices have more than " +
                               std::to_string(budget.getTotal()) + " points to draw in all");
    budget.take(outline.corners.size() + mask.corners.size());
    if (unfitCorners(outline.corners).empty())
        area.outlineRing = outline.corners;
    if (unfitCorners(mask.corners).empty())
        area.maskRing = mask.corners;
    if (outline.corners.size() < 3)
        return empty("fewer than three points");

    const bool masks = area.mask == Mask::inside || area.mask == Mask::cutOut;
    std::vector<const Ring*> rings{&outline.corners};
    if (masks)
        rings.push_back(&mask.corners);
    for (const auto* ring : rings)
        if (auto why = unfitCorners(*ring); !why.empty())
            return empty(std::move(why));
    if (!cutInTime(rings))
        return empty("its edges cross or touch too often to be cut in time");

    const auto operation = !masks                      ? RingClipping::Operation::resolve
                           : area.mask == Mask::inside ? RingClipping::Operation::intersect
                                                       : RingClipping::Operation::subtract;
    auto polygons = RingClipping::clip(outline.corners, masks ? &mask.corners : nullptr, operation);
    if (!polygons)
        return empty("the clipping library could not cut it");
    if (polygons->empty())
        return empty(
            whyNothingIsLeft(outline.corners, mask.corners, masks ? area.mask : Mask::none));
    if (!filledInTime(*polygons))
        return empty("it turns back too often to be filled with triangles in time");
    area.polygons = std::move(*polygons);
    return area;
}
