#include "host/tool/FollowedParameters.h"

#include "host/tool/HostName.h"

#include <map>

namespace tool
{
namespace
{
/** The parameters as the effect registers them at the host's start, from the fader screens then.
 */
std::vector<FollowedParameters::Registered> registration(const juce::Array<Screen>& faderScreens)
{
    const auto parameters = ParameterTable::registrationOf(faderScreens);
    std::vector<FollowedParameters::Registered> registered(parameters.size());

    // The first parameter with a name, as its own gives it, keeps that name.
    std::map<std::string, int> firstWithName;
    for (std::size_t index = 0; index < parameters.size(); ++index)
    {
        const auto& parameter = parameters[index];
        registered[index] = {parameter.hostName, parameter.group, parameter.defaultValue, {}};
        const auto [first, isFirst] =
            firstWithName.try_emplace(hostName(parameter.name), static_cast<int>(index));
        if (!isFirst)
            registered[index].nameTakenBy = first->second;
    }
    return registered;
}
} // namespace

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
        atRegistration = registration(faderScreens);
    }
    else
        current = ParameterTable::follow(current, registeredScreens, faderScreens, elsewhere);
    return true;
}
} // namespace tool
