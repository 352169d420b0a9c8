#include "host/tool/XmlText.h"

#include <cstdint>
#include <optional>

namespace tool
{
namespace
{
/** A lead byte's form: the bits that tell it, the character's length in bytes and the smallest
    character that needs that length (a smaller one would be an overlong form). */
struct LeadForm
{
    std::uint8_t mask;
    std::uint8_t bits;
    size_t length;
    char32_t smallest;
};

constexpr LeadForm leadForms[] = {
    {0xE0, 0xC0, 2, 0x80},
    {0xF0, 0xE0, 3, 0x800},
    {0xF8, 0xF0, 4, 0x10000},
};

/** The UTF-8 character at text[position], and its length; none when the bytes there do not
    start a well-formed character (overlong, a surrogate, past U+10FFFF, cut short). */
std::optional<std::pair<char32_t, size_t>> characterAt(const std::string& text, size_t position)
{
    const auto byteAt = [&text](size_t index)
    {
        return static_cast<std::uint8_t>(text[index]);
    };
    const auto lead = byteAt(position);
    if (lead < 0x80)
        return std::make_pair(char32_t{lead}, size_t{1});

    for (const auto& form : leadForms)
    {
        if ((lead & form.mask) != form.bits)
            continue;
        if (position + form.length > text.size())
            return std::nullopt;
        char32_t character = lead & static_cast<std::uint8_t>(~form.mask);
        for (size_t index = 1; index < form.length; ++index)
        {
            const auto continuation = byteAt(position + index);
            if ((continuation & 0xC0) != 0x80)
                return std::nullopt;
            character = (character << 6) | (continuation & 0x3F);
        }
        if (character < form.smallest || character > 0x10FFFF ||
            (character >= 0xD800 && character <= 0xDFFF))
            return std::nullopt;
        return std::make_pair(character, form.length);
    }
    return std::nullopt;
}

bool allowedInXml(char32_t character)
{
    return character == 0x9 || character == 0xA || character == 0xD ||
           (character >= 0x20 && character <= 0xD7FF) ||
           (character >= 0xE000 && character <= 0xFFFD) || character >= 0x10000;
}

/** The escape of a character that cannot stand as itself, or null. */
const char* escapeOf(char32_t character)
{
    switch (character)
    {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    case '"':
        return "&quot;";
    case '\'':
        return "&apos;";
    case '\t':
        return "&#9;";
    case '\n':
        return "&#10;";
    case '\r':
        return "&#13;";
    default:
        return nullptr;
    }
}
} // namespace

std::string xmlEscaped(const std::string& text)
{
    static const std::string replacementCharacter = "\xEF\xBF\xBD";
    std::string escaped;
    escaped.reserve(text.size());
    for (size_t position = 0; position < text.size();)
    {
        const auto character = characterAt(text, position);
        if (!character || !allowedInXml(character->first))
        {
            escaped += replacementCharacter;
            position += character ? character->second : 1;
            continue;
        }
        if (const auto* escape = escapeOf(character->first))
            escaped += escape;
        else
            escaped.append(text, position, character->second);
        position += character->second;
    }
    return escaped;
}
} // namespace tool
