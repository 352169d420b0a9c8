#pragma once

#include "plugin/ParameterTable.h"

#include <optional>
#include <string>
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
    /** What the host was shown of one parameter at its start. */
    struct Registered
    {
        std::string hostName; ///< its 16-byte name, made unique as the effect makes it
        std::string group;    ///< its screen's name then, or the spares' group
        float defaultValue = 1.0f;
        /** When its 16-byte name has a suffix: the parameter that has the name its own gives. */
        std::optional<int> nameTakenBy;
    };

    /** Takes a reading's screens, all of them in the setup's order; complete says whether the
        setup file and its preset were each read whole. Returns whether the table follows it: a
        later reading that is not complete leaves the table as it was. */
    bool take(const juce::Array<Screen>& screens, bool complete);

    /** Whether the table is the one of the host's start: no later reading was taken. */
    bool atStart() const { return readingsTaken == 1; }

    /** What each parameter is now; empty until a reading is taken. */
    const ParameterTable& table() const { return current; }

    /** By parameter index, the faders' and then the spares'. */
    const std::vector<Registered>& registered() const { return atRegistration; }

private:
    juce::Array<Screen> registeredScreens;
    std::vector<Registered> atRegistration;
    ParameterTable current;
    int readingsTaken = 0;
};
} // namespace tool
