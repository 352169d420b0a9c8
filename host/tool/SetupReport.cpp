#include "host/tool/SetupReport.h"

#include "geometry/Utilities.h"
#include "host/tool/HostName.h"
#include "setup/SliceParser.h"
#include "setup/XmlFile.h"

#include <map>

namespace tool
{
namespace
{
using FileState = SetupReport::FileState;
using PresetState = SetupReport::PresetState;

FileState stateOf(const juce::File& file, bool loaded)
{
    if (loaded)
        return FileState::loaded;
    return file.existsAsFile() ? FileState::malformed : FileState::missing;
}

/** Shows a file's path as the user should read it: through the redirect, the given folder. */
class Paths
{
public:
    explicit Paths(const DocumentsRedirect& redirect) : documents(redirect) {}

    std::string operator()(const juce::File& file) const
    {
        return documents.shown(file.getFullPathName().toStdString());
    }

private:
    const DocumentsRedirect& documents;
};

// Triangulates the outline as the plug-in builds its mask: clip-space positions in an output of
// the composition size, then the same triangulation.
void describeOutline(const Slice& slice, Size frame, SetupReport::Fader& fader)
{
    auto points = slice.getPoints();
    fader.outlineIsMask = !slice.mask.isEmpty();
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

void noteSharedHostNames(std::vector<SetupReport::ScreenFinding>& screens)
{
    std::map<std::string, std::vector<int>> indicesByName;
    for (const auto& screen : screens)
        for (const auto& fader : screen.faders)
            indicesByName[fader.hostName].push_back(fader.index);

    for (auto& screen : screens)
        for (auto& fader : screen.faders)
            for (const int other : indicesByName[fader.hostName])
                if (other != fader.index)
                    fader.sameHostName.push_back(other);
}

std::optional<SetupReport::Composition>
readComposition(ResXmlParser& locator, const juce::XmlElement& configuration, const Paths& shown)
{
    const auto named = ResXmlParser::getCompositionPath(configuration);
    if (named.isEmpty())
        return std::nullopt;

    SetupReport::Composition composition;
    composition.named = named.toStdString();
    const juce::File file{named};
    composition.file = {shown(file), stateOf(file, locator.compXml != nullptr)};
    composition.name = locator.getCompName().toStdString();

    juce::String writer;
    int major = 0, minor = 0, micro = 0, revision = 0;
    locator.getVersionInfo(writer, major, minor, micro, revision);
    if (writer.isNotEmpty())
        composition.writtenBy = writer.toStdString() + " " + std::to_string(major) + "." +
                                std::to_string(minor) + "." + std::to_string(micro) +
                                " (revision " + std::to_string(revision) + ")";
    return composition;
}

std::optional<SetupReport::Preset> readPreset(ResXmlParser& locator, const juce::XmlElement& setup,
                                              const Paths& shown)
{
    const auto name = setup.getStringAttribute("presetFile");
    if (name.isEmpty())
        return std::nullopt;

    const auto file = locator.getPresetFile(name);
    SetupReport::Preset preset{name.toStdString(), shown(file), PresetState::inForce};
    if (!ResXmlParser::isSafePresetName(name))
    {
        preset.state = PresetState::unsafeName;
        return preset;
    }
    const auto root = XmlFile::parse(file);
    if (root == nullptr)
        preset.state = file.existsAsFile() ? PresetState::malformed : PresetState::missing;
    else if (root->getChildByName("ScreenSetup") == nullptr)
        preset.state = PresetState::noScreenSetup;
    return preset;
}
} // namespace

SetupReport SetupReport::read(const DocumentsRedirect& documents)
{
    const Paths shown{documents};
    SetupReport report;

    // The plug-in's own steps: a parser fixed to the host version reads the files.
    SliceParser parser;
    parser.resXmlParser.setVersion(SetupReport::hostVersion);
    parser.parse();
    auto& locator = parser.resXmlParser;

    const auto documentsFolder = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    report.documentsFolder = shown(documentsFolder);
    report.documentsFound = documentsFolder.isDirectory();
    report.appFolder = shown(locator.getAppFolder());
    report.appFolderFound = locator.getAppFolder().isDirectory();
    if (const auto version6 = ResXmlParser::getAppFolder(6); version6.exists())
        report.unreadVersion6Folder = shown(version6);

    const auto configuration = locator.getConfigXml();
    report.configuration = {shown(locator.getConfigFile()),
                            stateOf(locator.getConfigFile(), configuration != nullptr)};
    if (configuration != nullptr)
        report.composition = readComposition(locator, *configuration, shown);

    const auto setup = XmlFile::parse(locator.getSetupFile());
    report.setupFile = {shown(locator.getSetupFile()),
                        stateOf(locator.getSetupFile(), setup != nullptr)};
    if (setup != nullptr)
        report.preset = readPreset(locator, *setup, shown);
    if (locator.assXml != nullptr)
        report.screensReadFrom = report.preset && report.preset->state == PresetState::inForce
                                     ? report.preset->path
                                     : report.setupFile.path;

    const auto size = locator.getCompSize();
    report.compositionSize = {size.x, size.y};

    for (const auto& screen : parser.getScreens())
    {
        ScreenFinding finding;
        finding.name = screen.name.toStdString();
        finding.uniqueId = screen.uniqueId;
        finding.enabled = screen.enabled;
        finding.qualifies = screen.hasFaderName();
        finding.sliceCount = screen.slices.size();
        if (finding.qualifies)
        {
            for (const auto& slice : screen.slices)
            {
                Fader fader;
                fader.index = report.parameterCount++;
                fader.name = slice.name.toStdString();
                fader.hostName = hostName(slice.name.toStdString());
                fader.enabled = slice.enabled;
                fader.defaultValue = slice.enabled ? 1.0f : 0.0f;
                describeOutline(slice, report.compositionSize, fader);
                finding.faders.push_back(std::move(fader));
            }
        }
        report.screens.push_back(std::move(finding));
    }
    noteSharedHostNames(report.screens);
    return report;
}

Size readCompositionSize()
{
    ResXmlParser locator;
    locator.setVersion(SetupReport::hostVersion);
    locator.setXmls();
    const auto size = locator.getCompSize();
    return {size.x, size.y};
}
} // namespace tool
