#pragma once

#include "host/Pixels.h"
#include "host/tool/SetupReport.h"

#include <string>

namespace tool
{
/** The setup as a picture: an SVG document whose frame is the composition, one unit to a
    composition pixel, with a legend below the frame.

    - Every slice of a qualifying screen is drawn by its area as the plug-in builds it (SliceArea):
      one path with a subpath per ring, holes included, filled by the plug-in's rule, nonzero, in
      its screen's colour and labelled with its parameter index and full name inside its largest
      polygon; it is fainter, dashed and labelled "(off)" when its fader starts at 0. A slice
      that yields no triangles is its outline as drawn, outlined in red instead, its label giving
      the reason.
    - The contour of a fader slice's mask is a light dashed line over it, whether the mask shows
      only what lies inside it, cuts it out or is switched off.
    - Every slice of a screen that does not qualify is a faint dashed outline of its area.
    - Each shape has a tooltip (its "title"): screen, full name, 16-byte name, parameter index,
      default, uniqueId, outline (the kind of area, as explain says it) and triangles.
    - The legend shows the screens as hosts that show groups show them, each with its faders,
      slices without anything to draw among them.

    With a preview (the frame render draws), the picture lies under the shapes as an embedded
    PNG, its top-left pixel at the frame's top-left corner, one unit to a pixel. The composition
    size must have an area.

    For scripts and tests, shapes, labels and legend entries carry classes ("fader", "off",
    "no-triangles", "unqualified", "mask" with "inside", "cut-out" or "off", "label", "entry") and
    data attributes ("data-parameter", "data-screen", the screen's position from 0, and
    "data-unique-id"). */
std::string setupMapSvg(const SetupReport& report, const host::Pixels* preview);
} // namespace tool
