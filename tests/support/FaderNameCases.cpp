/*
 * Pairs setups with the names their faders should register under. faderNameCases() builds each
 * setup from bare slice names through slices() and spells out the expected names, while
 * fullNames() derives the uncut names from the same screens. Both lists run in parameter order, so
 * entries at one index belong to the same fader.
 */
#include "tests/support/FaderNameCases.h"

namespace fixtures
{
namespace
{
std::vector<SliceSpec> slices(const std::vector<std::string>& names)
{
    std::vector<SliceSpec> result;
    for (const auto& name : names)
        result.push_back(slice(name));
    return result;
}

// Serves both screens of the first case, so every name occurs twice and the second screen's need a
// suffix.
const std::vector<std::string> arenaDefaults{"Slice 1", "Slice 2", "Slice 3", "Slice 4",
                                             "Slice 5", "Slice 6", "Slice 7", "Slice 8"};
} // namespace

// Keeps the order of the screens but walks each one's slices backwards: {BG} and {BG 2, BG} give
// BG, BG, BG 2.
std::vector<std::string> FaderNameCase::fullNames() const
{
    std::vector<std::string> names;
    for (const auto& screen : screens)
        for (auto slice = screen.slices.rbegin(); slice != screen.slices.rend(); ++slice)
            names.push_back(slice->name);
    return names;
}

// The umlaut literal is split before its last B because a hex escape takes in every hex digit that
// follows it.
std::vector<FaderNameCase> faderNameCases()
{
    // Beside a two-byte suffix, 14 bytes are left for the name: the umlaut takes bytes 14 and 15,
    // the fifth Japanese character bytes 13 to 15.
    const std::string umlaut = "ABCDEFGHIJKLM\xc3\xa4"
                               "B";
    // Seven characters of three bytes: five, 15 bytes, fit into 16, and four, 12 bytes, fit beside
    // a suffix.
    const std::string tokyoStage =
        "\xe6\x9d\xb1\xe4\xba\xac\xe3\x81\xae\xe3\x82\xb9\xe3\x83\x86\xe3\x83\xbc\xe3\x82\xb8";
    // Suffix numbers already in use are skipped: with "Slices from" held by the option and "Slices
    // from 2" by a slice, the other two get 3 and 4.
    return {
        {"Arena's default names on two screens",
         {{"Left Faders", slices(arenaDefaults)}, {"Right Faders", slices(arenaDefaults)}},
         {"Slice 8", "Slice 7", "Slice 6", "Slice 5", "Slice 4", "Slice 3", "Slice 2", "Slice 1",
          "Slice 8 2", "Slice 7 2", "Slice 6 2", "Slice 5 2", "Slice 4 2", "Slice 3 2", "Slice 2 2",
          "Slice 1 2"}},
        {"names alike in their first 16 bytes",
         {{"Faders",
           slices({"Left Bottom Wide Rim", "Left Bottom Wide Panel", "Left Bottom Wide Strip"})}},
         {"Left Bottom Wide", "Left Bottom Wi 2", "Left Bottom Wi 3"}},
        {"a suffix that would give a real slice's name",
         {{"Left Faders", slices({"BG"})}, {"Right Faders", slices({"BG 2", "BG"})}},
         {"BG", "BG 3", "BG 2"}},
        {"multi-byte names cut before the character that would not fit beside the suffix",
         {{"Faders", slices({umlaut, umlaut, tokyoStage, tokyoStage})}},
         {"\xe6\x9d\xb1\xe4\xba\xac\xe3\x81\xae\xe3\x82\xb9\xe3\x83\x86",
          "\xe6\x9d\xb1\xe4\xba\xac\xe3\x81\xae\xe3\x82\xb9 2", umlaut, "ABCDEFGHIJKLM 2"}},
        {"slices named as the option after the spares, which keeps its name",
         {{"Faders", slices({"Slices from", "Slices from 2", "Slices from"})}},
         {"Slices from 3", "Slices from 2", "Slices from 4"}},
        {"no shared names: each the slice's name cut to 16 bytes, as ever",
         {{"Left Faders", slices({"Short", "A name far longer than sixteen bytes",
                                  "ABCDEFGHIJKLMNO\xe2\x82\xac", "BG 2"})},
          {"Right Faders", slices({"Slice 1", "B\xc3\xbchne \xe2\x98\x80 Licht links", "BG"})}},
         {"BG 2", "ABCDEFGHIJKLMNO", "A name far longe", "Short", "BG",
          "B\xc3\xbchne \xe2\x98\x80 Licht", "Slice 1"}},
    };
}
} // namespace fixtures
