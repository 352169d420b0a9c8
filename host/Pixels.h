#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <vector>

namespace host
{
/** One pixel: red, green, blue, alpha, 8 bits each. */
using Rgba = std::array<std::uint8_t, 4>;

/** An RGBA picture with 8 bits per channel, held row after row from the top of the picture down:
    the way image files and slice outlines count, with (0, 0) the top-left pixel. The GL objects
    turn the rows, since GL counts them from the bottom up. */
class Pixels
{
public:
    Pixels() = default;
    Pixels(int width, int height, Rgba fill = {0, 0, 0, 0});

    int width() const { return w; }
    int height() const { return h; }

    /** The pixel x from the left and y from the top; throws std::out_of_range outside. */
    Rgba at(int x, int y) const;
    void set(int x, int y, Rgba colour);

    /** Copies another picture into this one with its top-left pixel at (x, y); throws
        std::out_of_range unless it fits. */
    void paste(const Pixels& picture, int x, int y);

    /** The rows from the top down, four bytes per pixel. */
    const std::vector<std::uint8_t>& bytes() const { return data; }

    /** A picture made from rows given from the top down; throws std::invalid_argument when they
        do not hold one of that size. */
    static Pixels fromTopDownRows(int width, int height, std::vector<std::uint8_t> rows);

    /** A picture made from rows given from the bottom up, as GL reads them back; turned where
        they lie, so that a large picture is not copied. */
    static Pixels fromBottomUpRows(int width, int height, std::vector<std::uint8_t> rows);

    bool operator==(const Pixels& other) const
    {
        return w == other.w && h == other.h && data == other.data;
    }
    bool operator!=(const Pixels& other) const { return !(*this == other); }

private:
    std::size_t offsetOf(int x, int y) const;
    void reverseRowsInPlace();

    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> data;
};

/** Writes the size and every pixel as RRGGBBAA in hex, row by row, e.g. for a test's message. */
std::ostream& operator<<(std::ostream& stream, const Pixels& picture);
} // namespace host
