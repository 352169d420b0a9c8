#include "host/tool/FramePicture.h"

// stb's resampler, compiled here alone and private to this file.
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#include <stb_image_resize.h>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace tool
{
namespace
{
constexpr int alphaChannel = 3;

/** The filter for one side: an area average where it shrinks, linear where it grows or stays. */
stbir_filter filterFor(int from, int to)
{
    return to < from ? STBIR_FILTER_BOX : STBIR_FILTER_TRIANGLE;
}

/** The premultiplied frame resampled to the size; the channels are filtered as the frame holds
    them, as GL's own filtering treats them. */
host::Pixels scaled(const host::Pixels& frame, Size size)
{
    std::vector<std::uint8_t> rows(static_cast<size_t>(size.width) *
                                   static_cast<size_t>(size.height) * 4);
    if (!stbir_resize(frame.bytes().data(), frame.width(), frame.height(), 0, rows.data(),
                      size.width, size.height, 0, STBIR_TYPE_UINT8, 4, alphaChannel,
                      STBIR_FLAG_ALPHA_PREMULTIPLIED, STBIR_EDGE_CLAMP, STBIR_EDGE_CLAMP,
                      filterFor(frame.width(), size.width), filterFor(frame.height(), size.height),
                      STBIR_COLORSPACE_LINEAR, nullptr))
        throw std::runtime_error("the frame cannot be scaled to " + std::to_string(size.width) +
                                 " x " + std::to_string(size.height));
    return host::Pixels::fromTopDownRows(size.width, size.height, std::move(rows));
}

void unpremultiply(host::Pixels& picture)
{
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
        {
            auto pixel = picture.at(x, y);
            const int alpha = pixel[alphaChannel];
            for (int channel = 0; channel < alphaChannel; ++channel)
                pixel[channel] = static_cast<std::uint8_t>(
                    alpha == 0 ? 0 : std::min(255, (pixel[channel] * 255 + alpha / 2) / alpha));
            picture.set(x, y, pixel);
        }
}
} // namespace

host::Pixels pictureOfFrame(host::Pixels frame, Size size)
{
    auto picture = frame.width() == size.width && frame.height() == size.height
                       ? std::move(frame)
                       : scaled(frame, size);
    unpremultiply(picture);
    return picture;
}
} // namespace tool
