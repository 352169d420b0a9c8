#pragma once

#include "host/Pixels.h"

#include <string>

namespace tool
{
// PNG files, 8-bit RGBA with straight alpha.

/** Reads a PNG in any of its colour types and bit depths as 8-bit RGBA; throws
    std::runtime_error naming the file when it cannot be read, is not a PNG, or has a side longer
    than maxSide, which is refused before the pixels are decoded. The file is read once, from its
    start, so that it may be a pipe. */
host::Pixels readPng(const std::string& path, int maxSide);

/** The picture as the bytes of an RGBA PNG file. */
std::string encodePng(const host::Pixels& picture);

/** Writes the picture as an RGBA PNG; throws std::runtime_error naming the file and the reason
    when it cannot be written whole. */
void writePng(const std::string& path, const host::Pixels& picture);
} // namespace tool
