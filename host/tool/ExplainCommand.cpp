/*
 * Writes the explain command's report: where the plug-in's setup is looked for, what each file
 * gave, and which screens, faders and parameters follow from it. runExplain sets up the Documents
 * folder, reads a SetupReport and passes it to writeReport, which hands it to the JSON writer or
 * runs the text writers in a fixed order. The text writers take the finished report as const and
 * stream their section; the small helpers above them return text fragments that several sections
 * share. When watching, each later reading goes through the same writeReport, and one
 * FollowedParameters object links the readings to one another.
 */
#include "host/tool/Commands.h"
#include "host/tool/ExplainJson.h"
#include "host/tool/HostFilesWatch.h"
#include "host/tool/TextTable.h"
#include "plugin/FaderScreens.h"
#include "plugin/FaderWords.h"
#include "plugin/SlicesFrom.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>

namespace tool
{
namespace
{
using faderWords::quoted;

// Joins the numbers as they come, without sorting or joining runs: {3, 4, 5} gives "3, 4, 5" and
// no numbers give an empty string. parameterList is the variant that shortens runs.
std::string indexList(const std::vector<int>& indices)
{
    std::string list;
    for (const int index : indices)
        list += (list.empty() ? "" : ", ") + std::to_string(index);
    return list;
}

// Words one file's state for the end of a line that already names its path. Also used for presets,
// through presetOutcome, so a change of wording here shows in both places.
std::string found(const SetupReport::FileFinding& file)
{
    switch (file.state)
    {
    case FileState::loaded:
        return fileStateName(file.state);
    case FileState::missing:
        return "not found";
    case FileState::notRegularFile:
    case FileState::tooLarge:
        return "refused: " + file.reason;
    case FileState::malformed:
        // The parentheses make ": " + reason a std::string first, so the outer + works even where
        // the state's name is a plain character pointer.
        return fileStateName(file.state) + (": " + file.reason);
    case FileState::unreadable:
        // An unreadable file leaves the switch and is told by its reason alone, without a state
        // word in front. Having no default label lets a compiler warn when a new state is not
        // handled here.
        break;
    }
    return file.reason;
}

// Tells what became of the preset that the setup names. Every outcome but inForce ends with the
// same clause, because the screens then come from the setup file itself.
std::string presetOutcome(const SetupReport::Preset& preset)
{
    const std::string fallBack = ", so the setup file's own screens are read";
    switch (preset.state)
    {
    case PresetState::inForce:
        return found(preset.file) + ", " + nameInWords(presetStateName(preset.state), ' ');
    // found() is not asked here: the name alone decided the outcome, so there is no file finding
    // to word.
    case PresetState::unsafeName:
        return "never opened: the name leads out of the presets folder" + fallBack;
    case PresetState::missing:
        return "not found" + fallBack;
    case PresetState::refused:
    case PresetState::malformed:
        return found(preset.file) + fallBack;
    case PresetState::noScreenSetup:
        return "holds no ScreenSetup" + fallBack;
    }
    // Reached by a state that no case above names; the line in the report then ends after the path
    // and colon.
    return {};
}

/** One labelled step: the label padded so that the findings line up. */
class Steps
{
public:
    explicit Steps(std::ostream& stream) : out(stream) {}

    // Writes the label, spaces up to labelWidth, then the finding. "Setup file:" has 11 characters
    // and so gets 10 spaces. The std::min keeps the unsigned subtraction from wrapping round to a
    // huge count for a label longer than the column; such a label gets no padding.
    void step(const std::string& label, const std::string& finding)
    {
        out << label << std::string(labelWidth - std::min(labelWidth, label.size()), ' ') << finding
            << "\n";
    }

private:
    // The longest label in use, "Application folder:", has 19 characters, so at least two spaces
    // stand before each finding. A label of 21 characters or more would run straight into its
    // finding.
    static constexpr size_t labelWidth = 21;
    std::ostream& out;
};

// Follows the chain in which one place leads to the next: the folders, the configuration, the
// composition it names, the setup file, the preset that one names, and last the source the screens
// came from. Labels that begin with two spaces add detail to the step above them.
void writeWhereItLooks(const SetupReport& report, std::ostream& out)
{
    Steps steps(out);
    steps.step("Documents folder:",
               report.documentsFolder + (report.documentsFound ? "" : ": not found"));
    const auto version = std::to_string(HostSetup::hostVersion);
    steps.step("Application folder:", report.appFolder + " (host version " + version +
                                          "): " + (report.appFolderFound ? "found" : "not found"));
    if (report.unreadVersion6Folder)
        steps.step("  note:", *report.unreadVersion6Folder +
                                  " exists, but the plug-in reads the folder of host version " +
                                  version + " only");

    steps.step("Configuration:", report.configuration.path + ": " + found(report.configuration));
    if (const auto& composition = report.composition)
    {
        steps.step("Composition named:", quoted(composition->named));
        std::string finding = composition->file.path + ": " + found(composition->file);
        // Name and writer are left out when empty, so that no stray comma or empty quotes follow
        // the finding.
        if (!composition->name.empty())
            finding += ", " + quoted(composition->name);
        if (!composition->writtenBy.empty())
            finding += ", written by " + composition->writtenBy;
        steps.step("  which is:", finding);
    }
    else if (report.configuration.state == FileState::loaded)
    {
        // "none" is said just for a configuration that was loaded and names no composition. When
        // it was not loaded, the Configuration line has already told why, and "none" would claim
        // knowledge the reading does not have.
        steps.step("Composition named:", "none");
    }

    steps.step("Setup file:", report.setupFile.path + ": " + found(report.setupFile));
    if (const auto& preset = report.preset)
    {
        steps.step("Preset named:", quoted(preset->name));
        steps.step("  looked for at:", preset->file.path + ": " + presetOutcome(*preset));
    }
    steps.step("Screens read from:",
               report.screensReadFrom ? *report.screensReadFrom : "nothing: no setup found");
    steps.step("Composition size:", std::to_string(report.compositionSize.width) + " x " +
                                        std::to_string(report.compositionSize.height) +
                                        " (the output size a host gives the plug-in)");
}

/** How a note names a fader: by its parameter, or by its slice when it has none. */
std::string subject(const SetupReport::Fader& fader)
{
    // A negative index marks a fader that holds no parameter; its slice's name is then what the
    // reader can recognise it by.
    return fader.index >= 0 ? "parameter " + std::to_string(fader.index)
                            : "slice " + quoted(fader.name);
}

// Writes one row for each fader of the screen. faders[i] and slices[i] must describe the same
// slice, since the outline column is taken from the slices by the fader's position; reordering one
// list without the other would show outlines on the wrong rows.
void writeFaderTable(const SetupReport& report, const SetupReport::ScreenFinding& screen,
                     std::ostream& out)
{
    const auto& faders = screen.faders;
    TextTable table;
    table.addRow(
        {"param", "full name", "16-byte name", "default", "input", "outline", "triangles"});
    for (size_t index = 0; index < faders.size(); ++index)
    {
        const auto& fader = faders[index];
        // Null for a slice that holds no parameter. Its row shows "-" for the number and the
        // 16-byte name, and the slice's own name in place of the parameter's display name.
        const auto* parameter = report.parameterOf(fader);
        table.addRow({parameter ? std::to_string(parameter->index) : "-",
                      quoted(parameter ? parameter->displayName : fader.name),
                      parameter ? quoted(parameter->hostName) : "-", defaultText(fader),
                      inputText(report, fader.input), outlineText(screen.slices[index].area),
                      trianglesText(fader)});
    }
    table.write(out, "       ");
}

/** The note on a parameter whose 16-byte name has a suffix because of another's. */
void writeNameNote(const SetupReport& report, const SetupReport::Parameter& parameter,
                   std::ostream& out)
{
    // nameTakenBy holds the index of the parameter that has the wanted name. It is used directly
    // as a position in report.parameters, so that list must stay in index order with no gaps.
    if (parameter.nameTakenBy)
        out << "       note: parameter " << parameter.index << " registers as "
            << quoted(parameter.hostName) << ", the first free name after "
            << quoted(report.parameters[static_cast<size_t>(*parameter.nameTakenBy)].hostName)
            << ", which parameter " << *parameter.nameTakenBy
            << " has: a saved composition keeps each fader's value under its 16-byte name\n";
}

/** Notes on the faders' names, and on the slices added since the host's start that hold no
    parameter. */
void writeFaderNotes(const SetupReport& report, const SetupReport::ScreenFinding& screen,
                     std::ostream& out)
{
    for (const auto& fader : screen.faders)
    {
        const auto* parameter = report.parameterOf(fader);
        if (parameter == nullptr)
        {
            // A fader without a parameter gets a note if the report marks it so. The continue
            // below is needed in either case, as the rest of the loop dereferences the parameter.
            if (fader.noParameter)
                out << "       note: slice " << quoted(fader.name)
                    << ", added since the host's start, has " << report.noParameterReason(fader)
                    << "\n";
            continue;
        }
        // A spare's name is told with the spares.
        if (!parameter->spare)
            writeNameNote(report, *parameter, out);
        // Having the same group and full name is separate from a clash of 16-byte names, so one
        // parameter can get both notes.
        if (!parameter->sameGroupAndName.empty())
            out << "       note: parameter " << parameter->index
                << " has the group and the full name of " << indexList(parameter->sameGroupAndName)
                << ": even hosts that show groups and full names show them alike\n";
    }
}

/** Ascending parameters, runs of three or more joined: "parameter 3", "parameters 3, 4",
    "parameters 3 to 5, 9"; empty for none. */
std::string parameterList(const std::vector<int>& indices)
{
    // Walks the list run by run. For {3, 4, 5, 9}, first is 0 and last moves to 2, giving "3 to
    // 5"; first is then 3 and gives "9". The input must ascend: a number that is not exactly one
    // above its predecessor starts a new run.
    std::string list;
    for (std::size_t first = 0; first < indices.size();)
    {
        auto last = first;
        while (last + 1 < indices.size() && indices[last + 1] == indices[last] + 1)
            ++last;
        // A run of just two is cut back to its first number, and the next pass picks up the
        // second, so {3, 4} reads "3, 4" and not "3 to 4".
        if (last == first + 1)
            last = first;
        list += (list.empty() ? "" : ", ") + std::to_string(indices[first]) +
                (last > first ? " to " + std::to_string(indices[last]) : "");
        first = last + 1;
    }
    if (list.empty())
        return list;
    // The singular depends on the count of numbers and not of runs: {3, 4, 5} is one run but still
    // "parameters".
    return (indices.size() == 1 ? "parameter " : "parameters ") + list;
}

/** "parameters 3 to 5, 9", then the slices without a parameter: "parameter 3 and slice "New"". */
std::string subjects(const std::vector<const SetupReport::Fader*>& faders)
{
    // The indices are gathered in the order of the faders given and are not sorted, so runs are
    // joined by parameterList where that order ascends.
    std::vector<int> indices;
    std::string slices;
    for (const auto* fader : faders)
        if (fader->index >= 0)
            indices.push_back(fader->index);
        else
            slices += (slices.empty() ? "" : ", ") + std::string("slice ") + quoted(fader->name);
    const auto parameters = parameterList(indices);
    // " and " is set between the two parts when both hold something; with one part empty the other
    // stands alone.
    return parameters + (parameters.empty() || slices.empty() ? "" : " and ") + slices;
}

/** One note per input other than the composition: which faders take their picture from it, and
    where the effect must sit for them to fade. */
void writeInputNotes(const SetupReport& report, const SetupReport::ScreenFinding& screen,
                     std::ostream& out)
{
    // inputs runs parallel to screen.faders. The positions that groupByInput returns index into
    // inputs, and so lead straight back to the faders; skipping a fader while filling the list
    // would shift them all.
    std::vector<Slice::Input> inputs;
    for (const auto& fader : screen.faders)
        inputs.push_back(fader.input);
    for (const auto& group : faderWords::groupByInput(inputs))
    {
        std::vector<const SetupReport::Fader*> faders;
        for (const auto position : group.positions)
            faders.push_back(&screen.faders[position]);
        out << "       note: "
            << faderWords::inputNote(subjects(faders), faders.size() > 1, group.input,
                                     inputText(report, group.input), report.screenNames())
            << "\n";
    }
}

/** Notes on the contours whose segment letters could not be followed. */
void writeContourNotes(const SetupReport::ScreenFinding& screen, std::ostream& out)
{
    for (size_t index = 0; index < screen.faders.size(); ++index)
    {
        const auto& area = screen.slices[index].area;
        // Captures the loop's index by value and the screen by reference; it is called within the
        // same pass of the loop, for the outline and the mask alike.
        const auto note = [&out, &screen, index](const std::string& contour, const std::string& why)
        {
            out << "       note: " << subject(screen.faders[index]) << "'s " << contour
                << " is drawn as straight lines through its points: " << why << "\n";
        };
        // readAsLines is empty for a contour whose segments were followed, and otherwise holds the
        // reason they were not. Outline and mask are checked apart, so one slice can get two
        // notes.
        if (!area.outline.readAsLines.empty())
            note("outline", area.outline.readAsLines);
        if (!area.maskContour.readAsLines.empty())
            note("mask", area.maskContour.readAsLines);
    }
}

/** A share, from 0 to 1, in whole percent. */
long wholePercent(double share)
{
    // Shared by percentText and writeCoverNote, so that a coverer counted as a sliver is exactly
    // one whose share rounds to 0. A share of 0.004 gives 0, and 0.006 gives 1.
    return std::lround(share * 100.0);
}

/** A share as a VJ reads it: in whole percent, "under 1%" for a share above none that rounds to
    none, "over 99%" for one short of the whole that rounds to it. */
std::string percentText(double share)
{
    // The two special cases keep "0%" and "100%" for shares that are really none or whole: 0.003
    // rounds to 0 and reads "under 1%", 0.997 rounds to 100 and reads "over 99%", while 0.0 and
    // 1.0 give "0%" and "100%".
    const auto percent = wholePercent(share);
    if (share > 0.0 && percent == 0)
        return "under 1%";
    if (share < 1.0 && percent == 100)
        return "over 99%";
    return std::to_string(percent) + "%";
}

/** The covering parameters, those of the fader's own screen first, those of another with its
    number and name: "parameters 5, 6 and parameter 8 of screen 2 "Front"". */
std::string coverersText(const SetupReport& report, std::size_t ownScreen,
                         const std::vector<SetupReport::Cover::Coverer>& coverers)
{
    // Gathers the parameters by screen position. The map's ascending keys list the other screens
    // in the report's order, whatever the order of the coverers; within a screen the parameters
    // keep the order they came in.
    std::map<std::size_t, std::vector<int>> byScreen;
    for (const auto& coverer : coverers)
        byScreen[coverer.screen].push_back(coverer.parameter);
    std::string text;
    if (const auto own = byScreen.find(ownScreen); own != byScreen.end())
        text = parameterList(own->second);
    // Screen positions count from 0, while writeScreens numbers the screens from 1, so one is
    // added for the reader to find the same screen above.
    for (const auto& [screen, parameters] : byScreen)
        if (screen != ownScreen)
            text += (text.empty() ? "" : " and ") + parameterList(parameters) + " of screen " +
                    std::to_string(screen + 1) + " " + quoted(report.screens[screen].name);
    return text;
}

/** An input that an instance sits on, as a note names it: "the composition", "layer 1 "BG"". */
std::string sourceText(const SetupReport& report, const Slice::Input& input)
{
    return input.source == Slice::Input::Source::composition ? "the composition"
                                                             : inputText(report, input);
}

/** The note on a fader slice that later slices of its input cover: how much, and which. Those
    that cover under 1% of it, along an edge say, are told apart from those that cover more. */
void writeCoverNote(const SetupReport& report, std::size_t screen, const SetupReport::Fader& fader,
                    std::ostream& out)
{
    // Needs a measured cover with at least one coverer; writeCoverNotes checks this before the
    // call.
    const auto& cover = *fader.cover;
    std::vector<SetupReport::Cover::Coverer> named;
    std::vector<SetupReport::Cover::Coverer> slivers;
    // Coverers whose share rounds to 0 percent go to slivers, the others to named. With shares of
    // 0.3 and 0.004, the first is named in the sentence and the second in the parenthesis.
    for (const auto& coverer : cover.by)
        (wholePercent(coverer.share) == 0 ? slivers : named).push_back(coverer);
    // When all the coverers are slivers they become the main list. Otherwise the sentence would
    // break off after "under", with nothing but the parenthesis to follow.
    if (named.empty())
        named.swap(slivers);
    // Counts all the coverers, slivers included, because the end of the sentence speaks of both
    // groups together.
    const bool one = cover.by.size() == 1;
    out << "       note: " << subject(fader) << " "
        << quoted(report.parameterOf(fader)->displayName) << " lies " << percentText(cover.share)
        << " under " << coverersText(report, screen, named);
    if (!slivers.empty())
        out << " (and under 1%" << (slivers.size() > 1 ? " each" : "") << " under "
            << coverersText(report, screen, slivers) << ")";
    out << (one ? ", a later slice of " : ", later slices of ") << sourceText(report, fader.input)
        << ": where " << (one ? "that one is" : "those are")
        << " at 1, its own fader changes nothing there\n";
}

/** A note on each fader slice that later slices of its input cover, then one for each input
    and reason on the fader slices whose cover was not measured. */
void writeCoverNotes(const SetupReport& report, std::size_t screen, std::ostream& out)
{
    // Measured covers are written at once, fader by fader. The unmeasured ones are collected, so
    // that faders with the same input and reason can share one note after the loop.
    const auto& faders = report.screens[screen].faders;
    std::vector<Slice::Input> unmeasured;
    std::vector<const SetupReport::Fader*> unmeasuredFaders;
    for (const auto& fader : faders)
    {
        if (!fader.cover)
            continue;
        if (!fader.cover->isMeasured())
        {
            // These two lists grow together, so a position in one stands for the same fader in the
            // other; the grouping below relies on it.
            unmeasured.push_back(fader.input);
            unmeasuredFaders.push_back(&fader);
        }
        else if (fader.cover->share > 0.0 && !fader.cover->by.empty())
            writeCoverNote(report, screen, fader, out);
    }
    for (const auto& group : faderWords::groupByInput(unmeasured, true))
    {
        // Within an input the faders are split again by why the measurement failed, as each note
        // gives a single reason.
        std::map<AreaOverlap::Outcome, std::vector<const SetupReport::Fader*>> byOutcome;
        for (const auto position : group.positions)
            byOutcome[unmeasuredFaders[position]->cover->outcome].push_back(
                unmeasuredFaders[position]);
        for (const auto& [outcome, alike] : byOutcome)
        {
            // A single fader is named with its display name as well; several are shortened to a
            // list of parameters, and "for each, " makes clear that the reason holds for each one
            // separately.
            const bool one = alike.size() == 1;
            out << "       note: how much of "
                << (one ? subject(*alike.front()) + " " +
                              quoted(report.parameterOf(*alike.front())->displayName)
                        : subjects(alike))
                << " lies under later slices of " << sourceText(report, group.input)
                << " was not measured: " << (one ? "" : "for each, ")
                << AreaOverlap::whyUnmeasured(outcome) << "\n";
        }
    }
}

// Writes a heading for each screen, qualifying or not, with the reason when it does not qualify.
// The table comes before the notes, since the notes refer to parameters by the numbers the table
// introduces.
void writeScreens(const SetupReport& report, std::ostream& out)
{
    out << "\nScreens: " << report.screens.size() << "; " << faderScreens::rule << "\n";

    for (std::size_t position = 0; position < report.screens.size(); ++position)
    {
        const auto& screen = report.screens[position];
        out << "  " << position + 1 << ". " << quoted(screen.name) << " (id " << screen.uniqueId
            << ", " << (screen.enabled ? "enabled" : "disabled") << ", " << screen.slices.size()
            << (screen.slices.size() == 1 ? " slice" : " slices") << "): "
            << (screen.qualifies ? "qualifies; its faders show under its name in hosts that show "
                                   "groups"
                                 : "does not qualify: its " + std::string(faderScreens::nameLacks))
            << "\n";
        // A screen without faders has just its heading: an empty table would show its column
        // titles over nothing.
        if (!screen.faders.empty())
        {
            writeFaderTable(report, screen, out);
            writeFaderNotes(report, screen, out);
            writeInputNotes(report, screen, out);
            writeContourNotes(screen, out);
            writeCoverNotes(report, position, out);
        }
    }
}

/** What a spare does now. */
std::string spareState(const SetupReport::Parameter& spare)
{
    switch (spare.state)
    {
    case ParameterTable::State::shown:
        return ParameterTable::stateName(spare.state) + (" as " + quoted(spare.displayName));
    case ParameterTable::State::free:
        return "hidden, " + std::string(ParameterTable::stateName(spare.state));
    case ParameterTable::State::sliceGone:
    case ParameterTable::State::screenDoesNotQualify:
        // Both states mean that the spare was taken by a slice and then hidden; goneText below
        // words which of the two it is.
        break;
    }
    return "hidden: " + goneText(spare);
}

/** "Slices from", after the spares: its index and 16-byte name, its default and its elements. */
void writeOption(const SetupReport::Parameter& option, std::ostream& out)
{
    out << "Option: parameter " << option.index << ", 16-byte name " << quoted(option.hostName)
        << ": the input an instance sits on, whose faders it shows and draws; default "
        << quoted(option.defaultElement()) << "; elements ";
    for (size_t index = 0; index < option.elements.size(); ++index)
        out << (index == 0 ? "" : ", ") << quoted(option.elements[index].name) << " = "
            << option.elements[index].value;
    out << "\n";
}

// Lists the parameters in their order: faders, spares, option. The faders are just counted here,
// as writeScreens has shown them screen by screen. After the first reading the heading says that
// the list is the one the host was given at its start.
void writeParameters(const SetupReport& report, std::ostream& out)
{
    out << "\nParameters: " << report.parameters.size()
        << (report.hostStart ? "" : ", as the host was shown them at its start") << ": ";
    // A report without faders still goes on to the spares and the option, so this gives the reason
    // and does not return.
    if (report.faderCount == 0)
        out << "no faders (" << report.noFadersReason() << ")";
    else
        out << report.faderCount << (report.faderCount == 1 ? " fader" : " faders")
            << (report.hostStart ? ", screen by screen, and within a screen the slices in the "
                                   "reverse of the file's order"
                                 : "");
    out << ", then " << ParameterTable::spareCount << " spares, then the option "
        << quoted(slicesFrom::optionName) << "\n";

    out << "Spares, under " << quoted(ParameterTable::spareGroup)
        << ", each hidden until a slice added to a fader screen while the host runs takes it:\n";
    TextTable table;
    table.addRow({"param", "16-byte name", "now"});
    for (const auto& parameter : report.parameters)
        if (parameter.spare)
            table.addRow({std::to_string(parameter.index), quoted(parameter.hostName),
                          spareState(parameter)});
    table.write(out, "       ");
    // The name notes for spares, which writeFaderNotes leaves out so that a spare in use is not
    // explained twice.
    for (const auto& parameter : report.parameters)
        if (parameter.spare)
            writeNameNote(report, parameter, out);
    for (const auto& parameter : report.parameters)
        if (parameter.option)
            writeOption(parameter, out);
}

/** The slices added to fader screens since the host's start and the parameters hidden since. */
void writeSinceStart(const SetupReport& report, std::ostream& out)
{
    // Compares this reading with the first one, in two passes: the slices added, then the
    // parameters hidden. The notice about a reading not taken comes first, because it tells the
    // reader that what follows is not yet what the effect shows.
    out << "\nSince the host's start (the first reading):\n";
    if (!report.taken)
        out << "  The effect does not take this reading: the setup file or the preset it names "
               "was not read whole,\n  as while a file is being written; it keeps the reading "
               "before, and its parameters as they were.\n";
    // Set by either pass once it writes a line, so that "no slice added, no parameter hidden"
    // appears when both found nothing.
    bool told = false;
    for (const auto& screen : report.screens)
        for (const auto& fader : screen.faders)
        {
            if (!report.isAdded(fader))
                continue;
            out << "  added: " << quoted(fader.name) << " on " << quoted(screen.name) << ": ";
            // An added slice either holds a spare, which is named by number and 16-byte name, or
            // got none, and then the report's reason is given.
            if (const auto* spare = report.parameterOf(fader))
                out << "holds spare " << spare->index << ", " << quoted(spare->hostName) << "\n";
            else
                out << report.noParameterReason(fader) << "\n";
            told = true;
        }
    // goneText gives an empty string for a parameter that is not hidden by a missing slice or
    // screen, so the text itself serves as the test.
    for (const auto& parameter : report.parameters)
        if (const auto gone = goneText(parameter); !gone.empty())
        {
            out << "  hidden: parameter " << parameter.index << ", " << quoted(parameter.hostName)
                << ": " << gone << "; shown again when it comes back\n";
            told = true;
        }
    if (!told)
        out << "  no slice added, no parameter hidden\n";
}

// General rules that hold for any setup, so no report is passed in. The screen rule, the spares'
// group and their number come from the same constants the sections above use, which keeps the
// explanation in step with them. The line breaks are set by hand and must be redone when the
// wording changes.
void writeClosing(std::ostream& out)
{
    out << "\nA host keeps the fader values a composition saves under the faders' 16-byte names, "
           "as they were\nwhen it started: a fader whose 16-byte name is new at a start (its "
           "slice renamed, or its name\nmade unique) starts without a saved value.\n";
    out << "A host shows the faders of the setup as it was when the host started. While it runs, "
           "each fader follows\nits own slice at the next frame: a slice moved, reshaped or "
           "renamed, a mask redrawn or another\npreset put in force shows at once. A fader whose "
           "slice is deleted, or moved to a screen whose\n"
        << faderScreens::nameLacks
        << ", is hidden until "
           "the slice comes back. A slice added to a fader screen while\nthe host runs takes a "
           "spare fader, shown under \""
        << ParameterTable::spareGroup << "\", " << ParameterTable::spareCount
        << " at most; hosts without parameter\nvisibility (Resolume Arena before 7.4) show the "
           "spares all the time. A restart of the host gives\nan added slice a fader of its own, "
           "starting at its default; a value set on a spare is saved under\nthe spare's name.\n";
}

// JSON replaces the whole text report, so no prose may be written on that path. The section on
// changes since the start is added for a later reading, or for one the effect does not take; a
// first reading that is taken has nothing to compare.
void writeReport(const SetupReport& report, const Options& options, std::ostream& out)
{
    if (options.json)
        writeExplainJson(report, out);
    else
    {
        writeWhereItLooks(report, out);
        writeScreens(report, out);
        out << "\nThe fader slices' " << budgetText(report)
            << ".\nBuilding them never costs much more than reading the setup: a slice that "
               "needs more than is left\ndraws nothing.\n";
        writeParameters(report, out);
        if (!report.hostStart || !report.taken)
            writeSinceStart(report, out);
        writeClosing(out);
    }
    // Without this, a reading written while watching could sit in the stream's buffer until the
    // next change, above all when the output goes to a pipe or a file.
    out.flush();
}

std::string timeNow()
{
    const auto now = std::time(nullptr);
    // "%H:%M:%S" gives eight characters and a terminating null, nine of the sixteen bytes.
    char text[16] = {};
    std::strftime(text, sizeof text, "%H:%M:%S", std::localtime(&now));
    return text;
}
} // namespace

// Returns 0 whatever the reading found: a missing or malformed file is a finding to report and not
// a failure of the command. Failures arrive as exceptions and pass through to the caller.
int runExplain(const Options& options, std::ostream& out)
{
    // Must come before the first reading and last as long as readings are made, since the
    // Documents folder is redirected for this object's lifetime. As a local of this function it
    // also covers the watching below.
    const DocumentsRedirect documents(options.documents);
    // Handed to the first reading and then to the watch, so that later readings are set against
    // the parameters of the first. A fresh object for each reading would make every reading look
    // like a host's start.
    FollowedParameters followed;
    auto report = SetupReport::read(documents, followed);
    writeReport(report, options, out);
    if (!options.watch)
        return 0;

    // In JSON mode this introduction and the heading before each change are left out, so that the
    // output holds nothing but the JSON reports, one after another.
    if (!options.json)
        out << "\nWatching the host's files, the reading above taken as the host's start; whenever "
               "they change,\nall of the above follows again, with the slices added since and the "
               "parameters hidden.\nCtrl+C stops.\n"
            << std::flush;
    // The report is moved into the watch, which needs it as the state to compare with, so it must
    // not be used here afterwards. The callback holds options and out by reference; both belong to
    // the caller and outlive this call.
    watchHostFiles(std::move(report), documents, followed,
                   [&options, &out](const SetupReport& next)
                   {
                       if (!options.json)
                           out << "\n== The host's files changed (" << timeNow() << ") ==\n\n";
                       writeReport(next, options, out);
                   });
    return 0;
}
} // namespace tool
