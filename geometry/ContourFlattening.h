#pragma once

#include "geometry/AreaPolygon.h"

#include <cstddef>
#include <string>

/** A closed contour as the host stores it, made into straight edges: the points run from anchor to
    anchor, one segment letter each, "L" a straight line to the next anchor and "C" a cubic curve
    whose two control points follow its anchor; the last segment returns to the first anchor, so
    a contour of n letters holds n + 2 x (its "C"s) points.

    Each curve becomes as many straight pieces as keep every edge within curveTolerance of the
    curve, at most maxPiecesPerCurve. Points without letters, or with letters that do not fit
    them (an unknown letter, a count that does not match, a curve's point that is not a finite
    number), are joined by straight lines in their order, and the reason is kept.
*/
struct FlatContour
{
    Ring corners;
    int segments = 0; ///< segment letters followed; 0 when the points were joined by straight lines
    int curves = 0;   ///< of those, the curves
    std::string
        readAsLines; ///< why the letters were not followed; empty when they were or were none
    bool overLimit = false; ///< more corners were needed than allowed: corners stops short

    /** Makes the contour of count points and its letters, stopping as soon as more than
        maxCorners corners would be needed. */
    static FlatContour flatten(const juce::Point<float>* points, int count,
                               const juce::String& segments, std::size_t maxCorners);

    /** How many corners flatten() makes of the contour, counted without making them. */
    static std::size_t cornersNeeded(const juce::Point<float>* points, int count,
                                     const juce::String& segments);

    /** The greatest distance, in pixels, between a curve and its straight pieces. */
    static constexpr double curveTolerance = 0.25;
    static constexpr int maxPiecesPerCurve = 1024;
};
