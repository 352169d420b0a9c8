#pragma once

#include "plugin/LogLines.h"

#include <string>
#include <vector>

struct FaderReading;

/** What the effect tells the host's log of the setup, in the words lumadrape-host explain uses.
    The lines are made where a reading is made, never in a frame, which only hands them over. */
namespace setupNews
{
/** Of the host's start: how many faders the registered reading gives and where they come from,
    or why it gives none; then one line per input other than the composition that feeds fader
    slices, and where the effect must sit for them to fade. */
LogLines atStart(const FaderReading& registered);

/** Of what changed from one reading in use to the next, whose table follows the earlier's:
    slices added that took a spare or found none, faders hidden or shown again, and slices that
    take their picture from another input now. */
LogLines since(const FaderReading& before, const FaderReading& after);
} // namespace setupNews
