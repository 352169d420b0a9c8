#include "host/tool/SetupMap.h"

#include "host/tool/PngFile.h"
#include "host/tool/XmlText.h"

#include "juce/Juce.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tool
{
namespace
{
// The look: a dark frame that coloured fills and white labels stand out on.
const std::string backgroundColour = "#141414";
const std::string frameColour = "#262626";
const std::string labelColour = "#ffffff";
const std::string unqualifiedColour = "#9a9a9a";
const std::string noTrianglesColour = "#ff453a";
const std::string maskColour = "#cccccc";
constexpr double onFillOpacity = 0.45;
constexpr double offFillOpacity = 0.15;

// Sets apart, in a label, the input a slice takes its picture from: a middle dot.
const std::string inputSeparator = " \u00b7 ";

/** A number as SVG reads it: the shortest text that reads back as the same float. */
std::string number(double value)
{
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, static_cast<float>(value)).ptr;
    return std::string(text, end);
}

/** A layout length, to a tenth of a unit. */
std::string length(double value)
{
    return number(std::round(value * 10.0) / 10.0);
}

std::string attribute(const std::string& name, const std::string& value)
{
    return " " + name + "=\"" + xmlEscaped(value) + "\"";
}

std::string element(const std::string& name, const std::string& attributes,
                    const std::string& content = {})
{
    return "<" + name + attributes + (content.empty() ? "/>" : ">" + content + "</" + name + ">");
}

std::string title(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return element("title", "", xmlEscaped(text));
}

/** The colour of the nth qualifying screen: hues a golden angle apart, so that neighbours in
    the list differ most, at one saturation and lightness that white labels read on. */
std::string screenColour(int nth)
{
    const double hue = std::fmod(210.0 + 137.508 * nth, 360.0) / 60.0;
    constexpr double saturation = 0.7;
    constexpr double lightness = 0.55;
    const double chroma = (1.0 - std::abs(2.0 * lightness - 1.0)) * saturation;
    const double second = chroma * (1.0 - std::abs(std::fmod(hue, 2.0) - 1.0));
    const double rgb[6][3] = {{chroma, second, 0}, {second, chroma, 0}, {0, chroma, second},
                              {0, second, chroma}, {second, 0, chroma}, {chroma, 0, second}};
    const auto& sector = rgb[static_cast<int>(hue) % 6];
    const double base = lightness - chroma / 2.0;

    std::string hex = "#";
    for (const double channel : sector)
    {
        static const char digits[] = "0123456789abcdef";
        const auto value = static_cast<int>(std::lround((channel + base) * 255.0));
        hex += digits[value / 16];
        hex += digits[value % 16];
    }
    return hex;
}

std::string pointList(const Ring& ring)
{
    std::string list;
    for (const auto& point : ring)
        list += (list.empty() ? "" : " ") + number(point.x) + "," + number(point.y);
    return list;
}

/** Path data with one closed subpath per ring. */
std::string pathData(const std::vector<Ring>& rings)
{
    std::string data;
    for (const auto& ring : rings)
        if (!ring.empty())
            data += (data.empty() ? "M" : " M") + pointList(ring) + "Z";
    return data;
}

/** Every ring of every polygon of the area. */
std::vector<Ring> ringsOf(const SliceArea& area)
{
    std::vector<Ring> rings;
    for (const auto& polygon : area.polygons)
        rings.insert(rings.end(), polygon.rings.begin(), polygon.rings.end());
    return rings;
}

/** What a polygon covers: its outer ring's area less its holes'. */
double coveredArea(const AreaPolygon& polygon)
{
    double covered = std::abs(twiceSignedArea(polygon.rings.front()));
    for (size_t hole = 1; hole < polygon.rings.size(); ++hole)
        covered -= std::abs(twiceSignedArea(polygon.rings[hole]));
    return covered / 2.0;
}

/** The rings that a label goes inside: the largest polygon's, or the outline as drawn when the
    area is empty. */
std::vector<Ring> labelRings(const SliceArea& area)
{
    if (area.isEmpty())
        return {area.outlineRing};
    return std::max_element(area.polygons.begin(), area.polygons.end(),
                            [](const AreaPolygon& a, const AreaPolygon& b)
                            { return coveredArea(a) < coveredArea(b); })
        ->rings;
}

/** Where a label sits inside rings, the first the outer one: the middle of the widest stretch of
    their inside along the horizontal line through the middle of the outer ring, which lies
    inside concave outlines too and beside holes; the middle of its bounds when that line finds
    no inside. */
juce::Point<float> labelAnchor(const std::vector<Ring>& rings)
{
    const auto& outer = rings.front();
    auto top = outer.front().y;
    auto bottom = top;
    auto left = outer.front().x;
    auto right = left;
    for (const auto& point : outer)
    {
        top = std::min(top, point.y);
        bottom = std::max(bottom, point.y);
        left = std::min(left, point.x);
        right = std::max(right, point.x);
    }
    const auto middle = (top + bottom) / 2.0f;

    std::vector<float> crossings;
    for (const auto& ring : rings)
        for (size_t index = 0; index < ring.size(); ++index)
        {
            const auto& a = ring[index];
            const auto& b = ring[(index + 1) % ring.size()];
            if ((a.y <= middle) != (b.y <= middle))
                crossings.push_back(a.x + (middle - a.y) * (b.x - a.x) / (b.y - a.y));
        }
    std::sort(crossings.begin(), crossings.end());

    juce::Point<float> anchor{(left + right) / 2.0f, middle};
    float widest = -1.0f;
    for (size_t index = 0; index + 1 < crossings.size(); index += 2)
        if (crossings[index + 1] - crossings[index] > widest)
        {
            widest = crossings[index + 1] - crossings[index];
            anchor.x = (crossings[index] + crossings[index + 1]) / 2.0f;
        }
    return anchor;
}

/** Roughly how wide a text is drawn, in font sizes: wide for CJK and similar scripts. */
double textWidth(const std::string& text)
{
    double width = 0.0;
    for (size_t index = 0; index < text.size(); ++index)
    {
        const auto byte = static_cast<unsigned char>(text[index]);
        if ((byte & 0xC0) == 0x80)
            continue;
        width += byte >= 0xE1 ? 1.0 : 0.6;
    }
    return width;
}

/** Whether the fader's slice takes its picture from a layer or another input, which Lumadrape on
    the composition does not fade. */
bool takesAnotherInput(const SetupReport::Fader& fader)
{
    return fader.input.source != Slice::Input::Source::composition;
}

/** Whether the fader's slice is filled with its screen's hatch instead of its flat colour: it
    takes another input and has a fill; one without triangles keeps its red outline. */
bool isHatched(const SetupReport::Fader& fader)
{
    return takesAnotherInput(fader) && fader.triangles > 0;
}

/** An input in a label's few words: "layer 2 BG"; "layer 2" where the composition gives the
    layer no name of its own, holds no such layer or was not read; "another input 1:1". */
std::string inputLabel(const SetupReport& report, const Slice::Input& input)
{
    if (input.source != Slice::Input::Source::layer)
        return "another input " + input.code.toStdString();
    const auto layer = input.describe();
    const auto name = report.layerNameOf(input);
    return name && *name != "Layer " + std::to_string(input.layer) ? layer + " " + *name : layer;
}

/** "3 Left 1" for a fader, "6 New slice 1: Left 4" for a spare that a slice added since the host's
    start holds, then what it shows of the slice, then where the slice takes its picture from when
    that is not the composition: "3 Left 1 (off) · layer 2 BG". */
std::string faderLabel(const SetupReport& report, const SetupReport::Fader& fader)
{
    const auto& parameter = *report.parameterOf(fader);
    auto label = std::to_string(fader.index) + " " +
                 (parameter.spare ? parameter.hostName + ": " : std::string()) + fader.name;
    if (fader.triangles == 0)
        label += ": no triangles, " + fader.noTrianglesReason;
    else if (fader.defaultValue == 0.0f)
        label += " (off)";
    if (takesAnotherInput(fader))
        label += inputSeparator + inputLabel(report, fader.input);
    return label;
}

/** Whether the map draws the slice: its area, or the outline that left nothing to draw. */
bool isDrawn(const SliceArea& area)
{
    return !area.isEmpty() || !area.outlineRing.empty();
}

/** The frame's size and the font size everything is measured in. */
struct Layout
{
    explicit Layout(Size composition)
        : width(composition.width), height(composition.height),
          fontSize(std::clamp(std::round(width / 80.0), 12.0, 48.0))
    {
    }

    int width;
    int height;
    double fontSize;
    double margin() const { return fontSize; }
    double lineHeight() const { return 1.4 * fontSize; }
};

std::string group(const std::string& name, const std::string& content,
                  const std::string& attributes = {})
{
    return element("g", attribute("class", name) + attributes, "\n" + content) + "\n";
}

/** Calls draw(screen's position, screen, fader's position in it, the screen's colour) for every
    slice of every qualifying screen, screen after screen. */
template <typename Draw> void forEachQualifyingSlice(const SetupReport& report, Draw&& draw)
{
    int nth = 0;
    for (size_t screen = 0; screen < report.screens.size(); ++screen)
    {
        const auto& finding = report.screens[screen];
        if (!finding.qualifies)
            continue;
        const auto colour = screenColour(nth++);
        for (size_t index = 0; index < finding.faders.size(); ++index)
            draw(screen, finding, index, colour);
    }
}

/** As forEachQualifyingSlice(), for the slices that a parameter fades. */
template <typename Draw> void forEachFader(const SetupReport& report, Draw&& draw)
{
    forEachQualifyingSlice(report,
                           [&draw](size_t screen, const SetupReport::ScreenFinding& finding,
                                   size_t index, const std::string& colour)
                           {
                               if (finding.faders[index].index >= 0)
                                   draw(screen, finding, index, colour);
                           });
}

std::string summaryOf(const SetupReport& report)
{
    auto text = report.faderCount > 0 ? std::to_string(report.faderCount) + " faders"
                                      : "no faders: " + report.noFadersReason();
    if (const auto inUse = report.sparesInUse(); inUse > 0)
        text += ", " + std::to_string(inUse) + (inUse == 1 ? " spare" : " spares") + " in use";
    text += "; composition " + std::to_string(report.compositionSize.width) + " x " +
            std::to_string(report.compositionSize.height);
    if (report.screensReadFrom)
    {
        const auto& path = *report.screensReadFrom;
        text += "; screens read from " + path.substr(path.find_last_of("/\\") + 1);
    }
    if (!report.leftEmptyByBudget().empty())
        text += "; " + budgetText(report);
    return text;
}

std::string previewImage(const host::Pixels& preview)
{
    const auto png = encodePng(preview);
    return element(
               "image",
               attribute("class", "preview") + attribute("width", number(preview.width())) +
                   attribute("height", number(preview.height())) +
                   attribute("preserveAspectRatio", "none") +
                   attribute("xlink:href",
                             "data:image/png;base64," +
                                 juce::Base64::toBase64(png.data(), png.size()).toStdString())) +
           "\n";
}

// The slices that no parameter fades: those of screens that do not qualify, and those added to
// fader screens since the host's start that hold no spare.
std::string unqualifiedLayer(const SetupReport& report, const Layout& layout)
{
    std::string layer;
    for (size_t screen = 0; screen < report.screens.size(); ++screen)
    {
        const auto& finding = report.screens[screen];
        for (size_t index = 0; index < finding.slices.size(); ++index)
        {
            const auto& slice = finding.slices[index];
            const auto* unheld = finding.qualifies ? &finding.faders[index] : nullptr;
            if (slice.area.isEmpty() || (unheld != nullptr && unheld->index >= 0))
                continue;
            layer +=
                element("path",
                        attribute("class", unheld ? "slice unheld" : "slice unqualified") +
                            attribute("data-screen", std::to_string(screen)) +
                            attribute("data-unique-id", std::to_string(slice.uniqueId)) +
                            attribute("d", pathData(ringsOf(slice.area))),
                        title({"Screen: " + finding.name +
                                   (unheld ? "" : " (does not qualify: its name has no \"fader\")"),
                               "Full name: " + slice.name,
                               "uniqueId: " + std::to_string(slice.uniqueId),
                               "Outline: " + outlineText(slice.area),
                               "Makes no fader" +
                                   (unheld ? ": " + noParameterText(*unheld->noParameter) : "")})) +
                "\n";
        }
    }
    return group("unqualified", layer,
                 attribute("fill", "none") + attribute("stroke", unqualifiedColour) +
                     attribute("stroke-opacity", "0.7") +
                     attribute("stroke-width", length(layout.fontSize / 12.0)) +
                     attribute("stroke-dasharray", length(layout.fontSize / 3.0)));
}

/** The id of the hatch in a screen's colour. */
std::string hatchId(const std::string& colour)
{
    return "hatch-" + colour.substr(1);
}

/** A fill of the hatch in a screen's colour. */
std::string hatchFill(const std::string& colour)
{
    return "url(#" + hatchId(colour) + ")";
}

/** How a fader's slice is drawn: its fill, flat or hatched, and stroke. */
std::string faderLook(const SetupReport::Fader& fader, const std::string& colour,
                      const Layout& layout)
{
    if (fader.triangles == 0)
        return attribute("fill", "none") + attribute("stroke", noTrianglesColour) +
               attribute("stroke-width", length(layout.fontSize / 6.0)) +
               attribute("stroke-dasharray", length(layout.fontSize / 4.0));

    const bool off = fader.defaultValue == 0.0f;
    return attribute("fill", isHatched(fader) ? hatchFill(colour) : colour) +
           attribute("fill-opacity", number(off ? offFillOpacity : onFillOpacity)) +
           attribute("stroke", colour) + attribute("stroke-width", length(layout.fontSize / 8.0)) +
           (off ? attribute("stroke-dasharray", length(layout.fontSize / 3.0)) : std::string());
}

/** What its shape and legend line say of a fader's slice, after "fader" or "entry". */
std::string faderClasses(const SetupReport::Fader& fader)
{
    std::string classes = fader.triangles == 0         ? " no-triangles"
                          : fader.defaultValue == 0.0f ? " off"
                                                       : "";
    if (takesAnotherInput(fader))
        classes += " elsewhere from-" + std::string(Slice::Input::sourceName(fader.input.source));
    return classes;
}

/** A fader slice's tooltip: what it is, what it starts at, where it takes its picture from when
    that is not the composition, and what it draws. */
std::vector<std::string> faderTooltip(const SetupReport& report,
                                      const SetupReport::ScreenFinding& finding, size_t index)
{
    const auto& fader = finding.faders[index];
    const auto& slice = finding.slices[index];
    const auto& parameter = *report.parameterOf(fader);
    std::vector<std::string> lines = {
        "Screen: " + finding.name, "Full name: " + fader.name,
        "16-byte name: " + parameter.hostName,
        "Parameter: " + std::to_string(fader.index) +
            (parameter.spare ? ", a spare: the slice was added since the host's start" : ""),
        "Default: " + defaultText(fader)};
    if (takesAnotherInput(fader))
        lines.push_back("Input: " + inputText(report, fader.input));
    lines.insert(lines.end(),
                 {"uniqueId: " + std::to_string(slice.uniqueId),
                  "Outline: " + outlineText(slice.area), "Triangles: " + trianglesText(fader)});
    return lines;
}

// An area by the plug-in's fill rule, nonzero, under which Clipper's holes, which run the other
// way round from their outer rings, stay empty.
std::string faderLayer(const SetupReport& report, const Layout& layout)
{
    std::string layer;
    forEachFader(
        report,
        [&layer, &layout, &report](size_t screen, const SetupReport::ScreenFinding& finding,
                                   size_t index, const std::string& colour)
        {
            const auto& fader = finding.faders[index];
            const auto& slice = finding.slices[index];
            if (!isDrawn(slice.area))
                return;
            const auto rings = slice.area.isEmpty() ? std::vector<Ring>{slice.area.outlineRing}
                                                    : ringsOf(slice.area);
            layer +=
                element("path",
                        attribute("class", std::string("slice fader") +
                                               (report.parameterOf(fader)->spare ? " spare" : "") +
                                               faderClasses(fader)) +
                            attribute("data-parameter", std::to_string(fader.index)) +
                            attribute("data-screen", std::to_string(screen)) +
                            attribute("data-unique-id", std::to_string(slice.uniqueId)) +
                            (takesAnotherInput(fader)
                                 ? attribute("data-input", fader.input.code.toStdString())
                                 : std::string()) +
                            attribute("d", pathData(rings)) + attribute("fill-rule", "nonzero") +
                            faderLook(fader, colour, layout),
                        title(faderTooltip(report, finding, index))) +
                "\n";
        });
    return group("faders", layer);
}

/** The colours of the screens whose fader slices are hatched, each once, in the screens' order.
 */
std::vector<std::string> hatchColours(const SetupReport& report)
{
    std::vector<std::string> colours;
    forEachFader(report,
                 [&colours](size_t, const SetupReport::ScreenFinding& finding, size_t index,
                            const std::string& colour)
                 {
                     if (isHatched(finding.faders[index]) &&
                         std::find(colours.begin(), colours.end(), colour) == colours.end())
                         colours.push_back(colour);
                 });
    return colours;
}

// Diagonal stripes of a screen's colour with nothing between them, so that a hatched slice shows
// the frame, or the preview, through every other stripe.
std::string hatchDefinitions(const std::vector<std::string>& colours, const Layout& layout)
{
    if (colours.empty())
        return {};
    const auto period = length(layout.fontSize / 2.0);
    std::string patterns;
    for (const auto& colour : colours)
        patterns +=
            element("pattern",
                    attribute("id", hatchId(colour)) + attribute("class", "hatch") +
                        attribute("patternUnits", "userSpaceOnUse") + attribute("width", period) +
                        attribute("height", period) + attribute("patternTransform", "rotate(45)"),
                    element("rect", attribute("width", length(layout.fontSize / 4.0)) +
                                        attribute("height", period) + attribute("fill", colour))) +
            "\n";
    return element("defs", "", "\n" + patterns) + "\n";
}

/** The class word of what a mask does. */
std::string maskClass(SliceArea::Mask mask)
{
    return nameInWords(SliceArea::maskName(mask), '-');
}

// The masks' own contours over the areas they cut, also where they reach beyond the slice or are
// switched off.
std::string maskLayer(const SetupReport& report, const Layout& layout)
{
    std::string layer;
    forEachFader(report,
                 [&layer](size_t screen, const SetupReport::ScreenFinding& finding, size_t index,
                          const std::string&)
                 {
                     const auto& fader = finding.faders[index];
                     const auto& slice = finding.slices[index];
                     if (slice.area.maskRing.empty())
                         return;
                     layer +=
                         element("polygon",
                                 attribute("class", "mask " + maskClass(slice.area.mask)) +
                                     attribute("data-parameter", std::to_string(fader.index)) +
                                     attribute("data-screen", std::to_string(screen)) +
                                     attribute("data-unique-id", std::to_string(slice.uniqueId)) +
                                     attribute("points", pointList(slice.area.maskRing)),
                                 title({"Mask of parameter " + std::to_string(fader.index) + ": " +
                                            fader.name,
                                        "Outline: " + outlineText(slice.area)})) +
                         "\n";
                 });
    return group("masks", layer,
                 attribute("fill", "none") + attribute("stroke", maskColour) +
                     attribute("stroke-width", length(layout.fontSize / 10.0)) +
                     attribute("stroke-dasharray", length(layout.fontSize / 4.0)));
}

// Over every shape, so that no fill covers a label; they let the pointer through to the shapes'
// tooltips.
std::string labelLayer(const SetupReport& report, const Layout& layout)
{
    std::string layer;
    forEachFader(report,
                 [&layer, &layout, &report](size_t, const SetupReport::ScreenFinding& finding,
                                            size_t index, const std::string&)
                 {
                     const auto& fader = finding.faders[index];
                     const auto& slice = finding.slices[index];
                     if (!isDrawn(slice.area))
                         return;
                     const auto text = faderLabel(report, fader);
                     const auto anchor = labelAnchor(labelRings(slice.area));
                     // Moved in from the frame's sides where it would reach past them.
                     const auto halfWidth =
                         std::min(textWidth(text) * layout.fontSize / 2.0, layout.width / 2.0);
                     const auto x = std::clamp(static_cast<double>(anchor.x), halfWidth,
                                               layout.width - halfWidth);
                     layer += element("text",
                                      attribute("class", "label") +
                                          attribute("data-parameter", std::to_string(fader.index)) +
                                          attribute("x", length(x)) +
                                          attribute("y", length(anchor.y + 0.35 * layout.fontSize)),
                                      xmlEscaped(text)) +
                              "\n";
                 });
    return group("labels", layer,
                 attribute("fill", labelColour) + attribute("stroke", "#000000") +
                     attribute("stroke-opacity", "0.7") +
                     attribute("stroke-width", length(layout.fontSize / 5.0)) +
                     attribute("paint-order", "stroke") + attribute("text-anchor", "middle") +
                     attribute("pointer-events", "none"));
}

/** One line of a screen's group in the legend. */
struct LegendLine
{
    std::string classes;
    std::string text;
    int parameter = -1; ///< the fader's, or -1 for a line about the screen
};

/** One screen in the legend, as hosts that show groups show it: its name over its faders. */
struct LegendGroup
{
    size_t screen;
    std::string heading;
    std::string colour;
    std::vector<LegendLine> lines;

    /** About how wide it is drawn, in font sizes. */
    double width() const
    {
        double widest = textWidth(heading);
        for (const auto& line : lines)
            widest = std::max(widest, textWidth(line.text));
        return widest + 1.4;
    }
};

std::vector<LegendGroup> legendGroups(const SetupReport& report)
{
    std::vector<LegendGroup> groups;
    for (size_t screen = 0; screen < report.screens.size(); ++screen)
    {
        const auto& finding = report.screens[screen];
        const auto slices = std::to_string(finding.slices.size()) +
                            (finding.slices.size() == 1 ? " slice" : " slices");
        groups.push_back({screen, finding.name, unqualifiedColour, {}});
        if (!finding.qualifies)
            groups.back().lines.push_back(
                {"entry unqualified", "does not qualify: its name has no \"fader\"; " + slices});
        else if (finding.faders.empty())
            groups.back().lines.push_back({"entry", "no slices"});
    }
    forEachQualifyingSlice(
        report,
        [&groups, &report](size_t screen, const SetupReport::ScreenFinding& finding, size_t index,
                           const std::string& colour)
        {
            const auto& fader = finding.faders[index];
            groups[screen].colour = colour;
            if (fader.index < 0)
            {
                groups[screen].lines.push_back(
                    {"entry unheld", fader.name + ": " + noParameterText(*fader.noParameter)});
                return;
            }
            const bool drawn = isDrawn(finding.slices[index].area);
            groups[screen].lines.push_back(
                {"entry" + faderClasses(fader),
                 faderLabel(report, fader) + (drawn ? "" : " (not drawn)"), fader.index});
        });
    return groups;
}

/** A legend's square of colour, its bottom on the baseline of the text beside it. */
std::string swatch(const std::string& fill, double x, double baseline, const Layout& layout)
{
    const auto size = layout.fontSize;
    return element("rect", attribute("class", "swatch") + attribute("x", length(x)) +
                               attribute("y", length(baseline - 0.8 * size)) +
                               attribute("width", length(0.8 * size)) +
                               attribute("height", length(0.8 * size)) + attribute("fill", fill));
}

/** What the hatch means, beside a swatch of the first screen's hatch. */
std::string hatchKey(const std::string& colour, double baseline, const Layout& layout)
{
    const auto margin = layout.margin();
    return group("key",
                 swatch(hatchFill(colour), margin, baseline, layout) +
                     element("text",
                             attribute("x", length(margin + 1.2 * layout.fontSize)) +
                                 attribute("y", length(baseline)),
                             xmlEscaped("hatched: from a layer (only Lumadrape on that layer fades "
                                        "it) or another input (out of Lumadrape's reach)")));
}

std::string legendGroup(const LegendGroup& screen, double x, double top, const Layout& layout)
{
    const auto size = layout.fontSize;
    const auto textX = length(x + 1.2 * size);
    std::string content =
        swatch(screen.colour, x, top, layout) +
        element("text",
                attribute("class", "heading") + attribute("x", textX) +
                    attribute("y", length(top)) + attribute("font-weight", "bold"),
                xmlEscaped(screen.heading));
    for (size_t index = 0; index < screen.lines.size(); ++index)
    {
        const auto& line = screen.lines[index];
        content += element("text",
                           attribute("class", line.classes) +
                               (line.parameter >= 0
                                    ? attribute("data-parameter", std::to_string(line.parameter))
                                    : std::string()) +
                               attribute("x", textX) +
                               attribute("y", length(top + layout.lineHeight() * (index + 1))) +
                               (line.classes.find("no-triangles") != std::string::npos
                                    ? attribute("fill", noTrianglesColour)
                                    : std::string()),
                           xmlEscaped(line.text));
    }
    return group("group", content, attribute("data-screen", std::to_string(screen.screen)));
}

/** The legend below the frame, and how far it reaches below it: a summary line, what the hatch
    means when slices are hatched in the colours given, then the screens' groups side by side,
    wrapping to a new row where the frame's width ends. */
std::pair<std::string, double> legendLayer(const SetupReport& report,
                                           const std::vector<std::string>& hatched,
                                           const Layout& layout)
{
    const auto margin = layout.margin();
    const auto lineHeight = layout.lineHeight();
    double y = layout.height + margin + layout.fontSize;
    auto layer = element("text",
                         attribute("class", "summary") + attribute("x", length(margin)) +
                             attribute("y", length(y)),
                         xmlEscaped("Lumadrape: " + summaryOf(report))) +
                 "\n";
    if (!hatched.empty())
    {
        y += lineHeight;
        layer += hatchKey(hatched.front(), y, layout);
    }

    double x = margin;
    double rowTop = y + lineHeight;
    double rowBottom = rowTop;
    for (const auto& screenGroup : legendGroups(report))
    {
        const auto groupWidth = screenGroup.width() * layout.fontSize;
        if (x > margin && x + groupWidth > layout.width - margin)
        {
            x = margin;
            rowTop = rowBottom + lineHeight;
        }
        layer += legendGroup(screenGroup, x, rowTop, layout);
        rowBottom = std::max(rowBottom, rowTop + lineHeight * screenGroup.lines.size());
        x += groupWidth + margin;
    }
    return {group("legend", layer, attribute("fill", labelColour)),
            rowBottom + margin - layout.height};
}
} // namespace

std::string setupMapSvg(const SetupReport& report, const host::Pixels* preview)
{
    const Layout layout(report.compositionSize);
    const auto hatched = hatchColours(report);
    const auto [legend, legendHeight] = legendLayer(report, hatched, layout);
    const auto width = number(layout.width);
    const auto height = length(layout.height + legendHeight);

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" "
           "xmlns:xlink=\"http://www.w3.org/1999/xlink\"" +
           attribute("width", width) + attribute("height", height) +
           attribute("viewBox", "0 0 " + width + " " + height) +
           attribute("font-family", "DejaVu Sans, Arial, sans-serif") +
           attribute("font-size", length(layout.fontSize)) + ">\n";
    svg += element("title", "", xmlEscaped("Lumadrape faders: " + summaryOf(report))) + "\n";
    svg += element("rect", attribute("class", "background") + attribute("width", width) +
                               attribute("height", height) + attribute("fill", backgroundColour)) +
           "\n";
    svg += element("rect", attribute("class", "frame") + attribute("width", width) +
                               attribute("height", number(layout.height)) +
                               attribute("fill", frameColour)) +
           "\n";
    svg += hatchDefinitions(hatched, layout);
    if (preview != nullptr)
        svg += previewImage(*preview);
    svg += unqualifiedLayer(report, layout);
    svg += faderLayer(report, layout);
    svg += maskLayer(report, layout);
    svg += labelLayer(report, layout);
    svg += legend;
    return svg + "</svg>\n";
}
} // namespace tool
