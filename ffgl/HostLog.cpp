#include "ffgl/HostLog.h"

#include <atomic>

namespace ffgl
{
namespace
{
/** Set by SetLogCallback, which the host may call from any of its threads. */
std::atomic<PFNLog> hostLog{nullptr};

/** How many of the host's calls into the library the thread is inside; more than one when a call
    enters plugMain again. */
thread_local int hostCallDepth = 0;
} // namespace

void keepHostLog(PFNLog log) noexcept
{
    hostLog.store(log);
}

bool hostLogIsGiven()
{
    return hostLog.load() != nullptr;
}

void writeToHostLog(const std::string& line) noexcept
{
    const PFNLog log = hostLog.load();
    if (log == nullptr || hostCallDepth == 0)
        return;

    // The host's function takes the text as char*, so it gets a copy of its own to read.
    try
    {
        std::string text = line;
        log(text.data());
    }
    catch (...)
    {
    }
}

HostCallScope::HostCallScope() noexcept
{
    ++hostCallDepth;
}

HostCallScope::~HostCallScope()
{
    --hostCallDepth;
}
} // namespace ffgl
