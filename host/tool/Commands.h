#pragma once

#include "host/tool/Arguments.h"

#include <ostream>

namespace tool
{
// The subcommands. Each writes its result to out and returns the exit status. A failure throws
// std::runtime_error; an argument found wrong only once the plug-in is loaded throws UsageError.

/** Loads the plug-in and prints its registration and its parameters as a host sees them. */
int runParams(const Options& options, std::ostream& out);

/** Reads the setup as the plug-in does and says what it finds, as text or JSON. */
int runExplain(const Options& options, std::ostream& out);

/** Renders one frame through the plug-in into a PNG; warnings about the plug-in go to warnings. */
int runRender(const Options& options, std::ostream& out, std::ostream& warnings);
/** Reads the setup as explain does and writes it as an SVG picture, over the frame that render
    draws with --preview; warnings about the plug-in go to warnings. */
int runMap(const Options& options, std::ostream& out, std::ostream& warnings);
} // namespace tool
