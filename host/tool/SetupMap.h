#pragma once

#include "host/Pixels.h"
#include "host/tool/SetupReport.h"

#include <string>

namespace tool
{
/** The setup as a picture: an SVG document whose frame is the composition, one unit to a
    composition pixel, with a legend below the frame.

    - Every slice of a qualifying screen that a parameter fades is drawn by its area as the
      plug-in builds it (SliceArea): one path with a subpath per ring, holes included, filled by
      the plug-in's rule, nonzero, in its screen's colour and labelled with its parameter index
      and full name inside its largest polygon, as in "3 Left 1"; a slice added since the host's
      start is labelled with the index and the 16-byte name of the spare it holds, as in "6 New
      slice 1: Left 4". It is fainter, dashed and labelled "(off)" when its slice is switched
      off. A slice that yields no triangles is its outline as drawn, outlined in red instead, its
      label giving the reason.
    - No two labels meet while the frame has room for them (placeLabels), placed in parameter
      order: a label whose place is taken goes to the nearest free place inside its slice's area,
      or, when the area has no room left, to the nearest outside it with a leader, a thin line,
      from the label to the area.
    - A fader slice that takes its picture from a layer or another input, which Lumadrape on the
      composition does not fade, is filled with diagonal stripes of its screen's colour (a
      "pattern" in "defs", there only when a slice needs it), at the opacity it would have flat;
      one without triangles keeps its red outline. Its label ends with the input, as in "3 Left 1
      · layer 2 BG" or "5 Right (off) · another input 1:1", the layer's name left out where the
      composition gives it none of its own, holds no such layer or was not read.
    - The contour of a fader slice's mask is a light dashed line over it, whether the mask shows
      only what lies inside it, cuts it out or is switched off.
    - Every slice that no parameter fades is a faint dashed outline of its area: the slices of
      screens that do not qualify, and slices added since the host's start that hold no spare.
      A parameter hidden because its slice is gone is not drawn: its slice is not in the setup,
      or is drawn as a slice of a screen that does not qualify.
    - Each shape has a tooltip (its "title"): screen, full name, 16-byte name, parameter index,
      default, the input as explain says it where that is not the composition, uniqueId, outline
      (the kind of area, as explain says it) and triangles.
    - The legend shows the screens as hosts that show groups show them, each with its faders,
      slices without anything to draw or without a spare among them; below its summary line, a
      line says what the stripes mean when a slice has them.

    With a preview (the frame render draws), the picture lies under the shapes as an embedded
    PNG stretched over the frame: one unit to a pixel at the composition size, and lined up with
    the shapes at any other size it was scaled to. The composition size must have an area.

    For scripts and tests, shapes, labels and legend entries carry classes ("fader", "spare",
    "off", "no-triangles", "elsewhere" with "from-layer" or "from-other" for a fader slice that
    takes another input, "unqualified", "unheld", "mask" with "inside", "cut-out" or "off",
    "label", "leader", "entry", "hatch" for a pattern, "key" for the stripes' legend line) and data
    attributes ("data-parameter", "data-screen", the screen's position from 0, "data-unique-id",
    and "data-input", the input's code as the setup writes it, on a fader slice that takes
    another input). */
std::string setupMapSvg(const SetupReport& report, const host::Pixels* preview);
} // namespace tool
