#include "host/tool/Arguments.h"
#include "host/tool/PngFile.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

// Arbitrary files read as lumadrape-host reads its input picture: opened by path and read once
// from the start, a side over the maximum refused before any pixel is decoded. A picture that is
// read has at least one pixel and no side over the maximum.

namespace
{
/** A file in memory that the reader opens by its path, written afresh for every input. */
class MemoryFile
{
public:
    MemoryFile() : descriptor(memfd_create("fuzz_png", 0))
    {
        if (descriptor < 0)
            std::abort();
    }

    void write(const std::uint8_t* data, std::size_t size) const
    {
        if (ftruncate(descriptor, 0) != 0 ||
            pwrite(descriptor, data, size, 0) != static_cast<ssize_t>(size))
            std::abort();
    }

    std::string path() const { return "/proc/self/fd/" + std::to_string(descriptor); }

private:
    int descriptor;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const MemoryFile file;
    file.write(data, size);
    try
    {
        const auto picture = tool::readPng(file.path(), tool::maxPictureSide);
        if (!tool::isPictureSize({picture.width(), picture.height()}))
            std::abort();
    }
    catch (const std::runtime_error&)
    {
    }
    return 0;
}
