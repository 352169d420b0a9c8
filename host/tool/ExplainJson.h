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
    plug-in fills, or why it is empty ("emptyBecause").

    A fader is a slice of a qualifying screen: its "parameter" is the index of the one that fades
    it now, with that one's "displayName", "hostName" and "group"; "spare" says whether that is a
    spare; a slice without one has null there and says why in "noParameterBecause":
    "noSpareLeft", "sharedIdentifier" (its uniqueId is 0 or another slice's) or "readingNotTaken".
    Its "input" says where its slice takes its picture from: a "source" of "composition",
    "group", "layer", "screen" or "other", the "code" as the setup writes it (null without one),
    the "layer" number and the "layerName" the composition gives it, the "group" and its
    "groupName" likewise, the "screen" number and the "screenName" the setup gives it (each null
    where the input is not one, the name also when the composition was not read or the
    composition or the setup holds no such layer, group or screen), and "slicesFrom": the element
    of the option "Slices from" that an instance fading the slice is set to, e.g. "Layer 2", or
    null when no instance reaches the slice (a screen, the preview or an unknown code).

    An instance draws the fader slices of its input in their numbers' order, each over the ones
    before: a fader's "coveredShare" is the share of its slice's area, from 0 to 1, that the later
    slices of the same input cover together, wherever on the fader screens they are;
    "coveredBy" lists the parameters of those that overlap it, ascending, and "coveredByShares"
    the share under each alone, so that one grazing its edge stands out. All three are null
    where that was not measured, and "coverUnmeasuredBecause" says why (null where it was): the
    measure's own words (AreaOverlap::whyUnmeasured), "it has no parameter", or "no instance
    draws it" for a slice of an input that no instance reaches.

    "hostStart" says whether the reading is taken as the host's start, "taken" whether the effect
    takes it. "parameters" lists every parameter by index, the faders registered at the start, the
    spares, then the option "Slices from", each with its "hostName", "group" and "default" as
    registered, "shownAtStart" (whether hosts with parameter visibility show it from their start,
    as an instance on the composition does: the faders whose slices take their picture from
    there, and the option), and its "state" now: "shown", "sliceGone", "screenDoesNotQualify"
    (hidden while its slice is gone or on a screen that does not qualify) or "free" (a spare no
    slice has taken), the option always "shown"; its "displayName" and the "sliceUniqueId" it
    stands for. "option" says whether it is the option, which also has its "defaultElement"
    ("Composition") and its "elements" now, each a "name" and the "value" a host sets (null for a
    fader or a spare). "addedSlices" lists the slices added to fader screens since the start, each
    with its "screen" (its position), "name", "uniqueId", and the "parameter" and "hostName" of
    the spare it holds, or the "noParameterBecause". */
void writeExplainJson(const SetupReport& report, std::ostream& out);
} // namespace tool
