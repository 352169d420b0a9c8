#pragma once

#include <cstddef>

namespace ffgl
{
/** Fills a fixed-size text field of the interface (an identifier or a name) as hosts read it:
    at most size bytes of text, zero padded, with no terminator when the text fills the field.
    A UTF-8 character that does not fit whole is left out, so the field never ends in the middle
    of one. A null text gives an empty field. */
void copyNameField(char* field, std::size_t size, const char* text);
} // namespace ffgl
