#include "host/tool/HostFilesWatch.h"

#include "setup/SettledChange.h"

#include <chrono>
#include <csignal>
#include <thread>

namespace tool
{
namespace
{
// Set by Ctrl+C, so that watching ends the way every command does, removing what it made.
volatile std::sig_atomic_t interrupted = 0;

void interrupt(int)
{
    interrupted = 1;
}

using Identities = std::vector<FileIdentity>;

/** The files as they are now. */
Identities identitiesNow(const std::vector<FileFinding>& files)
{
    Identities identities;
    for (const auto& file : files)
        identities.push_back(HostFile::identify(HostFile::systemPathOf(file.file)));
    return identities;
}

/** The files as the reading met them: a change written while or after they were read is one. */
Identities identitiesMet(const std::vector<FileFinding>& files)
{
    Identities identities;
    for (const auto& file : files)
        identities.push_back(file.identity);
    return identities;
}
} // namespace

void watchHostFiles(SetupReport last, const DocumentsRedirect& documents,
                    FollowedParameters& followed,
                    const std::function<void(const SetupReport&)>& onChange)
{
    std::signal(SIGINT, interrupt);
    std::signal(SIGTERM, interrupt);
    SettledChange<Identities> change{identitiesMet(last.hostFiles)};
    constexpr auto lookInterval = std::chrono::milliseconds(250);
    while (interrupted == 0)
    {
        std::this_thread::sleep_for(lookInterval);
        if (!change.look(identitiesNow(last.hostFiles)))
            continue;
        last = SetupReport::read(documents, followed);
        change = SettledChange<Identities>{identitiesMet(last.hostFiles)};
        onChange(last);
    }
}
} // namespace tool
