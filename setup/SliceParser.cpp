#include "setup/SliceParser.h"

#include "setup/XmlFile.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <optional>

namespace
{
bool hasAnyTagName(const juce::XmlElement& element, std::initializer_list<const char*> names)
{
    for (auto* name : names)
        if (element.hasTagName(name))
            return true;
    return false;
}

// Follows the first child of each name in turn; null when a link is missing.
const juce::XmlElement* findChain(const juce::XmlElement& start,
                                  std::initializer_list<const char*> names)
{
    const juce::XmlElement* element = &start;
    for (auto* name : names)
        if ((element = element->getChildByName(name)) == nullptr)
            return nullptr;
    return element;
}

// What a "Name" parameter without a value names its slice.
const juce::String unnamedSlice{"Slice"};

/** The number's text with every exponent of more than nine digits (after its leading zeros) cut
    to nine nines. JUCE gathers an exponent's digits in an int, which overflows past nine of them;
    an exponent that long means infinity or zero, and so do nine nines for any number a file
    within its cap can hold. */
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
        const auto firstDigit = i;
        while (isDigit(i))
            ++i;
        bounded.append(bytes, start, (i - firstDigit > 9 ? firstDigit : i) - start);
        if (i - firstDigit > 9)
            bounded += "999999999";
    }
    return juce::String::fromUTF8(bounded.data(), static_cast<int>(bounded.size()));
}

/** The value of a number written as the host writes numbers: an optional minus, digits, and
    optionally a point and more digits, at most 17 digits in all, not zero. JUCE keeps every digit
    of such a number and has the C library round it correctly, as std::from_chars does, so both
    give the same value (JUCE's own reader in MinGW builds can be a bit off); this way is several
    times faster. Nothing for any other text, which JUCE reads. */
std::optional<double> readPlainDecimal(const juce::String& text)
{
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
    if (*end != '\0' || digits > maxDigits)
        return std::nullopt;

    // Zeros are left to JUCE, which gives some negative zeros their sign and not others.
    double value = 0.0;
    if (std::from_chars(first, end, value).ec != std::errc{} || value == 0.0)
        return std::nullopt;
    return value;
}

// A number attribute as a float; an absent one reads as its empty text does, as 0.
float readFloat(const juce::XmlElement& element, juce::StringRef name)
{
    const auto& text = element.getStringAttribute(name);
    if (const auto plain = readPlainDecimal(text))
        return static_cast<float>(*plain);
    return withBoundedExponents(text).getFloatValue();
}

void addPoints(const juce::XmlElement* parent, juce::Array<juce::Point<float>>& points)
{
    if (parent == nullptr)
        return;
    for (auto* vertex : parent->getChildWithTagNameIterator("v"))
        SliceParser::addPointToSlice(vertex, points);
}

// A contour element's points, and its segment letters when it has them.
void addContour(const juce::XmlElement* contour, juce::Array<juce::Point<float>>& points,
                juce::String& segments)
{
    if (contour == nullptr)
        return;
    addPoints(contour->getChildByName("points"), points);
    if (auto* letters = contour->getChildByName("segments"))
        segments = letters->getAllSubText().trim();
}

// A switch of the slice mask's "Input Mask" group, read as a slice's own "Enabled" is.
void readMaskParams(const juce::XmlElement& sliceMask, Slice& slice)
{
    for (auto* group : sliceMask.getChildWithTagNameIterator("Params"))
    {
        if (group->getStringAttribute("name") != "Input Mask")
            continue;
        for (auto* param : group->getChildWithTagNameIterator("Param"))
        {
            const auto paramName = param->getStringAttribute("name");
            if (paramName == "Enabled")
                slice.maskEnabled = param->getIntAttribute("value", 1) != 0;
            else if (paramName == "Invert")
                slice.maskInvert = param->getIntAttribute("value", 1) != 0;
        }
    }
}

void readParamGroups(const juce::XmlElement& sliceElement, Slice& slice)
{
    for (auto* group : sliceElement.getChildWithTagNameIterator("Params"))
    {
        const auto groupName = group->getStringAttribute("name");
        if (groupName == "Common")
        {
            for (auto* param : group->getChildWithTagNameIterator("Param"))
            {
                const auto paramName = param->getStringAttribute("name");
                if (paramName == "Name")
                    slice.name = param->getStringAttribute("value", unnamedSlice);
                else if (paramName == "Enabled")
                    slice.enabled = param->getIntAttribute("value", 1) != 0;
            }
        }
        else if (groupName == "Output")
        {
            for (auto* param : group->getChildWithTagNameIterator("Param"))
                if (param->getStringAttribute("name") == "Flip")
                    slice.flip = param->getIntAttribute("value", 0);
        }
        else if (groupName == "Input")
        {
            // A choice the host writes without a value holds its default.
            for (auto* choice : group->getChildWithTagNameIterator("ParamChoice"))
                if (choice->getStringAttribute("name") == "Input Source")
                    for (auto* attribute : {"value", "default"})
                        if (choice->hasAttribute(attribute))
                        {
                            slice.input =
                                Slice::Input::fromCode(choice->getStringAttribute(attribute));
                            break;
                        }
        }
    }
}

Slice readSlice(const juce::XmlElement& sliceElement)
{
    Slice slice;
    slice.uniqueId = sliceElement.getStringAttribute("uniqueId").getLargeIntValue();
    readParamGroups(sliceElement, slice);

    if (auto* inputRect = sliceElement.getChildByName("InputRect"))
    {
        slice.inputOrientation = readFloat(*inputRect, "orientation");
        addPoints(inputRect, slice.inputRect);
    }
    if (auto* outputRect = sliceElement.getChildByName("OutputRect"))
    {
        slice.outputOrientation = readFloat(*outputRect, "orientation");
        addPoints(outputRect, slice.outputRect);
    }
    if (auto* sliceMask = sliceElement.getChildByName("SliceMask"))
    {
        readMaskParams(*sliceMask, slice);
        addContour(findChain(*sliceMask, {"ShapeObject", "Shape", "Contour"}), slice.mask,
                   slice.maskSegments);
        slice.maskContourSize = slice.mask.size();
    }
    addContour(sliceElement.getChildByName("InputContour"), slice.mask, slice.inputContourSegments);
    addPoints(findChain(sliceElement, {"OutputContour", "points"}), slice.outputContour);
    return slice;
}

Screen readScreen(const juce::XmlElement& screenElement)
{
    Screen screen;
    screen.name = screenElement.getStringAttribute("name");
    screen.uniqueId = screenElement.getStringAttribute("uniqueId").getLargeIntValue();
    if (auto* enabled = findChain(screenElement, {"Params", "Enabled"}))
        screen.enabled = enabled->getBoolAttribute("value", false);

    if (auto* layers = screenElement.getChildByName("layers"))
    {
        for (auto* layer : layers->getChildIterator())
            if (hasAnyTagName(*layer, {"Slice", "Polygon", "DmxSlice"}))
                screen.slices.add(readSlice(*layer));
        // The host lists slices bottom-up; reversed once, not inserted one by one at the front.
        std::reverse(screen.slices.begin(), screen.slices.end());
    }
    return screen;
}

// The setup element of a parsed setup file: the root's "ScreenSetup" child, or the root itself.
juce::XmlElement* findSetupElement(juce::XmlElement& root)
{
    if (auto* child = root.getChildByName("ScreenSetup"))
        return child;
    return root.hasTagName("ScreenSetup") ? &root : nullptr;
}
} // namespace

SliceParser::SliceParser() = default;

void SliceParser::parse()
{
    resXmlParser.setXmls();
    if (resXmlParser.assXml == nullptr)
        return;
    screens = getScreensFromXml(resXmlParser.assXml.get());
}

juce::Array<Screen> SliceParser::getScreens() const
{
    return screens;
}

juce::Array<Screen> SliceParser::getScreensFromXml(juce::XmlElement* setupElement)
{
    juce::Array<Screen> result;
    if (auto* screensElement = setupElement->getChildByName("screens"))
        for (auto* child : screensElement->getChildIterator())
            if (hasAnyTagName(*child, {"Screen", "DmxScreen"}))
                result.add(readScreen(*child));
    return result;
}

juce::Array<Screen> SliceParser::getScreensFromFile(juce::File file)
{
    const auto root = XmlFile::load(file, HostFile::setupCap).root;
    if (root == nullptr)
        return {};
    if (auto* setup = findSetupElement(*root))
        return getScreensFromXml(setup);
    return {};
}

juce::Point<int> SliceParser::getResolutionFromFile(juce::File file)
{
    const juce::Point<int> defaultSize{1920, 1080};
    const auto root = XmlFile::load(file, HostFile::setupCap).root;
    if (root == nullptr)
        return defaultSize;
    auto* setup = findSetupElement(*root);
    if (setup == nullptr)
        return defaultSize;
    auto* size = setup->getChildByName("CurrentCompositionTextureSize");
    if (size == nullptr)
        return defaultSize;
    return {size->getIntAttribute("width", defaultSize.x),
            size->getIntAttribute("height", defaultSize.y)};
}

void SliceParser::addPointToSlice(juce::XmlElement* vertex, juce::Array<juce::Point<float>>& points)
{
    points.add({readFloat(*vertex, "x"), readFloat(*vertex, "y")});
}
