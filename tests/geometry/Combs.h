#pragma once

#include "geometry/AreaPolygon.h"

/** A comb of one-pixel teeth a pixel apart, standing 290 pixels up from a bar 10 pixels high
    along the top, or, turned, lying along the left: a comb and the other turned cross where their
    teeth do, four times a pair, each level edge of one across the upright edges of the other. */
inline Ring comb(int teeth, bool turned)
{
    const auto width = static_cast<float>(2 * teeth - 1);
    Ring ring{{0, 0}, {width, 0}};
    for (int tooth = teeth - 1; tooth >= 0; --tooth)
    {
        const auto x = static_cast<float>(2 * tooth);
        ring.insert(ring.end(), {{x + 1, 300}, {x, 300}});
        if (tooth > 0)
            ring.insert(ring.end(), {{x, 10}, {x - 1, 10}});
    }
    if (turned)
        for (auto& corner : ring)
            corner = {corner.y, corner.x};
    return ring;
}
