#pragma once

#include "geometry/AreaPolygon.h"
#include "geometry/WorkBudget.h"
#include "setup/Slice.h"

#include <cstddef>
#include <string>
#include <vector>

/** How one contour of a slice was read. */
struct ContourReading
{
    enum class Shape
    {
        rectangle, ///< the input rectangle, its corners as the setup gives them
        polygon,   ///< points joined by straight lines
        curves     ///< segments with at least one curve
    };

    /** The shape's name: "rectangle", "polygon" or "curves". */
    static const char* shapeName(Shape shape);

    Shape shape = Shape::rectangle;
    int points = 0;   ///< as the setup holds them
    int segments = 0; ///< segment letters followed; 0 when the points were joined by straight lines
    int curves = 0;   ///< of those, the curves
    int corners = 0;  ///< as drawn, each curve flattened; 0 when there were too many
    std::string readAsLines; ///< why the segment letters were not followed, when they were not
};

/** What a slice shows of the composition, as the host cuts it: its outline (the input contour
    when it has one, otherwise the input rectangle, whose corners are already rotated) with its
    curves flattened, then, when the slice mask is on, only what lies inside the mask ("Invert"
    on) or everything but the mask (off). Outlines and masks that cross themselves are filled by
    the nonzero rule: everything they wind around is inside.

    Plain values in composition pixels (origin top left, y down), built from the slice alone. The
    points of dense runs that change nothing drawn are dropped before cutting (OutlineThinning).
    The work is bounded whatever the setup holds: at most maxCornersPerSlice corners; at most
    maxMeetings crossings and touches of edges and maxEdgeVisits steps of the cutting sweep; at
    most maxFillingSteps steps of filling the area with triangles (appendAreaTriangles);
    coordinates finite and within RingClipping::coordinateLimit. The corners, the steps of the
    sweep and the work of filling are taken from the setup's budget as well (WorkBudget). An area
    past a limit or the budget is empty, and says why.
*/
struct SliceArea
{
    /** What the slice mask does. */
    enum class Mask
    {
        none,   ///< the slice has no mask contour
        inside, ///< only what lies inside the mask shows
        cutOut, ///< the mask's shape is cut out of the slice
        off     ///< the mask is switched off and changes nothing
    };

    /** What the mask does, by name: "none", "inside", "cutOut" or "off". */
    static const char* maskName(Mask mask);

    std::vector<AreaPolygon> polygons; ///< none when the area is empty
    ContourReading outline;
    Mask mask = Mask::none;
    ContourReading maskContour; ///< when there is a mask
    // The contours as drawn, curves flattened and dense runs thinned, for pictures of the slice:
    // kept when their corners were within the limits and the budget, whether or not an area came
    // of them.
    Ring outlineRing;
    Ring maskRing;            ///< when there is a mask
    std::string emptyBecause; ///< why there are no polygons, when there are none

    bool isEmpty() const { return polygons.empty(); }

    /** The points the slice's record gives: its rectangle's, its contours' and its mask's. */
    static std::size_t pointsGiven(const Slice& slice);

    /** Builds the slice's area, taking its work from the budget. */
    static SliceArea build(const Slice& slice, WorkBudget& budget);

    /** Why a slice that would take more work than the setup's budget has left draws nothing. */
    static constexpr const char* budgetSpent = "the setup's budget of work is spent";

    static constexpr std::size_t maxCornersPerSlice = 200'000;
    static constexpr std::size_t maxMeetings = 10'000;
    static constexpr std::size_t maxEdgeVisits = 20'000'000;
    static constexpr std::size_t maxFillingSteps = 200'000'000;
};
