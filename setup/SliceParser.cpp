/*
 * Walks a parsed setup document and fills Screen and Slice records from it. parse takes the
 * locator's element and getScreensFromFile finds one with findSetupElement; both then go through
 * getScreensFromXml to readScreen and readSlice, whose helpers set fields or append points.
 * Missing elements and attributes lead to defaults, not to errors. The order of steps inside
 * readSlice matters, because the slice mask and the input contour are appended to the same list.
 */
#include "setup/SliceParser.h"

#include "setup/NumberText.h"
#include "setup/XmlFile.h"

#include <algorithm>
#include <initializer_list>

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
    // There is no going back: if the first child of a name lacks the next link, a later sibling of
    // the same name is not tried. The result points into the document and lives only as long as it
    // does.
    const juce::XmlElement* element = &start;
    for (auto* name : names)
        if ((element = element->getChildByName(name)) == nullptr)
            return nullptr;
    return element;
}

// What a "Name" parameter without a value names its slice.
const juce::String unnamedSlice{"Slice"};

// A number attribute as a float; an absent one reads as its empty text does, as 0.
float readFloat(const juce::XmlElement& element, juce::StringRef name)
{
    return numberText::readFloat(element.getStringAttribute(name));
}

// Appends without clearing, which lets readSlice put two contours into one list. A null parent
// adds nothing, so results of getChildByName and findChain can be passed in unchecked.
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
    // Trimming drops the line breaks and indentation around the letters; whitespace between them
    // stays. The letters are not compared with the number of points, and segments keeps its old
    // value when the element is absent.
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
        // A switch that is absent leaves the field at its default, and one without a value reads
        // as 1, which is on. If a name occurs twice, the later one wins.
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

// Groups are handled in document order and each parameter found overwrites its field, so the last
// of several counts. Groups and parameters with other names are skipped, and what is not found
// keeps the default from Slice.
void readParamGroups(const juce::XmlElement& sliceElement, Slice& slice)
{
    for (auto* group : sliceElement.getChildWithTagNameIterator("Params"))
    {
        const auto groupName = group->getStringAttribute("name");
        if (groupName == "Common")
        {
            for (auto* param : group->getChildWithTagNameIterator("Param"))
            {
                // The fallback for the name applies only when the "value" attribute is absent. A
                // slice with no "Name" parameter at all keeps an empty name instead.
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
                            // "value" is tried first. With value "3:2" and default "0:1" the slice
                            // is fed by layer 2; with the default alone, by the composition.
                            slice.input =
                                Slice::Input::fromCode(choice->getStringAttribute(attribute));
                            // Ends only the loop over the two attributes, so that "default" does
                            // not overwrite "value". When neither attribute is there, the input
                            // stays the composition.
                            break;
                        }
        }
    }
}

Slice readSlice(const juce::XmlElement& sliceElement)
{
    Slice slice;
    // Read as text and converted to 64 bits, since getIntAttribute would return only an int. A
    // missing identifier becomes 0, which SliceMatching treats as no identifier and matches by
    // position.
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
        // Marks where the slice mask ends, so it must run before the input contour is appended.
        // With 4 mask points and 8 input contour points, mask ends up with 12 and this stays 4;
        // taken one step later it would be 12 and getInputContour would be empty. Without a
        // "SliceMask" it stays 0 and all points belong to the input contour.
        slice.maskContourSize = slice.mask.size();
    }
    addContour(sliceElement.getChildByName("InputContour"), slice.mask, slice.inputContourSegments);
    // Only the points are taken; Slice has no field for segment letters of the output contour.
    addPoints(findChain(sliceElement, {"OutputContour", "points"}), slice.outputContour);
    return slice;
}

Screen readScreen(const juce::XmlElement& screenElement)
{
    Screen screen;
    screen.name = screenElement.getStringAttribute("name");
    screen.uniqueId = screenElement.getStringAttribute("uniqueId").getLargeIntValue();
    // A screen's switch is an element with the tag "Enabled", not a "Param" of that name as in a
    // slice. Without the element the screen stays enabled.
    if (auto* enabled = findChain(screenElement, {"Params", "Enabled"}))
        screen.enabled = enabled->getBoolAttribute("value", false);

    if (auto* layers = screenElement.getChildByName("layers"))
    {
        // The three kinds share one reader and end up in one list; children with other tags are
        // left out and take no position in it.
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
    // The child is preferred even when the root has the same name. The element returned belongs to
    // root, so the caller must keep the document alive while using it.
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
    // The element is only lent for the call. The records hold their own strings and points, so the
    // screens do not depend on the document afterwards.
    screens = getScreensFromXml(resXmlParser.assXml.get());
}

juce::Array<Screen> SliceParser::getScreens() const
{
    return screens;
}

juce::Array<Screen> SliceParser::getScreensFromXml(juce::XmlElement* setupElement)
{
    juce::Array<Screen> result;
    // The element is dereferenced at once and must not be null; parse and getScreensFromFile both
    // test it before calling.
    if (auto* screensElement = setupElement->getChildByName("screens"))
        for (auto* child : screensElement->getChildIterator())
            if (hasAnyTagName(*child, {"Screen", "DmxScreen"}))
                result.add(readScreen(*child));
    return result;
}

juce::Array<Screen> SliceParser::getScreensFromFile(juce::File file)
{
    // Holding the root here keeps the document alive until the screens are read. The finding is
    // dropped, so a file that could not be loaded and a setup without screens both give an empty
    // list.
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
    // Width and height fall back separately: a width of 1280 with no height gives 1280 x 1080.
    return {size->getIntAttribute("width", defaultSize.x),
            size->getIntAttribute("height", defaultSize.y)};
}

// The vertex must not be null. addPoints meets this by passing only elements it is iterating over.
void SliceParser::addPointToSlice(juce::XmlElement* vertex, juce::Array<juce::Point<float>>& points)
{
    points.add({readFloat(*vertex, "x"), readFloat(*vertex, "y")});
}
