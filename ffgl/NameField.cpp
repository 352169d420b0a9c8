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

void copyNameField(char* field, std::size_t size, const char* text)
{
    std::memset(field, 0, size);
    if (text == nullptr)
        return;

    std::size_t length = strnlen(text, size);
    // When the text goes on past the field, the byte after the cut must start a character.
    if (length == size)
        while (length > 0 && isContinuationByte(text[length]))
            --length;

    std::memcpy(field, text, length);
}
} // namespace ffgl
