#include "plugin/LiveSetup.h"

#include <algorithm>
#include <utility>

// How often frames look at the host's files, at the most; a test build looks far more often.
#ifndef LUMADRAPE_SETUP_CHECK_MILLISECONDS
#define LUMADRAPE_SETUP_CHECK_MILLISECONDS 250
#endif

namespace
{
constexpr std::chrono::milliseconds checkInterval{LUMADRAPE_SETUP_CHECK_MILLISECONDS};

std::int64_t nanosecondsNow()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

std::shared_ptr<LiveSetup> LiveSetup::get()
{
    static std::mutex mutex;
    static std::weak_ptr<LiveSetup> shared;
    const std::lock_guard lock{mutex};
    auto live = shared.lock();
    if (live == nullptr)
    {
        live = std::make_shared<LiveSetup>(checkInterval);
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
    const std::lock_guard lock{stateMutex};
    if (auto kept = current())
    {
        const auto now = lookAtFiles();
        if (now == identityOf(*kept) || now == change.getSettled())
            return kept;
    }
    offer(read());
    return current();
}

std::shared_ptr<FaderReading> LiveSetup::read() const
{
    return std::make_shared<FaderReading>(SetupReading::read(), current().get());
}

std::shared_ptr<const FaderReading> LiveSetup::registered() const
{
    const std::lock_guard lock{stateMutex};
    return firstInUse;
}

std::shared_ptr<const FaderReading> LiveSetup::current() const
{
    return std::atomic_load(&inUse);
}

void LiveSetup::checkForChanges()
{
    const auto now = nanosecondsNow();
    auto due = nextCheck.load(std::memory_order_relaxed);
    if (now < due ||
        !nextCheck.compare_exchange_strong(due, now + checkNanoseconds, std::memory_order_relaxed))
        return;

    const std::unique_lock lock{stateMutex, std::try_to_lock};
    if (!lock.owns_lock() || stopping || followers == 0)
        return;
    // A reading a new object made is put in use before anything built its triangles.
    if (const auto inUseNow = current();
        inUseNow != nullptr && !inUseNow->hasTriangles() && !buildRequested)
        ask(buildRequested);
    if (!change.look(lookAtFiles()) || readRequested || reading)
        return;
    ask(readRequested);
}

void LiveSetup::ask(bool& request)
{
    if (!worker.isRunning() && !worker.start([this] { work(); }))
        return; // tried again at the next look
    request = true;
    wake.notify_one();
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
    return {HostFile::identify(watched.setupFile),
            watched.hasPreset ? HostFile::identify(watched.preset) : FileIdentity{}};
}

void LiveSetup::offer(std::shared_ptr<FaderReading> next)
{
    watched = watchedPathsOf(*next);
    change.settle(identityOf(*next));
    retired.erase(std::remove_if(retired.begin(), retired.end(),
                                 [](const auto& reading) { return reading.use_count() == 1; }),
                  retired.end());

    // The table follows the one in use now, whatever reading the read began beside.
    const std::shared_ptr<const juce::Array<Screen>> faderScreens{next, &next->screens};
    if (!parameters.take(faderScreens, next->slicesElsewhere, next->isComplete()))
        return;
    next->parameters = parameters.table();
    const auto replaced = current();
    if (replaced == nullptr)
        next->news = setupNews::atStart(*next);
    else
    {
        next->parametersFollow = replaced->serial;
        // What the reading replaced had to tell and no instance told is told with this one's.
        if (replaced->claimNews())
            next->news = replaced->news;
        next->news.append(setupNews::since(*replaced, *next));
    }
    std::shared_ptr<const FaderReading> inUseNow = std::move(next);
    if (firstInUse == nullptr)
        firstInUse = inUseNow;
    std::atomic_store(&inUse, std::move(inUseNow));
    if (replaced != nullptr)
        retired.push_back(replaced);
}

void LiveSetup::work()
{
    std::unique_lock lock{stateMutex};
    for (;;)
    {
        wake.wait(lock, [this] { return stopping || readRequested || buildRequested; });
        if (stopping)
            return;
        if (buildRequested)
        {
            buildTrianglesInUse(lock);
            continue;
        }
        readRequested = false;
        reading = true;
        lock.unlock();
        std::shared_ptr<FaderReading> next;
        try
        {
            next = read();
            next->triangles();
        }
        catch (...)
        {
            // Out of memory, say: nothing settles, so a later look asks again.
        }
        lock.lock();
        reading = false;
        if (stopping)
            return;
        if (next != nullptr)
            offer(std::move(next));
    }
}

void LiveSetup::buildTrianglesInUse(std::unique_lock<std::mutex>& lock)
{
    buildRequested = false;
    const auto inUseNow = current();
    lock.unlock();
    try
    {
        inUseNow->triangles();
    }
    catch (...)
    {
        // Out of memory, say: a later look asks again.
    }
    lock.lock();
}

void LiveSetup::stopWorker()
{
    const std::lock_guard stopLock{stopMutex};
    {
        const std::lock_guard lock{stateMutex};
        if (!worker.isRunning())
            return;
        stopping = true;
    }
    wake.notify_all();
    worker.join();
    const std::lock_guard lock{stateMutex};
    stopping = false;
    readRequested = false;
    buildRequested = false;
}

LiveSetup::Follower::Follower(std::shared_ptr<LiveSetup> setup) : live(std::move(setup))
{
    const std::lock_guard lock{live->stateMutex};
    ++live->followers;
}

LiveSetup::Follower::~Follower()
{
    bool wasLast = false;
    {
        const std::lock_guard lock{live->stateMutex};
        wasLast = --live->followers == 0;
    }
    if (wasLast)
        live->stopWorker();
}
