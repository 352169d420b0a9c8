// The parameters across readings, as the live setup and lumadrape-host both follow them through
// the effect's one way to its readings: the first reading registers them, a later incomplete one
// is passed over, every other one is followed.

#include "plugin/NextReading.h"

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

/** A reading of a setup of one fader screen with the slices, in parameter order, whose files were
    each read whole or not. */
SetupReading faderScreen(const std::vector<SliceNamed>& slices, bool complete)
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
    SetupReading reading{{screen}, {}};
    reading.findings.setupFile.state = complete ? FileState::loaded : FileState::malformed;
    return reading;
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

TEST(NextReading, RegistersTheFirstReadingPassesOverALaterIncompleteOneAndFollowsTheRest)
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
    std::shared_ptr<const FaderReading> inUse;
    for (const auto& reading : readings)
    {
        const auto next = nextReading::make(faderScreen(reading.slices, reading.complete), inUse);
        EXPECT_EQ(next->followed, reading.taken) << reading.what;
        if (next->followed)
            inUse = next;
        EXPECT_EQ(inUse->registered == nullptr, reading.atStart) << reading.what;
        EXPECT_EQ(next->parameters.faderCount, 2u) << reading.what;
        EXPECT_EQ(shown(next->parameters), reading.shown) << reading.what;
    }
}
} // namespace
