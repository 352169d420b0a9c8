#pragma once

#include "juce/Juce.h"

#include <cstdint>
#include <string>

/** How an attempt to read one of the host's files ended. */
enum class FileState
{
    loaded,         ///< read whole (and, for XML, parsed)
    missing,        ///< nothing of that name
    notRegularFile, ///< a folder, pipe, device or device name: never read
    tooLarge,       ///< larger than the most that is read of such a file: never read
    unreadable,     ///< the system refused to open or read it
    malformed       ///< read, but refused as XML
};

/** The state's name, as scripts read it: "found", "missing", "notRegularFile", "tooLarge",
    "unreadable" or "malformed". */
const char* fileStateName(FileState state);

/** What tells one state of a file from another without opening it: what it is, its size, its
    last modification at the system's full resolution and, where the system gives one without
    opening the file, where it lies on its device. A file that is replaced, rewritten or touched
    gets another identity; a file left alone keeps it. */
struct FileIdentity
{
    enum class Kind
    {
        missing,     ///< nothing of that name, or a folder on the way is missing
        regularFile, ///< a file whose contents can be read
        other        ///< a folder, pipe, device or device name, or a status the system refused
    };

    Kind kind = Kind::missing;
    std::int64_t size = 0;
    std::int64_t modified = 0; ///< in the system's own unit and epoch
    std::uint64_t device = 0;  ///< with fileNumber 0 where the system gives neither unopened
    std::uint64_t fileNumber = 0;

    bool operator==(const FileIdentity& other) const;
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};

/** One of the host's files as it was met, and why it was not loaded, in words. */
struct FileFinding
{
    juce::File file;
    FileState state = FileState::missing;
    juce::String reason;   ///< empty when loaded or missing
    FileIdentity identity; ///< the file as it was when it was read, or looked at and refused

    /** Whether the readers treat the file as absent: missing, or refused without being read. */
    bool countsAsMissing() const;
};

/** Reads the host's files, read only, without ever waiting on or reading without end from
    something that is not a regular file: a named pipe whose open would block, a link to a device
    such as /dev/zero, or on Windows a reserved device name such as "COM1.xml", which opens a
    serial port. Only a regular file no larger than a given cap is read. */
namespace HostFile
{
constexpr std::int64_t mebibyte = 1024 * 1024;

// The most that is read of each of the host's files; a larger file counts as missing. Arena
// writes a few megabytes at the most for a setup or a preset (a slice takes one to a few
// kilobytes), a few hundred kilobytes for its preferences and tens of megabytes for a large
// composition. Each cap lies far above that, and far below what a host process could not hold
// while it parses.
constexpr std::int64_t setupCap = 128 * mebibyte;        ///< "AdvancedOutput.xml" and presets
constexpr std::int64_t configurationCap = 16 * mebibyte; ///< "config.xml" and "osc.xml"
constexpr std::int64_t compositionCap = 256 * mebibyte;  ///< the composition "config.xml" names

/** A file's text, or the finding that says why there is none. */
struct Contents
{
    juce::String text;
    FileFinding finding;
};

/** A file's path as the system's calls take it, made once so that looking at the file again
    allocates nothing. */
struct SystemPath
{
#if defined(_WIN32)
    std::wstring text;
#else
    std::string text;
#endif
    bool isDeviceName = false; ///< a name Windows opens a device for: never looked at
};

SystemPath systemPathOf(const juce::File& file);

/** The file's identity now, from the system's record of it alone: never opens it, never
    allocates. */
FileIdentity identify(const SystemPath& path);

/** The whole file as text, decoded as juce::File::loadFileAsString decodes it (byte order marks,
    UTF-16, and Windows-1252 for text that is not UTF-8). Anything but a regular file of at most
    maxBytes bytes is refused unread, as is a file that grows past maxBytes while it is read.
    Checked without an open that can block. */
Contents read(const juce::File& file, std::int64_t maxBytes);
} // namespace HostFile
