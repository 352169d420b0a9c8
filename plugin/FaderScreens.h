#pragma once

#include "setup/Slice.h"

#include <cstddef>
#include <vector>

/** The output screens of the host's setup whose slices are the effect's faders: those whose name
    contains "fader", in any letter case ("Fader", "LEFT FADERS", "faderwall"). The rule, its
    words and how the fader slices are numbered, said once for the effect, its log and
    lumadrape-host. */
namespace faderScreens
{
/** Whether the screen's slices are faders. */
bool qualifies(const Screen& screen);

/** Keeps the screens that qualify, in their order, and returns the sorted uniqueIds of the other
    screens' slices: where a fader's slice may have gone. */
std::vector<juce::int64> keepQualifying(juce::Array<Screen>& screens);

/** Where a slice of the screens given is: its screen's position among them, its position in its
    screen, and its number among the slices of the screens taken, screen after screen: for the
    fader slices, the faders' order. */
struct SlicePlace
{
    std::size_t screen = 0;
    std::size_t slice = 0;
    std::size_t number = 0;
};

/** The places of the slices of the screens that qualify, by number; with qualifying false, of
    the screens that do not. */
std::vector<SlicePlace> slicePlaces(const juce::Array<Screen>& screens, bool qualifying = true);

/** The slice at a place among the screens it was found in. */
const Slice& sliceAt(const juce::Array<Screen>& screens, const SlicePlace& place);

/** A slice of the screens that qualify, by its number, with its screen; both live as long as the
    screens given. */
struct NumberedSlice
{
    const Screen* screen = nullptr;
    const Slice* slice = nullptr;
};

/** The slices of the screens that qualify, by number. */
std::vector<NumberedSlice> numberedSlices(const juce::Array<Screen>& screens);

// The rule in the words the effect and lumadrape-host tell it in.

/** What a screen's name does to qualify: "name contains "fader"", as in "no screen's name
    contains "fader"". */
extern const char* const nameContains;

/** What the name of a screen that does not qualify lacks: "name has no "fader"", as in "its name
    has no "fader"". */
extern const char* const nameLacks;

/** The rule: "a screen qualifies when its name contains "fader" in any letter case". */
extern const char* const rule;
} // namespace faderScreens
