#pragma once

#include <cstddef>
#include <string_view>

namespace ffgl
{
/** The bytes of a parameter's name field, which hosts read as its name. */
constexpr std::size_t parameterNameSize = 16;

/** The length of the longest start of text that fits into room bytes without cutting a UTF-8
    character in two: all of it when it fits, otherwise up to the last character that fits whole. */
std::size_t wholeCharactersLength(std::string_view text, std::size_t room);

/** Fills a fixed-size text field of the interface (an identifier or a name) as hosts read it:
    at most size bytes of text, zero padded, with no terminator when the text fills the field.
    A UTF-8 character that does not fit whole is left out, so the field never ends in the middle
    of one. A null text gives an empty field. */
void copyNameField(char* field, std::size_t size, const char* text);

/** Copies text into a host's buffer of room bytes, as the calls that hand out texts of any
    length do: at most room bytes, no terminating zero (the host cleared the buffer), cut at the
    last UTF-8 character that fits whole. Returns the number of bytes written. */
std::size_t copyToBuffer(char* buffer, std::size_t room, std::string_view text);
} // namespace ffgl
