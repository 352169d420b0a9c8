/*
 * Turns descriptions of screens, slices, layers and groups into complete XML texts by streaming
 * literal pieces in document order, without an XML library. The setup and the preset share one
 * path, from the screens down through slices to contours and points, and differ in the preset name
 * and the root element around it. The private writers append to the caller's stream, so the order
 * of calls is the order in the document and each one closes what it opens. Names and paths go
 * through one escaping step before they land in an attribute. One counter numbers screens and
 * slices together and starts afresh with each text.
 */
#include "tests/support/SetupXml.h"

#include <sstream>

namespace fixtures
{
namespace
{
// Works byte by byte, so the bytes of a UTF-8 character pass through unchanged. An apostrophe
// needs no entity because the attributes here are written in double quotes. Apply it exactly once:
// a second pass would turn "&amp;" into "&amp;amp;".
std::string escaped(const std::string& text)
{
    std::string result;
    for (const char c : text)
    {
        switch (c)
        {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        default:
            result += c;
        }
    }
    return result;
}

// Coordinates take the stream's default format of six significant digits: 100 is written "100",
// and 1234.567 becomes "1234.57".
void writePoints(std::ostream& out, const std::vector<Point>& points)
{
    for (const auto& [x, y] : points)
        out << "<v x=\"" << x << "\" y=\"" << y << "\"/>";
}

/** A closed contour's points and, when there are any, its segment letters. */
void writeContour(std::ostream& out, const std::string& element, const std::vector<Point>& points,
                  const std::string& segments)
{
    // The element name and the segment letters go out unescaped, so both must be free of markup
    // characters.
    out << "<" << element << " closed=\"1\"><points>";
    writePoints(out, points);
    out << "</points>";
    if (!segments.empty())
        out << "<segments>" << segments << "</segments>";
    out << "</" << element << ">";
}

// Tests whether a value was given, not what it is: an optional holding false still writes the
// switch, with value 0, and only an empty optional writes nothing.
void writeMaskSwitch(std::ostream& out, const char* name, const std::optional<bool>& value)
{
    if (value)
        out << "<Param name=\"" << name << "\" T=\"BOOL\" default=\"1\" value=\""
            << (*value ? 1 : 0) << "\"/>";
}

void writeSliceMask(std::ostream& out, const SliceSpec& slice)
{
    out << "<SliceMask>";
    // True as soon as either switch was given, even as false, so the "Input Mask" block is left
    // out only when it would be empty.
    if (slice.maskEnabled || slice.maskInvert)
    {
        out << "<Params name=\"Input Mask\">";
        writeMaskSwitch(out, "Enabled", slice.maskEnabled);
        writeMaskSwitch(out, "Invert", slice.maskInvert);
        out << "</Params>";
    }
    out << "<ShapeObject><Shape>";
    writeContour(out, "Contour", slice.mask, slice.maskSegments);
    out << "</Shape></ShapeObject></SliceMask>";
}

void writeSlice(std::ostream& out, const SliceSpec& slice, long long uniqueId)
{
    out << "<Slice uniqueId=\"" << uniqueId << "\">"
        << "<Params name=\"Common\">"
        << "<Param name=\"Name\" T=\"STRING\" default=\"Layer\" value=\"" << escaped(slice.name)
        << "\"/>"
        << "<Param name=\"Enabled\" T=\"BOOL\" default=\"1\" value=\"" << (slice.enabled ? 1 : 0)
        << "\"/>"
        << "</Params>"
        << "<Params name=\"Output\"><Param name=\"Flip\" default=\"0\" value=\"0\"/></Params>";
    if (!slice.inputSource.empty())
        out << "<Params name=\"Input\"><ParamChoice name=\"Input Source\" T=\"STRING\" "
            << "default=\"0:1\" value=\"" << escaped(slice.inputSource) << "\"/></Params>";
    out << "<InputRect orientation=\"0\">";
    writePoints(out, slice.inputRect);
    out << "</InputRect><OutputRect orientation=\"0\">";
    // A description holds one rectangle, so the slice's output lies exactly where its input does.
    writePoints(out, slice.inputRect);
    out << "</OutputRect>";
    if (!slice.inputContour.empty())
        writeContour(out, "InputContour", slice.inputContour, slice.inputContourSegments);
    if (!slice.mask.empty())
        writeSliceMask(out, slice);
    out << "</Slice>";
}

void writeScreenSetup(std::ostream& out, const std::vector<ScreenSpec>& screens,
                      const std::string& presetFile, int width, int height)
{
    // The first number handed out is 1001, because the counter is raised before it is used. A
    // screen without an id gets 1001, its two slices 1002 and 1003, and the next screen 1004.
    long long uniqueId = 1000;
    out << "<ScreenSetup name=\"ScreenSetup\" presetFile=\"" << escaped(presetFile) << "\">"
        << "<CurrentCompositionTextureSize width=\"" << width << "\" height=\"" << height << "\"/>"
        << "<screens>";
    for (const auto& screen : screens)
    {
        // The argument of value_or() is evaluated even when the screen brings its own id, so the
        // counter advances anyway, here and for slices below. Giving one item an id therefore
        // leaves the numbers of the others as they were. Given ids are not compared with the
        // counted ones.
        out << "<Screen name=\"" << escaped(screen.name) << "\" uniqueId=\""
            << screen.uniqueId.value_or(++uniqueId) << "\">"
            << "<Params name=\"Params\"><Param name=\"Name\" value=\"" << escaped(screen.name)
            << "\"/>"
            << "<Enabled name=\"Enabled\" value=\"" << (screen.enabled ? 1 : 0) << "\"/></Params>"
            << "<layers>";
        for (const auto& slice : screen.slices)
            writeSlice(out, slice, slice.uniqueId.value_or(++uniqueId));
        out << "</layers></Screen>";
    }
    out << "</screens></ScreenSetup>";
}

// An XML declaration has to be the very first thing in a document, so the functions below write
// this before their root element.
const char* const declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
} // namespace

// With y growing downwards, rectangle(10, 20, 30, 40) gives (10,20), (40,20), (40,60), (10,60).
// The closing edge is implied, so the first corner is not repeated.
std::vector<Point> rectangle(float left, float top, float width, float height)
{
    return {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
}

std::vector<Point> ellipse(float centreX, float centreY, float radiusX, float radiusY)
{
    // The control points' distance from an anchor that makes a quarter curve a near circle.
    constexpr float handle = 0.5523f;
    const float x = handle * radiusX, y = handle * radiusY;
    const float left = centreX - radiusX, right = centreX + radiusX;
    const float top = centreY - radiusY, bottom = centreY + radiusY;
    // Each row of three is not one curve: the list runs anchor, control, control. For centre
    // (50,50) and both radii 50 it starts (50,0), (77.615,0), (100,22.385), (100,50). The last two
    // control points lead back to the first anchor, which is not repeated, and "CCCC" is the
    // matching segment string.
    return {{centreX, top},    {centreX + x, top},    {right, centreY - y},
            {right, centreY},  {right, centreY + y},  {centreX + x, bottom},
            {centreX, bottom}, {centreX - x, bottom}, {left, centreY + y},
            {left, centreY},   {left, centreY - y},   {centreX - x, top}};
}

SliceSpec sliceAt(float left, float top, float width, float height, std::string name)
{
    SliceSpec result;
    result.name = std::move(name);
    result.inputRect = rectangle(left, top, width, height);
    return result;
}

std::string setupXml(const std::vector<ScreenSpec>& screens, const std::string& presetFile,
                     int width, int height)
{
    std::ostringstream out;
    out << declaration;
    writeScreenSetup(out, screens, presetFile, width, height);
    out << "\n";
    return out.str();
}

std::string presetXml(const std::vector<ScreenSpec>& screens, int width, int height)
{
    std::ostringstream out;
    out << declaration << "<XmlState name=\"Preset\">";
    writeScreenSetup(out, screens, {}, width, height);
    out << "</XmlState>\n";
    return out.str();
}

// The path is escaped but not expanded, so a leading "~" reaches the file for its reader to
// resolve.
std::string configurationXml(const std::string& compositionNamed)
{
    std::ostringstream out;
    out << declaration << "<Config name=\"Config\"><Application name=\"Application\">"
        << "<Settings name=\"Settings\"><Param name=\"CurrentCompositionFile\" T=\"STRING\" "
        << "default=\"\" value=\"" << escaped(compositionNamed) << "\"/>"
        << "</Settings></Application></Config>\n";
    return out.str();
}

std::string compositionXml(const std::string& name, int width, int height,
                           const std::vector<std::string>& layerNames,
                           const std::vector<std::string>& groupNames)
{
    std::ostringstream out;
    out << declaration << "<Composition name=\"Composition\"><CompositionInfo name=\""
        << escaped(name) << "\" width=\"" << width << "\" height=\"" << height << "\"/>";
    // The index counts from 0 in the order given, and unnamed layers use up a number too.
    for (std::size_t index = 0; index < layerNames.size(); ++index)
    {
        const auto& layerName = layerNames[index];
        out << "<Layer name=\"Layer\" layerIndex=\"" << index << "\"><Params name=\"Params\">"
            << "<Param name=\"Name\" T=\"STRING\" default=\"Layer #\" value=\""
            << escaped(layerName.empty() ? "Layer #" : layerName) << "\"/></Params></Layer>";
    }
    for (const auto& groupName : groupNames)
        out << "<Group name=\"Group\"><Params name=\"Params\">"
            << "<Param name=\"Name\" T=\"STRING\" default=\"Group #\" value=\""
            << escaped(groupName.empty() ? "Group #" : groupName) << "\"/></Params></Group>";
    out << "</Composition>\n";
    return out.str();
}
} // namespace fixtures
