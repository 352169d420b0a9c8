#pragma once

#include "host/tool/SetupReport.h"

#include <ostream>

namespace tool
{
/** Writes the findings as one JSON object, for scripts. Files carry a "state" of "found",
    "missing", "notRegularFile", "tooLarge", "unreadable" or "malformed", and a "reason" in words
    or null; a preset's state is "inForce", "unsafeName", "refused", "missing", "malformed" or
    "noScreenSetup", with the "reason" of its file. */
void writeExplainJson(const SetupReport& report, std::ostream& out);
} // namespace tool
