#include "host/tool/Commands.h"
#include "host/tool/DocumentsRedirect.h"
#include "host/tool/Files.h"
#include "host/tool/FrameRender.h"
#include "host/tool/HostFilesWatch.h"
#include "host/tool/SetupMap.h"
#include "host/tool/SetupReport.h"

#include <optional>
#include <stdexcept>

namespace tool
{
namespace
{
std::optional<host::Pixels> previewOf(const Options& options, std::ostream& warnings)
{
    if (!options.preview)
        return std::nullopt;
    try
    {
        return renderFrame(options, warnings);
    }
    catch (const UsageError& error)
    {
        throw UsageError(error.what(), "map");
    }
}

/** Throws std::runtime_error unless the reading's composition size has an area to draw in. */
void checkDrawable(const SetupReport& report)
{
    const auto size = report.compositionSize;
    if (size.width < 1 || size.height < 1)
        throw std::runtime_error("the setup gives a composition size of " +
                                 std::to_string(size.width) + " x " + std::to_string(size.height) +
                                 ", which has no area to draw the slices in");
}

/** Writes the map of a drawable reading, over the preview when there is one, and says so. */
void writeMap(const SetupReport& report, const host::Pixels* preview, const Options& options,
              std::ostream& out)
{
    const auto size = report.compositionSize;
    writeFile(options.mapOutput, setupMapSvg(report, preview), "the map");
    const auto spares = report.sparesInUse();
    out << "Wrote " << options.mapOutput << " (" << size.width << " x " << size.height << ", "
        << report.faderCount << (report.faderCount == 1 ? " fader" : " faders")
        << (spares == 0
                ? ""
                : ", " + std::to_string(spares) + (spares == 1 ? " spare" : " spares") + " in use")
        << ")\n"
        << std::flush;
}

/** Writes the map again whenever the host's files change, until Ctrl+C; a reading the effect does
    not take, or one that cannot be drawn, leaves the map as it was. */
void watchMap(SetupReport report, const DocumentsRedirect& documents, FollowedParameters& followed,
              const Options& options, std::ostream& out, std::ostream& warnings)
{
    out << "Watching the host's files, the reading above taken as the host's start; whenever they "
           "change,\nthe map is written again. Ctrl+C stops.\n"
        << std::flush;
    watchHostFiles(std::move(report), documents, followed,
                   [&options, &out, &warnings](const SetupReport& next)
                   {
                       if (!next.taken)
                       {
                           warnings << "lumadrape-host: the map stays as it was: the effect does "
                                       "not take a reading of files not read whole\n";
                           return;
                       }
                       try
                       {
                           checkDrawable(next);
                           writeMap(next, nullptr, options, out);
                       }
                       catch (const std::runtime_error& error)
                       {
                           warnings << "lumadrape-host: the map stays as it was: " << error.what()
                                    << "\n";
                       }
                   });
}
} // namespace

int runMap(const Options& options, std::ostream& out, std::ostream& warnings)
{
    // Options that only shape the preview would otherwise go unnoticed.
    if (!options.preview && (options.input || options.size || !options.faders.empty()))
        throw UsageError("--input, --size and --set work on the preview; add --preview", "map");
    // A preview is drawn by a plug-in loaded for it, which starts with the setup as it is then.
    if (options.preview && options.watch)
        throw UsageError("--watch draws no preview; leave out --preview", "map");

    checkOutputFolder(options.mapOutput);
    const DocumentsRedirect documents(options.documents);
    FollowedParameters followed;
    auto report = SetupReport::read(documents, followed);
    checkDrawable(report);
    const auto preview = previewOf(options, warnings);
    writeMap(report, preview ? &*preview : nullptr, options, out);
    if (options.watch)
        watchMap(std::move(report), documents, followed, options, out, warnings);
    return 0;
}
} // namespace tool
