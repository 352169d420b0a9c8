#pragma once

#include "geometry/SliceArea.h"

#include <optional>
#include <string>
#include <vector>

namespace tool
{
/** A label to write on a slice's area: the area and its text. */
struct AreaLabel
{
    const SliceArea& area;
    std::string text;
};

/** The frame labels are written in, from (0, 0) to (width, height) with y down, and the size of
    their text, all in frame units. */
struct LabelFrame
{
    double width;
    double height;
    double fontSize;
};

/** A line from a label to the point of its area that it names, for a label that found no room
    inside the area: from the edge of the label's text to the point. */
struct LabelLeader
{
    juce::Point<double> from;
    juce::Point<double> to;
};

/** Where a label's text is written, in frame units: the middle of its baseline. */
struct LabelPlace
{
    double x;
    double baseline;
    std::optional<LabelLeader> leader; ///< for a label written outside its area
};

/** Where a map writes the labels of slices' areas, one place for each label, in their order, so
    that no two labels meet: each label's text is taken as a box textWidth() font sizes wide and
    one font size high about its baseline, with room around it for the stroke the map draws it
    with, and a little more between labels side by side. Every area has polygons or an outline as
    drawn.

    The labels are placed one after the other, in the order given, each at the first of these
    that is free of the labels placed before it:
    - Its preferred place: its text centred on a point inside the area, inside the polygon that
      covers the most (holes taken off), or inside the outline as drawn when the area is empty.
      The point is the middle of the widest stretch of inside along the horizontal line through
      the middle of that polygon's bounds, which lies inside concave outlines too and beside
      holes; the middle of the bounds when that line finds no inside. The text is moved in from
      the frame's sides where it would reach past them.
    - The free place nearest to the preferred one where its text lies inside that polygon, along
      its top, its middle and its bottom, and inside the frame: on lines of labels a little more
      than a box's height apart, up and down from the preferred baseline, anywhere along each.
    - The free place nearest to the preferred one on such lines where its text lies inside the
      frame, outside the area then, with a leader to the preferred place's point unless its text
      covers that point.
    - Its preferred place, over other labels, when the frame has no room left within reach.

    The work is bounded: each search tries no more than maxLinesTried lines, and on a line looks
    at the labels placed beside it only, which do not meet one another: no more than fit along
    the line, however many labels there are. A line inside the area takes one pass over its
    polygon's edges. */
std::vector<LabelPlace> placeLabels(const std::vector<AreaLabel>& labels, const LabelFrame& frame);

/** How many lines of labels a search of placeLabels tries at most, the nearest first. */
constexpr int maxLinesTried = 64;

/** Roughly how wide a text is drawn, in font sizes: wide for CJK and similar scripts. */
double textWidth(const std::string& text);
} // namespace tool
