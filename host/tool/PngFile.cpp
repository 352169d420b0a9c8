#include "host/tool/PngFile.h"

#include "host/tool/Files.h"

// stb's PNG reader and writer, compiled here alone and private to this file. The files are opened
// and read here, so that failures can be reported and a pipe is read only once.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb_image.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tool
{
namespace
{
using FilePointer = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

/** A file read once, from its start, whose bytes read so far can be read again once: stb reads
    a picture's header to tell its size, then reads the picture from the start to decode it. */
class RereadableFile
{
public:
    explicit RereadableFile(std::FILE* fileToRead) : file(fileToRead) {}

    /** Reads from the start again; what is read from the file after this is no longer kept. */
    void rewind()
    {
        position = 0;
        keeping = false;
    }

    static const stbi_io_callbacks callbacks;

private:
    int read(char* data, size_t size)
    {
        const auto replayed = std::min(size, kept.size() - position);
        if (replayed > 0)
            std::memcpy(data, kept.data() + position, replayed);
        position += replayed;

        const auto fresh = std::fread(data + replayed, 1, size - replayed, file);
        if (keeping)
        {
            kept.insert(kept.end(), data + replayed, data + replayed + fresh);
            position += fresh;
        }
        return static_cast<int>(replayed + fresh);
    }

    void skip(int count)
    {
        char discarded[4096];
        while (count > 0)
        {
            const auto got =
                read(discarded, std::min(static_cast<size_t>(count), sizeof discarded));
            if (got == 0)
                return;
            count -= got;
        }
    }

    bool atEnd() const { return position == kept.size() && (std::feof(file) || std::ferror(file)); }

    std::FILE* file;
    std::vector<char> kept;
    size_t position = 0; ///< in kept
    bool keeping = true;
};

const stbi_io_callbacks RereadableFile::callbacks = {
    [](void* user, char* data, int size)
    { return static_cast<RereadableFile*>(user)->read(data, static_cast<size_t>(size)); },
    [](void* user, int count) { static_cast<RereadableFile*>(user)->skip(count); },
    [](void* user)
    {
        return static_cast<int>(static_cast<RereadableFile*>(user)->atEnd());
    }};

[[noreturn]] void fail(const std::string& path, const std::string& what, const char* reason)
{
    throw std::runtime_error(path + ": " + what + " (" + reason + ")");
}
} // namespace

host::Pixels readPng(const std::string& path, int maxSide)
{
    errno = 0;
    const FilePointer file(openFile(path, "rb"), &std::fclose);
    if (file == nullptr)
        fail(path, "cannot read it as a PNG", std::strerror(errno));

    RereadableFile source(file.get());
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_callbacks(&RereadableFile::callbacks, &source, &width, &height, &channels))
        fail(path, "cannot read it as a PNG", stbi_failure_reason());
    if (width > maxSide || height > maxSide)
        throw std::runtime_error(path + ": the picture is " + std::to_string(width) + " x " +
                                 std::to_string(height) + " pixels; the largest side taken is " +
                                 std::to_string(maxSide));

    source.rewind();
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> rgba(
        stbi_load_from_callbacks(&RereadableFile::callbacks, &source, &width, &height, &channels,
                                 STBI_rgb_alpha),
        &stbi_image_free);
    if (rgba == nullptr)
        fail(path, "cannot decode it", stbi_failure_reason());

    host::Pixels picture(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto* pixel =
                rgba.get() +
                (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
            picture.set(x, y, {pixel[0], pixel[1], pixel[2], pixel[3]});
        }
    return picture;
}

std::string encodePng(const host::Pixels& picture)
{
    std::string png;
    const auto append = [](void* context, void* data, int size)
    {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), size);
    };
    if (!stbi_write_png_to_func(append, &png, picture.width(), picture.height(), 4,
                                picture.bytes().data(), picture.width() * 4))
        throw std::runtime_error("the picture cannot be encoded as a PNG");
    return png;
}

void writePng(const std::string& path, const host::Pixels& picture)
{
    writeFile(path, encodePng(picture), "the PNG");
}
} // namespace tool
