#pragma once

#include "geometry/AreaPolygon.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/** The most corners of a polygon that earcut triangulates. */
constexpr std::size_t earcutCorners = 64;

/** Appends the triangles that fill the polygons, holes left out: every ring's corners, in order,
    as x, y pairs to positions, and three indices per triangle to indices, each counting corners
    from the start of positions. Corners where the triangulation meets rings that touch may be
    added after them.

    A polygon of at most earcutCorners corners is triangulated by earcut, which is quickest for
    them, however it meets them; a larger one by the GLU tessellator, whose sweep takes time about
    as its corners times their logarithm whatever their shape, and goes as deep into the stack
    whatever their number. Rings that touch each other or themselves are filled all the same. */
void appendAreaTriangles(const std::vector<AreaPolygon>& polygons, std::vector<float>& positions,
                         std::vector<std::uint32_t>& indices);
