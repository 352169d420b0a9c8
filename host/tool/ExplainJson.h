#pragma once

#include "host/tool/SetupReport.h"

#include <ostream>

namespace tool
{
/** Writes the findings as one JSON object, for scripts. Files carry a "state" of "found",
    "missing" or "malformed"; a preset's state is "inForce", "unsafeName", "missing", "malformed"
    or "noScreenSetup". */
void writeExplainJson(const SetupReport& report, std::ostream& out);
} // namespace tool
