/*
 * Reads the setup through one HostSetup, lets the followed parameters take that reading, and
 * gathers both in a SetupReport of plain values; the later functions put parts of a finished
 * report into words. The reading goes from the host's files to the screens, then to the slices'
 * areas and the budget, and last to the parameters, which are joined to the faders before the
 * covers are measured. The helpers find slices by screen and slice position, so the report's
 * screens, their slices and their faders must keep the order of the setup's screens. The table
 * numbers fader slices instead, and faderScreens::slicePlaces turns such a number into a position.
 */
#include "host/tool/SetupReport.h"

#include "host/tool/TextTable.h"
#include "plugin/FaderScreens.h"
#include "plugin/FaderWords.h"
#include "plugin/SlicesFrom.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace tool
{
namespace
{
/** Shows a file's path as the user should read it: through the redirect, the given folder. */
class Paths
{
public:
    explicit Paths(const DocumentsRedirect& redirect) : documents(redirect) {}

    std::string operator()(const juce::File& file) const
    {
        return documents.shown(file.getFullPathName().toStdString());
    }

    // Takes the readers' own finding, with its juce types, and gives the report's nested type of
    // the same name, which holds standard strings. Only the path goes through the redirect; state
    // and reason stay as they were met.
    SetupReport::FileFinding operator()(const FileFinding& finding) const
    {
        return {(*this)(finding.file), finding.state, finding.reason.toStdString()};
    }

private:
    // A reference, not a copy: the redirect must outlive this object.
    const DocumentsRedirect& documents;
};

/** Keeps each slice's area in its finding and gives a fader the triangles the plug-in fills it
    with; an output without area shows none of them. */
void keepBuilt(setupAreas::BuiltSlice& built, std::vector<SetupReport::ScreenFinding>& screens,
               Size frame)
{
    // The position is not checked, so every screen must have been described, with all its slices,
    // before any area is built.
    auto& screen = screens[built.place.screen];
    // The area is moved out of built, so the lines below must read it through this reference into
    // the report and no longer through built.area.
    const auto& area = screen.slices[built.place.slice].area = std::move(built.area);
    // A screen that does not qualify has no faders, and indexing them below would go out of range;
    // its slices get their area and nothing more.
    if (!screen.qualifies)
        return;
    auto& fader = screen.faders[built.place.slice];
    // The area's own reason comes first, even when the composition size has no area either.
    // Otherwise three indices make one triangle, so 15 indices count as 5.
    if (area.isEmpty())
        fader.noTrianglesReason = area.emptyBecause;
    else if (frame.width <= 0 || frame.height <= 0)
        fader.noTrianglesReason = "the composition size has no area";
    else
        fader.triangles = static_cast<int>(built.indexCount / 3);
}

/** Gives each fader the parameter that fades its slice in the table, whose slices are numbered
    as the faders of the setup's screens are (faderScreens::slicePlaces), or why an added slice
    holds none; a reading the effect does not take gives none. */
void assignParameters(std::vector<SetupReport::ScreenFinding>& findings,
                      const juce::Array<Screen>& screens, const ParameterTable& table, bool taken)
{
    // The faders keep index -1 and an unset noParameter, from which noParameterReason tells that
    // the reading was not taken.
    if (!taken)
        return;
    const auto places = faderScreens::slicePlaces(screens);
    // A number beyond the places throws through at(); the two positions it leads to are not
    // checked, so findings must describe these same screens.
    const auto faderAt = [&](int number) -> SetupReport::Fader&
    {
        const auto& place = places.at(static_cast<std::size_t>(number));
        return findings[place.screen].faders[place.slice];
    };
    // Turns the table's mapping from parameter to slice around. With sliceOf holding 0, 2 and -1,
    // the fader of slice 0 gets index 0, that of slice 2 gets index 1, and parameter 2, which has
    // no slice, is passed over.
    for (std::size_t index = 0; index < table.sliceOf.size(); ++index)
        if (const int number = table.sliceOf[index]; number >= 0)
            faderAt(number).index = static_cast<int>(index);
    // These faders keep index -1; the reason kept here is what sets them apart from the faders of
    // a reading that is not taken.
    for (const auto& added : table.withoutSpare)
        faderAt(added.slice).noParameter = added.reason;
}

/** A fader slice that an instance draws, and where it is. */
struct DrawnSlice
{
    // Points into the findings, as area does, so the vectors of screens, slices and faders must
    // not grow or shrink while a DrawnSlice is in use. The covers are written through this
    // pointer.
    SetupReport::Fader* fader = nullptr;
    std::size_t screen = 0;
    const SliceArea* area = nullptr;
};

/** The fader slices that each source's instance draws, as the effect decides it
    (ParameterTable::isShownOn), in the order it draws them: their numbers' order. A reading the
    effect does not take draws none. */
std::map<int, std::vector<DrawnSlice>>
drawnBySource(std::vector<SetupReport::ScreenFinding>& findings, const juce::Array<Screen>& screens,
              const ParameterTable& table, bool taken)
{
    std::map<int, std::vector<DrawnSlice>> drawn;
    if (!taken)
        return drawn;
    std::vector<std::pair<int, int>> numbersAndSources;
    // Asks whether the parameter is shown on an instance at its own source. One that is must have
    // a slice: a number of -1 would turn into a huge position below and make at() throw.
    for (std::size_t index = 0; index < table.parameters.size(); ++index)
        if (const auto source = table.parameters[index].source; table.isShownOn(index, source))
            numbersAndSources.emplace_back(table.sliceOf[index], source);
    // Parameter order is not drawing order, since a spare may hold a slice that lies between older
    // ones. Pairs compare by number first: (4, 1), (1, 1), (2, 3) become (1, 1), (2, 3), (4, 1),
    // so source 1 gets slice 1 and then slice 4.
    std::sort(numbersAndSources.begin(), numbersAndSources.end());
    const auto places = faderScreens::slicePlaces(screens);
    for (const auto& [number, source] : numbersAndSources)
    {
        const auto& place = places.at(static_cast<std::size_t>(number));
        auto& finding = findings[place.screen];
        drawn[source].push_back(
            {&finding.faders[place.slice], place.screen, &finding.slices[place.slice].area});
    }
    return drawn;
}

/** The part of the work allowed that measuring some of all the slices drawn may take, so that
    the measures of every source together take no more than one measure may. */
OverlapWork shareOf(const OverlapWork& allowed, std::size_t slices, std::size_t allSlices)
{
    // Multiplies before dividing, as slices / allSlices alone would be 0 for any part smaller than
    // the whole. The division rounds down, so the parts never add up to more than the whole: 100
    // shared by sources with 1 and 2 slices gives 33 and 66. allSlices must not be 0.
    const auto part = [slices, allSlices](std::size_t work)
    {
        return work * slices / allSlices;
    };
    return {part(allowed.comparisons), part(allowed.clippings), part(allowed.corners),
            part(allowed.sweepSteps)};
}

/** What measuring gave one slice, the later slices by their parameters. */
SetupReport::Cover coverOf(const AreaOverlap& overlap, const std::vector<DrawnSlice>& drawn)
{
    SetupReport::Cover cover{overlap.outcome, overlap.share, {}};
    // coveredBy holds positions in drawn, and shareUnderEach runs parallel to it; drawn must
    // therefore be the same list, in the same order, that was measured.
    for (std::size_t later = 0; later < overlap.coveredBy.size(); ++later)
    {
        const auto& slice = drawn[overlap.coveredBy[later]];
        cover.by.push_back({slice.fader->index, slice.screen, overlap.shareUnderEach[later]});
    }
    // A spare's index comes after those of all the faders, though its slice may be drawn before
    // theirs, so the order of drawing would not give ascending parameters.
    std::sort(cover.by.begin(), cover.by.end(),
              [](const auto& a, const auto& b) { return a.parameter < b.parameter; });
    return cover;
}

/** Gives each fader slice that an instance draws how much of it the later slices of its source
    cover: one measure per source, the work allowed shared among them by their slices. */
void measureCovers(std::vector<SetupReport::ScreenFinding>& findings,
                   const juce::Array<Screen>& screens, const ParameterTable& table, bool taken)
{
    const auto drawnSlices = drawnBySource(findings, screens, table, taken);
    // The sum over all sources has to be complete before the first source is measured, since each
    // share is a part of it. A source is in the map only once it has a slice, so the sum is not 0
    // when a share is worked out.
    std::size_t allSlices = 0;
    for (const auto& [source, drawn] : drawnSlices)
        allSlices += drawn.size();
    for (const auto& [source, drawn] : drawnSlices)
    {
        // Built in the order of drawn, so that one position means the same slice in areas, in
        // overlaps and in drawn. The pointers lead to the polygons kept in the report.
        std::vector<const std::vector<AreaPolygon>*> areas;
        for (const auto& slice : drawn)
            areas.push_back(&slice.area->polygons);
        const auto overlaps =
            AreaOverlap::measure(areas, shareOf(AreaOverlap::allowedWork, drawn.size(), allSlices));
        // Only drawn slices are reached here; the cover of every other fader stays unset, which is
        // different from a measured share of 0.
        for (std::size_t slice = 0; slice < drawn.size(); ++slice)
            drawn[slice].fader->cover = coverOf(overlaps[slice], drawn);
    }
}

/** A parameter as the host was shown it at its start. */
SetupReport::Parameter registeredParameter(std::size_t index,
                                           const ParameterTable::Registration& registered)
{
    // Fills in only what was settled at the host's start. State, display name, slice, elements and
    // namesakes keep their defaults until the callers set them.
    SetupReport::Parameter parameter;
    parameter.index = static_cast<int>(index);
    parameter.spare = registered.kind == ParameterTable::Kind::spare;
    parameter.option = registered.kind == ParameterTable::Kind::slicesFrom;
    parameter.hostName = registered.hostName;
    parameter.group = registered.group;
    parameter.defaultValue = registered.defaultValue;
    parameter.shownAtStart = registered.visible;
    // Left unset when the name was free, because 0 is itself a valid parameter index.
    if (registered.nameTakenBy)
        parameter.nameTakenBy = static_cast<int>(*registered.nameTakenBy);
    return parameter;
}

/** "Slices from" now: always shown, with the elements the effect hands the host. */
SetupReport::Parameter slicesFromParameter(const FollowedParameters& followed)
{
    // The option is registered with the host but is described apart from the table's parameters,
    // so its index is looked up and read with at().
    const auto index = followed.table().slicesFromIndex();
    auto option = registeredParameter(index, followed.registered().at(index));
    option.state = ParameterTable::State::shown;
    option.displayName = slicesFrom::optionName;
    const auto& elements = followed.slicesFromElements();
    for (std::size_t element = 0; element < elements.size(); ++element)
        option.elements.push_back(
            {elements.nameAt(element), static_cast<int>(elements.valueAt(element))});
    return option;
}

/** Every parameter as the table and the host's start say it is, noting which shown ones even
    hosts that show groups and display names show alike. */
std::vector<SetupReport::Parameter> describeParameters(const FollowedParameters& followed)
{
    const auto& table = followed.table();
    std::vector<SetupReport::Parameter> parameters;
    std::map<std::pair<std::string, std::string>, std::vector<int>> byGroupAndName;
    for (std::size_t index = 0; index < table.parameters.size(); ++index)
    {
        const auto& now = table.parameters[index];
        auto parameter = registeredParameter(index, followed.registered()[index]);
        parameter.state = now.state;
        // Dereferenced without a check: every entry of the table must have a display name, even a
        // spare that no slice has taken.
        parameter.displayName = *now.displayName;
        parameter.sliceId = now.sliceId;
        // Hidden parameters are left out, as they cannot be mistaken for another in the host's
        // list. This reads the strings of parameter, so it must stay ahead of the move below.
        if (now.isShown())
            byGroupAndName[{parameter.group, parameter.displayName}].push_back(parameter.index);
        parameters.push_back(std::move(parameter));
    }
    // Added after the loop so that it lands at its own index. The loop below and parameterOf both
    // rely on a parameter's position being its index.
    parameters.push_back(slicesFromParameter(followed));
    // Each of a group of namesakes lists the others: when 3, 7 and 9 look alike, 3 gets 7 and 9, 7
    // gets 3 and 9, and 9 gets 3 and 7. A name held by one parameter adds nothing.
    for (const auto& [groupAndName, indices] : byGroupAndName)
        for (const int index : indices)
            for (const int other : indices)
                if (other != index)
                    parameters[static_cast<std::size_t>(index)].sameGroupAndName.push_back(other);
    return parameters;
}

/** Names by number, as the report keeps them. */
std::map<int, std::string> namesOf(const std::map<int, juce::String>& names)
{
    std::map<int, std::string> kept;
    for (const auto& [number, name] : names)
        kept.emplace(number, name.toStdString());
    return kept;
}

/** The composition the configuration names, and its layers' and groups' names when it was
    read. */
std::optional<SetupReport::Composition> describeComposition(HostSetup& setup, const Paths& shown,
                                                            SetupReport& report)
{
    const auto content = setup.getComposition();
    const auto& findings = setup.getFindings();
    if (!findings.compositionNamed)
        return std::nullopt;
    // Names are kept only from a loaded file, so unset names mean that the composition was not
    // read, while an empty map means that it was read and holds none. inputText words the two
    // cases differently.
    if (findings.composition.state == FileState::loaded)
    {
        report.layerNames = namesOf(content.layerNames);
        report.groupNames = namesOf(content.groupNames);
    }

    SetupReport::Composition composition;
    composition.named = findings.compositionNamed->toStdString();
    composition.file = shown(findings.composition);
    composition.name = content.name.toStdString();
    // Without a writer the version numbers are left out too, and writtenBy stays empty.
    if (content.writer.isNotEmpty())
        composition.writtenBy =
            content.writer.toStdString() + " " + std::to_string(content.majorVersion) + "." +
            std::to_string(content.minorVersion) + "." + std::to_string(content.microVersion) +
            " (revision " + std::to_string(content.revision) + ")";
    return composition;
}

/** The screen and its slices, their areas still to be built. */
SetupReport::ScreenFinding describeScreen(const Screen& screen)
{
    SetupReport::ScreenFinding finding;
    finding.name = screen.name.toStdString();
    finding.uniqueId = screen.uniqueId;
    finding.enabled = screen.enabled;
    finding.qualifies = faderScreens::qualifies(screen);
    for (const auto& slice : screen.slices)
    {
        // Every slice gets a finding, but only those of a qualifying screen get a fader as well.
        // Both are added in the same pass, so one position serves for both lists.
        finding.slices.push_back({slice.name.toStdString(), slice.uniqueId, {}});
        if (!finding.qualifies)
            continue;
        // Parameter, triangles and cover are not known yet: keepBuilt, assignParameters and
        // measureCovers add them later.
        SetupReport::Fader fader;
        fader.name = slice.name.toStdString();
        fader.enabled = slice.enabled;
        fader.defaultValue = slice.getFaderDefault();
        fader.input = slice.input;
        finding.faders.push_back(std::move(fader));
    }
    return finding;
}

// Puts a contour into words by its shape. A rectangle of 4 points is named alone, while one of 5
// becomes "rectangle, 5 points"; a polygon always tells its points. Curves tell their segments and
// the corners drawn for them, or just their points when no corners were made.
std::string contourText(const ContourReading& contour)
{
    const std::string shape = ContourReading::shapeName(contour.shape);
    // "1 point", "7 points".
    const auto counted = [](int count, const std::string& thing)
    {
        return faderWords::counted(static_cast<std::size_t>(count), thing);
    };
    const auto withPoints = shape + ", " + counted(contour.points, "point");
    switch (contour.shape)
    {
    case ContourReading::Shape::rectangle:
        return contour.points == 4 ? shape : withPoints;
    case ContourReading::Shape::polygon:
        return withPoints;
    case ContourReading::Shape::curves:
        break;
    }
    // No corners: more were needed than a slice may have.
    if (contour.corners == 0)
        return withPoints;
    return shape + " (" + counted(contour.segments, "segment") + ", " +
           counted(contour.corners, "point") + " drawn)";
}

/** The name of the number among names, when they were read and hold it. */
std::optional<std::string> nameOf(const std::optional<std::map<int, std::string>>& names,
                                  int number)
{
    // Unread names and a number that is not among them both give nothing here; a caller that must
    // tell them apart has to look at the map itself.
    if (!names)
        return std::nullopt;
    const auto name = names->find(number);
    return name != names->end() ? std::optional(name->second) : std::nullopt;
}
} // namespace

// Changes followed: take hands it this reading, so each call counts as one more reading. Whatever
// uses its table must come after take, and whatever uses the areas after both builds.
SetupReport SetupReport::read(const DocumentsRedirect& documents, FollowedParameters& followed)
{
    const Paths shown{documents};
    HostSetup setup;
    SetupReport report;

    const auto folders = setup.getFolders();
    report.documentsFolder = shown(folders.documents);
    report.documentsFound = folders.documentsFound;
    report.appFolder = shown(folders.application);
    report.appFolderFound = folders.applicationFound;
    if (folders.unreadVersion6)
        report.unreadVersion6Folder = shown(*folders.unreadVersion6);

    report.composition = describeComposition(setup, shown, report);
    const auto& findings = setup.getFindings();
    report.configuration = shown(findings.configuration);
    report.setupFile = shown(findings.setupFile);
    if (const auto& preset = findings.preset)
        report.preset = Preset{preset->name.toStdString(), shown(preset->file), preset->state};
    if (findings.screensReadFrom)
        report.screensReadFrom = shown(*findings.screensReadFrom);
    // The findings as the readers met them, with their real files and not the paths shown to the
    // user. Only the first two entries have a fixed place, as the preset and the composition are
    // added only when there is one.
    report.hostFiles = {findings.setupFile, findings.configuration};
    if (const auto* preset = findings.presetLookedFor())
        report.hostFiles.push_back(*preset);
    if (findings.compositionNamed)
        report.hostFiles.push_back(findings.composition);

    const auto size = setup.getCompSize();
    report.compositionSize = {size.x, size.y};

    // All screens are added before the first area is built, because keep writes into them by
    // position.
    for (const auto& screen : setup.getScreens())
        report.screens.push_back(describeScreen(screen));
    // The triangles are only counted.
    std::vector<float> positions;
    std::vector<std::uint32_t> indices;
    const auto keep = [&report](setupAreas::BuiltSlice& built)
    {
        keepBuilt(built, report.screens, report.compositionSize);
    };
    const auto faderSlices = setupAreas::build(setup.getScreens(), setupAreas::Screens::faders,
                                               positions, indices, keep);
    // The result is dropped on purpose: the report tells the budget of the fader slices alone, and
    // these slices draw on another.
    setupAreas::build(setup.getScreens(), setupAreas::Screens::others, positions, indices, keep);
    report.budget = faderSlices.budget.getTotal();
    report.budgetLeft = faderSlices.budget.getLeft();
    report.faderSlicesLeftEmpty = faderSlices.leftEmpty;

    // The effect's own reading of the same setup, after the readings followed before.
    const auto effect = followed.take({setup.getScreens(), findings}, shown);
    report.noFadersInReading = effect->noFadersBecause;
    report.taken = effect->followed;
    // A reading that is not taken never counts as the start, whatever followed says of itself.
    report.hostStart = report.taken && followed.atStart();
    report.faderCount = static_cast<int>(followed.table().faderCount);
    report.parameters = describeParameters(followed);
    // Must come before measureCovers, which copies each covering fader's index into the cover; in
    // the other order, all of them would be -1. The areas that the measuring reads are in place
    // since the builds above.
    assignParameters(report.screens, setup.getScreens(), followed.table(), report.taken);
    measureCovers(report.screens, setup.getScreens(), followed.table(), report.taken);
    return report;
}

const SetupReport::Parameter* SetupReport::parameterOf(const Fader& fader) const
{
    // The pointer leads into this report's own parameters, so it must not be kept longer than the
    // report.
    return fader.index >= 0 ? &parameters.at(static_cast<std::size_t>(fader.index)) : nullptr;
}

bool SetupReport::isAdded(const Fader& fader) const
{
    // With a parameter, being a spare decides. Without one, a taken reading means that the slice
    // was added and found no spare; in a reading that is not taken nothing can be told, and the
    // answer is no.
    if (const auto* parameter = parameterOf(fader))
        return parameter->spare;
    return taken;
}

std::string SetupReport::noParameterReason(const Fader& fader) const
{
    if (!taken || !fader.noParameter)
        return "the effect does not take this reading";
    return ParameterTable::unheldBecause(*fader.noParameter);
}

int SetupReport::sparesInUse() const
{
    // The option is always shown as well, but it is not marked as a spare and so does not count.
    return static_cast<int>(std::count_if(parameters.begin(), parameters.end(),
                                          [](const Parameter& parameter)
                                          { return parameter.spare && parameter.isShown(); }));
}

std::vector<std::string> SetupReport::screenNames() const
{
    std::vector<std::string> names;
    for (const auto& screen : screens)
        names.push_back(screen.name);
    return names;
}

std::string SetupReport::noFadersReason() const
{
    // The parameters date from the host's start, so a later reading's own reason would explain the
    // wrong reading.
    return hostStart ? noFadersInReading : "the setup gave none at the host's start";
}

std::string outlineText(const SliceArea& area)
{
    auto text = contourText(area.outline);
    if (area.mask != SliceArea::Mask::none)
        text += ", mask " + nameInWords(SliceArea::maskName(area.mask), ' ');
    // Only these two kinds have a contour worth telling; any other mask ends with its name, as in
    // "rectangle, mask off". With a contour it reads "rectangle, mask cut out: polygon, 5 points".
    if (area.mask == SliceArea::Mask::inside || area.mask == SliceArea::Mask::cutOut)
        text += ": " + contourText(area.maskContour);
    return area.isEmpty() ? text + "; empty" : text;
}

std::string trianglesText(const SetupReport::Fader& fader)
{
    if (fader.triangles > 0)
        return std::to_string(fader.triangles);
    return "none: " + fader.noTrianglesReason;
}

std::optional<std::string> SetupReport::layerNameOf(const Slice::Input& input) const
{
    // The source is checked before the number is looked up, because layers and groups are numbered
    // separately: group 2 must not be given the name of layer 2.
    return input.source == Slice::Input::Source::layer ? nameOf(layerNames, input.number)
                                                       : std::nullopt;
}

std::optional<std::string> SetupReport::groupNameOf(const Slice::Input& input) const
{
    return input.source == Slice::Input::Source::group ? nameOf(groupNames, input.number)
                                                       : std::nullopt;
}

std::optional<std::string> SetupReport::screenNameOf(const Slice::Input& input) const
{
    // Screens are numbered from 1 and stored from 0: with three screens, 2 gives the one at
    // position 1, while 0 and 4 give none. The test for less than 1 keeps the subtraction below
    // from wrapping around at 0.
    if (input.source != Slice::Input::Source::screen || input.number < 1 ||
        static_cast<std::size_t>(input.number) > screens.size())
        return std::nullopt;
    return screens[static_cast<std::size_t>(input.number) - 1].name;
}

std::string SetupReport::Parameter::defaultElement() const
{
    // Compares for equality, which holds for whole numbers up to 16777216, since a float stores
    // them exactly. If the default belongs to no element in the present list, the result is empty.
    for (const auto& element : elements)
        if (static_cast<float>(element.value) == defaultValue)
            return element.name;
    return {};
}

std::string inputText(const SetupReport& report, const Slice::Input& input)
{
    // The screens' names go in here, so the words for a screen input are already complete; only
    // layers and groups need the composition's names added below.
    auto text = faderWords::describeInput(input, report.screenNames());
    const bool layer = input.source == Slice::Input::Source::layer;
    if (!layer && input.source != Slice::Input::Source::group)
        return text;
    // The layers' and the groups' names are read together, from the composition.
    if (!report.layerNames)
        return text + " (the composition was not read)";
    const auto name = layer ? report.layerNameOf(input) : report.groupNameOf(input);
    return name ? text + " \"" + *name + "\"" : text + " (not in the composition)";
}

std::vector<int> SetupReport::leftEmptyByBudget() const
{
    std::vector<int> parameters;
    // Indexing the faders is valid because these places come from the build of the fader screens,
    // and each of those has one fader per slice.
    for (const auto& place : faderSlicesLeftEmpty)
        parameters.push_back(screens[place.screen].faders[place.slice].index);
    return parameters;
}

std::string budgetText(const SetupReport& report)
{
    // The counts are unsigned, so what is left must not exceed the total. With 101548 corners in
    // all and 97538 left, this gives "4010 of 101548 corners drawn".
    const auto spentOf = [](std::size_t total, std::size_t left, const std::string& units)
    {
        return std::to_string(total - left) + " of " + std::to_string(total) + " " + units;
    };
    auto text =
        "budget of work: " +
        spentOf(report.budget.corners, report.budgetLeft.corners, "corners drawn") + ", " +
        spentOf(report.budget.sweepSteps, report.budgetLeft.sweepSteps, "steps of cutting") + ", " +
        spentOf(report.budget.fillingSteps, report.budgetLeft.fillingSteps, "steps of filling");
    const auto leftEmpty = report.leftEmptyByBudget();
    // An empty list means only that the budget sufficed; a slice may still have no triangles for a
    // reason of its own.
    if (leftEmpty.empty())
        return text + "; every fader slice built within it";
    text += leftEmpty.size() == 1 ? "; left empty: parameter " : "; left empty: parameters ";
    for (std::size_t i = 0; i < leftEmpty.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(leftEmpty[i]);
    return text;
}

std::string defaultText(const SetupReport::Fader& fader)
{
    return formatNumber(fader.defaultValue) + (fader.enabled ? " (on)" : " (off)");
}

std::string goneText(const SetupReport::Parameter& parameter)
{
    return ParameterTable::hiddenBecause(parameter.state, parameter.displayName);
}

std::string nameInWords(const std::string& name, char between)
{
    std::string words;
    // Each capital becomes the separator and its small letter, so "cutOut" with '-' gives
    // "cut-out"; a capital at the start would put a separator in front. The casts to unsigned char
    // are needed because the character functions are undefined for negative values.
    for (const char c : name)
        if (std::isupper(static_cast<unsigned char>(c)) != 0)
            words += {between, static_cast<char>(std::tolower(static_cast<unsigned char>(c)))};
        else
            words += c;
    return words;
}

Size readCompositionSize()
{
    // Makes a HostSetup of its own for each call, so the size does not come from a report read
    // earlier.
    const auto size = HostSetup{}.getCompSize();
    return {size.x, size.y};
}
} // namespace tool
