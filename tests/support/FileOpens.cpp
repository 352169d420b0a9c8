/*
 * Records file opens through a non-blocking inotify descriptor that lives as long as the object.
 * The constructor adds a watch per folder, the kernel queues the events, and take() drains the
 * queue without waiting.
 */
#include "tests/support/FileOpens.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <sys/inotify.h>
#include <unistd.h>

namespace fixtures
{
FileOpens::FileOpens(const std::vector<std::filesystem::path>& folders)
    : descriptor(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
{
    if (descriptor < 0)
        throw std::runtime_error(std::string("inotify_init1: ") + std::strerror(errno));
    for (const auto& folder : folders)
        if (inotify_add_watch(descriptor, folder.c_str(), IN_OPEN) < 0)
        {
            // Saved first, as close() may overwrite errno. The descriptor is closed by hand
            // because a constructor that throws never reaches the destructor.
            const auto error = errno;
            close(descriptor);
            throw std::runtime_error("cannot watch " + folder.string() + ": " +
                                     std::strerror(error));
        }
}

FileOpens::~FileOpens()
{
    close(descriptor);
}

std::vector<std::string> FileOpens::take()
{
    std::vector<std::string> names;
    alignas(inotify_event) char buffer[4096];
    for (;;)
    {
        // One read can return several events; with the queue empty it fails at once instead of
        // blocking.
        const auto count = read(descriptor, buffer, sizeof buffer);
        if (count <= 0)
            return names; // nothing more queued
        for (auto offset = 0L; offset < count;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + offset);
            // The watched folder itself reports opens too, without a name.
            if (event->len > 0)
                names.emplace_back(event->name);
            // Records vary in length: len counts the name with its padding.
            offset += static_cast<long>(sizeof(inotify_event) + event->len);
        }
    }
}
} // namespace fixtures
