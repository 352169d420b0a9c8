/*
 * Converts text between UTF-8 and UTF-16 through the Windows API, with one call that measures the
 * result and a second that fills a string of that length.
 */
#include "host/WindowsText.h"

#include "ffgl/WindowsApi.h"

namespace host
{
std::wstring utf16Of(const std::string& utf8)
{
    const auto size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring utf16(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, utf16.data(), length);
    return utf16;
}

std::optional<std::string> utf8Of(const std::wstring& utf16)
{
    // WideCharToMultiByte returns 0 for an input length of 0 just as it does on failure, so empty
    // text is answered here and not mistaken for invalid text.
    if (utf16.empty())
        return std::string();
    const auto size = static_cast<int>(utf16.size());
    const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), size,
                                           nullptr, 0, nullptr, nullptr);
    if (length == 0)
        return std::nullopt;
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, utf16.data(), size, utf8.data(), length,
                        nullptr, nullptr);
    return utf8;
}
} // namespace host
