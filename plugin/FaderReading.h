#pragma once

#include "plugin/DataTypes.h"
#include "setup/HostSetup.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/** A reading of the host's setup as the effect keeps it: the screens whose name contains "fader",
    in any letter case (those whose slices are the effect's faders), what was met on the way, and
    the triangles of every one of their slices, built with the reading so that frames only upload
    them. Instances share it as it is.

    The slices are numbered from 0, screen after screen. Their triangles lie in composition
    pixels, slice after slice, in one list of corners and one of indices; every corner carries its
    slice's number within its block of slicesPerBlock slices, the slices whose opacities the
    shader finds in one uniform block. Not copied: slices lead into its own screens.
*/
struct FaderReading : SetupReading
{
    /** Keeps the fader screens of the setup read and builds their slices' triangles. */
    explicit FaderReading(SetupReading setup);
    FaderReading(const FaderReading&) = delete;
    FaderReading& operator=(const FaderReading&) = delete;

    /** 16 KB of floats: the most every GL 4.1 driver holds in a uniform block. */
    static constexpr std::size_t slicesPerBlock = 4096;

    std::vector<const Slice*> slices;        ///< by number
    std::vector<float> positions;            ///< x and y of every corner, in composition pixels
    std::vector<std::uint32_t> sliceNumbers; ///< per corner: its slice's number in its block
    std::vector<std::uint32_t> indices;      ///< three corners per triangle
    std::vector<DataTypes::IndexOffset> indexOffsets; ///< each slice's indices, by number
};
