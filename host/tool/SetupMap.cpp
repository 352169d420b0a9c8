#include "host/tool/SetupMap.h"

#include "host/tool/LabelPlacement.h"
#include "host/tool/PngFile.h"
#include "host/tool/SvgWriter.h"
#include "plugin/FaderScreens.h"

#include "juce/Juce.h"

#include <algorithm>
#include <cmath>

namespace tool
{
namespace
{
using svg::attribute;
using svg::element;
using svg::group;
using svg::length;
using svg::number;
using svg::pathData;
using svg::pointList;
using svg::text;
using svg::title;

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

/** One slice of the setup with what the map's layers need to know of it. */
struct SliceRecord
{
    std::size_t screen; ///< its screen's position in the setup, from 0
    const SetupReport::ScreenFinding& screenFinding;
    const SetupReport::SliceFinding& slice;
    /** Its fader on a qualifying screen, which says why no parameter fades it when none does;
        null on a screen that does not qualify. */
    const SetupReport::Fader* fader;
    const SetupReport::Parameter* parameter; ///< the parameter that fades it, or null
    std::string colour; ///< its screen's: a qualifying screen's own, or the unqualified grey

    /** Whether a parameter fades the slice: it is a fader slice, with a fader and a parameter. */
    bool isFaded() const { return parameter != nullptr; }
};

/** A record of every slice of every screen, screen after screen, each screen's in its order. */
std::vector<SliceRecord> sliceRecords(const SetupReport& report)
{
    std::vector<SliceRecord> records;
    int nth = 0;
    for (std::size_t screen = 0; screen < report.screens.size(); ++screen)
    {
        const auto& finding = report.screens[screen];
        const auto colour = finding.qualifies ? screenColour(nth++) : unqualifiedColour;
        for (std::size_t index = 0; index < finding.slices.size(); ++index)
        {
            const auto* fader = finding.qualifies ? &finding.faders[index] : nullptr;
            records.push_back({screen, finding, finding.slices[index], fader,
                               fader != nullptr ? report.parameterOf(*fader) : nullptr, colour});
        }
    }
    return records;
}

/** Every ring of every polygon of the area. */
std::vector<Ring> ringsOf(const SliceArea& area)
{
    std::vector<Ring> rings;
    for (const auto& polygon : area.polygons)
        rings.insert(rings.end(), polygon.rings.begin(), polygon.rings.end());
    return rings;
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

/** What an element of the map stands for, which says the data attributes it carries. */
enum class Mark
{
    area,  ///< a slice's shape: its area, or the outline that left nothing to draw
    mask,  ///< the contour of a fader slice's mask
    label, ///< a label or a legend line about a slice
};

/** The attribute that gives a screen's position in the setup, from 0. */
std::string screenData(std::size_t screen)
{
    return attribute("data-screen", std::to_string(screen));
}

/** The data attributes of an element about a record's slice: "data-parameter" when a parameter
    fades it; on its shapes "data-screen" and "data-unique-id" too; and on a fader slice's area
    "data-input", the input's code, when it takes another input. */
std::string dataAttributes(const SliceRecord& record, Mark mark)
{
    const auto* fader = record.isFaded() ? record.fader : nullptr;
    std::string data;
    if (fader != nullptr)
        data += attribute("data-parameter", std::to_string(fader->index));
    if (mark == Mark::label)
        return data;
    data += screenData(record.screen) +
            attribute("data-unique-id", std::to_string(record.slice.uniqueId));
    if (mark == Mark::area && fader != nullptr && takesAnotherInput(*fader))
        data += attribute("data-input", fader->input.code.toStdString());
    return data;
}

/** An input in a label's few words: "layer 2 BG", "group 4 All", "screen 2 Cercle"; "layer 2"
    where the composition gives the layer no name of its own, holds no such layer or was not read,
    and likewise for groups and screens; "another input 2:1". */
std::string inputLabel(const SetupReport& report, const Slice::Input& input)
{
    const auto numbered = input.describe();
    // The names the host gives a layer or group without one of its own say nothing more.
    const auto named =
        [&numbered](const std::optional<std::string>& name, const std::string& hostsOwn)
    {
        return name && *name != hostsOwn ? numbered + " " + *name : numbered;
    };
    const auto number = std::to_string(input.number);
    switch (input.source)
    {
    case Slice::Input::Source::layer:
        return named(report.layerNameOf(input), "Layer " + number);
    case Slice::Input::Source::group:
        return named(report.groupNameOf(input), "Group " + number);
    case Slice::Input::Source::screen:
        return named(report.screenNameOf(input), {});
    case Slice::Input::Source::composition:
    case Slice::Input::Source::other:
        break;
    }
    return "another input " + input.code.toStdString();
}

/** "3 Left 1" for a fader, "6 New slice 1: Left 4" for a spare that a slice added since the host's
    start holds, then what it shows of the slice, then where the slice takes its picture from when
    that is not the composition: "3 Left 1 (off) · layer 2 BG". */
std::string faderLabel(const SetupReport& report, const SliceRecord& record)
{
    const auto& fader = *record.fader;
    const auto& parameter = *record.parameter;
    auto label = std::to_string(fader.index) + " " +
                 (parameter.spare ? parameter.hostName + ": " : std::string()) + fader.name;
    if (fader.triangles == 0)
        label += ": no triangles, " + fader.noTrianglesReason;
    else if (!fader.enabled)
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

// Stretched over the frame, so that a preview scaled to another size lines up with the shapes.
std::string previewImage(const host::Pixels& preview, const Layout& layout)
{
    const auto png = encodePng(preview);
    return element(
               "image",
               attribute("class", "preview") + attribute("width", number(layout.width)) +
                   attribute("height", number(layout.height)) +
                   attribute("preserveAspectRatio", "none") +
                   attribute("xlink:href",
                             "data:image/png;base64," +
                                 juce::Base64::toBase64(png.data(), png.size()).toStdString())) +
           "\n";
}

// The slices that no parameter fades: those of screens that do not qualify, and those added to
// fader screens since the host's start that hold no spare.
std::string unqualifiedLayer(const SetupReport& report, const std::vector<SliceRecord>& records,
                             const Layout& layout)
{
    std::string layer;
    for (const auto& record : records)
    {
        const auto& slice = record.slice;
        const auto* unheld = record.fader;
        if (slice.area.isEmpty() || record.isFaded())
            continue;
        layer += element("path",
                         attribute("class", unheld ? "slice unheld" : "slice unqualified") +
                             dataAttributes(record, Mark::area) +
                             attribute("d", pathData(ringsOf(slice.area))),
                         title({"Screen: " + record.screenFinding.name +
                                    (unheld ? ""
                                            : " (does not qualify: its " +
                                                  std::string(faderScreens::nameLacks) + ")"),
                                "Full name: " + slice.name,
                                "uniqueId: " + std::to_string(slice.uniqueId),
                                "Outline: " + outlineText(slice.area),
                                "Makes no fader" +
                                    (unheld ? ": " + report.noParameterReason(*unheld) : "")})) +
                 "\n";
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

    const bool off = !fader.enabled;
    return attribute("fill", isHatched(fader) ? hatchFill(colour) : colour) +
           attribute("fill-opacity", number(off ? offFillOpacity : onFillOpacity)) +
           attribute("stroke", colour) + attribute("stroke-width", length(layout.fontSize / 8.0)) +
           (off ? attribute("stroke-dasharray", length(layout.fontSize / 3.0)) : std::string());
}

/** What its shape and legend line say of a fader's slice, after "fader" or "entry". */
std::string faderClasses(const SetupReport::Fader& fader)
{
    std::string classes = fader.triangles == 0 ? " no-triangles" : !fader.enabled ? " off" : "";
    if (takesAnotherInput(fader))
        classes += " elsewhere from-" + std::string(Slice::Input::sourceName(fader.input.source));
    return classes;
}

/** A fader slice's tooltip: what it is, what it starts at, where it takes its picture from when
    that is not the composition, and what it draws. */
std::vector<std::string> faderTooltip(const SetupReport& report, const SliceRecord& record)
{
    const auto& fader = *record.fader;
    const auto& slice = record.slice;
    const auto& parameter = *record.parameter;
    std::vector<std::string> lines = {
        "Screen: " + record.screenFinding.name, "Full name: " + fader.name,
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
std::string faderLayer(const SetupReport& report, const std::vector<SliceRecord>& records,
                       const Layout& layout)
{
    std::string layer;
    for (const auto& record : records)
    {
        const auto& area = record.slice.area;
        if (!record.isFaded() || !isDrawn(area))
            continue;
        const auto& fader = *record.fader;
        const auto rings = area.isEmpty() ? std::vector<Ring>{area.outlineRing} : ringsOf(area);
        layer +=
            element("path",
                    attribute("class", std::string("slice fader") +
                                           (record.parameter->spare ? " spare" : "") +
                                           faderClasses(fader)) +
                        dataAttributes(record, Mark::area) + attribute("d", pathData(rings)) +
                        attribute("fill-rule", "nonzero") + faderLook(fader, record.colour, layout),
                    title(faderTooltip(report, record))) +
            "\n";
    }
    return group("faders", layer);
}

/** The colours of the screens whose fader slices are hatched, each once, in the screens' order. */
std::vector<std::string> hatchColours(const std::vector<SliceRecord>& records)
{
    std::vector<std::string> colours;
    for (const auto& record : records)
        if (record.isFaded() && isHatched(*record.fader) &&
            std::find(colours.begin(), colours.end(), record.colour) == colours.end())
            colours.push_back(record.colour);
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
std::string maskLayer(const std::vector<SliceRecord>& records, const Layout& layout)
{
    std::string layer;
    for (const auto& record : records)
    {
        const auto& area = record.slice.area;
        if (!record.isFaded() || area.maskRing.empty())
            continue;
        const auto& fader = *record.fader;
        layer +=
            element("polygon",
                    attribute("class", "mask " + maskClass(area.mask)) +
                        dataAttributes(record, Mark::mask) +
                        attribute("points", pointList(area.maskRing)),
                    title({"Mask of parameter " + std::to_string(fader.index) + ": " + fader.name,
                           "Outline: " + outlineText(area)})) +
            "\n";
    }
    return group("masks", layer,
                 attribute("fill", "none") + attribute("stroke", maskColour) +
                     attribute("stroke-width", length(layout.fontSize / 10.0)) +
                     attribute("stroke-dasharray", length(layout.fontSize / 4.0)));
}

// Over every shape, so that no fill covers a label; they let the pointer through to the shapes'
// tooltips. Placed and written in parameter order, none over another: a label without room in its
// area goes beside it, a leader under the labels joining it to its area.
std::string labelLayer(const SetupReport& report, const std::vector<SliceRecord>& records,
                       const Layout& layout)
{
    std::vector<const SliceRecord*> labelled;
    for (const auto& record : records)
        if (record.isFaded() && isDrawn(record.slice.area))
            labelled.push_back(&record);
    std::stable_sort(labelled.begin(), labelled.end(),
                     [](const SliceRecord* a, const SliceRecord* b)
                     { return a->fader->index < b->fader->index; });

    std::vector<AreaLabel> labels;
    for (const auto* record : labelled)
        labels.push_back({record->slice.area, faderLabel(report, *record)});
    const auto places = placeLabels(labels, {static_cast<double>(layout.width),
                                             static_cast<double>(layout.height), layout.fontSize});

    std::string leaders;
    std::string texts;
    for (size_t index = 0; index < labels.size(); ++index)
    {
        const auto& place = places[index];
        const auto data = dataAttributes(*labelled[index], Mark::label);
        if (const auto& leader = place.leader)
            leaders +=
                element("line", attribute("class", "leader") + data +
                                    attribute("x1", length(leader->from.x)) +
                                    attribute("y1", length(leader->from.y)) +
                                    attribute("x2", length(leader->to.x)) +
                                    attribute("y2", length(leader->to.y)) +
                                    attribute("stroke", labelColour) +
                                    attribute("stroke-width", length(layout.fontSize / 12.0))) +
                "\n";
        texts += text(attribute("class", "label") + data + attribute("x", length(place.x)) +
                          attribute("y", length(place.baseline)),
                      labels[index].text) +
                 "\n";
    }
    return group("labels", leaders + texts,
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
    const SliceRecord* slice = nullptr; ///< the slice it is about, or null for one about the screen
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

std::vector<LegendGroup> legendGroups(const SetupReport& report,
                                      const std::vector<SliceRecord>& records)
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
                {"entry unqualified",
                 "does not qualify: its " + std::string(faderScreens::nameLacks) + "; " + slices});
        else if (finding.faders.empty())
            groups.back().lines.push_back({"entry", "no slices"});
    }
    for (const auto& record : records)
    {
        groups[record.screen].colour = record.colour;
        if (record.fader == nullptr)
            continue;
        const auto& fader = *record.fader;
        auto& lines = groups[record.screen].lines;
        if (!record.isFaded())
        {
            lines.push_back(
                {"entry unheld", fader.name + ": " + report.noParameterReason(fader), &record});
            continue;
        }
        const bool drawn = isDrawn(record.slice.area);
        lines.push_back({"entry" + faderClasses(fader),
                         faderLabel(report, record) + (drawn ? "" : " (not drawn)"), &record});
    }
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
    return group("key", swatch(hatchFill(colour), margin, baseline, layout) +
                            text(attribute("x", length(margin + 1.2 * layout.fontSize)) +
                                     attribute("y", length(baseline)),
                                 "hatched: from a layer or a group (only Lumadrape there, its "
                                 "\"Slices from\" set to it, fades it) or another input (out "
                                 "of every instance's reach)"));
}

std::string legendGroup(const LegendGroup& screen, double x, double top, const Layout& layout)
{
    const auto size = layout.fontSize;
    const auto textX = length(x + 1.2 * size);
    std::string content = swatch(screen.colour, x, top, layout) +
                          text(attribute("class", "heading") + attribute("x", textX) +
                                   attribute("y", length(top)) + attribute("font-weight", "bold"),
                               screen.heading);
    for (size_t index = 0; index < screen.lines.size(); ++index)
    {
        const auto& line = screen.lines[index];
        content += text(
            attribute("class", line.classes) +
                (line.slice != nullptr ? dataAttributes(*line.slice, Mark::label) : std::string()) +
                attribute("x", textX) +
                attribute("y", length(top + layout.lineHeight() * (index + 1))) +
                (line.classes.find("no-triangles") != std::string::npos
                     ? attribute("fill", noTrianglesColour)
                     : std::string()),
            line.text);
    }
    return group("group", content, screenData(screen.screen));
}

/** The legend below the frame, and how far it reaches below it: a summary line, what the hatch
    means when slices are hatched in the colours given, then the screens' groups side by side,
    wrapping to a new row where the frame's width ends. */
std::pair<std::string, double> legendLayer(const SetupReport& report,
                                           const std::vector<SliceRecord>& records,
                                           const std::vector<std::string>& hatched,
                                           const Layout& layout)
{
    const auto margin = layout.margin();
    const auto lineHeight = layout.lineHeight();
    double y = layout.height + margin + layout.fontSize;
    auto layer = text(attribute("class", "summary") + attribute("x", length(margin)) +
                          attribute("y", length(y)),
                      "Lumadrape: " + summaryOf(report)) +
                 "\n";
    if (!hatched.empty())
    {
        y += lineHeight;
        layer += hatchKey(hatched.front(), y, layout);
    }

    double x = margin;
    double rowTop = y + lineHeight;
    double rowBottom = rowTop;
    for (const auto& screenGroup : legendGroups(report, records))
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
    const auto records = sliceRecords(report);
    const auto hatched = hatchColours(records);
    const auto [legend, legendHeight] = legendLayer(report, records, hatched, layout);
    const auto width = number(layout.width);
    const auto height = length(layout.height + legendHeight);

    std::string content = title({"Lumadrape faders: " + summaryOf(report)}) + "\n";
    content +=
        element("rect", attribute("class", "background") + attribute("width", width) +
                            attribute("height", height) + attribute("fill", backgroundColour)) +
        "\n";
    content += element("rect", attribute("class", "frame") + attribute("width", width) +
                                   attribute("height", number(layout.height)) +
                                   attribute("fill", frameColour)) +
               "\n";
    content += hatchDefinitions(hatched, layout);
    if (preview != nullptr)
        content += previewImage(*preview, layout);
    content += unqualifiedLayer(report, records, layout);
    content += faderLayer(report, records, layout);
    content += maskLayer(records, layout);
    content += labelLayer(report, records, layout);
    content += legend;
    return svg::document(attribute("width", width) + attribute("height", height) +
                             attribute("viewBox", "0 0 " + width + " " + height) +
                             attribute("font-family", "DejaVu Sans, Arial, sans-serif") +
                             attribute("font-size", length(layout.fontSize)),
                         content);
}
} // namespace tool
