#pragma once

#include "plugin/ParameterTable.h"

#include <memory>
#include <vector>

/** What each parameter is across the readings of the setup taken while the host runs, followed
    the same way by the live setup and by lumadrape-host.

    The first reading registers the parameters: its fader screens are the registered ones, which
    fix the faders, and its table is theirs at the host's start. A later reading that is not
    complete, as one that meets a file being written is, is passed over: the table stays as it
    was. Every other reading's table follows the one before (ParameterTable::follow), so that a
    spare a slice took stays that slice's.
*/
class ParameterHistory
{
public:
    /** Takes a reading's fader screens (faderScreens::keepQualifying), the sorted uniqueIds of
        its other screens' slices, and whether its setup file and preset were each read whole.
        Returns whether the table follows it: false for a later reading that is not complete. */
    bool take(std::shared_ptr<const juce::Array<Screen>> faderScreens,
              const std::vector<juce::int64>& elsewhere, bool complete);

    /** Whether the table is the registered reading's: a reading was taken, and none since. */
    bool atStart() const { return registered != nullptr && !followedSince; }

    /** What each parameter is now; empty until a reading is taken. */
    const ParameterTable& table() const { return current; }

private:
    std::shared_ptr<const juce::Array<Screen>> registered; ///< the first reading's fader screens
    ParameterTable current;
    bool followedSince = false;
};
