#pragma once

// The input pictures of the rendering tests, and the comparisons and messages they need.

#include "host/Pixels.h"

#include <string>

namespace fixtures
{
/** An opaque picture whose every pixel differs from its neighbours, in mid-range values, so that
    a sample shows where in the input it was taken and a brightened overlap would show. */
host::Pixels pattern(int width, int height);

/** The colour with every channel, alpha included, multiplied by the factor and rounded: what a
    premultiplied fade gives. */
host::Rgba scaled(host::Rgba colour, float factor);

/** Equal within the given steps of rounding in every channel, by default one. */
bool nearlyEqual(host::Rgba actual, host::Rgba expected, int tolerance = 1);

/** The colour as "(red, green, blue, alpha)", for a failure message. */
std::string describe(host::Rgba colour);
} // namespace fixtures
