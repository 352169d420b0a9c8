#pragma once

#include "host/tool/SetupReport.h"

#include <functional>

namespace tool
{
/** Follows the host's files as the effect does, until Ctrl+C or a request to terminate: whenever
    they have changed since the reading before met them and then stayed the same for one more look,
    reads them again, the parameters following on from the readings before, and hands the new
    report to onChange. last is the report of the reading before, whose files are watched first. */
void watchHostFiles(SetupReport last, const DocumentsRedirect& documents,
                    FollowedParameters& followed,
                    const std::function<void(const SetupReport&)>& onChange);
} // namespace tool
