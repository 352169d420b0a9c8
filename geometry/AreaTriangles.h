#pragma once

#include "geometry/AreaPolygon.h"

#include <cstdint>
#include <vector>

/** Appends the triangles that fill the polygons, holes left out: every ring's corners, in order,
    as x, y pairs to positions, and three indices per triangle to indices, each counting corners
    from the start of positions. */
void appendAreaTriangles(const std::vector<AreaPolygon>& polygons, std::vector<float>& positions,
                         std::vector<std::uint32_t>& indices);
