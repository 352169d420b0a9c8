#pragma once

#include "setup/Slice.h"

#include <vector>

/** Finds the screens and slices a host was shown in a newer reading of the setup, so that a fader
    keeps fading the slice it was made for, whatever changed in the setup since. */
namespace SliceMatching
{
/** For each shown slice, screen after screen in the shown order and within a screen in its order:
    the number of the same slice as the current screens hold it now, or -1 when it is gone. The
    current slices are numbered from 0, screen after screen. A screen or slice is found by its
    uniqueId when that id is not 0, names exactly one of the shown elements and is not repeated
    among the current ones (when no current element has it, the element is gone); otherwise by its
    position in its list. Current slices that were not shown are left out. */
std::vector<int> findShownSlices(const juce::Array<Screen>& shown,
                                 const juce::Array<Screen>& current);
} // namespace SliceMatching
