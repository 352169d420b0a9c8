/*
 * Builds each reading on the last one followed, the only one kept, and answers queries from it, or
 * with empty values before there is one.
 */
#include "host/tool/FollowedParameters.h"

#include "plugin/NextReading.h"

#include <utility>

namespace tool
{
std::shared_ptr<const FaderReading> FollowedParameters::take(SetupReading setup,
                                                             const faderWords::ShownPath& shown)
{
    auto reading = nextReading::make(std::move(setup), inUse, {}, shown);
    if (!reading->followed)
        return reading;
    inUse = reading;
    // atStart() looks at inUse, so the assignment must come first. Once a followed reading has its
    // registered set, atRegistration stays unchanged.
    if (atStart())
        atRegistration = ParameterTable::registrationOf(reading->screens);
    return reading;
}

const ParameterTable& FollowedParameters::table() const
{
    static const ParameterTable none;
    return inUse != nullptr ? inUse->parameters : none;
}

const ffglqs::OptionElements& FollowedParameters::slicesFromElements() const
{
    static const ffglqs::OptionElements none{std::vector<ffglqs::OptionElements::Element>{}};
    return inUse != nullptr ? *inUse->slicesFromElements : none;
}
} // namespace tool
