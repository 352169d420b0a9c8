#pragma once

// The operating system's part of HostFile::read: HostFilePosix.cpp or HostFileWindows.cpp.

#include "setup/HostFile.h"

#include <functional>
#include <string>

namespace HostFile
{
/** The bytes of a regular file, or the state that refused it with a detail for the reason. */
struct RawFile
{
    FileState state = FileState::loaded;
    juce::String detail; ///< e.g. "a named pipe" or the system's error text; may be empty
    std::string bytes;
    FileIdentity identity; ///< of what was read, or refused after a look at it
};

/** Reads the file when it is a regular file of at most maxBytes bytes, checked before it is
    opened and again on the open file; never blocks on opening it. One for each platform. */
RawFile readRegularFile(const juce::File& file, std::int64_t maxBytes);

/** One read call of the platform on an open file: fills at most count bytes of buffer and returns
    how many it filled, 0 at the end of the file, or -1 with the system's error text. */
using ReadSome = std::function<std::int64_t(char* buffer, std::size_t count, juce::String& error)>;

/** Reads an open file to its end, expecting about expectedBytes; refuses it as too large as soon
    as more than maxBytes have come, so that a file that grows while it is read stays capped. */
RawFile readToEnd(const ReadSome& readSome, std::int64_t expectedBytes, std::int64_t maxBytes);
} // namespace HostFile
