#pragma once

#include "host/Pixels.h"
#include "host/tool/Arguments.h"

#include <ostream>

namespace tool
{
/** Renders one frame through the plug-in in the current Documents folder, as a host would: loads
    options.plugin, creates a headless GL context, instantiates the plug-in at the composition
    size, which the plug-in's slice outlines count in, sets options.faders, and processes
    options.input or the test pattern at the composition size. Returns the frame scaled to
    options.size, or at the composition size, with straight alpha, as a PNG holds it; warnings
    about the GL state that the plug-in leaves go to warnings.

    Throws UsageError for a fader the plug-in does not have or a value it does not take (see
    resolveFaders), and std::runtime_error for any other failure: among them a composition
    without area or larger than the GL context renders, and, without options.size, one larger
    than the pictures the tool writes (maxPictureSide). */
host::Pixels renderFrame(const Options& options, std::ostream& warnings);
} // namespace tool
