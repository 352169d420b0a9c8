#include "host/tool/PngFile.h"

#include <png.h>

#include <stdexcept>
#include <vector>

namespace tool
{
namespace
{
/** A libpng simplified-API image record, freed on every path. */
struct PngImage
{
    PngImage()
    {
        image.version = PNG_IMAGE_VERSION;
        image.format = PNG_FORMAT_RGBA;
    }
    ~PngImage() { png_image_free(&image); }
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    [[noreturn]] void fail(const std::string& path, const std::string& what) const
    {
        throw std::runtime_error(path + ": " + what + " (" + image.message + ")");
    }

    png_image image{};
};
} // namespace

host::Pixels readPng(const std::string& path, int maxSide)
{
    PngImage png;
    if (!png_image_begin_read_from_file(&png.image, path.c_str()))
        png.fail(path, "cannot read it as a PNG");

    png.image.format = PNG_FORMAT_RGBA;
    const auto width = static_cast<int>(png.image.width);
    const auto height = static_cast<int>(png.image.height);
    if (png.image.width > static_cast<png_uint_32>(maxSide) ||
        png.image.height > static_cast<png_uint_32>(maxSide))
        throw std::runtime_error(path + ": the picture is " + std::to_string(png.image.width) +
                                 " x " + std::to_string(png.image.height) +
                                 " pixels; the largest side taken is " + std::to_string(maxSide));

    std::vector<png_byte> rows(PNG_IMAGE_SIZE(png.image));
    if (!png_image_finish_read(&png.image, nullptr, rows.data(), 0, nullptr))
        png.fail(path, "cannot decode it");

    host::Pixels picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto* pixel = &rows[(static_cast<size_t>(y) * static_cast<size_t>(width) +
                                       static_cast<size_t>(x)) *
                                      4];
            picture.set(x, y, {pixel[0], pixel[1], pixel[2], pixel[3]});
        }
    return picture;
}

void writePng(const std::string& path, const host::Pixels& picture)
{
    PngImage png;
    png.image.width = static_cast<png_uint_32>(picture.width());
    png.image.height = static_cast<png_uint_32>(picture.height());
    if (!png_image_write_to_file(&png.image, path.c_str(), 0, picture.bytes().data(), 0, nullptr))
        png.fail(path, "cannot write the PNG");
}
} // namespace tool
