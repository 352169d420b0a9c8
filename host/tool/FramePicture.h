#pragma once

#include "host/Pixels.h"
#include "host/tool/Arguments.h"

namespace tool
{
/** The picture to write of a frame that the plug-in drew, which holds premultiplied colour: the
    frame scaled to size, then with straight colour, as a PNG holds it. A frame of that size
    already is only made straight, pixel for pixel.

    Scaling filters the premultiplied colour, so that transparent pixels add nothing to the
    colour of those beside them, and uses filters without negative lobes: an area average on a
    side that shrinks, a linear one on a side that grows. A slice keeps its colour up to its
    edges, without dark fringes or halos. Takes the frame by value, so that a large one can be
    moved in and is not copied. */
host::Pixels pictureOfFrame(host::Pixels frame, Size size);
} // namespace tool
