#pragma once

#include <string>

namespace tool
{
/** A parameter name as the host reads it: what the plug-in's kit puts into the 16-byte name
    field, up to the first zero byte. */
std::string hostName(const std::string& name);
} // namespace tool
