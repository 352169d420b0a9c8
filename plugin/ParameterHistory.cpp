/*
 * Builds the table from the first reading, even an incomplete one, and each later table from the
 * one before, still matching slices against the first reading's screens.
 */
#include "plugin/ParameterHistory.h"

#include <utility>

bool ParameterHistory::take(std::shared_ptr<const juce::Array<Screen>> faderScreens,
                            const std::vector<juce::int64>& elsewhere, bool complete)
{
    if (registered == nullptr)
    {
        current = ParameterTable::atStart(*faderScreens);
        registered = std::move(faderScreens);
        return true;
    }
    if (!complete)
        return false;
    current = ParameterTable::follow(current, *registered, *faderScreens, elsewhere);
    followedSince = true;
    return true;
}
