/*
 * Works out which slice each host parameter stands for, in one index space: faders in the order of
 * the registered slices, then the spares, then the option. atStart() makes the first table and
 * follow() derives each later one from the table before it, while registrationOf() lists the
 * parameters in the same order for the host. In a table, parameters and sliceOf run in parallel,
 * and sliceOf holds a slice's number in the current screens or -1 for none. The option has an
 * index but no entry in the table.
 */
#include "plugin/ParameterTable.h"

#include "plugin/FaderNames.h"
#include "plugin/FaderScreens.h"
#include "plugin/SlicesFrom.h"
#include "setup/SliceMatching.h"

#include <algorithm>
#include <unordered_map>

const char* const ParameterTable::spareGroup = "New slices";

// Spares count from 0 and their names from 1, so spare 0 is "New slice 1".
std::string ParameterTable::spareName(int spare)
{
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

// Gives an empty string for a parameter that is shown or free, since neither has lost a slice.
std::string ParameterTable::hiddenBecause(State state, const std::string& sliceName)
{
    const auto slice = "its slice \"" + sliceName + "\"";
    switch (state)
    {
    case State::sliceGone:
        return slice + " was deleted";
    case State::screenDoesNotQualify:
        return slice + " is now on a screen whose " + faderScreens::nameLacks;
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

// The order of the checks carries the layout. With 3 faders, indexes 0 to 2 are faders, the next
// spareCount are spares, 3 + spareCount is the option and anything above is none.
ParameterTable::Kind ParameterTable::kindOf(std::size_t index, std::size_t faderCount)
{
    if (index < faderCount)
        return Kind::fader;
    if (index < faderCount + spareCount)
        return Kind::spare;
    return index == faderCount + spareCount ? Kind::slicesFrom : Kind::none;
}

std::vector<ParameterTable::Registration>
ParameterTable::registrationOf(const juce::Array<Screen>& registered)
{
    // A new instance sits on the composition: it shows what the table at the start shows there.
    const auto atTheStart = atStart(registered);
    // The vector's size is read before push_back grows it, so in each entry below it is the index
    // of the parameter being added, which is also its index in atTheStart.
    std::vector<Registration> parameters;
    for (const auto& screen : registered)
        for (const auto& slice : screen.slices)
            parameters.push_back(
                {Kind::fader,
                 slice.name.toStdString(),
                 {},
                 screen.name.toStdString(),
                 slice.getFaderDefault(),
                 atTheStart.isShownOn(parameters.size(), slicesFrom::composition)});
    for (int spare = 0; spare < spareCount; ++spare)
        parameters.push_back({Kind::spare,
                              spareName(spare),
                              {},
                              spareGroup,
                              1.0f,
                              atTheStart.isShownOn(parameters.size(), slicesFrom::composition)});
    // Equals the number of faders plus spareCount, the index at which kindOf() finds the option.
    const auto option = parameters.size();
    parameters.push_back({Kind::slicesFrom,
                          slicesFrom::optionName,
                          {},
                          {},
                          static_cast<float>(slicesFrom::composition),
                          true});

    // The option's name is taken first, so that it stays whatever the slices are called.
    std::vector<std::string> names{slicesFrom::optionName};
    for (std::size_t index = 0; index < option; ++index)
        names.push_back(parameters[index].name);
    auto hostNames = uniqueFaderNames(names);
    // Turns a place in names, where the option comes first, into a parameter index, where it comes
    // last. With option at 10, place 0 is parameter 10, place 1 is parameter 0 and place 10 is
    // parameter 9.
    const auto indexOf = [option](std::size_t place)
    {
        return place == 0 ? option : place - 1;
    };
    for (std::size_t place = 0; place < hostNames.size(); ++place)
    {
        auto& parameter = parameters[indexOf(place)];
        parameter.hostName = std::move(hostNames[place].name);
        // The holder is a place in names too, so it needs the same translation before it is
        // stored.
        if (const auto holder = hostNames[place].nameTakenBy)
            parameter.nameTakenBy = indexOf(*holder);
    }
    return parameters;
}

namespace
{
using State = ParameterTable::State;

/** The current fader slices by number, with their screens. */
using NumberedSlices = std::vector<faderScreens::NumberedSlice>;

/** Why a slice that is not among the current fader slices is hidden. */
State stateOfMissing(juce::int64 sliceId, const std::vector<juce::int64>& elsewhere)
{
    // The binary search needs elsewhere sorted. An identifier of 0 identifies no slice, so it
    // counts as gone without a search.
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
        for (std::size_t number = 0; number < current.size(); ++number)
            if (!followedByFader[number])
            {
                const auto id = current[number].slice->uniqueId;
                // The first slice with an identifier enters its number, and any further one
                // overwrites it with shared. If slices 4 and 7 both have identifier 9, the entry
                // goes from 4 to -1 and stays there. Slices a fader follows are left out, so they
                // do not make an added slice's identifier ambiguous.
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
    // The slice's identifier is not set here: callers see to it that sliceId is right before or
    // when they show a slice.
    auto& parameter = table.parameters[index];
    parameter.state = State::shown;
    parameter.sliceDefault = slice.getFaderDefault();
    parameter.input = slice.input;
    parameter.source = slicesFrom::sourceOf(slice.input);
    // Copies of a table share the name's string, so a new name gets a new string instead of
    // changing the one an earlier table still points to.
    if (parameter.displayName == nullptr || *parameter.displayName != displayName)
        parameter.displayName = std::make_shared<const std::string>(std::move(displayName));
    table.sliceOf[index] = number;
}

std::string spareDisplayName(const Slice& slice, const Screen& screen)
{
    return slice.name.toStdString() + " (" + screen.name.toStdString() + ")";
}

/** The elements of "Slices from" in the table, which lists the elements of the one it follows,
    if any: those and the composition, then every source of a shown fader or spare, each marked
    as feeding slices when one takes its picture from there. */
void listSources(ParameterTable& table)
{
    std::vector<int> sources{slicesFrom::composition};
    // Sources already listed stay listed even when nothing takes its picture from them any more,
    // so the list only grows from one table to the next. Such a source is then marked as not
    // feeding slices.
    for (const auto& earlier : table.sources)
        sources.push_back(earlier.source);
    std::vector<int> feeding;
    // A hidden parameter keeps the source it had when last shown, so sliceOf decides whether that
    // source still counts.
    for (std::size_t index = 0; index < table.parameters.size(); ++index)
        if (table.sliceOf[index] >= 0 && table.parameters[index].source != slicesFrom::none)
            feeding.push_back(table.parameters[index].source);
    sources.insert(sources.end(), feeding.begin(), feeding.end());
    std::sort(sources.begin(), sources.end());
    sources.erase(std::unique(sources.begin(), sources.end()), sources.end());
    // Sorted for the binary search below; duplicates do no harm there.
    std::sort(feeding.begin(), feeding.end());

    // Cleared only now, because the earlier sources were read from it above.
    table.sources.clear();
    for (const int source : sources)
        table.sources.push_back(
            {source, std::binary_search(feeding.begin(), feeding.end(), source)});
}
} // namespace

ParameterTable ParameterTable::atStart(const juce::Array<Screen>& registered)
{
    const auto slices = faderScreens::numberedSlices(registered);
    ParameterTable table;
    table.faderCount = slices.size();
    table.parameters.resize(table.faderCount + spareCount);
    // A parameter without a slice has -1, which the spares keep here.
    table.sliceOf.assign(table.parameters.size(), -1);
    for (std::size_t index = 0; index < table.faderCount; ++index)
    {
        const auto& slice = *slices[index].slice;
        table.parameters[index].sliceId = slice.uniqueId;
        show(table, index, static_cast<int>(index), slice.name.toStdString(), slice);
    }
    // Every spare needs a display name from the start, because changesBetween() dereferences the
    // names of both tables.
    for (int spare = 0; spare < spareCount; ++spare)
        table.parameters[table.faderCount + static_cast<std::size_t>(spare)].displayName =
            std::make_shared<const std::string>(spareName(spare));
    listSources(table);
    return table;
}

// Runs three passes that share held, which marks the current slices already given to a parameter:
// faders first, then spares taken earlier, then free spares for what is left. The order gives an
// existing binding precedence over a new one.
ParameterTable ParameterTable::follow(const ParameterTable& before,
                                      const juce::Array<Screen>& registered,
                                      const juce::Array<Screen>& current,
                                      const std::vector<juce::int64>& elsewhere)
{
    const auto slices = faderScreens::numberedSlices(current);
    ParameterTable table;
    table.faderCount = before.faderCount;
    // The copy lets a parameter whose slice is missing keep its identifier and last display name.
    // Changes and withoutSpare are not copied, so they describe this step alone.
    table.parameters = before.parameters;
    table.sliceOf.assign(table.parameters.size(), -1);
    table.sources = before.sources;

    // Each fader follows its registered slice, found as the frames found it before spares.
    std::vector<bool> held(slices.size(), false);
    // Matching starts from the registered screens each time, not from the table before, so a fader
    // hidden in one reading is shown again once its slice is found.
    const auto found = SliceMatching::findShownSlices(registered, current);
    for (std::size_t index = 0; index < table.faderCount && index < found.size(); ++index)
    {
        const int number = found[index];
        if (number < 0)
        {
            table.parameters[index].state =
                stateOfMissing(table.parameters[index].sliceId, elsewhere);
            continue;
        }
        const auto& slice = *slices[static_cast<std::size_t>(number)].slice;
        show(table, index, number, slice.name.toStdString(), slice);
        held[static_cast<std::size_t>(number)] = true;
    }

    // Spares keep the slices that took them, by uniqueId, wherever those are now.
    const AddedSlices added{slices, held};
    // The added slices were collected after the fader pass, when held marked just the slices that
    // faders follow. Marks set from here on do not alter that collection.
    for (auto index = table.faderCount; index < table.parameters.size(); ++index)
    {
        auto& spare = table.parameters[index];
        if (spare.sliceId == 0)
            continue;
        const int number = added.find(spare.sliceId);
        // The check of held keeps two spares from showing the same slice.
        if (number < 0 || held[static_cast<std::size_t>(number)])
        {
            // The identifier stays, so the spare is not free for another slice and shows its own
            // again when that returns.
            spare.state = stateOfMissing(spare.sliceId, elsewhere);
            continue;
        }
        const auto at = static_cast<std::size_t>(number);
        show(table, index, number, spareDisplayName(*slices[at].slice, *slices[at].screen),
             *slices[at].slice);
        held[at] = true;
    }

    // Slices added since take the lowest free spares in the order their faders would have.
    auto freeSpare = table.faderCount;
    // One forward pass over the spares is enough, since a taken spare is not freed along the way.
    for (std::size_t number = 0; number < held.size(); ++number)
    {
        if (held[number])
            continue;
        const auto& slice = *slices[number].slice;
        // For an identifier that is 0 or shared, find() gives -1, which no slice number equals.
        // Taking a spare for such a slice would leave nothing to find it by in the next reading.
        if (added.find(slice.uniqueId) != static_cast<int>(number))
        {
            table.withoutSpare.push_back({static_cast<int>(number), Unheld::sharedIdentifier});
            continue;
        }
        // A spare counts as taken by its identifier, even while it is hidden.
        while (freeSpare < table.parameters.size() && table.parameters[freeSpare].sliceId != 0)
            ++freeSpare;
        // The loop goes on without spares so that each remaining slice is recorded with its
        // reason.
        if (freeSpare == table.parameters.size())
        {
            table.withoutSpare.push_back({static_cast<int>(number), Unheld::noSpareLeft});
            continue;
        }
        table.parameters[freeSpare].sliceId = slice.uniqueId;
        show(table, freeSpare, static_cast<int>(number),
             spareDisplayName(slice, *slices[number].screen), slice);
        held[number] = true;
    }

    // Needs the finished sliceOf, so it comes after all three passes.
    listSources(table);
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
    // Compares the text, not the pointers, as equal names may be held in different strings.
    if (*earlier.displayName != *later.displayName)
        changes |= displayNameChanged;
    // Set once for a spare, when its identifier leaves 0; a slice that returns to its spare
    // changes only visibility, and its name or input if those differ.
    if (earlier.sliceId == 0 && later.sliceId != 0)
        changes |= spareTaken;
    if (earlier.input != later.input)
        changes |= inputChanged;
    return changes;
}
