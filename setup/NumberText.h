#pragma once

#include "juce/Juce.h"

#include <optional>

/** Numbers as the host's files write them, read from their text the way JUCE reads them, but
    quicker for the plain decimals the host writes and safe for any text: the lexing of numbers
    apart from the walk through the XML (SliceParser), as a parser keeps its tokenizer apart. */
namespace numberText
{
/** The text as a float, bit for bit as juce::String::getFloatValue() reads it, whatever it holds
    (text that is not a number reads as 0), and without the overflow of a long exponent. */
float readFloat(const juce::String& text);

/** The value of a number written as the host writes numbers: an optional minus, digits, and
    optionally a point and more digits, at most 17 digits in all, not zero. JUCE keeps every digit
    of such a number and has the C library round it correctly, as std::from_chars does, so both
    give the same value (JUCE's own reader in MinGW builds can be a bit off); this way is several
    times faster. Nothing for any other text, which JUCE reads. */
std::optional<double> readPlainDecimal(const juce::String& text);

/** The number's text with every exponent of more than nine digits (after its leading zeros) cut
    to nine nines. JUCE gathers an exponent's digits in an int, which overflows past nine of them;
    an exponent that long means infinity or zero, and so do nine nines for any number a file
    within its cap can hold. */
juce::String withBoundedExponents(const juce::String& text);
} // namespace numberText
