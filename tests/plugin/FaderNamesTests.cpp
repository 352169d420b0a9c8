// The 16-byte names the faders register under, and for each name that took a suffix, the fader
// that holds the name its slice's own gives: what lumadrape-host explains a suffix with.

#include "plugin/FaderNames.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr auto none = std::nullopt;

TEST(FaderNames, ANameWithASuffixSaysWhichFaderHoldsItsOwn)
{
    // "ABCDEFGHIJKLMNO" and the euro sign take 18 bytes: cut before the sign, the name is the
    // 15 letters, which another slice has whole.
    const std::string euro = "ABCDEFGHIJKLMNO\xe2\x82\xac";
    const std::string umlaut = "ABCDEFGHIJKLM\xc3\xa4"
                               "B";
    const struct
    {
        const char* what;
        std::vector<std::string> slices;
        std::vector<FaderName> names;
    } cases[] = {
        {"a suffix that would give a real slice's name",
         {"BG", "BG", "BG 2"},
         {{"BG", none}, {"BG 3", 0}, {"BG 2", none}}},
        {"names alike in their first 16 bytes",
         {"Left Bottom Wide Panel", "Left Bottom Wide Strip"},
         {{"Left Bottom Wide", none}, {"Left Bottom Wi 2", 0}}},
        {"a name cut inside a UTF-8 character, alike what another slice has whole",
         {"ABCDEFGHIJKLMNO", euro},
         {{"ABCDEFGHIJKLMNO", none}, {"ABCDEFGHIJKLMN 2", 0}}},
        {"a multi-byte name cut before the character that would not fit beside the suffix",
         {umlaut, umlaut},
         {{umlaut, none}, {"ABCDEFGHIJKLM 2", 0}}},
        {"every later fader of a name points at the first, whatever came between",
         {"Slice 1", "Slice 2", "Slice 1", "Slice 2", "Slice 1"},
         {{"Slice 1", none},
          {"Slice 2", none},
          {"Slice 1 2", 0},
          {"Slice 2 2", 1},
          {"Slice 1 3", 0}}},
        {"no shared names", {"Short", "Long", ""}, {{"Short", none}, {"Long", none}, {"", none}}},
    };
    for (const auto& [what, slices, expected] : cases)
    {
        const auto names = uniqueFaderNames(slices);
        ASSERT_EQ(names.size(), expected.size()) << what;
        for (std::size_t fader = 0; fader < names.size(); ++fader)
        {
            EXPECT_EQ(names[fader].name, expected[fader].name) << what << ", fader " << fader;
            EXPECT_EQ(names[fader].nameTakenBy, expected[fader].nameTakenBy)
                << what << ", fader " << fader;
        }
    }
}
} // namespace
