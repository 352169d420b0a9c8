// The parameters across readings, as the live setup and lumadrape-host both follow them: the first
// reading registers them, a later incomplete one is passed over, every other one is followed.

#include "plugin/ParameterHistory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using State = ParameterTable::State;

struct SliceNamed
{
    juce::int64 id;
    const char* name;
};

/** One fader screen with the slices, in parameter order. */
std::shared_ptr<const juce::Array<Screen>> faderScreen(const std::vector<SliceNamed>& slices)
{
    Screen screen;
    screen.uniqueId = 1;
    screen.name = "Faders";
    for (const auto& [id, name] : slices)
    {
        Slice slice;
        slice.uniqueId = id;
        slice.name = name;
        screen.slices.add(slice);
    }
    return std::make_shared<const juce::Array<Screen>>(juce::Array<Screen>{screen});
}

/** Each parameter's display name, with "-" after it while it is hidden. */
std::vector<std::string> shown(const ParameterTable& table)
{
    std::vector<std::string> names;
    for (const auto& parameter : table.parameters)
        if (parameter.state != State::free)
            names.push_back(*parameter.displayName + (parameter.isShown() ? "" : " -"));
    return names;
}

TEST(ParameterHistory, RegistersTheFirstReadingPassesOverALaterIncompleteOneAndFollowsTheRest)
{
    const struct
    {
        const char* what;
        std::vector<SliceNamed> slices;
        bool complete;
        bool taken;
        bool atStart;
        std::vector<std::string> shown; ///< the table's parameters that are not free spares
    } readings[] = {
        {"the first registers, complete or not",
         {{1, "A"}, {2, "B"}},
         false,
         true,
         true,
         {"A", "B"}},
        {"a later incomplete one is passed over", {{1, "A"}}, false, false, true, {"A", "B"}},
        {"a later complete one is followed",
         {{1, "A"}, {3, "C"}},
         true,
         true,
         false,
         {"A", "B -", "C (Faders)"}},
        {"an incomplete one after it too is passed over",
         {},
         false,
         false,
         false,
         {"A", "B -", "C (Faders)"}},
        {"the table follows the one before, where the spare keeps its slice",
         {{3, "C2"}, {1, "A"}, {2, "B"}},
         true,
         true,
         false,
         {"A", "B", "C2 (Faders)"}},
    };
    ParameterHistory history;
    EXPECT_FALSE(history.atStart());
    EXPECT_TRUE(history.table().parameters.empty());
    for (const auto& reading : readings)
    {
        EXPECT_EQ(history.take(faderScreen(reading.slices), {}, reading.complete), reading.taken)
            << reading.what;
        EXPECT_EQ(history.atStart(), reading.atStart) << reading.what;
        EXPECT_EQ(history.table().faderCount, 2u) << reading.what;
        EXPECT_EQ(shown(history.table()), reading.shown) << reading.what;
    }
}
} // namespace
