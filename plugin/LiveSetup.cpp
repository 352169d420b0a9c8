/*
 * Keeps one reading of the setup for the process and replaces it when the files change. Frames
 * call checkForChanges, which looks at the files and flags a request for the worker; work() reads
 * with the state lock released and passes the result to offer(), which may put it in use, and
 * frames fetch it through readingToTake once its triangles are built. A new object can also read
 * and offer by itself. Followers count the running instances, and the last to go stops the worker.
 */
#include "plugin/LiveSetup.h"

#include "plugin/NextReading.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <utility>

namespace
{
std::int64_t nanosecondsNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

/** Builds the reading's triangles, unless memory runs out: then a later look asks again. */
void buildTriangles(const FaderReading& reading)
{
    try
    {
        reading.triangles();
    }
    catch (...)
    {
    }
}
} // namespace

std::shared_ptr<LiveSetup> LiveSetup::get(std::chrono::nanoseconds intervalBetweenChecks)
{
    static std::mutex mutex;
    // Held weakly, so that this cache does not keep the setup alive once its last holder lets go;
    // the next caller then makes a new one with its own interval.
    static std::weak_ptr<LiveSetup> shared;
    const std::lock_guard lock{mutex};
    auto live = shared.lock();
    if (live == nullptr)
    {
        live = std::make_shared<LiveSetup>(intervalBetweenChecks);
        shared = live;
    }
    return live;
}

LiveSetup::LiveSetup(std::chrono::nanoseconds intervalBetweenChecks)
    : checkNanoseconds(intervalBetweenChecks.count())
{
}

LiveSetup::~LiveSetup()
{
    stopWorker();
}

std::shared_ptr<const FaderReading> LiveSetup::readingForNewObject()
{
    const ffgl::MutexLock lock{stateMutex};
    if (const auto& kept = state.inUse)
    {
        const auto now = lookAtFiles();
        // The second test covers files whose reading was not put in use: a malformed setup is not
        // read again for each new object while its identity stays the same.
        if (now == identityOf(*kept) || now == state.change.getSettled())
            return kept;
    }
    offer(SetupReading::read());
    return state.inUse;
}

std::shared_ptr<const FaderReading> LiveSetup::registered() const
{
    const ffgl::MutexLock lock{stateMutex};
    const auto& inUse = state.inUse;
    return inUse == nullptr || inUse->registered == nullptr ? inUse : inUse->registered;
}

std::shared_ptr<const FaderReading> LiveSetup::current() const
{
    const ffgl::MutexLock lock{stateMutex};
    return state.inUse;
}

std::shared_ptr<const FaderReading> LiveSetup::readingToTake(const FaderReading& held) const
{
    if (serialInUse.load(std::memory_order_relaxed) == held.serial)
        return nullptr;
    ffgl::MutexLock lock{stateMutex, std::defer_lock};
    if (!lock.tryLock() || !state.inUse->hasTriangles())
        return nullptr;
    return state.inUse;
}

void LiveSetup::checkForChanges()
{
    const auto now = nanosecondsNow();
    auto due = nextCheck.load(std::memory_order_relaxed);
    // Of several frames that find the look due, the exchange lets one through. With an interval of
    // 250 ms, a look at 1000 ms moves the next to 1250 ms, and a frame at 1016 ms returns here.
    if (now < due ||
        !nextCheck.compare_exchange_strong(due, now + checkNanoseconds, std::memory_order_relaxed))
        return;

    ffgl::MutexLock lock{stateMutex, std::defer_lock};
    if (!lock.tryLock() || state.stopping || state.followers == 0)
        return;
    // A reading a new object made is put in use before anything built its triangles.
    if (state.inUse != nullptr && !state.inUse->hasTriangles() && !state.buildRequested)
        askToBuildTrianglesInUse();
    // The look comes first in the condition, so that the change goes on being tracked while a read
    // is asked for or under way.
    if (!state.change.look(lookAtFiles()) || state.readRequested || state.readInProgress)
        return;
    askToRead();
}

void LiveSetup::askToRead()
{
    state.readRequested = wakeWorker();
}

void LiveSetup::askToBuildTrianglesInUse()
{
    state.buildRequested = wakeWorker();
}

bool LiveSetup::wakeWorker()
{
    // The thread starts while the caller holds the state lock, so work() waits at its first line
    // until the request flag is set.
    if (!worker.isRunning() && !worker.start([this] { work(); }))
        return false; // asked again at the next look
    wake.notify_one();
    return true;
}

LiveSetup::Identity LiveSetup::identityOf(const SetupReading& reading)
{
    const auto* preset = reading.findings.presetLookedFor();
    return {reading.findings.setupFile.identity,
            preset != nullptr ? preset->identity : FileIdentity{}};
}

LiveSetup::WatchedPaths LiveSetup::watchedPathsOf(const SetupReading& reading)
{
    WatchedPaths paths;
    paths.setupFile = HostFile::systemPathOf(reading.findings.setupFile.file);
    if (const auto* preset = reading.findings.presetLookedFor())
    {
        paths.preset = HostFile::systemPathOf(preset->file);
        paths.hasPreset = true;
    }
    return paths;
}

LiveSetup::Identity LiveSetup::lookAtFiles() const
{
    return {HostFile::identify(state.watched.setupFile),
            state.watched.hasPreset ? HostFile::identify(state.watched.preset) : FileIdentity{}};
}

void LiveSetup::offer(SetupReading setup)
{
    // What the reading it replaces had to tell and no instance told is told with its own.
    const auto replaced = state.inUse;
    LogLines untold;
    // Whether the setup is followed is tested before the claim, so that no news is claimed for a
    // setup that will not replace the reading in use.
    if (replaced != nullptr && nextReading::isFollowed(setup, replaced.get()) &&
        replaced->claimNews())
        untold = replaced->news;
    auto next = nextReading::make(std::move(setup), replaced, std::move(untold));

    // Done even for a reading that is not followed, so that the same files are not read again at
    // later looks.
    state.watched = watchedPathsOf(*next);
    state.change.settle(identityOf(*next));
    auto& retired = state.retired;
    // A count of 1 means this list is the last holder. The reading being replaced is pushed after
    // the sweep, so it is freed by a later offer at the earliest.
    retired.erase(std::remove_if(retired.begin(), retired.end(),
                                 [](const auto& reading) { return reading.use_count() == 1; }),
                  retired.end());
    if (!next->followed)
        return;
    if (replaced != nullptr)
        retired.push_back(replaced);
    serialInUse.store(next->serial, std::memory_order_relaxed);
    state.inUse = std::move(next);
}

void LiveSetup::work()
{
    ffgl::MutexLock lock{stateMutex};
    for (;;)
    {
        while (!state.stopping && !state.readRequested && !state.buildRequested)
            lock.wait(wake);
        if (state.stopping)
            return;
        // The reading the worker works beside stays held until it is done with it.
        const auto inUseNow = state.inUse;
        if (state.buildRequested)
        {
            // Cleared before the lock is released, so that a request made during the build is not
            // lost.
            state.buildRequested = false;
            lock.unlock();
            buildTriangles(*inUseNow);
            lock.relock();
            continue;
        }
        state.readRequested = false;
        // Takes over from readRequested while the lock is released, so that a look meanwhile does
        // not ask for a second read.
        state.readInProgress = true;
        lock.unlock();
        std::optional<SetupReading> setup;
        try
        {
            setup = SetupReading::read();
        }
        catch (...)
        {
            // Out of memory, say: nothing settles, so a later look asks again.
        }
        lock.relock();
        state.readInProgress = false;
        if (state.stopping)
            return;
        // A new object that read the files meanwhile read them later: its reading is newer than
        // this one, which would take the show back in time.
        if (!setup || state.inUse != inUseNow)
            continue;
        try
        {
            offer(std::move(*setup));
        }
        catch (...)
        {
        }
        // Frames take the reading once its triangles are built.
        if (state.inUse != inUseNow)
        {
            const auto next = state.inUse;
            lock.unlock();
            buildTriangles(*next);
            lock.relock();
        }
    }
}

void LiveSetup::stopWorker()
{
    const ffgl::MutexLock stopLock{stopMutex};
    {
        const ffgl::MutexLock lock{stateMutex};
        if (!worker.isRunning())
            return;
        // Set under the lock, so that the worker cannot miss the wake between testing its flags
        // and starting to wait.
        state.stopping = true;
    }
    wake.notify_all();
    // Joined with the state lock released, as the worker needs that lock to see stopping and
    // return.
    worker.join();
    const ffgl::MutexLock lock{stateMutex};
    // Cleared so that a later follower's frames can start the worker anew; pending requests are
    // dropped for later looks to raise again.
    state.stopping = false;
    state.readRequested = false;
    state.buildRequested = false;
}

LiveSetup::Follower::Follower(std::shared_ptr<LiveSetup> setup) : live(std::move(setup))
{
    const ffgl::MutexLock lock{live->stateMutex};
    ++live->state.followers;
}

LiveSetup::Follower::~Follower()
{
    bool wasLast = false;
    {
        const ffgl::MutexLock lock{live->stateMutex};
        wasLast = --live->state.followers == 0;
    }
    if (wasLast)
        live->stopWorker();
}
