/*
 * Decides what each host parameter stands for while the setup changes: the registered slices'
 * faders first, then a fixed run of spares. The names to register and the first table go through
 * the slices in the same order, and each later table copies the one before, so an index means the
 * same parameter throughout. A spare's sliceId is its memory: 0 while it is free, and kept once
 * set, even when the slice is gone. Following runs in three passes, faders, taken spares, then new
 * slices, and each slice a pass places is out of reach of the next.
 */
#include "plugin/ParameterTable.h"

#include "plugin/FaderNames.h"
#include "setup/SliceMatching.h"

#include <algorithm>
#include <unordered_map>

const char* const ParameterTable::spareGroup = "New slices";

std::string ParameterTable::spareName(int spare)
{
    // Spares count from 0 but read from 1: spare 0 is "New slice 1".
    return "New slice " + std::to_string(spare + 1);
}

const char* ParameterTable::stateName(State state)
{
    switch (state)
    {
    case State::shown:
        return "shown";
    case State::sliceGone:
        return "sliceGone";
    case State::screenDoesNotQualify:
        return "screenDoesNotQualify";
    case State::free:
        break;
    }
    return "free";
}

// Empty for a shown or free parameter, which has no lost slice to explain.
std::string ParameterTable::hiddenBecause(State state, const std::string& sliceName)
{
    const auto slice = "its slice \"" + sliceName + "\"";
    switch (state)
    {
    case State::sliceGone:
        return slice + " was deleted";
    case State::screenDoesNotQualify:
        return slice + " is now on a screen whose name has no \"fader\"";
    case State::shown:
    case State::free:
        break;
    }
    return {};
}

const char* ParameterTable::unheldName(Unheld reason)
{
    switch (reason)
    {
    case Unheld::noSpareLeft:
        return "noSpareLeft";
    case Unheld::sharedIdentifier:
        break;
    }
    return "sharedIdentifier";
}

std::string ParameterTable::unheldBecause(Unheld reason)
{
    const std::string restart = "; a restart of the host gives it a fader of its own";
    switch (reason)
    {
    case Unheld::noSpareLeft:
        return "no spare left: all " + std::to_string(spareCount) + " were taken first" + restart;
    case Unheld::sharedIdentifier:
        break;
    }
    return "no spare: its uniqueId is 0 or another slice's, so the effect cannot follow it" +
           restart;
}

std::vector<ParameterTable::Registration>
ParameterTable::registrationOf(const juce::Array<Screen>& registered)
{
    std::vector<Registration> parameters;
    for (const auto& screen : registered)
        for (const auto& slice : screen.slices)
            parameters.push_back({slice.name.toStdString(),
                                  {},
                                  screen.name.toStdString(),
                                  slice.getFaderDefault(),
                                  true});
    for (int spare = 0; spare < spareCount; ++spare)
        parameters.push_back({spareName(spare), {}, spareGroup, 1.0f, false});

    std::vector<std::string> names;
    for (const auto& parameter : parameters)
        names.push_back(parameter.name);
    // The spares' names go in with the slices', so that a slice itself called "New slice 1" cannot
    // end up with the same host name as the first spare. Results are matched back by index.
    auto hostNames = uniqueFaderNames(names);
    for (std::size_t index = 0; index < parameters.size(); ++index)
    {
        parameters[index].hostName = std::move(hostNames[index].name);
        parameters[index].nameTakenBy = hostNames[index].nameTakenBy;
    }
    return parameters;
}

std::vector<juce::int64> ParameterTable::keepFaderScreens(juce::Array<Screen>& screens)
{
    std::vector<juce::int64> elsewhere;
    for (const auto& screen : screens)
        if (!screen.hasFaderName())
            for (const auto& slice : screen.slices)
                elsewhere.push_back(slice.uniqueId);
    // stateOfMissing searches this list by halves, so it must be sorted. The identifiers are
    // gathered before removeIf, which takes their screens away.
    std::sort(elsewhere.begin(), elsewhere.end());
    screens.removeIf([](const Screen& screen) { return !screen.hasFaderName(); });
    return elsewhere;
}

namespace
{
using State = ParameterTable::State;

/** The current fader slices by number, with their screens. */
struct NumberedSlices
{
    // Numbers run on across screens: after a screen of two slices, the next screen's first slice
    // is number 2. The pointers lead into the given array, which must outlive this object
    // unchanged.
    explicit NumberedSlices(const juce::Array<Screen>& screens)
    {
        for (const auto& screen : screens)
            for (const auto& slice : screen.slices)
            {
                slices.push_back(&slice);
                screensOf.push_back(&screen);
            }
    }

    std::vector<const Slice*> slices;
    std::vector<const Screen*> screensOf;
};

/** Why a slice that is not among the current fader slices is hidden. */
State stateOfMissing(juce::int64 sliceId, const std::vector<juce::int64>& elsewhere)
{
    // 0 identifies no slice, so it is not looked up even if a slice elsewhere has it too.
    return sliceId != 0 && std::binary_search(elsewhere.begin(), elsewhere.end(), sliceId)
               ? State::screenDoesNotQualify
               : State::sliceGone;
}

/** The slices no registered fader follows, by uniqueId; an identifier that is 0 or that several
    of them have stands for none of them. */
class AddedSlices
{
public:
    AddedSlices(const NumberedSlices& current, const std::vector<bool>& followedByFader)
    {
        for (std::size_t number = 0; number < current.slices.size(); ++number)
            if (!followedByFader[number])
            {
                const auto id = current.slices[number]->uniqueId;
                // With identifier 7 on added slices 3 and 5, the first stores 3 and the second
                // finds the entry taken and turns it into shared; a third leaves it so. A slice
                // that a fader follows is not counted, so an added slice with the same identifier
                // as that one can still be found.
                const auto [entry, added] = numbers.try_emplace(id, static_cast<int>(number));
                if (!added)
                    entry->second = shared;
            }
    }

    /** The number of the one added slice with this identifier, or -1. */
    int find(juce::int64 id) const
    {
        const auto entry = numbers.find(id);
        return id != 0 && entry != numbers.end() ? entry->second : -1;
    }

    static constexpr int shared = -1;

private:
    std::unordered_map<juce::int64, int> numbers;
};

/** Shows the parameter's slice, number, under its display name. */
void show(ParameterTable& table, std::size_t index, int number, std::string displayName,
          const Slice& slice)
{
    auto& parameter = table.parameters[index];
    parameter.state = State::shown;
    parameter.sliceDefault = slice.getFaderDefault();
    parameter.input = slice.input;
    // An unchanged name keeps the string the earlier table holds too. A new name gets a string of
    // its own, because the earlier table may still be read.
    if (parameter.displayName == nullptr || *parameter.displayName != displayName)
        parameter.displayName = std::make_shared<const std::string>(std::move(displayName));
    table.sliceOf[index] = number;
}

std::string spareDisplayName(const Slice& slice, const Screen& screen)
{
    // The spare stays in the group it was registered under, so its name has to carry the screen's.
    return slice.name.toStdString() + " (" + screen.name.toStdString() + ")";
}
} // namespace

ParameterTable ParameterTable::atStart(const juce::Array<Screen>& registered)
{
    const NumberedSlices slices{registered};
    ParameterTable table;
    table.faderCount = slices.slices.size();
    table.parameters.resize(table.faderCount + spareCount);
    table.sliceOf.assign(table.parameters.size(), -1);
    for (std::size_t index = 0; index < table.faderCount; ++index)
    {
        const auto& slice = *slices.slices[index];
        table.parameters[index].sliceId = slice.uniqueId;
        show(table, index, static_cast<int>(index), slice.name.toStdString(), slice);
    }
    // Free spares need a name as well: changesBetween reads both names without checking for null.
    for (int spare = 0; spare < spareCount; ++spare)
        table.parameters[table.faderCount + static_cast<std::size_t>(spare)].displayName =
            std::make_shared<const std::string>(spareName(spare));
    return table;
}

ParameterTable ParameterTable::follow(const ParameterTable& before,
                                      const juce::Array<Screen>& registered,
                                      const juce::Array<Screen>& current,
                                      const std::vector<juce::int64>& elsewhere)
{
    const NumberedSlices slices{current};
    ParameterTable table;
    table.faderCount = before.faderCount;
    // The copy carries over identifiers, names and defaults, so a parameter hidden below keeps its
    // last ones. Slice numbers are not carried over, since they count the current slices.
    table.parameters = before.parameters;
    table.sliceOf.assign(table.parameters.size(), -1);

    // Each fader follows its registered slice, found as the frames found it before spares.
    std::vector<bool> held(slices.slices.size(), false);
    const auto found = SliceMatching::findShownSlices(registered, current);
    for (std::size_t index = 0; index < table.faderCount && index < found.size(); ++index)
    {
        const int number = found[index];
        if (number < 0)
        {
            // Only the state changes. The fader is matched anew at each reading, so it is shown
            // again if its slice comes back.
            table.parameters[index].state =
                stateOfMissing(table.parameters[index].sliceId, elsewhere);
            continue;
        }
        const auto& slice = *slices.slices[static_cast<std::size_t>(number)];
        show(table, index, number, slice.name.toStdString(), slice);
        held[static_cast<std::size_t>(number)] = true;
    }

    // Spares keep the slices that took them, by uniqueId, wherever those are now.
    const AddedSlices added{slices, held};
    for (auto index = table.faderCount; index < table.parameters.size(); ++index)
    {
        auto& spare = table.parameters[index];
        if (spare.sliceId == 0)
            continue;
        const int number = added.find(spare.sliceId);
        // A spare is hidden too when several added slices now have its identifier. It keeps that
        // identifier, so no other slice can take it meanwhile.
        if (number < 0 || held[static_cast<std::size_t>(number)])
        {
            spare.state = stateOfMissing(spare.sliceId, elsewhere);
            continue;
        }
        const auto at = static_cast<std::size_t>(number);
        show(table, index, number, spareDisplayName(*slices.slices[at], *slices.screensOf[at]),
             *slices.slices[at]);
        held[at] = true;
    }

    // Slices added since take the lowest free spares in the order their faders would have.
    auto freeSpare = table.faderCount;
    for (std::size_t number = 0; number < held.size(); ++number)
    {
        if (held[number])
            continue;
        const auto& slice = *slices.slices[number];
        // Fails for an identifier of 0 or a shared one, as find then gives -1, which is no slice's
        // number.
        if (added.find(slice.uniqueId) != static_cast<int>(number))
        {
            table.withoutSpare.push_back({static_cast<int>(number), Unheld::sharedIdentifier});
            continue;
        }
        // The search only moves forward, as a taken spare does not become free again. With faders
        // 0 to 4 and spares 5 and 6 taken, the first new slice gets 7 and the next starts from
        // there. Once the end is reached, every further slice with an identifier of its own is
        // listed as noSpareLeft.
        while (freeSpare < table.parameters.size() && table.parameters[freeSpare].sliceId != 0)
            ++freeSpare;
        if (freeSpare == table.parameters.size())
        {
            table.withoutSpare.push_back({static_cast<int>(number), Unheld::noSpareLeft});
            continue;
        }
        // Not 0, as find has refused that, so the spare cannot pass for a free one later.
        table.parameters[freeSpare].sliceId = slice.uniqueId;
        show(table, freeSpare, static_cast<int>(number),
             spareDisplayName(slice, *slices.screensOf[number]), slice);
        held[number] = true;
    }

    // Both tables have the same length, one being copied from the other. An object that took the
    // reading just before applies this list instead of comparing every parameter.
    for (std::size_t index = 0; index < table.parameters.size(); ++index)
        if (const auto changes = changesBetween(before.parameters[index], table.parameters[index]))
            table.changes.push_back({static_cast<std::uint32_t>(index), changes});
    return table;
}

unsigned ParameterTable::changesBetween(const Parameter& earlier, const Parameter& later)
{
    unsigned changes = 0;
    if (earlier.isShown() != later.isShown())
        changes |= visibilityChanged;
    if (*earlier.displayName != *later.displayName)
        changes |= displayNameChanged;
    // Set only when a spare goes from free to taken, which is when an object gives it the slice's
    // default. A spare whose slice was gone and returns already has its identifier, so it changes
    // visibility but keeps the value the host has for it.
    if (earlier.sliceId == 0 && later.sliceId != 0)
        changes |= spareTaken;
    if (earlier.input != later.input)
        changes |= inputChanged;
    return changes;
}
