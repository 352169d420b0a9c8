#include "host/tool/SetupReport.h"

#include "geometry/Utilities.h"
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

// Triangulates the outline as the plug-in builds its mask: clip-space positions in an output of
// the composition size, then the same triangulation.
void describeOutline(const Slice& slice, Size frame, SetupReport::Fader& fader)
{
    auto points = slice.getPoints();
    fader.outline = slice.getOutline();
    fader.points = points.size();

    Utils::transposePoints(points, {frame.width, frame.height}, false);
    std::vector<unsigned int> indices;
    Utils::triangulate(points, indices, 0);
    fader.triangles = static_cast<int>(indices.size() / 3);

    if (fader.triangles > 0)
        return;
    if (fader.points < 3)
        fader.noTrianglesReason = "fewer than three points";
    else if (frame.width <= 0 || frame.height <= 0)
        fader.noTrianglesReason = "the composition size has no area";
    else
        fader.noTrianglesReason = "the outline encloses no area";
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

SetupReport::ScreenFinding describeScreen(const Screen& screen, SetupReport& report)
{
    SetupReport::ScreenFinding finding;
    finding.name = screen.name.toStdString();
    finding.uniqueId = screen.uniqueId;
    finding.enabled = screen.enabled;
    finding.qualifies = screen.hasFaderName();
    for (const auto& slice : screen.slices)
    {
        const auto points = slice.getPoints();
        finding.slices.push_back({slice.name.toStdString(),
                                  slice.uniqueId,
                                  slice.getOutline(),
                                  {points.begin(), points.end()}});
    }
    if (!finding.qualifies)
        return finding;

    for (const auto& slice : screen.slices)
    {
        SetupReport::Fader fader;
        fader.index = report.parameterCount++;
        fader.name = slice.name.toStdString();
        fader.group = finding.name;
        fader.enabled = slice.enabled;
        fader.defaultValue = slice.getFaderDefault();
        describeOutline(slice, report.compositionSize, fader);
        finding.faders.push_back(std::move(fader));
    }
    return finding;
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

    for (const auto& screen : setup.getScreens())
        report.screens.push_back(describeScreen(screen, report));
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

std::string outlineText(Slice::Outline outline, std::size_t points)
{
    return Slice::getOutlineLabel(outline).toStdString() + ", " + std::to_string(points) +
           (points == 1 ? " point" : " points");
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
