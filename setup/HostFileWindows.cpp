#include "setup/HostFileSystem.h"

#include "ffgl/WindowsApi.h"

#include <algorithm>
#include <limits>

namespace HostFile
{
namespace
{
RawFile refused(FileState state, const juce::String& detail = {}, FileIdentity identity = {})
{
    return {state, detail, {}, identity};
}

/** What a file's attributes say of it; Windows gives no file number without opening the file. */
FileIdentity identityOf(const WIN32_FILE_ATTRIBUTE_DATA& attributes)
{
    FileIdentity identity;
    identity.kind = (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                        ? FileIdentity::Kind::other
                        : FileIdentity::Kind::regularFile;
    identity.size = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow);
    identity.modified = static_cast<std::int64_t>(
        (static_cast<std::uint64_t>(attributes.ftLastWriteTime.dwHighDateTime) << 32) |
        attributes.ftLastWriteTime.dwLowDateTime);
    return identity;
}

FileIdentity identityOfError(DWORD error)
{
    FileIdentity identity;
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
        identity.kind = FileIdentity::Kind::other;
    return identity;
}

FileIdentity deviceIdentity()
{
    FileIdentity identity;
    identity.kind = FileIdentity::Kind::other;
    return identity;
}

juce::String describeError(DWORD error)
{
    return "system error " + juce::String(static_cast<juce::int64>(error));
}

RawFile systemError(DWORD error, FileIdentity identity)
{
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return refused(FileState::missing);
    return refused(FileState::unreadable, describeError(error), identity);
}

bool isDigitOfAPort(juce::juce_wchar c)
{
    // Windows counts the superscript digits one, two and three as port numbers too.
    return (c >= '0' && c <= '9') || c == 0xb9 || c == 0xb2 || c == 0xb3;
}

/** Whether Windows opens a device for a file of this name, whatever folder it is in: "CON",
    "PRN", "AUX", "NUL", "COM0" to "COM9" and "LPT0" to "LPT9" in any letter case, also with an
    extension ("nul.xml", "COM1.txt.xml") and with trailing dots or spaces. */
bool isReservedDeviceName(const juce::String& fileName)
{
    const auto base = fileName.upToFirstOccurrenceOf(".", false, false)
                          .upToFirstOccurrenceOf(":", false, false)
                          .trimCharactersAtEnd(" ");
    for (const auto* device : {"CON", "PRN", "AUX", "NUL"})
        if (base.equalsIgnoreCase(device))
            return true;
    const auto prefix = base.substring(0, 3);
    return base.length() == 4 &&
           (prefix.equalsIgnoreCase("COM") || prefix.equalsIgnoreCase("LPT")) &&
           isDigitOfAPort(base[3]);
}

/** Whether a path leads into the device namespace: "\\.\" always, "\\?\" unless a drive or
    "UNC\" follows. */
bool isInDeviceNamespace(const juce::String& path)
{
    if (path.startsWith("\\\\.\\"))
        return true;
    if (!path.startsWith("\\\\?\\"))
        return false;
    const auto rest = path.substring(4);
    const bool drive =
        rest.length() >= 2 && juce::CharacterFunctions::isLetter(rest[0]) && rest[1] == ':';
    return !drive && !rest.startsWithIgnoreCase("UNC\\");
}

class ScopedHandle
{
public:
    explicit ScopedHandle(HANDLE openedHandle) : handle(openedHandle) {}
    ~ScopedHandle()
    {
        if (isValid())
            CloseHandle(handle);
    }
    ScopedHandle(const ScopedHandle&) = delete;
    ScopedHandle& operator=(const ScopedHandle&) = delete;

    bool isValid() const { return handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle; }

private:
    HANDLE handle;
};
} // namespace

SystemPath systemPathOf(const juce::File& file)
{
    const auto path = file.getFullPathName().replaceCharacter('/', '\\');
    // Opening a device can wait on it or change it (a serial port may be a DMX interface), so
    // such a name is never looked at, let alone opened.
    const bool device = isInDeviceNamespace(path) ||
                        isReservedDeviceName(path.fromLastOccurrenceOf("\\", false, false));
    return {path.toWideCharPointer(), device};
}

FileIdentity identify(const SystemPath& path)
{
    if (path.isDeviceName)
        return deviceIdentity();
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(path.text.c_str(), GetFileExInfoStandard, &attributes))
        return identityOfError(GetLastError());
    return identityOf(attributes);
}

RawFile readRegularFile(const juce::File& file, std::int64_t maxBytes)
{
    const auto path = systemPathOf(file);
    if (path.isDeviceName)
        return refused(FileState::notRegularFile, "a device name", deviceIdentity());

    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(path.text.c_str(), GetFileExInfoStandard, &attributes))
    {
        const auto error = GetLastError();
        return systemError(error, identityOfError(error));
    }
    // Taken before the file is opened: whatever changes it later gives it another identity.
    const auto identity = identityOf(attributes);
    if ((attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return refused(FileState::notRegularFile, "a folder", identity);

    const ScopedHandle opened{CreateFileW(path.text.c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (!opened.isValid())
        return systemError(GetLastError(), identity);
    if (GetFileType(opened.get()) != FILE_TYPE_DISK)
        return refused(FileState::notRegularFile, "not a file on a disk", identity);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(opened.get(), &size))
        return systemError(GetLastError(), identity);
    if (size.QuadPart > maxBytes)
        return refused(FileState::tooLarge, {}, identity);

    auto raw = readToEnd(
        [&](char* buffer, std::size_t count, juce::String& error) -> std::int64_t
        {
            DWORD read = 0;
            const auto wanted =
                static_cast<DWORD>(std::min<std::size_t>(count, std::numeric_limits<DWORD>::max()));
            if (ReadFile(opened.get(), buffer, wanted, &read, nullptr))
                return read;
            error = describeError(GetLastError());
            return -1;
        },
        size.QuadPart, maxBytes);
    raw.identity = identity;
    return raw;
}
} // namespace HostFile
