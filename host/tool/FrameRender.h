#pragma once

#include "host/Pixels.h"
#include "host/tool/Arguments.h"

#include <ostream>

namespace tool
{
/** Renders one frame through the plug-in in the current Documents folder, as a host would: loads
    options.plugin, creates a headless GL context, instantiates the plug-in at options.size or
    the composition size, sets options.faders, and processes options.input or the test pattern.
    Returns the frame with straight alpha, as a PNG holds it; warnings about the GL state that
    the plug-in leaves go to warnings.

    Throws UsageError for a fader the plug-in does not have or a value it does not take (see
    resolveFaders), and std::runtime_error for any other failure. */
host::Pixels renderFrame(const Options& options, std::ostream& warnings);
} // namespace tool
