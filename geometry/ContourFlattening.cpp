/*
 * Turns a contour's points and segment letters into a ring of straight-edged corners, or counts
 * those corners without storing them. Both routes check the letters against the points first and
 * fall back to joining the points in order when the letters do not fit. Once they fit, an anchor
 * index steps through the points, by one for a line and three for a curve, and the same bound sets
 * each curve's pieces, so the count agrees with the ring made.
 */
#include "geometry/ContourFlattening.h"

#include <algorithm>
#include <cmath>

namespace
{
using Point = juce::Point<float>;

/** Why the letters cannot be followed through the points; empty when they can. */
std::string checkLetters(const Point* points, int count, const juce::String& segments)
{
    int needed = 0;
    for (auto letter = segments.getCharPointer(); !letter.isEmpty(); ++letter)
    {
        if (*letter == 'L')
            needed += 1;
        else if (*letter == 'C')
            needed += 3;
        else
            return "an unknown segment letter \"" +
                   juce::String::charToString(*letter).toStdString() + "\"";
    }
    if (needed != count)
        return "its " + std::to_string(segments.length()) + " segment letters need " +
               std::to_string(needed) + " points, it has " + std::to_string(count);

    // The matching count makes this pass's indexing valid: anchor stays below count, and count is
    // not zero for the modulo. Points that belong to lines alone are not tested, so a NaN there
    // passes through to the corners.
    int anchor = 0;
    for (auto letter = segments.getCharPointer(); !letter.isEmpty(); ++letter)
    {
        if (*letter == 'C')
            for (int i = 0; i <= 3; ++i)
                if (!points[(anchor + i) % count].isFinite())
                    return "a curve's point is not a finite number";
        anchor += *letter == 'C' ? 3 : 1;
    }
    return {};
}

/** How many straight pieces keep a cubic curve within the tolerance: Wang's bound,
    sqrt(3 x 2 / 8 x M / tolerance), where M is the larger of the control polygon's second
    differences. */
int piecesFor(const Point& p0, const Point& p1, const Point& p2, const Point& p3)
{
    const auto secondDifference = [](const Point& a, const Point& b, const Point& c)
    {
        return std::hypot(static_cast<double>(a.x) - 2.0 * b.x + c.x,
                          static_cast<double>(a.y) - 2.0 * b.y + c.y);
    };
    const double most = std::max(secondDifference(p0, p1, p2), secondDifference(p1, p2, p3));
    // With the tolerance of 0.25 this is the root of 3 x most: a second difference of 12 pixels
    // gives sqrt(36) = 6 pieces.
    const double pieces = std::ceil(std::sqrt(0.75 * most / FlatContour::curveTolerance));
    // Also where the points are so far apart that the bound is not finite.
    if (!(pieces < FlatContour::maxPiecesPerCurve))
        return FlatContour::maxPiecesPerCurve;
    // Control points evenly spaced on a line give 0 pieces, yet the curve still needs one edge.
    return std::max(1, static_cast<int>(pieces));
}

/** The corners inside a curve, after its start and before its end. */
void addCurvePieces(const Point& p0, const Point& p1, const Point& p2, const Point& p3,
                    Ring& corners)
{
    const int pieces = piecesFor(p0, p1, p2, p3);
    // The caller has already added the start, and the end is the next segment's anchor or the
    // ring's first corner; adding either here would duplicate it. One piece adds nothing.
    for (int i = 1; i < pieces; ++i)
    {
        const double t = static_cast<double>(i) / pieces;
        const double u = 1.0 - t;
        const double a = u * u * u, b = 3.0 * u * u * t, c = 3.0 * u * t * t, d = t * t * t;
        corners.push_back({static_cast<float>(a * p0.x + b * p1.x + c * p2.x + d * p3.x),
                           static_cast<float>(a * p0.y + b * p1.y + c * p2.y + d * p3.y)});
    }
}
} // namespace

FlatContour FlatContour::flatten(const Point* points, int count, const juce::String& segments,
                                 std::size_t maxCorners)
{
    FlatContour contour;
    if (segments.isNotEmpty())
        contour.readAsLines = checkLetters(points, count, segments);

    if (segments.isEmpty() || !contour.readAsLines.empty())
    {
        contour.overLimit = static_cast<std::size_t>(count) > maxCorners;
        if (!contour.overLimit)
            contour.corners.assign(points, points + count);
        return contour;
    }

    int anchor = 0;
    for (auto letter = segments.getCharPointer(); !letter.isEmpty(); ++letter)
    {
        contour.corners.push_back(points[anchor]);
        if (*letter == 'C')
        {
            // Just the end point can wrap: for "LC" with 4 points the curve's anchor is 1, its
            // controls are 2 and 3, and its end is 4 % 4 = 0.
            addCurvePieces(points[anchor], points[anchor + 1], points[anchor + 2],
                           points[(anchor + 3) % count], contour.corners);
            ++contour.curves;
            anchor += 3;
        }
        else
        {
            anchor += 1;
        }
        ++contour.segments;
        // Tested after each whole segment, so the ring may briefly exceed the limit by one curve's
        // pieces before it is emptied.
        if (contour.corners.size() > maxCorners)
        {
            contour.overLimit = true;
            contour.corners.clear();
            return contour;
        }
    }
    return contour;
}

std::size_t FlatContour::cornersNeeded(const Point* points, int count, const juce::String& segments)
{
    if (segments.isEmpty() || !checkLetters(points, count, segments).empty())
        return static_cast<std::size_t>(std::max(0, count));
    std::size_t corners = 0;
    int anchor = 0;
    for (auto letter = segments.getCharPointer(); !letter.isEmpty(); ++letter)
    {
        if (*letter == 'C')
        {
            // A curve of 6 pieces counts 6: its anchor and the 5 corners inside it.
            corners += static_cast<std::size_t>(piecesFor(points[anchor], points[anchor + 1],
                                                          points[anchor + 2],
                                                          points[(anchor + 3) % count]));
            anchor += 3;
        }
        else
        {
            corners += 1;
            anchor += 1;
        }
    }
    return corners;
}
