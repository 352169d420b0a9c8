// Numbers as the host's files write them, read from their text as JUCE reads them.

#include "setup/NumberText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
// An exponent of any length reads as what it means; none of them may overflow on the way.
TEST(NumberText, HugeExponentsReadAsInfinityOrZero)
{
    const auto infinity = std::numeric_limits<float>::infinity();
    const struct
    {
        const char* text;
        float value;
    } cases[] = {
        {"1e39", infinity},
        {"1e3955555555555555555555", infinity},
        {"-2.5E+0000000000000000000012345678901", -infinity},
        {"1e-3955555555555555555555", 0.0f},
        {"12.5e0000000000000000001", 125.0f},
        {"7e123456789", infinity},
        {"3e", 3.0f},
        {"4.25", 4.25f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(numberText::readFloat(c.text), c.value) << c.text;
}

// Numbers as the host writes them take a faster road than JUCE's reader; it must give the same
// float, bit for bit, for those and for every text near them that JUCE alone reads.
TEST(NumberText, NumbersReadAsJUCEReadsThem)
{
    const auto bitsOf = [](float value)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    };
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "00012.50",
                                      "1919.9999",
                                      "0.1",
                                      "-540.0000001",
                                      "12345678901234567",
                                      "1234567890.1234567",
                                      "12345678901234567.8",
                                      "0.000000000000000000001",
                                      "3.4028235e38",
                                      "1.",
                                      ".5",
                                      "-.5",
                                      "+1",
                                      " 1",
                                      "1 ",
                                      "1e3",
                                      "",
                                      "-",
                                      "--1",
                                      "1.2.3",
                                      "0x10",
                                      "nan",
                                      "-inf",
                                      "1,5",
                                      "١٢"};
    std::mt19937 random{20261215};
    std::uniform_int_distribution<int> digitCount{0, 10};
    std::uniform_int_distribution<int> digit{0, 9};
    for (int i = 0; i < 20000; ++i)
    {
        std::string text = random() % 2 == 0 ? "-" : "";
        for (int n = digitCount(random) / 2 + 1; n > 0; --n)
            text += static_cast<char>('0' + digit(random));
        if (const int fraction = digitCount(random); fraction > 0)
        {
            text += '.';
            for (int n = fraction; n > 0; --n)
                text += static_cast<char>('0' + digit(random));
        }
        texts.push_back(text);
    }

    for (const auto& text : texts)
    {
        const auto juceText = juce::String::fromUTF8(text.c_str());
        EXPECT_EQ(bitsOf(numberText::readFloat(juceText)), bitsOf(juceText.getFloatValue()))
            << '"' << text << '"';
    }
}
} // namespace
