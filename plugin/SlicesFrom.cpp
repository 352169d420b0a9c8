#include "plugin/SlicesFrom.h"

#include <cmath>

namespace slicesFrom
{
namespace
{
// The setup's kinds of input, as its codes "K:N" write them.
constexpr int groupKind = 1;
constexpr int layerKind = 3;
constexpr int perKind = 10000;

/** Whether the number is a source: the composition's, or a group's or a layer's. */
bool isSource(int number)
{
    const int kind = number / perKind;
    return number == composition ||
           ((kind == groupKind || kind == layerKind) && number % perKind != 0);
}
} // namespace

const char* const optionName = "Slices from";

int sourceOf(const Slice::Input& input)
{
    using Source = Slice::Input::Source;
    if (input.source == Source::composition)
        return composition;
    if ((input.source != Source::group && input.source != Source::layer) || input.number < 1 ||
        input.number > maxNumber)
        return none;
    return (input.source == Source::group ? groupKind : layerKind) * perKind + input.number;
}

int sourceNamed(float value)
{
    // Arithmetic only: a frame asks when the host set another value.
    if (!(value >= 0.0f && value <= static_cast<float>(largest)) || std::floor(value) != value)
        return none;
    const int source = static_cast<int>(value);
    return isSource(source) ? source : none;
}

Slice::Input inputOf(int source)
{
    if (source == composition || !isSource(source))
        return {};
    return Slice::Input::fromCode(juce::String(source / perKind) + ":" +
                                  juce::String(source % perKind));
}

std::string elementName(int source, bool feedsSlices)
{
    const auto input = inputOf(source);
    std::string name;
    switch (input.source)
    {
    case Slice::Input::Source::group:
        name = "Group " + std::to_string(input.number);
        break;
    case Slice::Input::Source::layer:
        name = "Layer " + std::to_string(input.number);
        break;
    case Slice::Input::Source::composition:
    case Slice::Input::Source::screen:
    case Slice::Input::Source::other:
        name = "Composition";
        break;
    }
    return feedsSlices ? name : name + " (no slices)";
}
} // namespace slicesFrom
