// Windows: render writes and reads PNG files through libpng, which Debian does not build for
// Windows, so this build says so instead of rendering.

#include "host/tool/Commands.h"

#include <stdexcept>

namespace tool
{
int runRender(const Options&, std::ostream&, std::ostream&)
{
    throw std::runtime_error("render is not part of the Windows build; explain and params are, "
                             "and render runs in the Linux build");
}
} // namespace tool
