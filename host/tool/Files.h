#pragma once

#include <cstdio>
#include <string>

namespace tool
{
// Files that the command line names. Their paths are UTF-8 text on every system, as the tool
// keeps its arguments; on Windows they are opened by their UTF-16 names, so that any character
// works whatever the system's code page.

/** Opens a file as std::fopen does, by its UTF-8 path. */
std::FILE* openFile(const std::string& utf8Path, const char* mode);

/** Throws std::runtime_error naming the file and the folder unless the folder that the file
    would be written into exists, so that a command fails before its work rather than after. */
void checkOutputFolder(const std::string& path);

/** Writes the bytes as the whole file, in place of what was there; throws std::runtime_error
    naming the file, what it holds (e.g. "the PNG") and the reason when it cannot be written
    whole. */
void writeFile(const std::string& path, const std::string& bytes, const std::string& what);
} // namespace tool
