#pragma once

#include "plugin/ParameterHistory.h"
#include "plugin/ParameterTable.h"

#include <vector>

namespace tool
{
/** The effect's parameters as a host that started at the first reading of the setup has them,
    followed from reading to reading as the effect follows the host's files (ParameterHistory):
    what the host was shown of each at its start, and what each is now. */
class FollowedParameters
{
public:
    /** Takes a reading's screens, all of them in the setup's order; complete says whether the
        setup file and its preset were each read whole. Returns whether the table follows it: a
        later reading that is not complete leaves the table as it was. */
    bool take(const juce::Array<Screen>& screens, bool complete);

    /** Whether the table is the one of the host's start: no later reading was taken. */
    bool atStart() const { return history.atStart(); }

    /** What each parameter is now; empty until a reading is taken. */
    const ParameterTable& table() const { return history.table(); }

    /** What the host was shown of each parameter at its start, by index: the faders', then the
        spares'. */
    const std::vector<ParameterTable::Registration>& registered() const { return atRegistration; }

private:
    ParameterHistory history;
    std::vector<ParameterTable::Registration> atRegistration;
};
} // namespace tool
