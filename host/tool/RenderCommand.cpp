/*
 * Renders one frame into a PNG, checking the output folder before the rendering starts. The
 * closing message appears only once writePng has returned, since a failed write throws.
 */
#include "host/tool/Commands.h"
#include "host/tool/DocumentsRedirect.h"
#include "host/tool/Files.h"
#include "host/tool/FrameRender.h"
#include "host/tool/PngFile.h"

namespace tool
{
int runRender(const Options& options, std::ostream& out, std::ostream& warnings)
{
    checkOutputFolder(options.output);
    const DocumentsRedirect documents(options.documents);
    const auto frame = renderFrame(options, warnings);
    writePng(options.output, frame);
    out << "Wrote " << options.output << " (" << frame.width() << " x " << frame.height() << ")\n";
    return 0;
}
} // namespace tool
