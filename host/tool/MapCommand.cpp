#include "host/tool/Commands.h"
#include "host/tool/DocumentsRedirect.h"
#include "host/tool/Files.h"
#include "host/tool/FrameRender.h"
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
} // namespace

int runMap(const Options& options, std::ostream& out, std::ostream& warnings)
{
    // Options that only shape the preview would otherwise go unnoticed.
    if (!options.preview && (options.input || options.size || !options.faders.empty()))
        throw UsageError("--input, --size and --set work on the preview; add --preview", "map");

    checkOutputFolder(options.mapOutput);
    const DocumentsRedirect documents(options.documents);
    const auto report = SetupReport::read(documents);
    const auto size = report.compositionSize;
    if (size.width < 1 || size.height < 1)
        throw std::runtime_error("the setup gives a composition size of " +
                                 std::to_string(size.width) + " x " + std::to_string(size.height) +
                                 ", which has no area to draw the slices in");

    const auto preview = previewOf(options, warnings);
    writeFile(options.mapOutput, setupMapSvg(report, preview ? &*preview : nullptr), "the map");
    out << "Wrote " << options.mapOutput << " (" << size.width << " x " << size.height << ", "
        << report.parameterCount << (report.parameterCount == 1 ? " fader" : " faders") << ")\n";
    return 0;
}
} // namespace tool
