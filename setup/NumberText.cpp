/*
 * Turns number text into floats by two routes. readFloat() first offers the text to
 * readPlainDecimal(), which converts short plain decimals with std::from_chars; whatever that
 * turns down goes to JUCE, once withBoundedExponents() has shortened the exponents too long for an
 * int.
 */
#include "setup/NumberText.h"

#include <charconv>

namespace numberText
{
juce::String withBoundedExponents(const juce::String& text)
{
    if (!text.containsAnyOf("eE"))
        return text;

    const auto bytes = text.toStdString();
    const auto isDigit = [&bytes](std::size_t i)
    {
        return i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9';
    };
    std::string bounded;
    for (std::size_t i = 0; i < bytes.size();)
    {
        const char c = bytes[i++];
        bounded += c;
        if (c != 'e' && c != 'E')
            continue;
        if (i < bytes.size() && (bytes[i] == '+' || bytes[i] == '-'))
            bounded += bytes[i++];
        const auto start = i;
        while (i < bytes.size() && bytes[i] == '0')
            ++i;
        // Leading zeros are not counted, so "1e0000000005" keeps its exponent as written.
        const auto firstDigit = i;
        while (isDigit(i))
            ++i;
        // For example, "1e-12345678901" becomes "1e-999999999", while a run of nine digits or
        // fewer is copied whole.
        bounded.append(bytes, start, (i - firstDigit > 9 ? firstDigit : i) - start);
        if (i - firstDigit > 9)
            bounded += "999999999";
    }
    return juce::String::fromUTF8(bounded.data(), static_cast<int>(bounded.size()));
}

std::optional<double> readPlainDecimal(const juce::String& text)
{
    // Zeros before the point count too: "0.12345678901234567" has 18 digits and is left to JUCE.
    constexpr int maxDigits = 17;
    const char* const first = text.toRawUTF8();
    const char* end = first;
    int digits = 0;
    const auto skipDigits = [&end, &digits]
    {
        const auto start = end;
        while (*end >= '0' && *end <= '9')
            ++end;
        digits += static_cast<int>(end - start);
        return end != start;
    };
    if (*end == '-')
        ++end;
    if (!skipDigits())
        return std::nullopt;
    if (*end == '.')
    {
        ++end;
        if (!skipDigits())
            return std::nullopt;
    }
    // Leftover text, such as the exponent of "1e5" or a trailing space, also sends the number to
    // JUCE.
    if (*end != '\0' || digits > maxDigits)
        return std::nullopt;

    // Zeros are left to JUCE, which gives some negative zeros their sign and not others.
    double value = 0.0;
    if (std::from_chars(first, end, value).ec != std::errc{} || value == 0.0)
        return std::nullopt;
    return value;
}

float readFloat(const juce::String& text)
{
    // Narrowed from a double, as JUCE does it; parsing straight to a float could round
    // differently.
    if (const auto plain = readPlainDecimal(text))
        return static_cast<float>(*plain);
    return withBoundedExponents(text).getFloatValue();
}
} // namespace numberText
