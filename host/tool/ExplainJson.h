#pragma once

#include "host/tool/SetupReport.h"

#include <ostream>

namespace tool
{
/** Writes the findings as one JSON object, for scripts. Files carry a "state" of "found",
    "missing", "notRegularFile", "tooLarge", "unreadable" or "malformed", and a "reason" in words
    or null; a preset's state is "inForce", "unsafeName", "refused", "missing", "malformed" or
    "noScreenSetup", with the "reason" of its file.

    A fader tells how its slice's contours were read: its "outline" and its "mask" (null when it
    has none, else with a "mode" of "inside", "cutOut" or "off") each with a "shape" of
    "rectangle", "polygon" or "curves", the "points" the setup holds, the "segments" and "curves"
    followed, the "pointsDrawn" with curves flattened, and why the segment letters were read as
    straight lines ("readAsLines", or null); then its "area": the "polygons" and "holes" the
    plug-in fills, or why it is empty ("emptyBecause"). */
void writeExplainJson(const SetupReport& report, std::ostream& out);
} // namespace tool
