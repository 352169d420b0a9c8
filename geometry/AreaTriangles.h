#pragma once

#include "geometry/AreaPolygon.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/** The most corners of a polygon that earcut triangulates, however it turns. */
constexpr std::size_t earcutCorners = 64;

/** The most corners of a larger polygon where it turns back along the quicker axis of the sweep
    (fillingSteps) for earcut to triangulate it, when its rings do not touch. */
constexpr std::size_t earcutTurns = 16;

/** Appends the triangles that fill the polygons, holes left out: every ring's corners, in order,
    as x, y pairs to positions, and three indices per triangle to indices, each counting corners
    from the start of positions. Corners where the triangulation meets rings that touch may be
    added after them.

    A polygon of at most earcutCorners corners is triangulated by earcut, which is quickest for
    them, however it meets them, and so is a larger one that turns back at most earcutTurns times
    and whose rings do not touch: the simple areas that most outlines make. Any other goes to the
    GLU tessellator, whose sweep goes as deep into the stack whatever the corners' number, and
    fills rings that touch each other or themselves all the same. It sweeps along the axis where
    the polygon turns back less often; its steps are at most fillingSteps. */
void appendAreaTriangles(const std::vector<AreaPolygon>& polygons, std::vector<float>& positions,
                         std::vector<std::uint32_t>& indices);

/** At most how many steps filling the polygon with triangles takes, beyond a few for each corner:
    the tessellator may walk around the whole polygon at each corner where it turns back along its
    sweep into the area, splitting it or joining two parts of it. About as many as the corners for
    outlines drawn by hand, curves included; as many as the corners squared for outlines made to
    turn back at every corner in both directions. */
std::size_t fillingSteps(const AreaPolygon& polygon);

/** The work of filling the polygon with triangles, as steps of filling: for the tessellator
    fillingSteps and a few hundred for each corner, which it spends whatever the shape; for
    earcut a few for each corner. */
std::size_t fillingWork(const AreaPolygon& polygon);
