#pragma once

#include "host/Pixels.h"

#include <string>

namespace tool
{
// PNG files through libpng, 8-bit RGBA with straight alpha.

/** Reads a PNG in any of its colour types as RGBA; throws std::runtime_error naming the file
    when it cannot be read, is not a PNG, or has a side longer than maxSide. */
host::Pixels readPng(const std::string& path, int maxSide);

/** Writes the picture as an RGBA PNG; throws std::runtime_error naming the file on failure. */
void writePng(const std::string& path, const host::Pixels& picture);
} // namespace tool
