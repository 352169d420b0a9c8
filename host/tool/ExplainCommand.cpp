#include "host/tool/Commands.h"
#include "host/tool/ExplainJson.h"
#include "host/tool/HostName.h"
#include "host/tool/SetupReport.h"
#include "host/tool/TextTable.h"
#include "setup/SettledChange.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <ctime>
#include <thread>

namespace tool
{
namespace
{
std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

std::string indexList(const std::vector<int>& indices)
{
    std::string list;
    for (const int index : indices)
        list += (list.empty() ? "" : ", ") + std::to_string(index);
    return list;
}

std::string found(const SetupReport::FileFinding& file)
{
    switch (file.state)
    {
    case FileState::loaded:
        return "found";
    case FileState::missing:
        return "not found";
    case FileState::notRegularFile:
    case FileState::tooLarge:
        return "refused: " + file.reason;
    case FileState::malformed:
        return "malformed: " + file.reason;
    case FileState::unreadable:
        break;
    }
    return file.reason;
}

std::string presetOutcome(const SetupReport::Preset& preset)
{
    const std::string fallBack = ", so the setup file's own screens are read";
    switch (preset.state)
    {
    case PresetState::inForce:
        return "found, in force";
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
    return {};
}

/** One labelled step: the label padded so that the findings line up. */
class Steps
{
public:
    explicit Steps(std::ostream& stream) : out(stream) {}

    void step(const std::string& label, const std::string& finding)
    {
        out << label << std::string(labelWidth - std::min(labelWidth, label.size()), ' ') << finding
            << "\n";
    }

private:
    static constexpr size_t labelWidth = 21;
    std::ostream& out;
};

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
        if (!composition->name.empty())
            finding += ", " + quoted(composition->name);
        if (!composition->writtenBy.empty())
            finding += ", written by " + composition->writtenBy;
        steps.step("  which is:", finding);
    }
    else if (report.configuration.state == FileState::loaded)
    {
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

void writeFaderTable(const SetupReport::ScreenFinding& screen, std::ostream& out)
{
    const auto& faders = screen.faders;
    TextTable table;
    table.addRow({"param", "full name", "16-byte name", "default", "outline", "triangles"});
    for (size_t index = 0; index < faders.size(); ++index)
    {
        const auto& fader = faders[index];
        table.addRow({std::to_string(fader.index), quoted(fader.name), quoted(fader.hostName),
                      defaultText(fader), outlineText(screen.slices[index].area),
                      trianglesText(fader)});
    }
    table.write(out, "       ");

    for (const auto& fader : faders)
    {
        if (fader.nameTakenBy)
            out << "       note: parameter " << fader.index << " registers as "
                << quoted(fader.hostName) << ", the first free name after "
                << quoted(hostName(fader.name)) << ", which parameter " << *fader.nameTakenBy
                << " has: a saved composition keeps each fader's value under its 16-byte name\n";
        if (!fader.sameGroupAndName.empty())
            out << "       note: parameter " << fader.index
                << " has the screen and the full name of " << indexList(fader.sameGroupAndName)
                << ": even hosts that show groups and full names show them alike\n";
    }
}

/** Notes on the contours whose segment letters could not be followed. */
void writeContourNotes(const SetupReport::ScreenFinding& screen, std::ostream& out)
{
    for (size_t index = 0; index < screen.faders.size(); ++index)
    {
        const auto& area = screen.slices[index].area;
        const auto note = [&out, &screen, index](const std::string& contour, const std::string& why)
        {
            out << "       note: parameter " << screen.faders[index].index << "'s " << contour
                << " is drawn as straight lines through its points: " << why << "\n";
        };
        if (!area.outline.readAsLines.empty())
            note("outline", area.outline.readAsLines);
        if (!area.maskContour.readAsLines.empty())
            note("mask", area.maskContour.readAsLines);
    }
}

void writeScreens(const SetupReport& report, std::ostream& out)
{
    out << "\nScreens: " << report.screens.size()
        << "; a screen qualifies when its name contains \"fader\" in any letter case\n";

    int number = 0;
    for (const auto& screen : report.screens)
    {
        out << "  " << ++number << ". " << quoted(screen.name) << " (id " << screen.uniqueId << ", "
            << (screen.enabled ? "enabled" : "disabled") << ", " << screen.slices.size()
            << (screen.slices.size() == 1 ? " slice" : " slices") << "): "
            << (screen.qualifies ? "qualifies; its faders show under its name in hosts that show "
                                   "groups"
                                 : "does not qualify: its name has no \"fader\"")
            << "\n";
        if (!screen.faders.empty())
        {
            writeFaderTable(screen, out);
            writeContourNotes(screen, out);
        }
    }

    out << "\nParameters: ";
    if (report.parameterCount == 0)
        out << "none: " << report.noParametersReason() << "\n";
    else
        out << report.parameterCount
            << ", in this order: screen by screen, and within a screen the slices in the reverse "
               "of the file's order\n";
    out << "A host keeps the fader values a composition saves under the faders' 16-byte names, "
           "as they were\nwhen it started: a fader whose 16-byte name is new at a start (its "
           "slice renamed, or its name\nmade unique) starts without a saved value.\n";
    out << "A host shows the faders of the setup as it was when the host started. While it runs, "
           "each fader follows\nits own slice at the next frame: a slice moved, reshaped or "
           "renamed, a mask redrawn or another\npreset put in force shows at once, and a slice "
           "deleted is no longer drawn. Slices added since get\nfaders after a restart of the "
           "host.\n";
}

void writeReport(const SetupReport& report, const Options& options, std::ostream& out)
{
    if (options.json)
        writeExplainJson(report, out);
    else
    {
        writeWhereItLooks(report, out);
        writeScreens(report, out);
    }
    out.flush();
}

// Set by Ctrl+C, so that watching ends the way every command does, removing what it made.
volatile std::sig_atomic_t interrupted = 0;

void interrupt(int)
{
    interrupted = 1;
}

using Identities = std::vector<FileIdentity>;

Identities identitiesOf(const std::vector<juce::File>& files)
{
    Identities identities;
    for (const auto& file : files)
        identities.push_back(HostFile::identify(HostFile::systemPathOf(file)));
    return identities;
}

std::string timeNow()
{
    const auto now = std::time(nullptr);
    char text[16] = {};
    std::strftime(text, sizeof text, "%H:%M:%S", std::localtime(&now));
    return text;
}

/** Says the findings again whenever the host's files have changed and then stayed the same for
    one more look, as the effect takes a change, until Ctrl+C. */
void watch(SetupReport report, const DocumentsRedirect& documents, const Options& options,
           std::ostream& out)
{
    if (!options.json)
        out << "\nWatching the host's files; whenever they change, all of the above follows "
               "again. Ctrl+C stops.\n"
            << std::flush;
    std::signal(SIGINT, interrupt);
    std::signal(SIGTERM, interrupt);
    SettledChange<Identities> change{identitiesOf(report.hostFiles)};
    constexpr auto lookInterval = std::chrono::milliseconds(250);
    while (interrupted == 0)
    {
        std::this_thread::sleep_for(lookInterval);
        const auto seen = identitiesOf(report.hostFiles);
        if (!change.look(seen))
            continue;
        report = SetupReport::read(documents);
        change = SettledChange<Identities>{identitiesOf(report.hostFiles)};
        if (!options.json)
            out << "\n== The host's files changed (" << timeNow() << ") ==\n\n";
        writeReport(report, options, out);
    }
}
} // namespace

int runExplain(const Options& options, std::ostream& out)
{
    const DocumentsRedirect documents(options.documents);
    auto report = SetupReport::read(documents);
    writeReport(report, options, out);
    if (options.watch)
        watch(std::move(report), documents, options, out);
    return 0;
}
} // namespace tool
