#pragma once

#include "setup/Slice.h"

/** Finds the screens and slices a host was shown in a newer reading of the setup, so that a fader
    keeps fading the slice it was made for, whatever changed in the setup since.
*/
namespace SliceMatching
{
/** The shown screens, in their order and with their slices in their order, each slice replaced
    by the same slice as the current screens hold it now. A screen or slice is found by its
    uniqueId when that id is not 0, names exactly one of the shown elements and is not repeated
    among the current ones (when no current element has it, the element is gone); otherwise by its
    position in its list. A slice that is gone keeps its
    place, name and identifier with no outline, so that it yields no triangle; current slices
    that were not shown are left out. */
juce::Array<Screen> followShown(const juce::Array<Screen>& shown,
                                const juce::Array<Screen>& current);
} // namespace SliceMatching
