#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

/** The names the faders register with the host, in its 16-byte name field. A host that saves a
    composition keeps each fader's value, and each control mapped to it, under that name, so no
    two faders share one.

    A fader is named after its slice, cut to 16 bytes before a character that would not fit whole.
    Going through the faders in parameter order, the first one with a name keeps it; each later one
    with the same name takes the suffix " 2", " 3", ... with the smallest number that gives a name
    no fader has of its own and none was given before, its slice's name cut so that name and
    suffix fit the 16 bytes together. So names that only one fader has stay as they are, and the
    same slice names in the same order give the same fader names.

    The effect and lumadrape-host both name faders here, so that what the tool predicts is what
    the host stores. */
struct FaderName
{
    std::string name; ///< what the fader registers under
    /** For a name with a suffix: the fader, by its place in the list, that holds the name the
        slice's own gives; none for a name without one. */
    std::optional<std::size_t> nameTakenBy;
};

/** The faders' names, in the order of the slices' names given. */
std::vector<FaderName> uniqueFaderNames(const std::vector<std::string>& sliceNames);
