/*
 * Holds a picture as one block of RGBA bytes, top row first, and does all pixel access through one
 * checked offset calculation. Rows that arrive bottom first go through the same size check as the
 * others and are then turned within their own buffer.
 */
#include "host/Pixels.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

namespace host
{
Pixels::Pixels(int width, int height, Rgba fill) : w(width), h(height)
{
    // Has to come before the casts below, which would turn a negative side into a huge size.
    if (width < 0 || height < 0)
        throw std::invalid_argument("a picture cannot have a negative size");

    data.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < data.size(); i += 4)
        std::copy(fill.begin(), fill.end(), data.begin() + static_cast<std::ptrdiff_t>(i));
}

std::size_t Pixels::offsetOf(int x, int y) const
{
    if (x < 0 || y < 0 || x >= w || y >= h)
        throw std::out_of_range("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is outside a " + std::to_string(w) + " x " + std::to_string(h) +
                                " picture");
    // In a picture 5 wide, pixel (2, 1) starts at byte (1 * 5 + 2) * 4 = 28.
    return (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
}

Rgba Pixels::at(int x, int y) const
{
    const auto offset = offsetOf(x, y);
    return {data[offset], data[offset + 1], data[offset + 2], data[offset + 3]};
}

void Pixels::set(int x, int y, Rgba colour)
{
    std::copy(colour.begin(), colour.end(),
              data.begin() + static_cast<std::ptrdiff_t>(offsetOf(x, y)));
}

void Pixels::paste(const Pixels& picture, int x, int y)
{
    // An empty picture pastes as nothing at any position; its far corner would otherwise lie at x
    // - 1 or y - 1 and could throw.
    if (picture.w == 0 || picture.h == 0)
        return;

    // Checking both far corners first leaves this picture untouched when the other does not fit.
    offsetOf(x, y);
    offsetOf(x + picture.w - 1, y + picture.h - 1);

    for (int row = 0; row < picture.h; ++row)
        for (int column = 0; column < picture.w; ++column)
            set(x + column, y + row, picture.at(column, row));
}

void Pixels::reverseRowsInPlace()
{
    const auto rowBytes = static_cast<std::ptrdiff_t>(w) * 4;
    // Stops at the middle: with 5 rows, 0 and 4 then 1 and 3 change places and row 2 stays.
    // Without rows, bottom starts at -1 and nothing runs.
    for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(data.begin() + rowBytes * top, data.begin() + rowBytes * (top + 1),
                         data.begin() + rowBytes * bottom);
}

Pixels Pixels::fromTopDownRows(int width, int height, std::vector<std::uint8_t> rows)
{
    Pixels picture;
    // The signs are tested first, so the product is only formed from sizes that survive the cast.
    if (width < 0 || height < 0 ||
        rows.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        throw std::invalid_argument("the rows do not hold a " + std::to_string(width) + " x " +
                                    std::to_string(height) + " picture");
    picture.w = width;
    picture.h = height;
    picture.data = std::move(rows);
    return picture;
}

Pixels Pixels::fromBottomUpRows(int width, int height, std::vector<std::uint8_t> rows)
{
    // Checks the size before any row moves, so the reversal can count on a buffer of exactly
    // height rows.
    auto picture = fromTopDownRows(width, height, std::move(rows));
    picture.reverseRowsInPlace();
    return picture;
}

std::ostream& operator<<(std::ostream& stream, const Pixels& picture)
{
    stream << picture.width() << " x " << picture.height() << " picture";
    for (int y = 0; y < picture.height(); ++y)
    {
        stream << "\n  ";
        for (int x = 0; x < picture.width(); ++x)
        {
            const auto pixel = picture.at(x, y);
            // Eight hex digits, the space and the terminating zero fill the ten bytes exactly.
            char hex[10];
            std::snprintf(hex, sizeof(hex), "%02x%02x%02x%02x ", pixel[0], pixel[1], pixel[2],
                          pixel[3]);
            stream << hex;
        }
    }
    return stream;
}
} // namespace host
