#pragma once

#include "plugin/FaderReading.h"
#include "plugin/FaderWords.h"
#include "plugin/ParameterTable.h"

#include <memory>
#include <vector>

namespace tool
{
/** The effect's parameters as a host that started at the first reading of the setup has them,
    followed from reading to reading as the effect follows the host's files, through the effect's
    own way from a reading of the setup to its reading of it (nextReading::make): what the host
    was shown of each at its start, and what each is now. */
class FollowedParameters
{
public:
    /** Takes a reading of the setup, its screens all of them in the setup's order, and gives the
        effect's reading of it, after the readings taken before; paths in its reason for no faders
        shown as shown gives them. A later reading whose files were not each read whole is not
        followed (FaderReading::followed) and leaves the table as it was. */
    std::shared_ptr<const FaderReading> take(SetupReading setup,
                                             const faderWords::ShownPath& shown);

    /** Whether the table is the one of the host's start: no later reading was followed. */
    bool atStart() const { return inUse != nullptr && inUse->registered == nullptr; }

    /** What each parameter is now; empty until a reading is taken. */
    const ParameterTable& table() const;

    /** The elements of "Slices from" as the effect hands them to the host now; none until a
        reading is taken. */
    const ffglqs::OptionElements& slicesFromElements() const;

    /** What the host was shown of each parameter at its start, by index: the faders', then the
        spares', then the option's. */
    const std::vector<ParameterTable::Registration>& registered() const { return atRegistration; }

private:
    std::shared_ptr<const FaderReading> inUse; ///< the last reading followed
    std::vector<ParameterTable::Registration> atRegistration;
};
} // namespace tool
