#pragma once

#include "plugin/ParameterTable.h"

#include <vector>

namespace tool
{
/** The effect's parameters as a host that started at the first reading of the setup has them,
    followed from reading to reading as the effect follows the host's files.

    The first reading taken is the host's start: its fader screens are the registered ones, which
    fix the faders, then the spares, with their 16-byte names, groups and defaults. Each later
    reading's table follows the one before (ParameterTable::follow), so that a slice added since
    holds the spare it took and a fader whose slice is gone is hidden. The effect does not take a
    later reading that is incomplete, a state that a file being written passes through; nor does
    this.
*/
class FollowedParameters
{
public:
    /** Takes a reading's screens, all of them in the setup's order; complete says whether the
        setup file and its preset were each read whole. Returns whether the table follows it: a
        later reading that is not complete leaves the table as it was. */
    bool take(const juce::Array<Screen>& screens, bool complete);

    /** Whether the table is the one of the host's start: no later reading was taken. */
    bool atStart() const { return readingsTaken == 1; }

    /** What each parameter is now; empty until a reading is taken. */
    const ParameterTable& table() const { return current; }

    /** What the host was shown of each parameter at its start, by index: the faders', then the
        spares'. */
    const std::vector<ParameterTable::Registration>& registered() const { return atRegistration; }

private:
    juce::Array<Screen> registeredScreens;
    std::vector<ParameterTable::Registration> atRegistration;
    ParameterTable current;
    int readingsTaken = 0;
};
} // namespace tool
