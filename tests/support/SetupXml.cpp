#include "tests/support/SetupXml.h"

#include <sstream>

namespace fixtures
{
namespace
{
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

void writePoints(std::ostream& out, const std::vector<Point>& points)
{
    for (const auto& [x, y] : points)
        out << "<v x=\"" << x << "\" y=\"" << y << "\"/>";
}

// A contour element's points, and its segment letters when it has them.
void writeContour(std::ostream& out, const std::vector<Point>& points, const std::string& segments)
{
    out << "<points>";
    writePoints(out, points);
    out << "</points>";
    if (!segments.empty())
        out << "<segments>" << escaped(segments) << "</segments>";
}

void writeSwitch(std::ostream& out, const char* name, bool on)
{
    out << "<Param name=\"" << name << "\" T=\"BOOL\" default=\"1\" value=\"" << (on ? 1 : 0)
        << "\"/>";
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
        << "<Params name=\"Output\"><Param name=\"Flip\" default=\"0\" value=\"0\"/></Params>"
        << "<InputRect orientation=\"0\">";
    writePoints(out, slice.inputRect);
    out << "</InputRect><OutputRect orientation=\"0\">";
    writePoints(out, slice.inputRect);
    out << "</OutputRect>";
    if (!slice.inputContour.empty())
    {
        out << "<InputContour>";
        writeContour(out, slice.inputContour, slice.inputContourSegments);
        out << "</InputContour>";
    }
    if (!slice.mask.empty())
    {
        out << "<SliceMask><Params name=\"Input Mask\">";
        writeSwitch(out, "Enabled", slice.maskEnabled);
        writeSwitch(out, "Invert", slice.maskInvert);
        out << "</Params><ShapeObject><Shape><Contour>";
        writeContour(out, slice.mask, slice.maskSegments);
        out << "</Contour></Shape></ShapeObject></SliceMask>";
    }
    out << "</Slice>";
}

void writeScreenSetup(std::ostream& out, const std::vector<ScreenSpec>& screens,
                      const std::string& presetFile, int width, int height)
{
    long long uniqueId = 1000;
    out << "<ScreenSetup name=\"ScreenSetup\" presetFile=\"" << escaped(presetFile) << "\">"
        << "<CurrentCompositionTextureSize width=\"" << width << "\" height=\"" << height << "\"/>"
        << "<screens>";
    for (const auto& screen : screens)
    {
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

const char* const declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
} // namespace

std::vector<Point> rectangle(float left, float top, float width, float height)
{
    return {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
}

std::vector<Point> ellipse(float centreX, float centreY, float radiusX, float radiusY)
{
    // The distance of a control point from its anchor, as a share of the radius, that makes four
    // cubic curves follow a circle most closely.
    constexpr float handle = 0.5523f;
    const float left = centreX - radiusX, right = centreX + radiusX;
    const float top = centreY - radiusY, bottom = centreY + radiusY;
    const float handleX = handle * radiusX, handleY = handle * radiusY;
    return {{centreX, top},    {centreX + handleX, top},    {right, centreY - handleY},
            {right, centreY},  {right, centreY + handleY},  {centreX + handleX, bottom},
            {centreX, bottom}, {centreX - handleX, bottom}, {left, centreY + handleY},
            {left, centreY},   {left, centreY - handleY},   {centreX - handleX, top}};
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

std::string configurationXml(const std::string& compositionNamed)
{
    std::ostringstream out;
    out << declaration << "<Config name=\"Config\"><Application name=\"Application\">"
        << "<Settings name=\"Settings\"><Param name=\"CurrentCompositionFile\" T=\"STRING\" "
        << "default=\"\" value=\"" << escaped(compositionNamed) << "\"/>"
        << "</Settings></Application></Config>\n";
    return out.str();
}

std::string compositionXml(const std::string& name, int width, int height)
{
    std::ostringstream out;
    out << declaration << "<Composition name=\"Composition\"><CompositionInfo name=\""
        << escaped(name) << "\" width=\"" << width << "\" height=\"" << height
        << "\"/></Composition>\n";
    return out.str();
}
} // namespace fixtures
