#pragma once

#include "setup/Slice.h"

#include <string>

/** "Slices from", the option that tells an instance of the effect where it sits, and so which
    fader slices it draws: those that take their picture from there. A plug-in cannot learn where
    the host put it; a slice fed by a layer or a group shows that input's picture directly, so
    only an instance on that layer or group reaches it, and an instance on the composition must
    leave it alone: drawn there, it would cover or brighten the slices that do take the
    composition.

    An input an instance can sit on is a source: the composition, a layer group or a layer. Each
    source is the option's element value of its own, made from the input alone, so that a show
    saved with one choice finds the same input after the setup changed or the host restarted:
    0 the composition, 10000 + N group N, 30000 + N layer N, as the setup's code "1:N" or "3:N"
    reads (the kind times 10000 plus the number), for N from 1 to maxNumber. Screens, the preview
    and codes the effect does not know are no source: no instance draws their slices.
*/
namespace slicesFrom
{
/** The option's full name, and the 16-byte name it registers under. */
extern const char* const optionName;

/** No source: the input of a slice that no instance reaches, or a value the host set that names
    no input. Never equal to a source. */
constexpr int none = -1;

/** The composition's source, the option's default. */
constexpr int composition = 0;

/** The highest group or layer number that has a source. */
constexpr int maxNumber = 9999;

/** The largest source; the option's range runs from 0 to it. */
constexpr int largest = 3 * 10000 + maxNumber;

/** The source of an input, or none. */
int sourceOf(const Slice::Input& input);

/** The source a value the host set names: a whole number that some input's source is; none
    for anything else. */
int sourceNamed(float value);

/** The input a source stands for; the composition for none. */
Slice::Input inputOf(int source);

/** The element's name: "Composition", "Group 4", "Layer 7"; when no fader slice takes its
    picture from there, with " (no slices)", as a value an instance holds keeps its element. */
std::string elementName(int source, bool feedsSlices);
} // namespace slicesFrom
