/*
 * Reads a file up to a cap and says how that ended, as a state with a reason in words. read lowers
 * the cap to what an int can count, gets the bytes through readRegularFile and makes text only of
 * a loaded file. readToEnd goes by the bytes that arrive, and uses the expected size only for its
 * first buffer.
 */
#include "setup/HostFile.h"

#include "setup/HostFileSystem.h"

#include <algorithm>
#include <limits>

namespace
{
// Only whole mebibytes are shortened: 134217728 gives "128 MiB", 1572864 stays "1572864 bytes".
juce::String describeSize(std::int64_t bytes)
{
    if (bytes >= HostFile::mebibyte && bytes % HostFile::mebibyte == 0)
        return juce::String(bytes / HostFile::mebibyte) + " MiB";
    return juce::String(bytes) + (bytes == 1 ? " byte" : " bytes");
}

juce::String withDetail(const juce::String& text, const juce::String& detail)
{
    return detail.isEmpty() ? text : text + " (" + detail + ")";
}

juce::String reasonFor(const HostFile::RawFile& raw, std::int64_t maxBytes)
{
    switch (raw.state)
    {
    case FileState::notRegularFile:
        return withDetail("not a regular file", raw.detail);
    case FileState::tooLarge:
        return "larger than " + describeSize(maxBytes);
    case FileState::unreadable:
        return withDetail("unreadable", raw.detail);
    case FileState::loaded:
    case FileState::missing:
    case FileState::malformed:
        break;
    }
    return {};
}
} // namespace

const char* fileStateName(FileState state)
{
    switch (state)
    {
    case FileState::loaded:
        return "found";
    case FileState::missing:
        return "missing";
    case FileState::notRegularFile:
        return "notRegularFile";
    case FileState::tooLarge:
        return "tooLarge";
    case FileState::unreadable:
        return "unreadable";
    case FileState::malformed:
        break;
    }
    return "malformed";
}

bool FileIdentity::operator==(const FileIdentity& other) const
{
    return kind == other.kind && size == other.size && modified == other.modified &&
           device == other.device && fileNumber == other.fileNumber;
}

// An unreadable or malformed file does not count: it is there, but failed on opening, reading or
// parsing.
bool FileFinding::countsAsMissing() const
{
    return state == FileState::missing || state == FileState::notRegularFile ||
           state == FileState::tooLarge;
}

namespace HostFile
{
RawFile readToEnd(const ReadSome& readSome, std::int64_t expectedBytes, std::int64_t maxBytes)
{
    // One byte above the cap tells a file of exactly maxBytes from a larger one. With a cap of 100
    // and 40 bytes expected, the buffer grows from 41 to 82 to 101, and filling 101 means too
    // large.
    const auto limit = static_cast<std::size_t>(maxBytes) + 1;
    RawFile raw;
    raw.bytes.resize(
        std::min(static_cast<std::size_t>(std::max<std::int64_t>(expectedBytes, 0)) + 1, limit));
    std::size_t filled = 0;
    for (;;)
    {
        // A full buffer is dealt with before reading, so readSome is never asked for 0 bytes,
        // whose count of 0 would pass for the file's end.
        if (filled == raw.bytes.size())
        {
            if (filled >= limit)
                return {FileState::tooLarge, {}, {}};
            raw.bytes.resize(std::min(2 * filled, limit));
        }
        juce::String error;
        const auto count = readSome(raw.bytes.data() + filled, raw.bytes.size() - filled, error);
        if (count == 0)
            break;
        // An error drops the bytes read so far.
        if (count < 0)
            return {FileState::unreadable, error, {}};
        filled += static_cast<std::size_t>(count);
    }
    raw.bytes.resize(filled);
    return raw;
}

Contents read(const juce::File& file, std::int64_t maxBytes)
{
    // The text is made from an int count of bytes.
    maxBytes = std::min<std::int64_t>(maxBytes, std::numeric_limits<int>::max() - 1);
    const auto raw = readRegularFile(file, maxBytes);
    Contents contents;
    contents.finding = {file, raw.state, reasonFor(raw, maxBytes), raw.identity};
    if (raw.state == FileState::loaded)
        contents.text = juce::String::createStringFromData(raw.bytes.data(),
                                                           static_cast<int>(raw.bytes.size()));
    return contents;
}
} // namespace HostFile
