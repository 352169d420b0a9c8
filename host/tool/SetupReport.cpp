#include "host/tool/SetupReport.h"

#include "geometry/AreaTriangles.h"
#include "host/tool/HostName.h"
#include "host/tool/TextTable.h"
#include "plugin/FaderNames.h"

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

    SetupReport::FileFinding operator()(const FileFinding& finding) const
    {
        return {(*this)(finding.file), finding.state, finding.reason.toStdString()};
    }

private:
    const DocumentsRedirect& documents;
};

// The triangles the plug-in fills the area with; an output without area shows none of them.
void countTriangles(const SliceArea& area, Size frame, SetupReport::Fader& fader)
{
    if (area.isEmpty())
    {
        fader.noTrianglesReason = area.emptyBecause;
        return;
    }
    if (frame.width <= 0 || frame.height <= 0)
    {
        fader.noTrianglesReason = "the composition size has no area";
        return;
    }
    std::vector<float> positions;
    std::vector<std::uint32_t> indices;
    appendAreaTriangles(area.polygons, positions, indices);
    fader.triangles = static_cast<int>(indices.size() / 3);
}

/** Names the faders as the plug-in registers them, and notes which names have a suffix because of
    which fader, and which faders even hosts that show groups and display names show alike. */
void nameFaders(std::vector<SetupReport::ScreenFinding>& screens)
{
    std::vector<SetupReport::Fader*> faders;
    std::vector<std::string> sliceNames;
    for (auto& screen : screens)
        for (auto& fader : screen.faders)
        {
            faders.push_back(&fader);
            sliceNames.push_back(fader.name);
        }
    const auto names = uniqueFaderNames(sliceNames);

    // The first fader of each name as the slice's name gives it keeps that name.
    std::map<std::string, int> firstWithName;
    std::map<std::pair<std::string, std::string>, std::vector<int>> byGroupAndName;
    for (std::size_t i = 0; i < faders.size(); ++i)
    {
        auto& fader = *faders[i];
        fader.hostName = names[i];
        const auto [first, isFirst] = firstWithName.try_emplace(hostName(fader.name), fader.index);
        if (!isFirst)
            fader.nameTakenBy = first->second;
        byGroupAndName[{fader.group, fader.name}].push_back(fader.index);
    }
    for (auto* fader : faders)
        for (const int other : byGroupAndName[{fader->group, fader->name}])
            if (other != fader->index)
                fader->sameGroupAndName.push_back(other);
}

std::optional<SetupReport::Composition> describeComposition(HostSetup& setup, const Paths& shown)
{
    const auto content = setup.getComposition();
    const auto& findings = setup.getFindings();
    if (!findings.compositionNamed)
        return std::nullopt;

    SetupReport::Composition composition;
    composition.named = findings.compositionNamed->toStdString();
    composition.file = shown(findings.composition);
    composition.name = content.name.toStdString();
    if (content.writer.isNotEmpty())
        composition.writtenBy =
            content.writer.toStdString() + " " + std::to_string(content.majorVersion) + "." +
            std::to_string(content.minorVersion) + "." + std::to_string(content.microVersion) +
            " (revision " + std::to_string(content.revision) + ")";
    return composition;
}

SetupReport::ScreenFinding describeScreen(const Screen& screen, PointBudget& budget,
                                          SetupReport& report)
{
    SetupReport::ScreenFinding finding;
    finding.name = screen.name.toStdString();
    finding.uniqueId = screen.uniqueId;
    finding.enabled = screen.enabled;
    finding.qualifies = screen.hasFaderName();
    for (const auto& slice : screen.slices)
        finding.slices.push_back(
            {slice.name.toStdString(), slice.uniqueId, SliceArea::build(slice, budget)});
    if (!finding.qualifies)
        return finding;

    for (size_t index = 0; index < finding.slices.size(); ++index)
    {
        const auto& slice = screen.slices.getReference(static_cast<int>(index));
        SetupReport::Fader fader;
        fader.index = report.parameterCount++;
        fader.name = slice.name.toStdString();
        fader.group = finding.name;
        fader.enabled = slice.enabled;
        fader.defaultValue = slice.getFaderDefault();
        countTriangles(finding.slices[index].area, report.compositionSize, fader);
        finding.faders.push_back(std::move(fader));
    }
    return finding;
}

/** "1 point", "7 points". */
std::string counted(int count, const std::string& thing)
{
    return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string contourText(const ContourReading& contour)
{
    switch (contour.shape)
    {
    case ContourReading::Shape::rectangle:
        return contour.points == 4 ? "rectangle" : "rectangle, " + counted(contour.points, "point");
    case ContourReading::Shape::polygon:
        return "polygon, " + counted(contour.points, "point");
    case ContourReading::Shape::curves:
        break;
    }
    // No corners: more were needed than a slice may have.
    if (contour.corners == 0)
        return "curves, " + counted(contour.points, "point");
    return "curves (" + counted(contour.segments, "segment") + ", " +
           counted(contour.corners, "point") + " drawn)";
}
} // namespace

SetupReport SetupReport::read(const DocumentsRedirect& documents)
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

    report.composition = describeComposition(setup, shown);
    const auto& findings = setup.getFindings();
    report.configuration = shown(findings.configuration);
    report.setupFile = shown(findings.setupFile);
    if (const auto& preset = findings.preset)
        report.preset = Preset{preset->name.toStdString(), shown(preset->file), preset->state};
    if (findings.screensReadFrom)
        report.screensReadFrom = shown(*findings.screensReadFrom);
    report.hostFiles = {findings.setupFile.file, findings.configuration.file};
    if (const auto* preset = findings.presetLookedFor())
        report.hostFiles.push_back(preset->file);
    if (findings.compositionNamed)
        report.hostFiles.push_back(findings.composition.file);

    const auto size = setup.getCompSize();
    report.compositionSize = {size.x, size.y};

    // The fader slices' areas spend one budget in parameter order, as the plug-in's do.
    PointBudget faderSlices;
    PointBudget otherSlices;
    for (const auto& screen : setup.getScreens())
        report.screens.push_back(
            describeScreen(screen, screen.hasFaderName() ? faderSlices : otherSlices, report));
    nameFaders(report.screens);
    return report;
}

std::string SetupReport::noParametersReason() const
{
    if (!screensReadFrom)
        return "no setup was found";
    for (const auto& screen : screens)
        if (screen.qualifies)
            return "the qualifying screens have no slices";
    return screens.empty() ? "the setup has no screens" : "no screen qualifies";
}

std::string outlineText(const SliceArea& area)
{
    auto text = contourText(area.outline);
    switch (area.mask)
    {
    case SliceArea::Mask::inside:
        text += ", mask inside: " + contourText(area.maskContour);
        break;
    case SliceArea::Mask::cutOut:
        text += ", mask cut out: " + contourText(area.maskContour);
        break;
    case SliceArea::Mask::off:
        text += ", mask off";
        break;
    case SliceArea::Mask::none:
        break;
    }
    return area.isEmpty() ? text + "; empty" : text;
}

std::string trianglesText(const SetupReport::Fader& fader)
{
    if (fader.triangles > 0)
        return std::to_string(fader.triangles);
    return "none: " + fader.noTrianglesReason;
}

std::string defaultText(const SetupReport::Fader& fader)
{
    return formatNumber(fader.defaultValue) + (fader.enabled ? " (on)" : " (off)");
}

Size readCompositionSize()
{
    const auto size = HostSetup{}.getCompSize();
    return {size.x, size.y};
}
} // namespace tool
