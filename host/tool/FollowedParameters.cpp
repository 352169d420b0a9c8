#include "host/tool/FollowedParameters.h"

#include "plugin/FaderScreens.h"

#include <memory>

namespace tool
{
bool FollowedParameters::take(const juce::Array<Screen>& screens, bool complete)
{
    // As the effect keeps a reading: its fader screens, and where else their slices may be.
    auto faderScreens = std::make_shared<juce::Array<Screen>>(screens);
    const auto elsewhere = faderScreens::keepQualifying(*faderScreens);
    if (!history.take(faderScreens, elsewhere, complete))
        return false;
    if (history.atStart())
        atRegistration = ParameterTable::registrationOf(*faderScreens);
    return true;
}
} // namespace tool
