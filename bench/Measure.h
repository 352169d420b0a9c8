#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <utility>
#include <vector>

/** Timing of the lower bounds that the benchmarks set beside their own figures, in the same run. */
namespace measure
{
constexpr std::size_t kilobyte = 1024;

inline double microseconds(double seconds)
{
    return seconds * 1e6;
}

/** The middle value, or the mean of the two middle ones; 0 for none. */
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 != 0)
        return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2.0;
}

/** Mean seconds per call of work, over at least minimumRuns calls and minimumSeconds of running;
    untimed() runs after every call, outside the time of the calls but inside the running time. */
template <typename Work, typename Untimed>
double meanSeconds(Work&& work, Untimed&& untimed, int minimumRuns = 5, double minimumSeconds = 0.3)
{
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    Clock::duration timed{};
    int runs = 0;
    while (runs < minimumRuns ||
           std::chrono::duration<double>(Clock::now() - begin).count() < minimumSeconds)
    {
        const auto start = Clock::now();
        work();
        timed += Clock::now() - start;
        untimed();
        ++runs;
    }
    return std::chrono::duration<double>(timed).count() / runs;
}

/** Mean seconds per call of two pieces of work run in turns, so that both meet the same state of
    the machine and the driver; untimed() runs after every call. */
template <typename First, typename Second, typename Untimed>
std::pair<double, double> meanSecondsInTurns(First&& first, Second&& second, Untimed&& untimed,
                                             int minimumRuns = 5, double minimumSeconds = 0.5)
{
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    Clock::duration firstTime{};
    Clock::duration secondTime{};
    int runs = 0;
    const auto timed = [&](auto& work, Clock::duration& total)
    {
        const auto start = Clock::now();
        work();
        total += Clock::now() - start;
        untimed();
    };
    while (runs < minimumRuns ||
           std::chrono::duration<double>(Clock::now() - begin).count() < minimumSeconds)
    {
        timed(first, firstTime);
        timed(second, secondTime);
        ++runs;
    }
    return {std::chrono::duration<double>(firstTime).count() / runs,
            std::chrono::duration<double>(secondTime).count() / runs};
}

/** Accumulates the time of the calls it is wrapped around. */
class Stopwatch
{
public:
    template <typename Work> void time(Work&& work)
    {
        const auto start = std::chrono::steady_clock::now();
        work();
        total += std::chrono::steady_clock::now() - start;
    }

    double seconds() const { return std::chrono::duration<double>(total).count(); }

private:
    std::chrono::steady_clock::duration total{};
};
} // namespace measure
