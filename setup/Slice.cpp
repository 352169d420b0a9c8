/*
 * Converts slices and screens to value trees and back, sorts an input code into a source and a
 * number, and picks the points that outline a slice. One list, mask, holds two contours end to
 * end, and both contour getters cut it at maskContourSize. The trees carry only part of a slice:
 * the cut, the segment letters, the input, the flip and the output side are not written, so a
 * slice read back has their defaults. Writers and readers share the identifiers below, so a
 * changed spelling affects both directions and trees already stored.
 */
#include "setup/Slice.h"

namespace
{
const juce::Identifier sliceType{"slice"};
const juce::Identifier screenType{"screen"};
const juce::Identifier inputRectType{"inputRect"};
const juce::Identifier maskType{"mask"};
const juce::Identifier pointType{"point"};
const juce::Identifier nameProperty{"name"};
const juce::Identifier uniqueIdProperty{"uniqueId"};
const juce::Identifier enabledProperty{"enabled"};
const juce::Identifier orientationProperty{"orientation"};
const juce::Identifier xProperty{"x"};
const juce::Identifier yProperty{"y"};

// Child order is list order, and it must stay so: a contour's meaning depends on the sequence of
// its points.
void appendPoints(juce::ValueTree& parent, const juce::Array<juce::Point<float>>& points)
{
    for (const auto& point : points)
    {
        juce::ValueTree child{pointType};
        // Widening a float to double is exact, so the cast back in readPoints gives the same
        // float.
        child.setProperty(xProperty, static_cast<double>(point.x), nullptr);
        child.setProperty(yProperty, static_cast<double>(point.y), nullptr);
        parent.appendChild(child, nullptr);
    }
}

// Every child is read as a point, whatever its type; a missing coordinate reads as 0.
juce::Array<juce::Point<float>> readPoints(const juce::ValueTree& parent)
{
    // An invalid parent, which getChildWithName gives when there is no such child, has no children
    // and so yields an empty list.
    juce::Array<juce::Point<float>> points;
    for (const auto& child : parent)
        points.add({static_cast<float>(child[xProperty]), static_cast<float>(child[yProperty])});
    return points;
}
} // namespace

Slice::Outline Slice::getOutline() const
{
    // An input contour also lies in mask, so a slice with no slice mask but with an input contour
    // counts as Outline::mask. The maskEnabled switch is not consulted.
    return mask.isEmpty() ? Outline::inputRect : Outline::mask;
}

juce::Array<juce::Point<float>> Slice::getPoints() const
{
    return getOutline() == Outline::mask ? mask : inputRect;
}

Slice::Contour Slice::getMaskContour() const
{
    // The size is capped by the list: a maskContourSize of 6 with 4 points in mask gives 4. The
    // pointer leads into mask's own storage.
    return {mask.begin(), juce::jmin(maskContourSize, mask.size()), maskSegments};
}

Slice::Contour Slice::getInputContour() const
{
    // With 12 points and maskContourSize 4 the run starts at 4 and has 8 points; with
    // maskContourSize 20 it starts at 12 and is empty.
    const int start = juce::jlimit(0, mask.size(), maskContourSize);
    return {mask.begin() + start, mask.size() - start, inputContourSegments};
}

Slice::Input Slice::Input::fromCode(const juce::String& code)
{
    Input input;
    input.code = code;
    input.source = Source::other;
    // "K:N", both whole numbers that fit in an int; anything else is another input.
    const auto kind = code.upToFirstOccurrenceOf(":", false, false);
    // The split is at the first colon: "3:2" gives "3" and "2", while "1:2:3" leaves "2:3" as the
    // number, which isCount refuses.
    const auto number = code.fromFirstOccurrenceOf(":", false, false);
    const auto isCount = [](const juce::String& text)
    {
        // Nine digits reach 999999999 at most, which fits in a 32-bit int. Leading zeros pass, so
        // "03:2" is layer 2.
        return text.isNotEmpty() && text.length() <= 9 && text.containsOnly("0123456789");
    };
    if (!code.containsChar(':') || !isCount(kind) || !isCount(number))
        return input;
    const auto kindNumber = kind.getIntValue();
    // The number is left at 0 here, so "0:1" and "0:7" compare equal. This test precedes the one
    // for zero, so "0:0" is the composition too.
    if (kindNumber == 0)
    {
        input.source = Source::composition;
        return input;
    }
    // Groups, layers and screens count from 1.
    if (number.getIntValue() == 0)
        return input;
    switch (kindNumber)
    {
    case 1:
        input.source = Source::group;
        break;
    case 3:
        input.source = Source::layer;
        break;
    case 4:
        input.source = Source::screen;
        break;
    // Leaves before the number is stored: "2:5" keeps number 0 and is told apart by its code
    // alone.
    default:
        return input;
    }
    input.number = number.getIntValue();
    return input;
}

const char* Slice::Input::sourceName(Source source)
{
    switch (source)
    {
    case Source::composition:
        return "composition";
    case Source::group:
        return "group";
    case Source::layer:
        return "layer";
    case Source::screen:
        return "screen";
    case Source::other:
        break;
    }
    return "other";
}

std::string Slice::Input::describe() const
{
    switch (source)
    {
    case Source::composition:
        return sourceName(source);
    case Source::group:
    case Source::layer:
    case Source::screen:
        // The parentheses make a std::string first; without them two character pointers would be
        // added, which does not compile.
        return sourceName(source) + (" " + std::to_string(number));
    case Source::other:
        break;
    }
    return "another input (code " + code.toStdString() + ")";
}

bool Slice::Input::operator==(const Input& other) const
{
    // The same picture: two codes of the composition are one input.
    return source == other.source && number == other.number &&
           (source != Source::other || code == other.code);
}

float Slice::getFaderDefault() const
{
    return enabled ? 1.0f : 0.0f;
}

juce::ValueTree Slice::toValueTree() const
{
    juce::ValueTree tree{sliceType};
    tree.setProperty(nameProperty, name, nullptr);
    tree.setProperty(uniqueIdProperty, uniqueId, nullptr);
    tree.setProperty(enabledProperty, enabled, nullptr);

    juce::ValueTree inputRectTree{inputRectType};
    inputRectTree.setProperty(orientationProperty, static_cast<double>(inputOrientation), nullptr);
    appendPoints(inputRectTree, inputRect);
    tree.appendChild(inputRectTree, nullptr);

    // Appended even when mask is empty; it then reads back as an empty list and getOutline falls
    // back to the input rectangle.
    juce::ValueTree maskTree{maskType};
    appendPoints(maskTree, mask);
    tree.appendChild(maskTree, nullptr);
    return tree;
}

Slice Slice::fromValueTree(juce::ValueTree tree)
{
    // Fields not read below keep their defaults. With maskContourSize at 0, the whole mask of a
    // slice read back counts as its input contour.
    Slice slice;
    slice.name = tree[nameProperty].toString();
    slice.uniqueId = static_cast<juce::int64>(tree[uniqueIdProperty]);
    slice.enabled = static_cast<bool>(tree[enabledProperty]);

    const auto inputRectTree = tree.getChildWithName(inputRectType);
    slice.inputOrientation = static_cast<float>(inputRectTree[orientationProperty]);
    slice.inputRect = readPoints(inputRectTree);
    slice.mask = readPoints(tree.getChildWithName(maskType));
    return slice;
}

juce::ValueTree Screen::toValueTree() const
{
    juce::ValueTree tree{screenType};
    tree.setProperty(uniqueIdProperty, uniqueId, nullptr);
    tree.setProperty(nameProperty, name, nullptr);
    tree.setProperty(enabledProperty, enabled, nullptr);
    for (const auto& slice : slices)
        tree.appendChild(slice.toValueTree(), nullptr);
    return tree;
}

Screen Screen::fromValueTree(juce::ValueTree tree)
{
    // Slices return in child order, which is the order they were written in, so their positions
    // survive the round trip.
    Screen screen;
    screen.uniqueId = static_cast<juce::int64>(tree[uniqueIdProperty]);
    screen.name = tree[nameProperty].toString();
    screen.enabled = static_cast<bool>(tree[enabledProperty]);
    for (const auto& child : tree)
        screen.slices.add(Slice::fromValueTree(child));
    return screen;
}
