/*
 * Computes a test picture pixel by pixel from position and frame size alone, so a single pixel can
 * be asked for without building the picture.
 */
#include "host/tool/TestPattern.h"

#include <array>
#include <cstdint>

namespace tool
{
namespace
{
constexpr std::uint8_t level = 191;

constexpr std::array<host::Rgba, 7> bars = {{{level, level, level, 255},
                                             {level, level, 0, 255},
                                             {0, level, level, 255},
                                             {0, level, 0, 255},
                                             {level, 0, level, 255},
                                             {level, 0, 0, 255},
                                             {0, 0, level, 255}}};
} // namespace

host::Rgba testPatternAt(int x, int y, int width, int height)
{
    const auto column = static_cast<long long>(x);
    // Whole-number form of y < height * 2/3: at height 100, rows 0 to 66 are bars. The index needs
    // 0 <= x < width; at width 1920, x 274 gives bar 0 and 275 gives bar 1.
    if (3LL * y < 2LL * height)
        return bars[static_cast<size_t>(column * static_cast<long long>(bars.size()) / width)];

    // Dividing by width - 1 lets the last column reach 255; a width of 1 would divide by zero, so
    // it gets black.
    const auto grey = static_cast<std::uint8_t>(width > 1 ? column * 255 / (width - 1) : 0);
    return {grey, grey, grey, 255};
}

host::Pixels makeTestPattern(int width, int height)
{
    host::Pixels picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            picture.set(x, y, testPatternAt(x, y, width, height));
    return picture;
}
} // namespace tool
