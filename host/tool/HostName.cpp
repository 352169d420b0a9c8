/*
 * Passes the name through copyNameField and reads back at most 16 bytes, terminated or not.
 */
#include "host/tool/HostName.h"

#include "ffgl/NameField.h"

#include <cstring>

namespace tool
{
std::string hostName(const std::string& name)
{
    char field[16];
    ffgl::copyNameField(field, sizeof field, name.c_str());
    return std::string(field, strnlen(field, sizeof field));
}
} // namespace tool
