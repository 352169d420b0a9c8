#pragma once

/** Small records of the plug-in. */
namespace DataTypes
{
/** The range of one slice's indices in the plug-in's index buffer. */
struct IndexOffset
{
    unsigned count; ///< indices of the slice, three per triangle; 0 when it has no triangle
    int offset;     ///< position of the slice's first index, counted in indices
};
} // namespace DataTypes
