#include "host/tool/FollowedParameters.h"

namespace tool
{
bool FollowedParameters::take(const juce::Array<Screen>& screens, bool complete)
{
    if (readingsTaken > 0 && !complete)
        return false;

    // As the effect keeps a reading: its fader screens, and where else their slices may be.
    auto faderScreens = screens;
    const auto elsewhere = ParameterTable::keepFaderScreens(faderScreens);

    if (readingsTaken++ == 0)
    {
        registeredScreens = faderScreens;
        current = ParameterTable::atStart(faderScreens);
        atRegistration = ParameterTable::registrationOf(faderScreens);
    }
    else
        current = ParameterTable::follow(current, registeredScreens, faderScreens, elsewhere);
    return true;
}
} // namespace tool
