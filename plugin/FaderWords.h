#pragma once

#include "setup/HostSetup.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

/** The words in which the effect, in the host's log, and lumadrape-host, in explain and the map,
    tell a VJ what the setup makes of the faders, said once for both. */
namespace faderWords
{
/** A file's full path. */
std::string fullPath(const juce::File& file);

/** How a file's path is shown: in full, or as lumadrape-host shows paths. */
using ShownPath = std::function<std::string(const juce::File&)>;

/** Why a setup gives no faders: "no setup file: ... is not there", "the setup file ... does not
    parse: ...", "no screen's name contains "fader": the setup's screens are "Main"" and the
    like; empty when a fader screen holds a slice. The screens are all those the setup holds. */
std::string noFadersReason(const LocatorFindings& findings, const juce::Array<Screen>& screens,
                           const ShownPath& shown = fullPath);

/** Where faders whose slices take their picture from the input can fade, and so what a VJ does
    for them; source names the input (as describeInput() does, or with its name from the
    composition), and screenNames are the setup's, in its order:
    - the composition: "<subject> take their picture from the composition";
    - a layer or a group: "<subject> take their picture from layer 2 "BG": put Lumadrape on layer
      2 and set its "Slices from" to "Layer 2"";
    - a screen: "<subject> take their picture from screen 2 "Cercle": no instance fades them;
      fade the slices of "Cercle" instead";
    - anything else: "<subject> take their picture from another input (code 2:1), which no
      instance of Lumadrape reaches".
    Several says whether the subject is plural ("they", "take") or one ("it", "takes"). */
std::string inputNote(const std::string& subject, bool several, const Slice::Input& input,
                      const std::string& source, const std::vector<std::string>& screenNames);

/** An input in words, as Slice::Input::describe() gives it, a screen with its name from the
    setup's screens in its order: "screen 2 "Cercle"", or "screen 7 (not in the setup)". */
std::string describeInput(const Slice::Input& input, const std::vector<std::string>& screenNames);

/** The inputs other than the composition, or with it as well, each with the positions in the
    list that take their picture from it, in the order in which each input first comes. */
struct InputGroup
{
    Slice::Input input;
    std::vector<std::size_t> positions;
};
std::vector<InputGroup> groupByInput(const std::vector<Slice::Input>& inputs,
                                     bool withComposition = false);

/** Of the fader slices, by name, that the setup's budget of work left empty: "the setup's budget
    of work was spent before 2 fader slices could be built, so their faders draw nothing: "Circle"
    and "Wide"". */
std::string budgetSpent(const std::vector<std::string>& leftEmpty);

/** "1 fader", "20 faders": a count and a thing, plural but for one. */
std::string counted(std::size_t count, const std::string& thing);

/** A text in double quotes, as the words name what the setup holds: "Left 1". */
std::string quoted(const std::string& text);

/** Texts joined as a VJ reads them: a, a and b, a, b and c; at most mostNamed of them, then
    "and N more". */
std::string listed(const std::vector<std::string>& texts, std::size_t mostNamed);

/** Quoted texts joined so: "A", "A" and "B", "A", "B" and "C"; at most mostNamed of them, then
    "and N more". */
std::string quotedList(const std::vector<std::string>& texts, std::size_t mostNamed = 10);
} // namespace faderWords
