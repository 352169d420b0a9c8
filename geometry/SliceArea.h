#pragma once

#include "geometry/AreaPolygon.h"
#include "setup/Slice.h"

#include <cstddef>
#include <string>
#include <vector>

/** The corners the slices of one setup may have in all, spent slice by slice in the order the
    areas are built, so that no setup file makes the effect build more. */
class PointBudget
{
public:
    static constexpr std::size_t forASetup = 2'000'000;

    explicit PointBudget(std::size_t corners = forASetup) : total(corners), left(corners) {}

    /** Takes the corners, or all that are left when there are fewer. */
    void take(std::size_t corners);

    std::size_t getTotal() const { return total; }
    std::size_t getLeft() const { return left; }

private:
    std::size_t total;
    std::size_t left;
};

/** How one contour of a slice was read. */
struct ContourReading
{
    enum class Shape
    {
        rectangle, ///< the input rectangle, its corners as the setup gives them
        polygon,   ///< points joined by straight lines
        curves     ///< segments with at least one curve
    };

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
    work is bounded whatever the setup holds: at most maxCornersPerSlice corners, taken from the
    setup's budget; at most maxMeetings crossings and touches of edges and maxEdgeVisits steps of
    the cutting sweep; at most maxFillingSteps steps of filling the area with triangles
    (appendAreaTriangles); coordinates finite and within RingClipping::coordinateLimit. An area
    past a limit is empty, and says why.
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

    std::vector<AreaPolygon> polygons; ///< none when the area is empty
    ContourReading outline;
    Mask mask = Mask::none;
    ContourReading maskContour; ///< when there is a mask
    // The contours as drawn, curves flattened, for pictures of the slice: kept when their corners
    // were within the limits and the budget, whether or not an area came of them.
    Ring outlineRing;
    Ring maskRing;            ///< when there is a mask
    std::string emptyBecause; ///< why there are no polygons, when there are none

    bool isEmpty() const { return polygons.empty(); }

    /** Builds the slice's area, taking its corners from the budget. */
    static SliceArea build(const Slice& slice, PointBudget& budget);

    static constexpr std::size_t maxCornersPerSlice = 200'000;
    static constexpr std::size_t maxMeetings = 10'000;
    static constexpr std::size_t maxEdgeVisits = 20'000'000;
    static constexpr std::size_t maxFillingSteps = 200'000'000;
};
