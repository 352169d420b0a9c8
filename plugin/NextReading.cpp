/*
 * Builds the effect's reading step by step and hands it out as a pointer to const once its fields
 * are filled. make() first settles whether the reading is followed, then fills the table from
 * scratch, from the table in use or as a copy of it, and last derives the option's elements from
 * that table.
 */
#include "plugin/NextReading.h"

#include "plugin/SetupNews.h"
#include "plugin/SlicesFrom.h"

#include <utility>

namespace nextReading
{
namespace
{
/** The elements of "Slices from" as the host sees them: those of the reading before when they are
    the same, else a list of the table's sources. */
ffglqs::Param::Elements slicesFromElements(const ParameterTable& table, const FaderReading* before)
{
    // Handing on the same pointer means a list is built anew only when the table's sources differ.
    if (before != nullptr && before->parameters.sources == table.sources)
        return before->slicesFromElements;
    std::vector<ffglqs::OptionElements::Element> elements;
    for (const auto& source : table.sources)
        elements.push_back({slicesFrom::elementName(source.source, source.feedsSlices),
                            static_cast<float>(source.source)});
    return std::make_shared<const ffglqs::OptionElements>(elements);
}
} // namespace

bool isFollowed(const SetupReading& setup, const FaderReading* inUse)
{
    return inUse == nullptr || setup.isComplete();
}

std::shared_ptr<const FaderReading> make(SetupReading setup,
                                         std::shared_ptr<const FaderReading> inUse, LogLines untold,
                                         const faderWords::ShownPath& shown)
{
    const bool followed = isFollowed(setup, inUse.get());
    // Findings and screens are read here because setup is moved from in the next statement.
    auto noFadersBecause = faderWords::noFadersReason(setup.findings, setup.screens, shown);
    auto next = std::make_shared<FaderReading>(std::move(setup));
    next->noFadersBecause = std::move(noFadersBecause);
    next->followed = followed;

    if (inUse == nullptr)
    {
        next->parameters = ParameterTable::atStart(next->screens);
        next->news = setupNews::atStart(*next);
    }
    else
    {
        // The first reading has no registered one and stands for itself, so each later reading
        // points straight to it. This is set before the table follows, which takes
        // registeredScreens().
        next->registered = inUse->registered != nullptr ? inUse->registered : inUse;
        if (next->hasTheLayoutOf(*inUse))
            next->sameLayoutAs = inUse->serial;
        if (followed)
        {
            next->parameters = ParameterTable::follow(inUse->parameters, next->registeredScreens(),
                                                      next->screens, next->slicesElsewhere);
            // The table's changes are counted from the table of this earlier reading.
            next->parametersFollow = inUse->serial;
            next->news = std::move(untold);
            next->news.append(setupNews::since(*inUse, *next));
        }
        else
            next->parameters = inUse->parameters;
    }
    next->slicesFromElements = slicesFromElements(next->parameters, inUse.get());
    return next;
}
} // namespace nextReading
