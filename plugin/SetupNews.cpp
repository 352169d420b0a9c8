/*
 * Turns readings of the setup into log lines: one path sums up the first reading, the other goes
 * by the change bits that the later table carries. Both collect inputs in one list and what they
 * belong to in a parallel one, so that the positions from groupByInput index either. Slice numbers
 * hold only within their own reading, so slices without a spare are matched across two readings by
 * uniqueId. Nothing is kept between calls.
 */
#include "plugin/SetupNews.h"

#include "plugin/FaderReading.h"
#include "plugin/FaderScreens.h"
#include "plugin/FaderWords.h"

#include <algorithm>

namespace
{
using faderWords::quoted;

/** Texts joined as a VJ reads them, every one of them: "a", "a and b", "a, b and c". */
std::string joined(const std::vector<std::string>& texts)
{
    return faderWords::listed(texts, texts.size());
}

/** Where the screens of a reading were read from: the preset in force, or the setup file. */
std::string readFrom(const FaderReading& reading)
{
    const auto& findings = reading.findings;
    // Empty when the findings record no file.
    const auto path =
        findings.screensReadFrom ? faderWords::fullPath(*findings.screensReadFrom) : std::string();
    // A preset is named only while it is in force; in any other state the path stands alone.
    if (findings.preset && findings.preset->state == PresetState::inForce)
        return "the preset " + quoted(findings.preset->name.toStdString()) + ", " + path;
    return path;
}

/** A fader as a line names it: ""Left" (parameter 3)". */
std::string faderName(const ParameterTable& table, std::size_t index)
{
    // A hidden fader keeps the display name it had, so it can still be named here; the pointer is
    // never null.
    return quoted(*table.parameters[index].displayName) + " (parameter " + std::to_string(index) +
           ")";
}

std::string addedSlice(const faderScreens::NumberedSlice& added)
{
    return "the slice " + quoted(added.slice->name.toStdString()) + " added to " +
           quoted(added.screen->name.toStdString());
}

/** What it means for the subject, of the reading's faders, that it takes the input's picture. */
std::string inputNote(const FaderReading& reading, const std::string& subject, bool several,
                      const Slice::Input& input)
{
    return faderWords::inputNote(subject, several, input,
                                 faderWords::describeInput(input, reading.screenNames),
                                 reading.screenNames);
}

/** What a spare taken by a slice added since tells. */
std::string spareTaken(const FaderReading& reading, std::size_t index,
                       const faderScreens::NumberedSlice& added)
{
    // The index counts parameters, not spares: with 5 faders, the third spare is parameter 7.
    const auto& spare = reading.parameters.parameters[index];
    auto text = addedSlice(added) + " takes a spare fader: parameter " + std::to_string(index) +
                ", shown as " + quoted(*spare.displayName);
    // The composition is the default place of an instance, so only another input needs a note.
    if (spare.input.source != Slice::Input::Source::composition)
        text += "; " + inputNote(reading, "it", false, spare.input);
    return text;
}

/** The uniqueIds of the slices added since the host's start that hold no spare. */
std::vector<juce::int64> unheldIds(const FaderReading& reading)
{
    std::vector<juce::int64> ids;
    // Each number is looked up in the sliceIds of its own reading; the ids come out in the order
    // the slices were added, not sorted.
    for (const auto& unheld : reading.parameters.withoutSpare)
        ids.push_back(reading.sliceIds[static_cast<std::size_t>(unheld.slice)]);
    return ids;
}
} // namespace

namespace setupNews
{
LogLines atStart(const FaderReading& registered)
{
    LogLines news;
    const auto& table = registered.parameters;
    if (table.faderCount == 0)
    {
        news.add("no faders: " + registered.noFadersBecause);
        return news;
    }

    std::vector<std::string> screens;
    std::vector<Slice::Input> inputs;
    std::vector<const Screen*> screenOf;
    for (const auto& screen : registered.screens)
    {
        // A screen without slices gives no faders and would read as "0 of" its name.
        if (!screen.slices.isEmpty())
            screens.push_back(std::to_string(screen.slices.size()) + " of " +
                              quoted(screen.name.toStdString()));
        for (const auto& slice : screen.slices)
        {
            // Both lists grow together, so a position in inputs also finds its screen; the
            // pointers lead into registered.screens and need it unchanged until the lines are
            // made.
            inputs.push_back(slice.input);
            screenOf.push_back(&screen);
        }
    }
    news.add(faderWords::counted(table.faderCount, "fader") + ": " + joined(screens) +
             ", read from " + readFrom(registered));

    for (const auto& group : faderWords::groupByInput(inputs))
    {
        std::vector<std::string> screenNames;
        for (const auto position : group.positions)
        {
            const auto name = screenOf[position]->name.toStdString();
            // A screen is named once, in the order first met: slices on Left, Left and Right give
            // two names, while the count stays 3. Screens that share a name merge as well.
            if (std::find(screenNames.begin(), screenNames.end(), name) == screenNames.end())
                screenNames.push_back(name);
        }
        const auto count = group.positions.size();
        news.add(inputNote(registered,
                           faderWords::counted(count, "fader") + " of " +
                               faderWords::quotedList(screenNames),
                           count > 1, group.input));
    }
    return news;
}

LogLines since(const FaderReading& before, const FaderReading& after)
{
    LogLines news;
    const auto& table = after.parameters;
    const auto slices = faderScreens::numberedSlices(after.screens);
    const auto sliceNumbered = [&slices](int number)
    {
        // A hidden parameter's -1 would be cast to a huge index, for which at() throws; so this
        // takes the number of a shown spare or of a slice without one.
        return slices.at(static_cast<std::size_t>(number));
    };
    std::vector<Slice::Input> inputs; ///< of the faders whose slices take another input now
    std::vector<std::size_t> rerouted;
    for (const auto& changed : table.changes)
    {
        const auto index = static_cast<std::size_t>(changed.index);
        const auto& parameter = table.parameters[index];
        // Each parameter gets at most one line, decided by the first bit that matches: changes of
        // 13 (1 + 4 + 8) tell only that the spare was taken, and that line covers the input
        // itself. A changed display name alone (2) tells nothing.
        if ((changed.changes & ParameterTable::spareTaken) != 0)
            news.add(spareTaken(after, index, sliceNumbered(table.sliceOf[index])));
        else if ((changed.changes & ParameterTable::visibilityChanged) != 0)
            news.add("the fader " + faderName(table, index) +
                     (parameter.isShown()
                          ? " is shown again: its slice is back"
                          : " is hidden: " + ParameterTable::hiddenBecause(
                                                 parameter.state, *parameter.displayName)));
        else if ((changed.changes & ParameterTable::inputChanged) != 0)
        {
            // Kept for later, so that faders moved to the same input share one line.
            inputs.push_back(parameter.input);
            rerouted.push_back(index);
        }
    }

    // One line per input that faders take their picture from now, the composition too.
    for (const auto& group : faderWords::groupByInput(inputs, true))
    {
        std::vector<std::string> faders;
        for (const auto position : group.positions)
            faders.push_back(faderName(table, rerouted[position]));
        const bool several = faders.size() > 1;
        news.add(inputNote(after,
                           (several ? "the faders " : "the fader ") + joined(faders) + " now",
                           several, group.input));
    }

    auto unheldBefore = unheldIds(before);
    // The binary search below needs the ids sorted.
    std::sort(unheldBefore.begin(), unheldBefore.end());
    for (const auto& unheld : table.withoutSpare)
    {
        const auto id = after.sliceIds[static_cast<std::size_t>(unheld.slice)];
        // Told once: a slice that held no spare in the earlier reading either is passed over, even
        // if its reason is another now.
        if (!std::binary_search(unheldBefore.begin(), unheldBefore.end(), id))
            news.add(addedSlice(sliceNumbered(unheld.slice)) +
                     " has no fader: " + ParameterTable::unheldBecause(unheld.reason));
    }
    return news;
}
} // namespace setupNews
