#pragma once

#include <string>

namespace tool
{
/** Text as it may stand in an XML 1.0 document, between tags or in an attribute value in double
    or single quotes: '&', '<', '>' and both quotes escaped; tab, line feed and carriage return as
    character references, so that an attribute value keeps them; each byte that does not belong
    to a UTF-8 character, and each character that XML 1.0 does not allow (control characters,
    surrogates, U+FFFE and U+FFFF), as U+FFFD, the replacement character. Names and paths come
    from the user's files and folders, so any bytes may reach a document through here. */
std::string xmlEscaped(const std::string& text);
} // namespace tool
