#pragma once

#include "host/Pixels.h"

namespace tool
{
/** The built-in input picture: seven opaque colour bars (white, yellow, cyan, green, magenta,
    red, blue, at three quarters of full level) over the top two thirds, and a grey ramp from
    black at the left to white at the right below. Where a slice shows through, its colours and
    its place in the frame are easy to tell apart. */
host::Pixels makeTestPattern(int width, int height);

/** One pixel of that picture, x from the left and y from the top. */
host::Rgba testPatternAt(int x, int y, int width, int height);
} // namespace tool
