#pragma once

// Windows only: text between the project's UTF-8 and the UTF-16 that Windows takes and gives.

#include <optional>
#include <string>

namespace host
{
/** UTF-8 text, such as a path or a name, as Windows takes it. */
std::wstring utf16Of(const std::string& utf8);

/** Text that Windows gives, such as a command line argument or a file name, as UTF-8; none when
    it is not valid UTF-16 (a lone surrogate, which a file name may hold but no UTF-8 text can
    name). */
std::optional<std::string> utf8Of(const std::wstring& utf16);
} // namespace host
