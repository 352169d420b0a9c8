#include "ffgl/NameField.h"

#include <cstring>

namespace ffgl
{
namespace
{
bool isContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}
} // namespace

std::size_t wholeCharactersLength(std::string_view text, std::size_t room)
{
    if (text.size() <= room)
        return text.size();

    // The text goes on past the room, so the byte after the cut must start a character.
    std::size_t length = room;
    while (length > 0 && isContinuationByte(text[length]))
        --length;
    return length;
}

void copyNameField(char* field, std::size_t size, const char* text)
{
    std::memset(field, 0, size);
    if (text == nullptr)
        return;

    // One byte past the field is enough to tell whether the text goes on.
    const std::string_view start(text, strnlen(text, size + 1));
    std::memcpy(field, text, wholeCharactersLength(start, size));
}

std::size_t copyToBuffer(char* buffer, std::size_t room, std::string_view text)
{
    const std::size_t length = wholeCharactersLength(text, room);
    std::memcpy(buffer, text.data(), length);
    return length;
}
} // namespace ffgl
