// map, run as a user runs it: the bundled example and setups that hold what a map must show, each
// read back as a document and as the picture that a real SVG renderer draws of it; and where
// labels go, worked out from their areas alone.

#include "host/tool/Arguments.h"
#include "host/tool/LabelPlacement.h"
#include "host/tool/PngFile.h"
#include "setup/XmlFile.h"
#include "tests/support/HostFiles.h"
#include "tests/support/RenderedPictures.h"
#include "tests/support/TestPattern.h"
#include "tests/tool/DocumentationPages.h"
#include "tests/tool/RunTool.h"

#include "juce/Juce.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

using tooltests::exampleDocuments;
using tooltests::readWhole;
using tooltests::runTool;

namespace
{
namespace fs = std::filesystem;
using fixtures::sliceAt;
using Points = std::vector<std::pair<double, double>>;

std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

/** Runs map with the arguments, writing to output, and returns the document it wrote. */
std::string writeMap(const std::vector<std::string>& arguments, const fs::path& output)
{
    const auto run = runTool(joined({"map", "--output", output.string()}, arguments));
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return readWhole(output);
}

/** The picture that rsvg-convert draws of a document, one pixel to a unit. */
host::Pixels drawn(const fs::path& svg)
{
    const auto png = fs::path(svg).replace_extension(".drawn.png");
    const auto run =
        tooltests::runProgram(LUMADRAPE_RSVG_CONVERT, {"--output", png.string(), svg.string()});
    EXPECT_EQ(run.status, 0) << run.err;
    return tool::readPng(png.string(), tool::maxPictureSide);
}

using Element = const juce::XmlElement*;

std::string attributeOf(Element element, const char* name)
{
    return element->getStringAttribute(name).toStdString();
}

std::string textOf(Element element)
{
    return element->getAllSubText().toStdString();
}

std::string tooltipOf(Element element)
{
    const auto* title = element->getChildByName("title");
    return title != nullptr ? textOf(title) : "<none>";
}

/** A list of "x,y" pairs, as a polygon's points and a path's subpaths hold them. */
Points pairsOf(const std::string& list)
{
    Points points;
    std::istringstream text(list);
    std::string pair;
    while (text >> pair)
    {
        const auto comma = pair.find(',');
        points.push_back({std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1))});
    }
    return points;
}

/** The rings of a path that the map writes: "M" and the corners of each, closed by "Z". */
std::vector<Points> ringsOf(Element element)
{
    std::vector<Points> rings;
    std::istringstream data(attributeOf(element, "d"));
    std::string subpath;
    while (std::getline(data, subpath, 'Z'))
        if (const auto move = subpath.find('M'); move != std::string::npos)
            rings.push_back(pairsOf(subpath.substr(move + 1)));
    return rings;
}

/** Whether the point lies inside the rings, which neither cross themselves nor each other. */
bool inside(const std::vector<Points>& rings, double x, double y)
{
    bool in = false;
    for (const auto& ring : rings)
        for (size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        {
            const auto& [xi, yi] = ring[i];
            const auto& [xj, yj] = ring[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi)
                in = !in;
        }
    return in;
}

/** A map read back as a document, which it must be: expat checks it whole. */
class MapDocument
{
public:
    explicit MapDocument(const std::string& svg)
        : parsed(XmlFile::parse(juce::String::fromUTF8(svg.data(), static_cast<int>(svg.size()))))
    {
        EXPECT_NE(parsed.root, nullptr) << parsed.refusal << "\n" << svg;
    }

    /** Every element of the tag whose class holds the word, in document order. */
    std::vector<Element> all(const std::string& tag, const std::string& classWord) const
    {
        std::vector<Element> found;
        if (parsed.root != nullptr)
            collect(*parsed.root, tag, classWord, found);
        return found;
    }

    /** The one element of the tag, with the class word, that stands for the parameter. */
    Element forParameter(const std::string& tag, const std::string& classWord, int parameter) const
    {
        std::vector<Element> found;
        for (const auto* element : all(tag, classWord))
            if (attributeOf(element, "data-parameter") == std::to_string(parameter))
                found.push_back(element);
        EXPECT_LE(found.size(), 1u) << tag << "." << classWord << " of parameter " << parameter;
        return found.empty() ? nullptr : found.front();
    }

    std::string rootAttribute(const char* name) const
    {
        return parsed.root != nullptr ? attributeOf(parsed.root.get(), name) : std::string();
    }

    /** The legend's group of a screen. */
    Element legendGroup(int screen) const
    {
        for (const auto* group : all("g", "group"))
            if (attributeOf(group, "data-screen") == std::to_string(screen))
                return group;
        return nullptr;
    }

    /** The colour the legend shows a screen in. */
    std::string swatchOf(int screen) const
    {
        const auto* group = legendGroup(screen);
        return group != nullptr ? attributeOf(group->getChildByName("rect"), "fill") : "<none>";
    }

private:
    static void collect(const juce::XmlElement& element, const std::string& tag,
                        const std::string& classWord, std::vector<Element>& found)
    {
        const auto classes =
            juce::StringArray::fromTokens(element.getStringAttribute("class"), " ", "");
        if (element.getTagName() == juce::String(tag) && classes.contains(juce::String(classWord)))
            found.push_back(&element);
        for (const auto* child : element.getChildIterator())
            collect(*child, tag, classWord, found);
    }

    XmlFile::Parsed parsed;
};

host::Rgba colourOf(const std::string& hex)
{
    const auto channel = [&hex](int at)
    {
        return static_cast<std::uint8_t>(std::stoi(hex.substr(1 + 2 * at, 2), nullptr, 16));
    };
    return {channel(0), channel(1), channel(2), 255};
}

/** A colour at an opacity over an opaque one. */
host::Rgba over(host::Rgba top, double opacity, host::Rgba below)
{
    host::Rgba result = below;
    for (int channel = 0; channel < 3; ++channel)
        result[channel] = static_cast<std::uint8_t>(
            std::lround(top[channel] * opacity + below[channel] * (1.0 - opacity)));
    return result;
}

/** How a fader's slice looks drawn, by the document: its fill at its opacity over the frame. */
host::Rgba fillOf(const MapDocument& map, int parameter, host::Rgba below)
{
    const auto* shape = map.forParameter("path", "fader", parameter);
    return over(colourOf(attributeOf(shape, "fill")), std::stod(attributeOf(shape, "fill-opacity")),
                below);
}

host::Rgba frameColour(const MapDocument& map)
{
    return colourOf(attributeOf(map.all("rect", "frame").at(0), "fill"));
}

// Renderers blend and round a little differently.
constexpr int tolerance = 3;

struct Sample
{
    const char* where;
    int x;
    int y;
    int parameter; ///< the fader whose slice holds it, or -1 for the bare frame
};

void expectSamples(const host::Pixels& picture, const MapDocument& map,
                   const std::vector<Sample>& samples)
{
    const auto frame = frameColour(map);
    for (const auto& sample : samples)
    {
        const auto expected = sample.parameter < 0 ? frame : fillOf(map, sample.parameter, frame);
        const auto actual = picture.at(sample.x, sample.y);
        EXPECT_TRUE(fixtures::nearlyEqual(actual, expected, tolerance))
            << sample.where << " at (" << sample.x << ", " << sample.y
            << "): " << fixtures::describe(actual) << ", expected " << fixtures::describe(expected);
    }
}

/** Expects every label drawn where its slice is: white text centred on the label's place, which
    lies inside the slice's area, within the bounds of the area. No fill or outline is white. */
void expectLabelsOnTheirSlices(const host::Pixels& picture, const MapDocument& map)
{
    const auto fontSize = std::stod(map.rootAttribute("font-size"));
    for (const auto* label : map.all("text", "label"))
    {
        SCOPED_TRACE(textOf(label));
        const auto x = std::stod(attributeOf(label, "x"));
        const auto baseline = std::stod(attributeOf(label, "y"));

        // The white pixels around the label's place.
        int left = picture.width(), right = -1, top = picture.height(), bottom = -1;
        for (int py = std::max(0, static_cast<int>(baseline - 2 * fontSize));
             py < std::min(picture.height(), static_cast<int>(baseline + fontSize)); ++py)
            for (int px = std::max(0, static_cast<int>(x - 10 * fontSize));
                 px < std::min(picture.width(), static_cast<int>(x + 10 * fontSize)); ++px)
                if (const auto pixel = picture.at(px, py);
                    pixel[0] > 220 && pixel[1] > 220 && pixel[2] > 220)
                {
                    left = std::min(left, px);
                    right = std::max(right, px);
                    top = std::min(top, py);
                    bottom = std::max(bottom, py);
                }
        ASSERT_GE(right, left) << "no label drawn near (" << x << ", " << baseline << ")";
        EXPECT_NEAR((left + right) / 2.0, x, fontSize);
        EXPECT_GE(top, baseline - 1.2 * fontSize);
        EXPECT_LE(bottom, baseline + 0.4 * fontSize);

        const auto rings = ringsOf(
            map.forParameter("path", "fader", std::stoi(attributeOf(label, "data-parameter"))));
        EXPECT_TRUE(inside(rings, x, baseline - 0.35 * fontSize));
        Points outline;
        for (const auto& ring : rings)
            outline.insert(outline.end(), ring.begin(), ring.end());
        const auto [minX, maxX] =
            std::minmax_element(outline.begin(), outline.end(),
                                [](const auto& a, const auto& b) { return a.first < b.first; });
        const auto [minY, maxY] =
            std::minmax_element(outline.begin(), outline.end(),
                                [](const auto& a, const auto& b) { return a.second < b.second; });
        EXPECT_TRUE(left >= minX->first && right <= maxX->first && top >= minY->second &&
                    bottom <= maxY->second)
            << "the label reaches from (" << left << ", " << top << ") to (" << right << ", "
            << bottom << "), beyond its slice";
    }
}

/** An area of the polygons, or of none with the outline as drawn. */
SliceArea areaOf(std::vector<AreaPolygon> polygons, Ring outline = {})
{
    SliceArea area;
    area.polygons = std::move(polygons);
    area.outlineRing = std::move(outline);
    return area;
}

/** A rectangle's ring, clockwise from its top-left corner. */
Ring rectangleRing(float left, float top, float width, float height)
{
    return {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
}

/** Every ring of the area, or its outline when it is empty, as the map's paths give them. */
std::vector<Points> ringsOf(const SliceArea& area)
{
    std::vector<Points> rings;
    const auto add = [&rings](const Ring& ring)
    {
        rings.emplace_back();
        for (const auto& point : ring)
            rings.back().push_back({point.x, point.y});
    };
    if (area.isEmpty())
        add(area.outlineRing);
    for (const auto& polygon : area.polygons)
        for (const auto& ring : polygon.rings)
            add(ring);
    return rings;
}

/** Where a label's text is drawn, about: textWidth() font sizes wide, centred on its place, and
    one font size high, a capital and a little more above its baseline, a descender below it. */
struct TextBox
{
    TextBox(const std::string& text, double x, double baseline, double fontSize)
        : left(x - tool::textWidth(text) * fontSize / 2.0), top(baseline - 0.75 * fontSize),
          right(x + tool::textWidth(text) * fontSize / 2.0), bottom(baseline + 0.25 * fontSize)
    {
    }

    bool meets(const TextBox& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }

    /** Whether the box, but for a hair at its edges, lies inside the rings. */
    bool isInside(const std::vector<Points>& rings) const
    {
        constexpr double hair = 0.01;
        const auto middle = (top + bottom) / 2.0;
        for (const auto y : {top + hair, middle, bottom - hair})
            for (const auto x : {left + hair, (left + right) / 2.0, right - hair})
                if (!inside(rings, x, y))
                    return false;
        return true;
    }

    double left, top, right, bottom;
};

std::ostream& operator<<(std::ostream& out, const TextBox& box)
{
    return out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom
               << ")";
}
} // namespace

// The pictures of the bundled example's faders and of the shapes Arena cuts, wherever the
// README and docs/ show them, are what map draws.
TEST(ToolMap, TheExamplesAreThePicturesTheDocumentationShows)
{
    const struct
    {
        std::string documents, description, summary, written;
    } examples[] = {
        {exampleDocuments(), "The example's map", "1280 x 720, 6 faders", "map.svg"},
        {LUMADRAPE_SHAPES_DOCUMENTS, "The map of examples/Shapes", "960 x 540, 5 faders",
         "shapes-map.svg"},
    };
    for (const auto& example : examples)
    {
        SCOPED_TRACE(example.description);
        const auto pictures = tooltests::picturesDescribedAs(example.description);
        ASSERT_FALSE(pictures.empty()) << "no page shows a picture described so";
        const fixtures::TemporaryHome home;
        const auto output = home.documents() / "map.svg";
        const auto run =
            runTool({"map", "--documents", example.documents, "--output", output.string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, "Wrote " + output.string() + " (" + example.summary + ")\n");
        for (const auto& picture : pictures)
            EXPECT_EQ(readWhole(output), readWhole(picture))
                << "if the change is meant, copy build/example/" << example.written
                << ", which scripts/run-example writes, to " << picture.string();
    }
}

TEST(ToolMap, TheExampleSlicesByTheirOutlinesWithLabelsColoursAndTooltips)
{
    const fixtures::TemporaryHome home;
    const MapDocument map(
        writeMap({"--documents", exampleDocuments()}, home.documents() / "map.svg"));

    const struct
    {
        int parameter;
        int screen;
        std::string uniqueId, classes, area, label;
    } faders[] = {
        {0, 0, "1690000000113", "slice fader", "M600,680 40,680 40,370 600,370Z",
         "0 Left Bottom Wide Panel"},
        {1, 0, "1690000000112", "slice fader", "M600,330 340,330 340,40 600,40Z", "1 Spare"},
        {2, 0, "1690000000111", "slice fader", "M300,330 40,330 40,40 300,40Z", "2 Left 1"},
        {3, 1, "1690000000123", "slice fader",
         "M960,520 1040,370 1240,370 1240,680 680,680 680,370 880,370Z", "3 Right Crown"},
        {4, 1, "1690000000122", "slice fader off", "M1240,330 1100,330 1100,40 1240,40Z",
         "4 Spare (off)"},
        {5, 1, "1690000000121", "slice fader", "M1060,330 680,330 680,40 1060,40Z", "5 Right Top"},
    };
    for (const auto& fader : faders)
    {
        SCOPED_TRACE(fader.label);
        const auto* shape = map.forParameter("path", "fader", fader.parameter);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(attributeOf(shape, "class"), fader.classes);
        EXPECT_EQ(attributeOf(shape, "data-screen"), std::to_string(fader.screen));
        EXPECT_EQ(attributeOf(shape, "data-unique-id"), fader.uniqueId);
        EXPECT_EQ(attributeOf(shape, "d"), fader.area);
        EXPECT_EQ(attributeOf(shape, "fill-rule"), "nonzero");
        EXPECT_EQ(attributeOf(shape, "fill"), map.swatchOf(fader.screen));
        EXPECT_NE(tooltipOf(shape).find("\nParameter: " + std::to_string(fader.parameter) + "\n"),
                  std::string::npos)
            << tooltipOf(shape);

        const auto* label = map.forParameter("text", "label", fader.parameter);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(textOf(label), fader.label);
        EXPECT_TRUE(inside(ringsOf(shape), std::stod(attributeOf(label, "x")),
                           std::stod(attributeOf(label, "y"))));
    }
    EXPECT_NE(map.swatchOf(0), map.swatchOf(1));

    EXPECT_EQ(tooltipOf(map.forParameter("path", "fader", 3)),
              "Screen: Right Faders\nFull name: Right Crown\n16-byte name: Right Crown\n"
              "Parameter: 3\nDefault: 1 (on)\nuniqueId: 1690000000123\nOutline: rectangle, mask "
              "inside: polygon, 7 points\nTriangles: 5");
    EXPECT_NE(tooltipOf(map.forParameter("path", "fader", 4)).find("\nDefault: 0 (off)\n"),
              std::string::npos);

    // The crown's mask, dashed along its own contour.
    const auto masks = map.all("polygon", "mask");
    ASSERT_EQ(masks.size(), 1u);
    EXPECT_EQ(attributeOf(masks[0], "class"), "mask inside");
    EXPECT_EQ(attributeOf(masks[0], "data-parameter"), "3");
    EXPECT_EQ(attributeOf(masks[0], "points"),
              "680,370 880,370 960,520 1040,370 1240,370 1240,680 680,680");

    // The projector's screen makes no fader: a faint outline of its one slice.
    const auto unqualified = map.all("path", "unqualified");
    ASSERT_EQ(unqualified.size(), 1u);
    EXPECT_EQ(attributeOf(unqualified[0], "data-screen"), "2");
    EXPECT_EQ(attributeOf(unqualified[0], "d"), "M1280,720 0,720 0,0 1280,0Z");
    EXPECT_EQ(tooltipOf(unqualified[0]),
              "Screen: Main Projector (does not qualify: its name has no \"fader\")\n"
              "Full name: Full Frame\nuniqueId: 1690000000131\nOutline: rectangle\nMakes no fader");

    // The legend: the screens as groups in the setup's order, each with its faders.
    const struct
    {
        std::string heading;
        std::vector<std::string> lines;
    } groups[] = {
        {"Left Faders", {"0 Left Bottom Wide Panel", "1 Spare", "2 Left 1"}},
        {"Right Faders", {"3 Right Crown", "4 Spare (off)", "5 Right Top"}},
        {"Main Projector", {"does not qualify: its name has no \"fader\"; 1 slice"}},
    };
    for (int screen = 0; screen < 3; ++screen)
    {
        const auto* group = map.legendGroup(screen);
        ASSERT_NE(group, nullptr);
        std::vector<std::string> lines;
        for (const auto* text : group->getChildWithTagNameIterator("text"))
            lines.push_back(textOf(text));
        EXPECT_EQ(lines, joined({groups[screen].heading}, groups[screen].lines));
    }
}

// What a map must not lose or break on: slices that yield no triangles or have no outline to
// draw, names with markup characters and beyond the 16 bytes, screens without faders.
TEST(ToolMap, SlicesThatDrawNothingAndNamesFromTheUsersFiles)
{
    const fixtures::TemporaryHome home;
    const auto masked = [](std::string name, std::vector<fixtures::Point> mask)
    {
        auto slice = sliceAt(0, 0, 10, 10, std::move(name));
        slice.mask = std::move(mask);
        return slice;
    };
    auto noOutline = sliceAt(0, 0, 0, 0, "No outline");
    noOutline.inputRect.clear();
    auto endless = sliceAt(0, 0, 10, 10, "Endless");
    endless.inputRect = {{0, 0}, {std::numeric_limits<float>::infinity(), 0}, {0, 50}};
    auto off = sliceAt(300, 200, 100, 100, "Off");
    off.enabled = false;
    const std::string markup = "<b>\"Tom\" & 'Jerry'</b>\t";
    const std::string tokyo = "\xe6\x9d\xb1\xe4\xba\xac\xe3\x81\xae\xe3\x82\xb9\xe3\x83\x86"
                              "\xe3\x83\xbc\xe3\x82\xb8"; // 東京のステージ, 21 bytes

    // File order; the faders come out reversed, numbered from the last.
    home.writeSetup({{"Faders & <Friends>",
                      {masked("Two points", {{0, 0}, {50, 50}}), noOutline,
                       masked("Collapsed", {{50, 50}, {50, 50}, {50, 50}}), endless, off,
                       sliceAt(0, 0, 200, 100, markup), sliceAt(200, 0, 200, 100, tokyo)}},
                     {"Projector", {sliceAt(0, 0, 640, 360, "Full")}},
                     {"Empty FADER screen", {}}},
                    {}, 640, 360);
    const auto output = home.documents() / "map.svg";
    const auto svg = writeMap({}, output);
    const MapDocument map(svg);

    const struct
    {
        int parameter;
        std::string classes; ///< empty for no shape
        std::string label;   ///< the label's text, or the legend's where there is no shape
        std::string tooltipLine;
    } faders[] = {
        {0, "slice fader", "0 " + tokyo,
         "16-byte name: \xe6\x9d\xb1\xe4\xba\xac\xe3\x81\xae\xe3\x82\xb9\xe3\x83\x86"},
        {1, "slice fader", "1 " + markup, "Full name: " + markup},
        {2, "slice fader off", "2 Off (off)", "Default: 0 (off)"},
        {3, "", "3 Endless: no triangles, a point is not a finite number (not drawn)", ""},
        {4, "slice fader no-triangles", "4 Collapsed: no triangles, the mask encloses no area",
         "Triangles: none: the mask encloses no area"},
        {5, "", "5 No outline: no triangles, fewer than three points (not drawn)", ""},
        {6, "slice fader no-triangles", "6 Two points: no triangles, the mask encloses no area",
         "Outline: rectangle, mask inside: polygon, 2 points; empty"},
    };
    for (const auto& fader : faders)
    {
        SCOPED_TRACE(fader.label);
        const auto* shape = map.forParameter("path", "fader", fader.parameter);
        const auto* label = map.forParameter("text", "label", fader.parameter);
        const auto* entry = map.forParameter("text", "entry", fader.parameter);
        ASSERT_NE(entry, nullptr);
        if (fader.classes.empty())
        {
            EXPECT_EQ(shape, nullptr);
            EXPECT_EQ(label, nullptr);
            EXPECT_EQ(textOf(entry), fader.label);
            continue;
        }
        ASSERT_NE(shape, nullptr);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(attributeOf(shape, "class"), fader.classes);
        EXPECT_EQ(textOf(label), fader.label);
        EXPECT_EQ(textOf(entry), fader.label);
        EXPECT_NE((tooltipOf(shape) + "\n").find("\n" + fader.tooltipLine + "\n"),
                  std::string::npos)
            << tooltipOf(shape);
        EXPECT_EQ(tooltipOf(shape).rfind("Screen: Faders & <Friends>\n", 0), 0u);
    }

    const auto unqualified = map.all("path", "unqualified");
    ASSERT_EQ(unqualified.size(), 1u);
    EXPECT_EQ(attributeOf(unqualified[0], "data-screen"), "1");
    EXPECT_EQ(textOf(map.legendGroup(2)->getChildByName("text")), "Empty FADER screen");
    EXPECT_EQ(textOf(map.all("text", "entry").back()), "no slices");
    EXPECT_NE(map.swatchOf(2), map.swatchOf(0));

    // A real renderer takes it whole.
    EXPECT_EQ(drawn(output).width(), 640);
}

TEST(ToolMap, ARealSvgRendererDrawsEachSliceInItsScreensColourUnderItsLabel)
{
    const fixtures::TemporaryHome home;
    const auto output = home.documents() / "map.svg";

    const MapDocument example(writeMap({"--documents", exampleDocuments()}, output));
    const auto picture = drawn(output);
    ASSERT_EQ(picture.width(), 1280);
    EXPECT_GT(picture.height(), 720) << "the legend lies below the frame";
    expectSamples(picture, example,
                  {
                      {"Left 1", 60, 60, 2},
                      {"the left Spare", 580, 310, 1},
                      {"the wide panel", 60, 660, 0},
                      {"the crown's right point", 1220, 390, 3},
                      {"the right Spare, off", 1120, 300, 4},
                      {"Right Top", 1040, 300, 5},
                      {"between the walls", 640, 350, -1},
                      {"the crown's notch", 960, 400, -1},
                  });
    expectLabelsOnTheirSlices(picture, example);

    // Three fader screens, three colours; a screen that does not qualify is no fill.
    home.writeSetup({{"Fader A", {sliceAt(20, 20, 280, 150, "A1"), sliceAt(340, 20, 280, 150)}},
                     {"Projector", {sliceAt(0, 0, 640, 360, "Full")}},
                     {"fader b", {sliceAt(20, 190, 280, 150, "B")}},
                     {"C faders", {sliceAt(340, 190, 280, 150, "C")}}},
                    {}, 640, 360);
    const MapDocument screens(writeMap({}, output));
    const auto threeColours = drawn(output);
    expectSamples(threeColours, screens,
                  {
                      {"A1", 30, 30, 1},
                      {"A's other slice", 610, 160, 0},
                      {"B", 30, 330, 2},
                      {"C", 610, 330, 3},
                      {"the projector's slice alone", 320, 180, -1},
                  });
    expectLabelsOnTheirSlices(threeColours, screens);
    const std::set<std::string> colours = {screens.swatchOf(0), screens.swatchOf(2),
                                           screens.swatchOf(3)};
    EXPECT_EQ(colours.size(), 3u);
}

// Slices that share an area, as a head projection's whole-frame backgrounds and a stage's pairs of
// identical slices do, have labels that never meet, each inside the frame and on its slice or
// joined to it by a leader: only the second of two tiny spots finds no room on its own.
TEST(ToolMap, TheLabelsOfSlicesThatShareAnAreaNeverMeet)
{
    const fixtures::TemporaryHome home;
    home.writeSetup(
        {{"Final Screen Faders",
          {sliceAt(0, 0, 1280, 720, "BG 2"), sliceAt(0, 0, 1280, 720, "BG"),
           sliceAt(0, 0, 1280, 720, "Front Whole Canvas"),
           sliceAt(320, 480, 640, 160, "STAGE FRONT"), sliceAt(320, 480, 640, 160, "STAGE FRONT 2"),
           sliceAt(630, 100, 20, 20, "Spot"), sliceAt(630, 100, 20, 20, "Spot 2")}}},
        {}, 1280, 720);
    const MapDocument map(writeMap({}, home.documents() / "map.svg"));
    const auto fontSize = std::stod(map.rootAttribute("font-size"));

    const auto labels = map.all("text", "label");
    ASSERT_EQ(labels.size(), 7u);
    std::vector<TextBox> boxes;
    for (const auto* label : labels)
    {
        SCOPED_TRACE(textOf(label));
        const auto x = std::stod(attributeOf(label, "x"));
        const auto baseline = std::stod(attributeOf(label, "y"));
        const TextBox box(textOf(label), x, baseline, fontSize);
        EXPECT_TRUE(box.left >= 0.0 && box.right <= 1280.0 && box.top >= 0.0 && box.bottom <= 720.0)
            << box;
        for (const auto& other : boxes)
            EXPECT_FALSE(box.meets(other)) << box << " meets " << other;
        boxes.push_back(box);

        const auto parameter = std::stoi(attributeOf(label, "data-parameter"));
        const auto rings = ringsOf(map.forParameter("path", "fader", parameter));
        if (const auto* leader = map.forParameter("line", "leader", parameter))
            EXPECT_TRUE(inside(rings, std::stod(attributeOf(leader, "x2")),
                               std::stod(attributeOf(leader, "y2"))));
        else
            EXPECT_TRUE(inside(rings, x, baseline - 0.35 * fontSize));
    }
    const auto leaders = map.all("line", "leader");
    ASSERT_EQ(leaders.size(), 1u);
    EXPECT_EQ(textOf(map.forParameter("text", "label",
                                      std::stoi(attributeOf(leaders[0], "data-parameter")))),
              "1 Spot");
}

// A fader slice that takes its picture from a layer or another input, which Lumadrape on the
// composition does not fade, is hatched in its screen's colour, unless it has no triangles to
// fill; its label and tooltip name the input and the legend says what the hatch means. Slices of
// the composition, by its code or without one, are drawn as ever.
TEST(ToolMap, ASliceFromALayerAGroupOrAnotherInputIsHatchedAndLabelledWithItsInput)
{
    const fixtures::TemporaryHome home;
    home.writeConfiguration(
        home.writeComposition("Show", 640, 360, {"BG", ""}, {"Lat\u00e9raux", ""}).string());
    const auto from = [](std::string name, std::string input)
    {
        auto slice = sliceAt(0, 0, 10, 10, std::move(name));
        slice.inputSource = std::move(input);
        return slice;
    };
    auto off = from("Off", "3:1");
    off.enabled = false;
    auto empty = from("Empty", "3:1");
    empty.mask = {{5, 5}, {5, 5}, {5, 5}};

    enum class Fill
    {
        flat,
        hatched,
        none
    };
    const struct
    {
        fixtures::SliceSpec slice;
        std::string classes; ///< after "slice fader" on the shape and "entry" in the legend
        std::string label;
        std::string inputLine; ///< the tooltip's, empty for none
        Fill fill;
    } faders[] = {
        {from("Comp", "0:1"), "", "0 Comp", "", Fill::flat},
        {from("Back", "3:1"), " elsewhere from-layer", "1 Back \u00b7 layer 1 BG",
         "Input: layer 1 \"BG\"", Fill::hatched},
        {from("Bare", "3:2"), " elsewhere from-layer", "2 Bare \u00b7 layer 2",
         "Input: layer 2 \"Layer 2\"", Fill::hatched},
        {from("Past", "3:7"), " elsewhere from-layer", "3 Past \u00b7 layer 7",
         "Input: layer 7 (not in the composition)", Fill::hatched},
        {from("Group", "2:1"), " elsewhere from-other", "4 Group \u00b7 another input 2:1",
         "Input: another input (code 2:1)", Fill::hatched},
        {sliceAt(0, 0, 10, 10, "Plain"), "", "5 Plain", "", Fill::flat},
        {from("Junk", "junk"), " elsewhere from-other", "6 Junk \u00b7 another input junk",
         "Input: another input (code junk)", Fill::hatched},
        {off, " off elsewhere from-layer", "7 Off (off) \u00b7 layer 1 BG", "Input: layer 1 \"BG\"",
         Fill::hatched},
        {empty, " no-triangles elsewhere from-layer",
         "8 Empty: no triangles, the mask encloses no area \u00b7 layer 1 BG",
         "Input: layer 1 \"BG\"", Fill::none},
        {from("Sides", "1:1"), " elsewhere from-group", "9 Sides \u00b7 group 1 Lat\u00e9raux",
         "Input: group 1 \"Lat\u00e9raux\"", Fill::hatched},
        {from("Main", "1:2"), " elsewhere from-group", "10 Main \u00b7 group 2",
         "Input: group 2 \"Group 2\"", Fill::hatched},
        {from("Mirror", "4:2"), " elsewhere from-screen", "11 Mirror \u00b7 screen 2 More faders",
         "Input: screen 2 \"More faders\"", Fill::hatched},
    };
    // Side by side, parameter p's from x = 10 + 50 p, in file order, which numbers the faders
    // from the last; one more on a second screen, below them.
    std::vector<fixtures::SliceSpec> slices;
    for (const auto& fader : faders)
    {
        auto slice = fader.slice;
        slice.inputRect = fixtures::rectangle(10.0f + 50.0f * slices.size(), 20, 40, 150);
        slices.insert(slices.begin(), slice);
    }
    auto second = from("Second", "3:1");
    second.inputRect = fixtures::rectangle(10, 200, 60, 150);
    home.writeSetup({{"Faders", slices}, {"More faders", {second}}}, {}, 640, 360);
    const auto output = home.documents() / "map.svg";
    const MapDocument map(writeMap({}, output));

    // One hatch to a screen's colour.
    const auto hatchOf = [&map](int screen)
    {
        for (const auto* pattern : map.all("pattern", "hatch"))
            if (attributeOf(pattern->getChildByName("rect"), "fill") == map.swatchOf(screen))
                return "url(#" + attributeOf(pattern, "id") + ")";
        return std::string("<no hatch in the screen's colour>");
    };
    EXPECT_EQ(map.all("pattern", "hatch").size(), 2u);
    EXPECT_EQ(attributeOf(map.forParameter("path", "fader", static_cast<int>(std::size(faders))),
                          "fill"),
              hatchOf(1));

    for (int parameter = 0; parameter < static_cast<int>(std::size(faders)); ++parameter)
    {
        const auto& fader = faders[parameter];
        SCOPED_TRACE(fader.label);
        const auto* shape = map.forParameter("path", "fader", parameter);
        ASSERT_NE(shape, nullptr);
        EXPECT_EQ(attributeOf(shape, "class"), "slice fader" + fader.classes);
        const auto fill = fader.fill == Fill::flat      ? map.swatchOf(0)
                          : fader.fill == Fill::hatched ? hatchOf(0)
                                                        : "none";
        EXPECT_EQ(attributeOf(shape, "fill"), fill);
        const bool elsewhere = !fader.inputLine.empty();
        EXPECT_EQ(shape->hasAttribute("data-input") ? attributeOf(shape, "data-input") : "<none>",
                  elsewhere ? fader.slice.inputSource : "<none>");
        // Between what the fader starts at and what the slice is.
        const auto tooltip = tooltipOf(shape) + "\n";
        if (elsewhere)
            EXPECT_NE(tooltip.find("\n" + fader.inputLine + "\nuniqueId: "), std::string::npos)
                << tooltip;
        else
            EXPECT_EQ(tooltip.find("\nInput: "), std::string::npos) << tooltip;

        EXPECT_EQ(textOf(map.forParameter("text", "label", parameter)), fader.label);
        const auto* entry = map.forParameter("text", "entry", parameter);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(textOf(entry), fader.label);
        EXPECT_EQ(attributeOf(entry, "class"), "entry" + fader.classes);
    }

    // The legend says once what the hatch means, beside a swatch of it.
    const auto keys = map.all("g", "key");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(textOf(keys[0]->getChildByName("text")),
              "hatched: from a layer or a group (only Lumadrape there, its \"Slices from\" set to "
              "it, fades it) or another input (out of every instance's reach)");
    EXPECT_EQ(attributeOf(keys[0]->getChildByName("rect"), "fill"), hatchOf(0));

    // A real renderer draws the hatch as stripes of the fill with the frame between them, where a
    // slice of the composition is its fill throughout: along a row across each slice's top.
    const auto picture = drawn(output);
    const auto frame = frameColour(map);
    const auto fillColour =
        over(colourOf(map.swatchOf(0)),
             std::stod(attributeOf(map.forParameter("path", "fader", 0), "fill-opacity")), frame);
    for (const int parameter : {0, 1, 4})
    {
        SCOPED_TRACE(faders[parameter].label);
        const int left = 10 + 50 * parameter;
        int filled = 0, bare = 0, samples = 0;
        for (int x = left + 4; x < left + 36; ++x, ++samples)
        {
            filled += fixtures::nearlyEqual(picture.at(x, 30), fillColour, tolerance) ? 1 : 0;
            bare += fixtures::nearlyEqual(picture.at(x, 30), frame, tolerance) ? 1 : 0;
        }
        if (faders[parameter].fill == Fill::flat)
            EXPECT_EQ(filled, samples);
        else
            EXPECT_TRUE(filled > 0 && bare > 0) << filled << " filled, " << bare << " bare";
    }

    // Without the composition, a layer is known by its number alone.
    fs::remove(home.documents() / fixtures::configurationFile);
    const MapDocument unread(writeMap({}, output));
    EXPECT_EQ(textOf(unread.forParameter("text", "label", 1)), "1 Back \u00b7 layer 1");
    EXPECT_NE(tooltipOf(unread.forParameter("path", "fader", 1))
                  .find("\nInput: layer 1 (the composition was not read)\n"),
              std::string::npos);
}

// The shapes example holds an ellipse, a mask cut out of its slice, an outline that crosses
// itself, a mask reaching beyond its slice and a mask switched off. The map draws each area as the
// effect fills it: a real SVG renderer fills the pixels of the map that the effect draws and no
// others.
TEST(ToolMap, TheMapFillsWhatTheEffectDrawsOfCurvesHolesAndMasks)
{
    const fixtures::TemporaryHome home;
    const std::vector<std::string> documents = {"--documents", LUMADRAPE_SHAPES_DOCUMENTS};
    const auto output = home.documents() / "map.svg";
    const MapDocument map(writeMap(documents, output));
    const auto rendered = home.documents() / "frame.png";
    ASSERT_EQ(runTool(joined({"render", "--output", rendered.string()}, documents)).status, 0);
    const auto frame = tool::readPng(rendered.string(), tool::maxPictureSide);
    const auto picture = drawn(output);

    // One subpath per ring: the cut-out slice's has its hole. Masks are dashed on their own.
    EXPECT_EQ(ringsOf(map.forParameter("path", "fader", 0)).size(), 1u);
    EXPECT_EQ(ringsOf(map.forParameter("path", "fader", 1)).size(), 2u);
    EXPECT_EQ(ringsOf(map.forParameter("path", "fader", 0))[0].size(), 56u)
        << "the ellipse's corners, as explain counts them";
    const struct
    {
        int parameter;
        std::string classes; ///< of its mask's contour, empty for none
    } masks[] = {{0, ""}, {1, "mask cut-out"}, {2, ""}, {3, "mask inside"}, {4, "mask off"}};
    for (const auto& mask : masks)
    {
        const auto* contour = map.forParameter("polygon", "mask", mask.parameter);
        EXPECT_EQ(contour != nullptr ? attributeOf(contour, "class") : "", mask.classes)
            << mask.parameter;
    }

    const struct
    {
        const char* where;
        int x;
        int y;
        int parameter; ///< the fader whose area holds it, or -1 for none
    } samples[] = {
        {"the ellipse inside the diamond of its anchors", 170, 60, 0},
        {"the ellipse outside the diamond of its anchors", 252, 78, 0},
        {"outside the ellipse, inside the polygon of its points", 267, 66, -1},
        {"the cut-out slice around its hole", 600, 60, 1},
        {"the hole", 510, 145, -1},
        {"the star's point", 790, 60, 2},
        {"the middle the star's outline winds around twice", 790, 175, 2},
        {"between the star's lower points", 790, 215, -1},
        {"the clipped slice inside its mask", 420, 330, 3},
        {"the clipped slice outside its mask", 100, 450, -1},
        {"the mask beyond the side of its slice", 500, 395, -1},
        {"the mask above its slice", 430, 283, -1},
        {"the slice whose mask is off, outside the mask", 600, 480, 4},
        {"the slice whose mask is off, inside the mask", 750, 340, 4},
    };
    const auto frameColour = colourOf(attributeOf(map.all("rect", "frame").at(0), "fill"));
    for (const auto& sample : samples)
    {
        SCOPED_TRACE(sample.where);
        const auto expected =
            sample.parameter < 0 ? frameColour : fillOf(map, sample.parameter, frameColour);
        EXPECT_TRUE(fixtures::nearlyEqual(picture.at(sample.x, sample.y), expected, tolerance))
            << "the map at (" << sample.x << ", " << sample.y
            << "): " << fixtures::describe(picture.at(sample.x, sample.y)) << ", expected "
            << fixtures::describe(expected);
        EXPECT_EQ(frame.at(sample.x, sample.y)[3], sample.parameter < 0 ? 0 : 255)
            << "the effect's frame at (" << sample.x << ", " << sample.y << ")";
    }
    expectLabelsOnTheirSlices(picture, map);
}

// A label goes inside the polygon that covers the most, holes taken off, in the widest stretch of
// it across the middle of its bounds, or inside the outline of an area that is empty; its text is
// moved in from the frame's sides. A font size is 20 units; "A" is 0.6 font sizes wide.
TEST(LabelPlacement, ALabelGoesInsideItsAreaAndWithinTheFrame)
{
    const auto square = [](float left, float top, float side)
    {
        return rectangleRing(left, top, side, side);
    };
    const Ring u = {{100, 0}, {120, 0}, {120, 60},  {160, 60},
                    {160, 0}, {200, 0}, {200, 100}, {100, 100}};
    const Ring hole = {{120, 20}, {120, 80}, {170, 80}, {170, 20}};
    const std::string tokyo = "\xe6\x9d\xb1\xe4\xba\xac"; // 東京, two font sizes wide

    constexpr double fontSize = 20.0;
    constexpr double frameWidth = 400.0;
    const struct
    {
        const char* what;
        SliceArea area;
        std::string text;
        double x, baseline;
    } cases[] = {
        {"a rectangle: its middle", areaOf({{{square(100, 50, 100)}}}), "A", 150, 107},
        {"a concave U: its wider arm, not the gap between the arms", areaOf({{{u}}}), "A", 180, 57},
        {"a ring with a hole: beside the hole, on its wider side",
         areaOf({{{square(100, 0, 100), hole}}}), "A", 185, 57},
        {"the polygon that covers the most, not the one with the larger bounds",
         areaOf({{{square(0, 0, 100), square(5, 5, 90)}}, {{square(200, 0, 50)}}}), "A", 225, 32},
        {"an empty area: inside its outline as drawn", areaOf({}, square(300, 200, 40)), "A", 320,
         227},
        {"an outline flat as a line: the middle of its bounds", areaOf({}, {{100, 40}, {200, 40}}),
         "A", 150, 47},
        {"a long text at the right side: moved in", areaOf({{{square(300, 0, 100)}}}),
         "Left Bottom Wide", 400 - 96, 57}, // 16 characters, 192 units
        {"wide characters at the left side: moved in by their width",
         areaOf({{{square(0, 0, 20)}}}), tokyo, 20, 17},
        {"a text wider than the frame: its middle", areaOf({{{square(300, 0, 100)}}}),
         std::string(40, 'x'), 200, 57},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto place = tool::placeLabels({{c.area, c.text}}, {frameWidth, 300.0, fontSize})[0];
        EXPECT_FALSE(place.leader);
        EXPECT_NEAR(place.x, c.x, 1e-3);
        EXPECT_NEAR(place.baseline, c.baseline, 1e-3);
    }
}

// Labels placed together never meet, in the order given: each at its preferred place when that is
// free, else at the nearest free place where its text lies inside its area, else at the nearest
// outside it with a leader from the text to its preferred place's point, its text inside the
// frame whichever it takes; only with no room left in the frame does a label keep its preferred
// place over another. A font size is 20 units; "A" is 0.6 font sizes wide.
TEST(LabelPlacement, LabelsThatWouldMeetMoveToTheNearestFreePlace)
{
    enum class Where
    {
        preferred, ///< its preferred place, free
        inside,    ///< its text inside its area
        outside,   ///< outside its area, with a leader
        over,      ///< its preferred place, over another: the frame has no room left
    };
    struct Expected
    {
        std::string text;
        SliceArea area;
        double x, baseline;
        Where where;
        std::optional<std::pair<juce::Point<double>, juce::Point<double>>> leader = {};
    };
    const auto whole = areaOf({{{rectangleRing(0, 0, 400, 300)}}});
    const auto small = areaOf({{{rectangleRing(100, 100, 120, 30)}}});
    const auto tiny = areaOf({{{rectangleRing(195, 145, 10, 10)}}});
    const auto edge = areaOf({{{rectangleRing(360, 0, 40, 300)}}});
    // An upright 40 units wide on a foot 200 wide and 50 high.
    const auto ell =
        areaOf({{{{{100, 0}, {140, 0}, {140, 150}, {300, 150}, {300, 200}, {100, 200}}}}});
    const auto cramped = areaOf({{{rectangleRing(0, 0, 40, 20)}}});

    const tool::LabelFrame frame{400, 300, 20};
    const struct
    {
        const char* what;
        tool::LabelFrame frame;
        std::vector<Expected> labels;
    } cases[] = {
        {"three whole-frame areas: the first in the middle, then one above it and one below",
         frame,
         {{"1 BG 2", whole, 200, 157, Where::preferred},
          {"2 BG", whole, 200, 131, Where::inside},
          {"3 Front Whole Canvas", whole, 200, 183, Where::inside}}},
        {"two identical small rectangles one line high: side by side, the second to the left",
         frame,
         {{"A", small, 160, 122, Where::preferred}, {"B", small, 132, 122, Where::inside}}},
        {"an area too small for either label: the second above it, a leader down to it",
         frame,
         {{"A", tiny, 200, 157, Where::preferred},
          {"B", tiny, 200, 131, Where::outside, {{{200, 136}, {200, 150}}}}}},
        {"an area narrower than its labels at the frame's side: both moved in from the side",
         frame,
         {{"1 Right Edge", edge, 328, 157, Where::preferred},
          {"2 Right Edge", edge, 328, 131, Where::outside, {{{380, 136}, {380, 150}}}}}},
        {"an L: in its foot, not on the line across both, where the text would cross the corner",
         frame,
         {{"A", ell, 120, 107, Where::preferred}, {"Long label", ell, 160, 185, Where::inside}}},
        {"no room left in the frame: the preferred place, over the first",
         {40, 20, 20},
         {{"1 A", cramped, 20, 17, Where::preferred}, {"2 A", cramped, 20, 17, Where::over}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<tool::AreaLabel> labels;
        for (const auto& label : c.labels)
            labels.push_back({label.area, label.text});
        const auto places = tool::placeLabels(labels, c.frame);
        ASSERT_EQ(places.size(), labels.size());

        std::vector<TextBox> boxes;
        for (size_t index = 0; index < places.size(); ++index)
        {
            const auto& expected = c.labels[index];
            const auto& place = places[index];
            SCOPED_TRACE(expected.text);
            EXPECT_NEAR(place.x, expected.x, 1e-3);
            EXPECT_NEAR(place.baseline, expected.baseline, 1e-3);
            const TextBox box(expected.text, place.x, place.baseline, c.frame.fontSize);
            EXPECT_TRUE(box.left >= 0.0 && box.right <= c.frame.width) << box;

            const auto area = ringsOf(expected.area);
            if (expected.where == Where::inside)
            {
                EXPECT_TRUE(box.isInside(area)) << box;
            }
            ASSERT_EQ(place.leader.has_value(), expected.leader.has_value());
            if (place.leader)
            {
                const auto& [from, to] = *expected.leader;
                EXPECT_EQ(place.leader->from.toString(), from.toString());
                EXPECT_EQ(place.leader->to.toString(), to.toString());
                EXPECT_TRUE(inside(area, place.leader->to.x, place.leader->to.y));
            }
            if (expected.where == Where::over)
                continue;
            for (const auto& other : boxes)
                EXPECT_FALSE(box.meets(other)) << box << " meets " << other;
            boxes.push_back(box);
        }
    }
}

// The preview is the frame that render draws with the same options, under the outlines, stretched
// over the composition's frame when --size scaled it, so that it lines up with the shapes.
TEST(ToolMap, ThePreviewIsTheFrameRenderDrawsUnderTheOutlines)
{
    const struct
    {
        const char* what;
        std::vector<std::string> size;
    } cases[] = {{"at the composition size", {}}, {"scaled", {"--size", "640x360"}}};
    const fixtures::TemporaryHome home;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto options = joined(joined({"--documents", exampleDocuments()}, c.size),
                                    fixtures::examplePreviewFaders);
        const auto output = home.documents() / "map.svg";
        const MapDocument map(writeMap(joined({"--preview"}, options), output));

        const auto rendered = home.documents() / "frame.png";
        ASSERT_EQ(runTool(joined({"render", "--output", rendered.string()}, options)).status, 0);
        const auto frame = tool::readPng(rendered.string(), tool::maxPictureSide);

        const auto images = map.all("image", "preview");
        ASSERT_EQ(images.size(), 1u);
        EXPECT_EQ(attributeOf(images[0], "width"), "1280");
        EXPECT_EQ(attributeOf(images[0], "height"), "720");
        const auto href = attributeOf(images[0], "xlink:href");
        const std::string prefix = "data:image/png;base64,";
        ASSERT_EQ(href.rfind(prefix, 0), 0u);
        juce::MemoryOutputStream png;
        ASSERT_TRUE(juce::Base64::convertFromBase64(png, href.substr(prefix.size())));
        const auto embedded =
            home.write("embedded.png",
                       std::string(static_cast<const char*>(png.getData()), png.getDataSize()));
        EXPECT_EQ(tool::readPng(embedded.string(), tool::maxPictureSide), frame);

        // Drawn under the shapes: the frame's pixel at the same place of the composition shows
        // through a slice's fill.
        const auto picture = drawn(output);
        const auto frameColour = colourOf(attributeOf(map.all("rect", "frame").at(0), "fill"));
        for (const auto& [x, y, parameter] :
             {std::tuple<int, int, int>{100, 100, 2}, {1120, 100, 4}})
        {
            auto pixel = frame.at(x * frame.width() / 1280, y * frame.height() / 720);
            const auto underneath = over(pixel, pixel[3] / 255.0, frameColour);
            const auto expected = fillOf(map, parameter, underneath);
            EXPECT_TRUE(fixtures::nearlyEqual(picture.at(x, y), expected, tolerance))
                << "(" << x << ", " << y << "): " << fixtures::describe(picture.at(x, y))
                << ", expected " << fixtures::describe(expected);
        }
    }
}

TEST(ToolMap, FailuresSayWhatWentWrongAndWriteNothing)
{
    const fixtures::TemporaryHome home;
    const auto missing = (home.documents() / "missing").string();
    const auto output = (home.documents() / "map.svg").string();
    const struct
    {
        std::vector<std::string> arguments;
        int status;
        std::vector<std::string> messages;
    } cases[] = {
        {{"--output", missing + "/map.svg"},
         1,
         {"cannot write " + missing + "/map.svg: there is no folder " + missing + "\n"}},
        {{"--output", output, "--set", "1=0"},
         2,
         {"--input, --size and --set work on the preview; add --preview\n",
          "Try 'lumadrape-host map --help'."}},
        {{"--output", output, "--documents", exampleDocuments(), "--preview", "--set", "Left 9=1"},
         2,
         {"unknown fader \"Left 9\"", "Try 'lumadrape-host map --help'."}},
        {{"--output", output},
         1,
         {"the setup gives a composition size of 0 x 720, which has no area to draw the slices "
          "in\n"}},
        {{"--output", output, "--watch", "--preview"},
         2,
         {"--watch draws no preview; leave out --preview\n", "Try 'lumadrape-host map --help'."}},
    };
    home.writeSetup({{"Fader", {}}}, {}, 0, 720);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.messages.front());
        const auto run = runTool(joined({"map"}, c.arguments));
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.out, "");
        for (const auto& message : c.messages)
            EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(output));
    }
}

// map --watch takes its first reading as the host's start and writes the map again when the
// host's files change: a slice added since is drawn labelled with the spare it holds; Ctrl+C ends
// the watch with the Documents redirect it made removed.
TEST(ToolMap, WatchLabelsASliceAddedSinceWithItsSpare)
{
    const fixtures::TemporaryHome home;
    const fixtures::TemporaryFolder temporary{"lumadrape-watch"};
    auto left = sliceAt(0, 0, 300, 200, "Left");
    left.uniqueId = 11;
    auto added = sliceAt(320, 0, 300, 200, "Added");
    added.uniqueId = 12;
    home.writeSetup({{"Fader", {left}}}, {}, 640, 360);
    const auto output = home.documents() / "map.svg";
    const std::string start = "Wrote " + output.string() + " (640 x 360, 1 fader)\n";
    const std::string rewritten =
        "Wrote " + output.string() + " (640 x 360, 1 fader, 1 spare in use)\n";

    tooltests::RunningProgram tool{
        LUMADRAPE_HOST_PATH,
        {"map", "--watch", "--output", output.string(), "--documents", home.documents().string()},
        {{"TMPDIR", temporary.path().string()}}};
    ASSERT_TRUE(tool.waitForOutput([](const std::string& out)
                                   { return out.find("Ctrl+C stops.\n") != std::string::npos; }));
    EXPECT_TRUE(MapDocument(readWhole(output)).all("path", "spare").empty());

    home.writeSetup({{"Fader", {added, left}}}, {}, 640, 360);
    ASSERT_TRUE(tool.waitForOutput([&rewritten](const std::string& out)
                                   { return out.find(rewritten) != std::string::npos; }))
        << tool.outputSoFar();
    const MapDocument map(readWhole(output));
    const auto* shape = map.forParameter("path", "fader", 1);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(attributeOf(shape, "class"), "slice fader spare");
    EXPECT_EQ(attributeOf(shape, "data-unique-id"), "12");
    EXPECT_EQ(attributeOf(shape, "d"), "M620,200 320,200 320,0 620,0Z");
    EXPECT_NE(tooltipOf(shape).find("\n16-byte name: New slice 1\nParameter: 1, a spare"),
              std::string::npos)
        << tooltipOf(shape);
    const auto* label = map.forParameter("text", "label", 1);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(textOf(label), "1 New slice 1: Added");
    EXPECT_EQ(textOf(map.forParameter("text", "label", 0)), "0 Left");
    expectLabelsOnTheirSlices(drawn(output), map);

    // Sixteen more: the last has no spare left, and is drawn as the slices that make no fader.
    std::vector<fixtures::SliceSpec> slices{added, left};
    for (int more = 1; more <= 16; ++more)
    {
        auto slice = sliceAt(20.0f * more, 220, 18, 100, "More " + std::to_string(more));
        slice.uniqueId = 100 + more;
        slices.insert(slices.begin(), slice);
    }
    home.writeSetup({{"Fader", slices}}, {}, 640, 360);
    ASSERT_TRUE(tool.waitForOutput(
        [](const std::string& out)
        { return out.find(", 1 fader, 16 spares in use)\n") != std::string::npos; }))
        << tool.outputSoFar();
    const MapDocument full(readWhole(output));
    EXPECT_EQ(textOf(full.forParameter("text", "label", 16)), "16 New slice 16: More 15");
    const auto unheld = full.all("path", "unheld");
    ASSERT_EQ(unheld.size(), 1u);
    EXPECT_EQ(attributeOf(unheld[0], "data-unique-id"), "116");
    EXPECT_NE(tooltipOf(unheld[0]).find("\nMakes no fader: no spare left: all 16 were taken first"),
              std::string::npos)
        << tooltipOf(unheld[0]);

    const auto run = tool.interrupt();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find(start), 0u) << run.out;
    EXPECT_TRUE(fs::is_empty(temporary.path())) << "the redirected HOME is gone again";
}
