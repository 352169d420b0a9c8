/*
 * Turns a slice's contours into polygons with holes, or into a reason why nothing is drawn.
 * SliceArea::build drives it all in stages: corners are counted, flattened and thinned, checked
 * for range, measured for the cutting sweep, clipped, and last measured for filling with
 * triangles. Each stage relies on the one before it, and the first that fails ends the build with
 * a reason. The WorkBudget passed in is drawn down stage by stage, so what one slice takes is no
 * longer there for the next one built with it. The helpers before it count the work or word the
 * reasons.
 */
#include "geometry/SliceArea.h"

#include "geometry/AreaTriangles.h"
#include "geometry/ContourFlattening.h"
#include "geometry/OutlineThinning.h"
#include "geometry/RingClipping.h"
#include "geometry/SweepCost.h"

#include <algorithm>

namespace
{
FlatContour flatten(const Slice::Contour& contour, std::size_t maxCorners)
{
    return FlatContour::flatten(contour.points, contour.size, contour.segments, maxCorners);
}

std::size_t cornersNeeded(const Slice::Contour& contour)
{
    return FlatContour::cornersNeeded(contour.points, contour.size, contour.segments);
}

// The shape passed in holds only for a contour without curves; a single curve makes it
// Shape::curves. The corners are counted as flattened, before build thins them, so the ring kept
// for pictures can hold fewer.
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
    // Looked for first because canHold also refuses infinities and NaN, which would then be
    // reported as too far from the origin.
    for (const auto& corner : ring)
        if (!corner.isFinite())
            return "a point is not a finite number";
    // The cast to long makes the message read 1000000 rather than 1000000.000000.
    if (!RingClipping::canHold(ring))
        return "a point lies more than " +
               std::to_string(static_cast<long>(RingClipping::coordinateLimit)) +
               " pixels from the origin";
    return {};
}

/** The steps of the cutting sweep counted, and why the rings cannot be cut within the limits of
    work and the steps left in the budget, when they cannot. */
struct Cutting
{
    std::size_t steps = 0;
    const char* unfitBecause = nullptr;
};

// The rings must already have passed unfitCorners, since the estimate puts their corners on
// Clipper's grid. The steps counted are returned in every case, so that the caller can charge them
// even when the rings are refused.
Cutting measureCutting(const std::vector<const Ring*>& rings, std::size_t stepsLeft)
{
    const auto limit = std::min(SliceArea::maxEdgeVisits, stepsLeft);
    const auto cost = SweepCost::estimate(rings, limit, SliceArea::maxMeetings);
    if (cost.withinLimits)
        return {cost.edgeVisits};
    // The budget is blamed only when it was the tighter limit and the meetings were not the cause.
    // With 5,000,000 steps left, a sweep needing 6,000,000 is put down to the budget; with
    // 20,000,000 or more left, passing the limit is put down to the edges.
    if (cost.meetings <= SliceArea::maxMeetings && limit < SliceArea::maxEdgeVisits)
        return {cost.edgeVisits, SliceArea::budgetSpent};
    return {cost.edgeVisits, "its edges cross or touch too often to be cut in time"};
}

// A ring the clipping library gives up on counts as enclosing nothing, just like one without
// extent.
bool enclosesAnArea(const Ring& ring)
{
    const auto area = RingClipping::clip(ring, nullptr, RingClipping::Operation::resolve);
    return area && !area->empty();
}

/** Why the polygons cannot be filled with triangles within the limit, or nullptr when they can. */
const char* unfilledBecause(const std::vector<AreaPolygon>& polygons)
{
    // The sum runs over all polygons of the slice, so many modest ones can pass the limit
    // together; counting stops at the first that takes it over.
    std::size_t steps = 0;
    for (const auto& polygon : polygons)
        if ((steps += fillingSteps(polygon)) > SliceArea::maxFillingSteps)
            return "it turns back too often to be filled with triangles in time";
    return nullptr;
}

std::size_t fillingWorkOf(const std::vector<AreaPolygon>& polygons)
{
    std::size_t work = 0;
    for (const auto& polygon : polygons)
        work += fillingWork(polygon);
    return work;
}

/** Why a cut left nothing. */
std::string whyNothingIsLeft(const Ring& outline, const Ring& mask, SliceArea::Mask use)
{
    // The outline is tried alone first: once it is known to enclose something, an empty cut can
    // only be the mask's doing. The caller passes Mask::none for a mask that is switched off.
    if (use == SliceArea::Mask::none || !enclosesAnArea(outline))
        return "the outline encloses no area";
    if (use == SliceArea::Mask::cutOut)
        return "the mask covers the whole slice";
    return enclosesAnArea(mask) ? "the mask lies outside the slice" : "the mask encloses no area";
}
} // namespace

const char* ContourReading::shapeName(Shape shape)
{
    switch (shape)
    {
    case Shape::rectangle:
        return "rectangle";
    case Shape::polygon:
        return "polygon";
    case Shape::curves:
        break;
    }
    return "curves";
}

const char* SliceArea::maskName(Mask mask)
{
    switch (mask)
    {
    case Mask::none:
        return "none";
    case Mask::inside:
        return "inside";
    case Mask::cutOut:
        return "cutOut";
    case Mask::off:
        break;
    }
    return "off";
}

std::size_t SliceArea::pointsGiven(const Slice& slice)
{
    return static_cast<std::size_t>(slice.inputRect.size() + slice.mask.size());
}

SliceArea SliceArea::build(const Slice& slice, WorkBudget& budget)
{
    SliceArea area;
    // Clears only the polygons: the readings, the mask's use and any rings set so far stay in the
    // returned area, so an empty one can still be described and pictured.
    const auto empty = [&area](std::string why)
    {
        area.polygons.clear();
        area.emptyBecause = std::move(why);
        return area;
    };

    // What the contours need is counted first: a slice past its own limit or the budget left
    // flattens nothing (but to say what its contours are), and leaves the budget as it is.
    const auto input = slice.getInputContour();
    const Slice::Contour outlineContour =
        input.isEmpty() ? Slice::Contour{slice.inputRect.begin(), slice.inputRect.size(), {}}
                        : input;
    const auto maskContour = slice.getMaskContour();
    // The mask counts even when switched off, since it is flattened all the same. An outline of
    // 150,000 corners with a mask of 60,000 needs 210,000 and is past the limit of 200,000.
    const auto needed = cornersNeeded(outlineContour) + cornersNeeded(maskContour);
    const bool pastLimit = needed > maxCornersPerSlice;
    // Once any kind of work is all taken, no area can be built.
    const auto& left = budget.getLeft();
    const bool pastBudget = needed > left.corners || left.sweepSteps == 0 || left.fillingSteps == 0;
    // Each contour may be given the full room because their sum has already been found to fit.
    const std::size_t room = pastLimit || pastBudget ? 0 : maxCornersPerSlice;

    auto outline = flatten(outlineContour, room);
    area.outline = readingOf(outline,
                             input.isEmpty() ? ContourReading::Shape::rectangle
                                             : ContourReading::Shape::polygon,
                             outlineContour.size);

    FlatContour mask;
    if (!maskContour.isEmpty())
    {
        // Being switched off wins over the invert setting.
        area.mask = !slice.maskEnabled ? Mask::off : slice.maskInvert ? Mask::inside : Mask::cutOut;
        mask = flatten(maskContour, room);
        area.maskContour = readingOf(mask, ContourReading::Shape::polygon, maskContour.size);
    }

    if (pastLimit)
        return empty("more than " + std::to_string(maxCornersPerSlice) + " points to draw");
    if (pastBudget)
        return empty(budgetSpent);
    // Charged by the count before thinning, which is the work flattening took.
    budget.take({needed, 0, 0});
    outline.corners = OutlineThinning::thinned(outline.corners);
    mask.corners = OutlineThinning::thinned(mask.corners);
    // Kept before the checks that follow, so that an outline too short or too tangled to cut can
    // still be pictured.
    if (unfitCorners(outline.corners).empty())
        area.outlineRing = outline.corners;
    if (unfitCorners(mask.corners).empty())
        area.maskRing = mask.corners;
    if (outline.corners.size() < 3)
        return empty("fewer than three points");

    // A mask that is off stays out of the rings to be cut, so unfit corners in it do not empty the
    // slice.
    const bool masks = area.mask == Mask::inside || area.mask == Mask::cutOut;
    std::vector<const Ring*> rings{&outline.corners};
    if (masks)
        rings.push_back(&mask.corners);
    for (const auto* ring : rings)
        if (auto why = unfitCorners(*ring); !why.empty())
            return empty(std::move(why));
    // Counting the steps is work too, whether or not they fit.
    const auto cutting = measureCutting(rings, budget.getLeft().sweepSteps);
    budget.take({0, cutting.steps, 0});
    if (cutting.unfitBecause != nullptr)
        return empty(cutting.unfitBecause);

    // Even without a mask the outline goes through the clipper, which resolves its self-crossings
    // into outer rings and holes.
    const auto operation = !masks                      ? RingClipping::Operation::resolve
                           : area.mask == Mask::inside ? RingClipping::Operation::intersect
                                                       : RingClipping::Operation::subtract;
    auto polygons = RingClipping::clip(outline.corners, masks ? &mask.corners : nullptr, operation);
    if (!polygons)
        return empty("the clipping library could not cut it");
    if (polygons->empty())
        return empty(
            whyNothingIsLeft(outline.corners, mask.corners, masks ? area.mask : Mask::none));
    if (const auto* why = unfilledBecause(*polygons))
        return empty(why);
    const AreaWork filling{0, 0, fillingWorkOf(*polygons)};
    if (!budget.fits(filling))
    {
        // With no filling steps left, later slices on this budget stop at the pastBudget test
        // before they are flattened or cut.
        budget.take({0, 0, budget.getLeft().fillingSteps}); // what cutting it cost, for nothing
        return empty(budgetSpent);
    }
    budget.take(filling);
    // Polygons are stored only here, after every check has passed.
    area.polygons = std::move(*polygons);
    return area;
}
