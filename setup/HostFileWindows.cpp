#include "setup/HostFileSystem.h"

#include "ffgl/WindowsApi.h"

#include <algorithm>
#include <limits>

namespace HostFile
{
namespace
{
RawFile refused(FileState state, const juce::String& detail = {})
{
    return {state, detail, {}};
}

juce::String describeError(DWORD error)
{
    return "system error " + juce::String(static_cast<juce::int64>(error));
}

RawFile systemError(DWORD error)
{
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return refused(FileState::missing);
    return refused(FileState::unreadable, describeError(error));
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

RawFile readRegularFile(const juce::File& file, std::int64_t maxBytes)
{
    const auto path = file.getFullPathName().replaceCharacter('/', '\\');
    // Opening a device can wait on it or change it (a serial port may be a DMX interface), so
    // such a name is refused before anything opens it.
    if (isInDeviceNamespace(path) ||
        isReservedDeviceName(path.fromLastOccurrenceOf("\\", false, false)))
        return refused(FileState::notRegularFile, "a device name");

    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(path.toWideCharPointer(), GetFileExInfoStandard, &attributes))
        return systemError(GetLastError());
    if ((attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return refused(FileState::notRegularFile, "a folder");

    const ScopedHandle opened{CreateFileW(path.toWideCharPointer(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (!opened.isValid())
        return systemError(GetLastError());
    if (GetFileType(opened.get()) != FILE_TYPE_DISK)
        return refused(FileState::notRegularFile, "not a file on a disk");
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(opened.get(), &size))
        return systemError(GetLastError());
    if (size.QuadPart > maxBytes)
        return refused(FileState::tooLarge);

    return readToEnd(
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
}
} // namespace HostFile
