#include "setup/HostFileSystem.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace HostFile
{
namespace
{
RawFile refused(FileState state, const juce::String& detail = {}, FileIdentity identity = {})
{
    return {state, detail, {}, identity};
}

FileIdentity identityOf(const struct stat& status)
{
    FileIdentity identity;
    identity.kind =
        S_ISREG(status.st_mode) ? FileIdentity::Kind::regularFile : FileIdentity::Kind::other;
    identity.size = status.st_size;
#if defined(__APPLE__)
    const auto& modified = status.st_mtimespec;
#else
    const auto& modified = status.st_mtim;
#endif
    identity.modified = static_cast<std::int64_t>(modified.tv_sec) * 1000000000 + modified.tv_nsec;
    identity.device = static_cast<std::uint64_t>(status.st_dev);
    identity.fileNumber = static_cast<std::uint64_t>(status.st_ino);
    return identity;
}

/** The identity of what a failed look at a path met. */
FileIdentity identityOfError(int error)
{
    FileIdentity identity;
    if (error != ENOENT && error != ENOTDIR)
        identity.kind = FileIdentity::Kind::other;
    return identity;
}

/** What a failed call on a path met; identity is what a look at it found before, if any. */
RawFile systemError(int error, FileIdentity identity)
{
    if (error == ENOENT || error == ENOTDIR)
        return refused(FileState::missing);
    return refused(FileState::unreadable, std::strerror(error), identity);
}

juce::String kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISSOCK(mode))
        return "a socket";
    return {};
}

/** Refuses what is not a regular file of at most maxBytes bytes; loaded otherwise. */
RawFile checkStatus(const struct stat& status, std::int64_t maxBytes)
{
    if (!S_ISREG(status.st_mode))
        return refused(FileState::notRegularFile, kindOf(status.st_mode), identityOf(status));
    if (status.st_size > maxBytes)
        return refused(FileState::tooLarge, {}, identityOf(status));
    return {};
}

class ScopedDescriptor
{
public:
    explicit ScopedDescriptor(int openedDescriptor) : descriptor(openedDescriptor) {}
    ~ScopedDescriptor() { ::close(descriptor); }
    ScopedDescriptor(const ScopedDescriptor&) = delete;
    ScopedDescriptor& operator=(const ScopedDescriptor&) = delete;

    int get() const { return descriptor; }

private:
    int descriptor;
};
} // namespace

SystemPath systemPathOf(const juce::File& file)
{
    return {file.getFullPathName().toStdString()};
}

FileIdentity identify(const SystemPath& path)
{
    struct stat status;
    if (::stat(path.text.c_str(), &status) != 0)
        return identityOfError(errno);
    return identityOf(status);
}

RawFile readRegularFile(const juce::File& file, std::int64_t maxBytes)
{
    const auto path = file.getFullPathName();
    struct stat status;
    // stat follows links, so a link to a device is judged by the device; nothing is opened yet.
    if (::stat(path.toRawUTF8(), &status) != 0)
    {
        const auto error = errno;
        return systemError(error, identityOfError(error));
    }
    if (auto checked = checkStatus(status, maxBytes); checked.state != FileState::loaded)
        return checked;

    // Should a pipe or device have taken the file's place since, this open does not wait for it.
    const int descriptor = ::open(path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return systemError(errno, identityOf(status));
    const ScopedDescriptor opened{descriptor};
    if (::fstat(opened.get(), &status) != 0)
        return systemError(errno, identityOf(status));
    if (auto checked = checkStatus(status, maxBytes); checked.state != FileState::loaded)
        return checked;
    auto raw = readToEnd(
        [&](char* buffer, std::size_t count, juce::String& error) -> std::int64_t
        {
            ssize_t result = 0;
            do
                result = ::read(opened.get(), buffer, count);
            while (result < 0 && errno == EINTR);
            if (result < 0)
                error = std::strerror(errno);
            return result;
        },
        status.st_size, maxBytes);
    // The file as it was opened: whatever changes it later gives it another identity.
    raw.identity = identityOf(status);
    return raw;
}
} // namespace HostFile
