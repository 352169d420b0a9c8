#pragma once

#include "geometry/SliceArea.h"

#include <string>

namespace tool
{
/** Where a label's text is written, in frame units: the middle of its baseline. */
struct LabelPlace
{
    double x;
    double baseline;
};

/** Where a map writes the label of a slice's area, its text centred on a point inside the area:
    inside the polygon that covers the most (holes taken off), or inside the outline as drawn when
    the area is empty. The point is the middle of the widest stretch of inside along the
    horizontal line through the middle of that polygon's bounds, which lies inside concave
    outlines too and beside holes; the middle of the bounds when that line finds no inside. The
    text is moved in from the sides of a frame of the width where it would reach past them. */
LabelPlace labelPlace(const SliceArea& area, const std::string& text, double fontSize,
                      double frameWidth);

/** Roughly how wide a text is drawn, in font sizes: wide for CJK and similar scripts. */
double textWidth(const std::string& text);
} // namespace tool
