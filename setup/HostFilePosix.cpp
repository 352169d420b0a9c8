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
RawFile refused(FileState state, const juce::String& detail = {})
{
    return {state, detail, {}};
}

RawFile systemError(int error)
{
    if (error == ENOENT || error == ENOTDIR)
        return refused(FileState::missing);
    return refused(FileState::unreadable, std::strerror(error));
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
        return refused(FileState::notRegularFile, kindOf(status.st_mode));
    if (status.st_size > maxBytes)
        return refused(FileState::tooLarge);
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

RawFile readRegularFile(const juce::File& file, std::int64_t maxBytes)
{
    const auto path = file.getFullPathName();
    struct stat status;
    // stat follows links, so a link to a device is judged by the device; nothing is opened yet.
    if (::stat(path.toRawUTF8(), &status) != 0)
        return systemError(errno);
    if (auto checked = checkStatus(status, maxBytes); checked.state != FileState::loaded)
        return checked;

    // Should a pipe or device have taken the file's place since, this open does not wait for it.
    const int descriptor = ::open(path.toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0)
        return systemError(errno);
    const ScopedDescriptor opened{descriptor};
    if (::fstat(opened.get(), &status) != 0)
        return systemError(errno);
    if (auto checked = checkStatus(status, maxBytes); checked.state != FileState::loaded)
        return checked;
    return readToEnd(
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
}
} // namespace HostFile
