/*
 * Words what the user is told about the fader slices: why there are none, where a slice's picture
 * comes from and which slices the budget left empty. The functions return text and write to no log
 * themselves. The sentences are put together from the small helpers at the end, counted, quoted,
 * listed and quotedList, while the wording of the screen rule comes from faderScreens and the
 * option's names from slicesFrom.
 */
#include "plugin/FaderWords.h"

#include "plugin/FaderScreens.h"
#include "plugin/SlicesFrom.h"

#include <algorithm>

namespace faderWords
{
namespace
{
/** Why no screens were read from the setup file. */
std::string noSetupReason(const FileFinding& setupFile, const ShownPath& shown)
{
    const auto path = shown(setupFile.file);
    switch (setupFile.state)
    {
    case FileState::missing:
        return "no setup file: " + path + " is not there";
    case FileState::malformed:
        return "the setup file " + path + " does not parse: " + setupFile.reason.toStdString();
    // Asked only when no screens were read, so a file that loaded is one that parsed but held
    // none.
    case FileState::loaded:
        return "the setup file " + path + " holds no ScreenSetup";
    // These three share the sentence after the switch, which gives the finding's own reason.
    case FileState::notRegularFile:
    case FileState::tooLarge:
    case FileState::unreadable:
        break;
    }
    return "the setup file " + path + " cannot be read: " + setupFile.reason.toStdString();
}

/** The name of the screen an input of a screen shows; none for any other input, or a screen the
    setup does not have. */
const std::string* screenNameOf(const Slice::Input& input,
                                const std::vector<std::string>& screenNames)
{
    // Screen numbers count from 1: with 3 names, 1 to 3 are found, while 0 and 4 give null. The
    // test for less than 1 comes first, so a negative number never reaches the cast to an unsigned
    // type.
    if (input.source != Slice::Input::Source::screen || input.number < 1 ||
        static_cast<std::size_t>(input.number) > screenNames.size())
        return nullptr;
    return &screenNames[static_cast<std::size_t>(input.number) - 1];
}
} // namespace

std::string fullPath(const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

std::string noFadersReason(const LocatorFindings& findings, const juce::Array<Screen>& screens,
                           const ShownPath& shown)
{
    // Tested before the screens, because an empty list would otherwise be blamed on the setup when
    // no setup was read at all.
    if (!findings.screensReadFrom)
        return noSetupReason(findings.setupFile, shown);
    if (screens.isEmpty())
        return "the setup has no screens";

    std::vector<std::string> names;
    bool anyQualifies = false;
    for (const auto& screen : screens)
    {
        // One qualifying screen with a slice is enough for faders, and the empty text says so. A
        // qualifying screen without slices only sets anyQualifies, which later chooses between the
        // two remaining reasons.
        if (faderScreens::qualifies(screen) && !screen.slices.isEmpty())
            return {};
        anyQualifies = anyQualifies || faderScreens::qualifies(screen);
        names.push_back(screen.name.toStdString());
    }
    if (anyQualifies)
        return "the screens whose " + std::string(faderScreens::nameContains) + " have no slices";
    return "no screen's " + std::string(faderScreens::nameContains) + ": the setup's screens are " +
           quotedList(names);
}

// The argument several only switches the grammar, "take their" and "them" against "takes its" and
// "it"; the advice depends on the input alone.
std::string inputNote(const std::string& subject, bool several, const Slice::Input& input,
                      const std::string& source, const std::vector<std::string>& screenNames)
{
    const auto takes =
        subject + (several ? " take their picture from " : " takes its picture from ");
    const auto note = takes + source;
    const auto them = several ? std::string("them") : std::string("it");
    switch (input.source)
    {
    case Slice::Input::Source::composition:
        return takes + "the composition";
    case Slice::Input::Source::group:
    case Slice::Input::Source::layer:
        // A group or layer for which sourceOf gives none has no element to advise, so it leaves
        // the switch and gets the closing sentence, as other inputs do.
        if (const auto element = slicesFrom::sourceOf(input); element != slicesFrom::none)
            return note + ": put Lumadrape on " + input.describe() + " and set its " +
                   quoted(slicesFrom::optionName) + " to " +
                   quoted(slicesFrom::elementName(element, true));
        break;
    case Slice::Input::Source::screen:
    {
        const auto* screen = screenNameOf(input, screenNames);
        // The screen is named only when its number is found in screenNames; otherwise the sentence
        // ends after saying that no instance fades it.
        return note + ": no instance fades " + them +
               (screen != nullptr ? "; fade the slices of " + quoted(*screen) + " instead" : "");
    }
    case Slice::Input::Source::other:
        break;
    }
    return note + ", which no instance of Lumadrape reaches";
}

std::string describeInput(const Slice::Input& input, const std::vector<std::string>& screenNames)
{
    if (input.source != Slice::Input::Source::screen)
        return input.describe();
    const auto* screen = screenNameOf(input, screenNames);
    return input.describe() + " " + (screen != nullptr ? quoted(*screen) : "(not in the setup)");
}

// Groups stand in the order in which their inputs first appear. Positions refer to the list given,
// skipped entries included: layer 2, composition, layer 2 without the composition gives one group
// with positions 0 and 2.
std::vector<InputGroup> groupByInput(const std::vector<Slice::Input>& inputs, bool withComposition)
{
    std::vector<InputGroup> groups;
    for (std::size_t position = 0; position < inputs.size(); ++position)
    {
        const auto& input = inputs[position];
        if (input.source == Slice::Input::Source::composition && !withComposition)
            continue;
        auto group =
            std::find_if(groups.begin(), groups.end(),
                         [&input](const InputGroup& known) { return known.input == input; });
        if (group == groups.end())
            group = groups.insert(groups.end(), {input, {}});
        group->positions.push_back(position);
    }
    return groups;
}

std::string budgetSpent(const std::vector<std::string>& leftEmpty)
{
    return "the setup's budget of work was spent before " +
           counted(leftEmpty.size(), "fader slice") +
           " could be built, so their faders draw nothing: " + quotedList(leftEmpty);
}

std::string counted(std::size_t count, const std::string& thing)
{
    // Only 1 takes the singular, so 0 gives "0 fader slices".
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// With room for three, the texts a, b, c give "a, b and c", and five texts give "a, b, c and 2
// more".
std::string listed(const std::vector<std::string>& texts, std::size_t mostNamed)
{
    const auto named = std::min(texts.size(), mostNamed);
    std::string list;
    for (std::size_t index = 0; index < named; ++index)
    {
        // The last text gets "and" only when none is left over, since otherwise the "and" belongs
        // to the count of the rest.
        const bool last = index + 1 == named && named == texts.size();
        list += (index == 0 ? "" : last ? " and " : ", ") + texts[index];
    }
    if (named < texts.size())
        list += " and " + std::to_string(texts.size() - named) + " more";
    return list;
}

std::string quotedList(const std::vector<std::string>& texts, std::size_t mostNamed)
{
    // All texts are quoted, even those past mostNamed, because listed() counts the rest from the
    // size of the list.
    std::vector<std::string> quotedTexts;
    for (const auto& text : texts)
        quotedTexts.push_back(quoted(text));
    return listed(quotedTexts, mostNamed);
}
} // namespace faderWords
