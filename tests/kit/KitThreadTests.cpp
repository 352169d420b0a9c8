// Hosts that call the library from several threads, each thread with its own instances. The
// threads share nothing but the library, so ThreadSanitizer (scripts/test-threads) sees every
// access of the kit's that they do not order.

#include "tests/kit/ProbeTest.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

namespace
{
using probe::Events;
using probe::setSwitches;
using probe::takeEvents;

using KitThreads = probe::ProbeTest;

/** Runs two calls at once, each on a thread of its own; true when both report success. */
bool runAtOnce(const std::function<bool()>& first, const std::function<bool()>& second)
{
    std::atomic<bool> start{false};
    bool firstSucceeded = false;
    bool secondSucceeded = false;
    std::thread other(
        [&]
        {
            while (!start)
                std::this_thread::yield();
            secondSucceeded = second();
        });
    start = true;
    firstSucceeded = first();
    other.join();
    return firstSucceeded && secondSucceeded;
}

TEST_F(KitThreads, InstancesComeAndGoOnOneThreadWhileAnotherProcessesFramesOfItsOwn)
{
    setSwitches(probeQuiet);
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    // Instances made before the processed one go first, so that it moves within the kit's list.
    FFInstanceID earlier[4];
    for (auto& instance : earlier)
    {
        instance = plugin.instantiate(viewport);
        ASSERT_NE(instance, nullptr);
    }
    auto* own = plugin.instantiate(viewport);
    ASSERT_NE(own, nullptr);

    std::atomic<bool> churning{false};
    std::atomic<bool> stop{false};
    int churnFailures = 0;
    int rounds = 0;
    std::thread churn(
        [&]
        {
            for (auto* instance : earlier)
                churnFailures += plugin.deinstantiate(instance) != FF_SUCCESS;
            churning = true;
            while (!stop)
            {
                FFInstanceID batch[8];
                for (auto& instance : batch)
                {
                    instance = plugin.instantiate(viewport);
                    churnFailures += instance == nullptr;
                }
                for (auto* instance : batch)
                    churnFailures += plugin.deinstantiate(instance) != FF_SUCCESS;
                ++rounds;
            }
        });

    while (!churning)
        std::this_thread::yield();
    int frameFailures = 0;
    for (int frame = 0; frame < 2000; ++frame)
    {
        const float value = static_cast<float>(frame % 100) / 100.0f;
        frameFailures += process(own) != FF_SUCCESS;
        frameFailures += plugin.setParameter(own, 1, value) != FF_SUCCESS;
        frameFailures += plugin.getParameter(own, 1) != value;
        frameFailures += plugin.getParameterDisplayName(own, 2, 16) !=
                         std::optional<std::string>("A parameter with");
    }
    stop = true;
    churn.join();

    EXPECT_EQ(frameFailures, 0);
    EXPECT_EQ(churnFailures, 0);
    EXPECT_GT(rounds, 0);
    EXPECT_EQ(plugin.deinstantiate(own), FF_SUCCESS);
}

/** What a host thread reads of a parameter while frames replace it: the place among the values
    the frames give in turn of the one it read, or none for anything else. */
using KnownRead = std::function<std::optional<std::size_t>()>;

/** Runs frames on this thread while a host thread reads, until the host has read every one of
    the known values, many times over; expects it to read nothing else. Returns the frames run. */
long expectWholeReadsWhileFramesReplace(std::size_t known, const KnownRead& read,
                                        const std::function<FFResult()>& frame)
{
    // Relaxed throughout, so that the two threads share no order but what the kit makes.
    constexpr auto relaxed = std::memory_order_relaxed;
    const unsigned everyValue = (1u << known) - 1;
    std::atomic<unsigned> valuesRead{0};
    std::atomic<long> reads{0};
    std::atomic<bool> stop{false};
    long strangers = 0;
    std::thread host(
        [&]
        {
            while (!stop.load(relaxed))
            {
                if (const auto place = read())
                    valuesRead.fetch_or(1u << *place, relaxed);
                else
                    ++strangers;
                reads.fetch_add(1, relaxed);
            }
        });

    // Frames go on until the host has read every value, many times over, however the two threads
    // are scheduled.
    constexpr long readsWanted = 20000;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    long frames = 0;
    int frameFailures = 0;
    while ((valuesRead.load(relaxed) != everyValue || reads.load(relaxed) < readsWanted) &&
           std::chrono::steady_clock::now() < deadline)
    {
        frameFailures += frame() != FF_SUCCESS;
        ++frames;
    }
    stop.store(true, relaxed);
    host.join();

    EXPECT_EQ(frameFailures, 0);
    EXPECT_EQ(strangers, 0);
    EXPECT_EQ(valuesRead.load(), everyValue);
    EXPECT_GE(reads.load(), readsWanted);
    return frames;
}

TEST_F(KitThreads, DisplayNamesGivenInFramesReachAHostAskingOnAnotherThreadWhole)
{
    setSwitches(probeQuiet | probeRenamesInFrames);
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    auto* own = plugin.instantiate(viewport);
    ASSERT_NE(own, nullptr);

    const auto frames = expectWholeReadsWhileFramesReplace(
        std::size(probeFrameNames),
        [&]() -> std::optional<std::size_t>
        {
            const auto name = plugin.getParameterDisplayName(own, 0).value_or("<fail>");
            const auto known =
                std::find(std::begin(probeFrameNames), std::end(probeFrameNames), name);
            if (known == std::end(probeFrameNames))
                return std::nullopt;
            return static_cast<std::size_t>(known - std::begin(probeFrameNames));
        },
        [&] { return process(own); });

    // The last name given may have waited for a host thread: the next frame shows it, and raises
    // its event only then.
    setSwitches(probeQuiet);
    plugin.takeParameterEvents(own, plugin.getNumParameters());
    const auto shownBefore = plugin.getParameterDisplayName(own, 0);
    const auto* lastGiven =
        probeFrameNames[static_cast<std::size_t>(frames - 1) % std::size(probeFrameNames)];
    ASSERT_EQ(process(own), FF_SUCCESS);
    EXPECT_EQ(plugin.getParameterDisplayName(own, 0), lastGiven);
    EXPECT_EQ(plugin.getNumParameterEvents(own), shownBefore == lastGiven ? 0u : 1u);
    EXPECT_EQ(plugin.deinstantiate(own), FF_SUCCESS);
}

TEST_F(KitThreads, ElementsGivenInFramesReachAHostAskingOnAnotherThreadWhole)
{
    setSwitches(probeQuiet | probeOption | probeChangesElementsInFrames);
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    auto* own = plugin.instantiate(viewport);
    ASSERT_NE(own, nullptr);
    const auto option = plugin.getNumParameters() - 1;

    // Each call answers from one list whole: the first three elements of every list are there,
    // each a name that some list holds.
    const std::vector<std::string> names{"one", "two", "three", "two (none now)"};
    std::size_t element = 0;
    const auto frames = expectWholeReadsWhileFramesReplace(
        names.size(),
        [&]() -> std::optional<std::size_t>
        {
            GetParameterElementNameStruct request{option, static_cast<FFUInt32>(element++ % 3)};
            const auto* name = static_cast<const char*>(
                plugin.call(FF_GET_PARAMETER_ELEMENT_NAME, ffmixed::fromPointer(&request), own)
                    .PointerValue);
            const auto known = std::find(names.begin(), names.end(), name ? name : "<null>");
            if (known == names.end())
                return std::nullopt;
            return static_cast<std::size_t>(known - names.begin());
        },
        [&] { return process(own); });
    EXPECT_GT(frames, 0);
    EXPECT_EQ(plugin.deinstantiate(own), FF_SUCCESS);
}

TEST_F(KitThreads, TwoThreadsAskingAtOnceMakeOnePrototype)
{
    const auto initialise = [this]
    {
        return plugin.initialise() == FF_SUCCESS;
    };
    const auto count = [this]
    {
        return plugin.getNumParameters() == 5;
    };
    const auto group = [this]
    {
        return plugin.getParameterGroup(2) == "Group A";
    };
    const struct
    {
        const char* what;
        std::function<bool()> first;
        std::function<bool()> second;
    } cases[] = {
        {"two initialise calls", initialise, initialise},
        {"initialise and a question", initialise, count},
        {"two questions", group, count},
    };
    for (const auto& c : cases)
    {
        // Slow, as reading a setup is, so that the second caller comes while the first makes it.
        setSwitches(probeSlowConstructor);
        EXPECT_TRUE(runAtOnce(c.first, c.second)) << c.what;
        EXPECT_EQ(takeEvents(), Events{"new"}) << c.what;

        plugin.deinitialise();
        takeEvents();
    }
}

TEST_F(KitThreads, APrototypeInUseOutlivesADeInitialiseOnAnotherThread)
{
    setSwitches(probeQuiet);
    const auto cycles = [this]
    {
        bool succeeded = true;
        for (int cycle = 0; cycle < 500; ++cycle)
            succeeded &= plugin.initialise() == FF_SUCCESS && plugin.deinitialise() == FF_SUCCESS;
        return succeeded;
    };
    const auto instances = [this]
    {
        bool succeeded = true;
        for (int cycle = 0; cycle < 500; ++cycle)
        {
            auto* instance = plugin.instantiate(viewport);
            succeeded &= instance != nullptr && plugin.getNumParameters() == 5 &&
                         plugin.deinstantiate(instance) == FF_SUCCESS;
        }
        return succeeded;
    };
    EXPECT_TRUE(runAtOnce(cycles, instances));
}
} // namespace
