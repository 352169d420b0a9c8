/*
 * Makes the input picture of the rendering tests and compares, scales and prints colours channel
 * by channel, alpha included.
 */
#include "tests/support/TestPattern.h"

#include <cmath>
#include <cstdlib>

namespace fixtures
{
host::Pixels pattern(int width, int height)
{
    host::Pixels picture{width, height};
    // Red grows by 2 a column and green by 3 a row, more than the default tolerance of 1. At 64 x
    // 32 they end at 166 and 123; beyond 108 columns or 76 rows they would pass 255 and wrap.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.set(x, y,
                        {static_cast<std::uint8_t>(40 + 2 * x),
                         static_cast<std::uint8_t>(30 + 3 * y), 120, 255});
    return picture;
}

host::Rgba scaled(host::Rgba colour, float factor)
{
    host::Rgba result;
    // The factor has to stay within 0 to 1 for the result to fit a byte; 255 at 0.5 is 127.5,
    // rounded to 128.
    for (int channel = 0; channel < 4; ++channel)
        result[channel] = static_cast<std::uint8_t>(std::lround(colour[channel] * factor));
    return result;
}

bool nearlyEqual(host::Rgba actual, host::Rgba expected, int tolerance)
{
    for (int channel = 0; channel < 4; ++channel)
        if (std::abs(actual[channel] - expected[channel]) > tolerance)
            return false;
    return true;
}

std::string describe(host::Rgba colour)
{
    return "(" + std::to_string(colour[0]) + ", " + std::to_string(colour[1]) + ", " +
           std::to_string(colour[2]) + ", " + std::to_string(colour[3]) + ")";
}
} // namespace fixtures
