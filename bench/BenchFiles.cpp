/*
 * Builds slice layouts from formulas, so that equal arguments give equal screens, and writes them
 * out as the files a host would leave. Coordinates are composition pixels, with y growing
 * downwards. The grid of rectangles is the base for the layouts that fit one figure into each
 * cell: they read a cell's extent back from corners 0 and 2 of its rectangle, which lie opposite
 * each other, and add contours or masks. The other layouts place their slices themselves. The
 * writing step takes whichever screens a caller built and adds a composition of filler text.
 */
#include "bench/BenchFiles.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace benchfiles
{
namespace
{
// Held as floats because the cells cut from them need not be whole pixels: 1080 over 32 rows is
// 33.75.
constexpr auto compositionWidth = static_cast<float>(composition.width);
constexpr auto compositionHeight = static_cast<float>(composition.height);

// Grows the text by whole layers until it is long enough, so the result overshoots the requested
// size by up to one layer and the closing tag. A request smaller than the opening lines gives a
// composition without layers.
std::string compositionText(std::size_t bytes)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        << "<Composition name=\"Composition\">"
        << "<versionInfo name=\"Resolume Arena\" majorVersion=\"7\" minorVersion=\"13\" "
           "microVersion=\"2\" revision=\"21\"/>"
        << "<CompositionInfo name=\"Benchmark\" width=\"1920\" height=\"1080\"/>\n";
    // The length is looked at only between layers, which keeps every element closed.
    for (int layer = 0; static_cast<std::size_t>(out.tellp()) < bytes; ++layer)
    {
        out << "<Layer uniqueId=\"" << 5000 + layer << "\"><Params name=\"Params\">"
            << "<Param name=\"Name\" T=\"STRING\" default=\"Layer\" value=\"Layer " << layer
            << "\"/></Params>\n";
        // Twenty clips fit within the hundred numbers set aside for each layer, so no two clips
        // share an id: clip 7 of layer 3 gets 307.
        for (int clip = 0; clip < 20; ++clip)
            out << "  <Clip name=\"Clip\" uniqueId=\"" << layer * 100 + clip << "\">"
                << "<Params name=\"Params\">"
                << "<Param name=\"Name\" T=\"STRING\" default=\"\" value=\"Clip " << clip
                << "\"/><ParamRange name=\"Opacity\" T=\"DOUBLE\" default=\"1\" value=\"0.75\">"
                << "<PhaseSourceStatic name=\"PhaseSourceStatic\"/></ParamRange>"
                << "<Param name=\"Enabled\" T=\"BOOL\" default=\"1\" value=\"1\"/></Params>"
                << "<VideoTrack><PrimarySource><VideoFormatReaderSource fileName=\"clip" << clip
                << ".mov\" width=\"1920\" height=\"1080\"/></PrimarySource></VideoTrack></Clip>\n";
        out << "</Layer>\n";
    }
    out << "</Composition>\n";
    return out.str();
}
} // namespace

// Needs at least one slice, since zero would make the column count zero and the row count divides
// by it.
std::vector<fixtures::ScreenSpec> faderGrid(int slices)
{
    // The smallest square that holds the slices sets the columns, and rounding up sets the rows.
    // Six slices give 3 columns and 2 rows of 640 x 540 cells; five give the same grid with its
    // last cell empty.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(slices))));
    const int rows = (slices + columns - 1) / columns;
    const float width = compositionWidth / static_cast<float>(columns);
    const float height = compositionHeight / static_cast<float>(rows);

    fixtures::ScreenSpec screen{"Fader", {}};
    for (int i = 0; i < slices; ++i)
        screen.slices.push_back(fixtures::sliceAt(static_cast<float>(i % columns) * width,
                                                  static_cast<float>(i / columns) * height, width,
                                                  height, "Slice " + std::to_string(i + 1)));
    return {screen};
}

std::vector<fixtures::ScreenSpec> ellipsesWithHoles(int slices)
{
    auto screens = faderGrid(slices);
    for (auto& slice : screens.front().slices)
    {
        // Corner 0 is the top left and corner 2 the bottom right, so these two give the whole
        // extent.
        const auto [left, top] = slice.inputRect.front();
        const auto [right, bottom] = slice.inputRect[2];
        const float centreX = (left + right) / 2, centreY = (top + bottom) / 2;
        const float width = right - left, height = bottom - top;
        // The factors are half axes: the outline spans 90% of the cell and the hole 40%, so the
        // hole stays inside the outline and the outline inside the cell. In a 640 x 540 cell they
        // are 288 x 243 and 128 x 108.
        slice.inputContour = fixtures::ellipse(centreX, centreY, 0.45f * width, 0.45f * height);
        // One letter stands for each cubic segment, so the count must match the points of the
        // contour.
        slice.inputContourSegments = "CCCC";
        slice.mask = fixtures::ellipse(centreX, centreY, 0.2f * width, 0.2f * height);
        slice.maskSegments = "CCCC";
        slice.maskInvert = false;
    }
    return screens;
}

std::vector<fixtures::ScreenSpec> faderMask(int points)
{
    auto slice = fixtures::sliceAt(0, 0, compositionWidth, compositionHeight, "Star");
    const double pi = std::acos(-1.0);
    for (int i = 0; i < points; ++i)
    {
        const double angle = 2.0 * pi * i / points;
        // Even points are tips and odd ones notches, so ten points make a star of five tips. An
        // odd count would put two tips side by side where the outline closes. The longer radius
        // stays below 540, half the height, which keeps the star within the composition.
        const double radius = i % 2 == 0 ? 500.0 : 350.0;
        slice.mask.emplace_back(static_cast<float>(960.0 + radius * std::cos(angle)),
                                static_cast<float>(540.0 + radius * std::sin(angle)));
    }
    return {{"Fader", {slice}}};
}

std::vector<fixtures::ScreenSpec> headMapping()
{
    constexpr int slices = 38;
    constexpr int pointsPerSlice = 28;
    constexpr int columns = 8;
    const double pi = std::acos(-1.0);
    const double cellWidth = compositionWidth / columns;
    // The inner division is between integers and rounds up: 45 / 8 gives 5 rows of 216 px, the
    // last of them holding 6 slices.
    const double cellHeight = compositionHeight / ((slices + columns - 1) / columns);

    fixtures::ScreenSpec screen{"Face Faders", {}};
    for (int i = 0; i < slices; ++i)
    {
        const double centreX = (i % columns + 0.5) * cellWidth;
        // The integer division picks the row before the half is added, so slice 9 has its centre
        // at 1.5 cells down, 324 px.
        const double centreY = (i / columns + 0.5) * cellHeight;
        auto slice = fixtures::sliceAt(
            static_cast<float>(centreX - cellWidth / 2),
            static_cast<float>(centreY - cellHeight / 2), static_cast<float>(cellWidth),
            static_cast<float>(cellHeight), "Face part " + std::to_string(i + 1));
        // A wobbly outline, as hand-drawn masks of cheeks and brows are.
        for (int point = 0; point < pointsPerSlice; ++point)
        {
            const double angle = 2.0 * pi * point / pointsPerSlice;
            // The radius is a share of the cell between 0.35 and 0.45, below the half that would
            // reach a neighbour. Adding the slice's number shifts the waves, so the outlines
            // differ from slice to slice.
            const double radius = 0.4 + 0.05 * std::sin(5.0 * angle + i);
            slice.mask.emplace_back(
                static_cast<float>(centreX + radius * cellWidth * std::cos(angle)),
                static_cast<float>(centreY + radius * cellHeight * std::sin(angle)));
        }
        screen.slices.push_back(std::move(slice));
    }
    return {screen};
}

std::vector<fixtures::ScreenSpec> combs(int slices, int teeth)
{
    const float pitch = compositionWidth / static_cast<float>(teeth);
    fixtures::ScreenSpec screen{"Fader", {}};
    for (int i = 0; i < slices; ++i)
    {
        // Eight bands of 120 px fill 960 of the 1080 px; the ninth slice starts again at the top
        // and lies over the first.
        const float top = static_cast<float>(i % 8) * 120.0f;
        const float base = top + 100.0f;
        auto slice =
            fixtures::sliceAt(0, top, compositionWidth, 120.0f, "Comb " + std::to_string(i + 1));
        for (int tooth = 0; tooth < teeth; ++tooth)
        {
            const float left = static_cast<float>(tooth) * pitch;
            // Goes up the left side, across half a pitch and down again. The next tooth's first
            // point then draws the gap along the base. With 4 teeth the pitch is 480, and the
            // second tooth runs from 480 to 720.
            slice.inputContour.insert(
                slice.inputContour.end(),
                {{left, base}, {left, top}, {left + pitch / 2, top}, {left + pitch / 2, base}});
        }
        // The spine comes last: along the base to the right edge, 20 px down and back to the left,
        // from where closing the outline leads up to the first tooth.
        slice.inputContour.insert(
            slice.inputContour.end(),
            {{compositionWidth, base}, {compositionWidth, base + 20.0f}, {0.0f, base + 20.0f}});
        screen.slices.push_back(std::move(slice));
    }
    return {screen};
}

std::vector<fixtures::ScreenSpec> wavyCircles(int slices, int points)
{
    const double pi = std::acos(-1.0);
    fixtures::ScreenSpec screen{"Fader", {}};
    for (int i = 0; i < slices; ++i)
    {
        // The square is centred on 960, 540 like the circle, and its half side of 500 exceeds the
        // largest radius, 440.
        auto slice = fixtures::sliceAt(460, 40, 1000, 1000, "Circle " + std::to_string(i + 1));
        for (int point = 0; point < points; ++point)
        {
            const double angle = 2.0 * pi * point / points;
            // All the circles share one centre, and only the phase taken from the slice's number
            // sets their waves apart.
            const double radius = 400.0 + 40.0 * std::sin(6.0 * angle + i);
            slice.inputContour.emplace_back(static_cast<float>(960.0 + radius * std::cos(angle)),
                                            static_cast<float>(540.0 + radius * std::sin(angle)));
        }
        screen.slices.push_back(std::move(slice));
    }
    return {screen};
}

std::vector<fixtures::ScreenSpec> swingingCurves(int slices, int segments)
{
    const double pi = std::acos(-1.0);
    auto screens = faderGrid(slices);
    for (auto& slice : screens.front().slices)
    {
        const auto [left, top] = slice.inputRect.front();
        const auto [right, bottom] = slice.inputRect[2];
        const double centreX = (left + right) / 2.0, centreY = (top + bottom) / 2.0;
        // The shorter side sets the radius, so the anchor points stay within the cell; the handles
        // may leave it. In a small cell the inner handle's distance turns negative, which puts it
        // on the far side of the centre.
        const double radius = 0.4 * std::min(right - left, bottom - top);
        const auto at = [&](double angle, double distance) -> fixtures::Point
        {
            return {static_cast<float>(centreX + distance * std::cos(angle)),
                    static_cast<float>(centreY + distance * std::sin(angle))};
        };
        // Each segment's first handle swings 120 px out, its second as far back in.
        for (int segment = 0; segment < segments; ++segment)
        {
            const double angle = 2.0 * pi * segment / segments;
            const double step = 2.0 * pi / segments;
            // Three points make a segment, its start and two handles; its end is the next
            // segment's start, and the last one ends at the first. Four segments give 12 points,
            // with handles 30 and 60 degrees past each start.
            slice.inputContour.push_back(at(angle, radius));
            slice.inputContour.push_back(at(angle + step / 3, radius + 120.0));
            slice.inputContour.push_back(at(angle + 2 * step / 3, radius - 120.0));
        }
        slice.inputContourSegments = std::string(static_cast<std::size_t>(segments), 'C');
    }
    return screens;
}

std::vector<fixtures::ScreenSpec> rectanglesWithHoles(int slices)
{
    auto screens = faderGrid(slices);
    for (auto& slice : screens.front().slices)
    {
        const auto [left, top] = slice.inputRect.front();
        const auto [right, bottom] = slice.inputRect[2];
        // The hole spans 60% of the rectangle each way. The input contour is left as the grid made
        // it, so only the mask shapes the slice.
        slice.mask = fixtures::ellipse((left + right) / 2, (top + bottom) / 2,
                                       0.3f * (right - left), 0.3f * (bottom - top));
        slice.maskSegments = "CCCC";
        slice.maskInvert = false;
    }
    return screens;
}

std::string withShapesIgnored(std::string presetText)
{
    // Opening and closing tags need pairs of their own, because the slash keeps one from matching
    // the other. Leaving out the closing bracket lets tags with attributes match too.
    for (const auto& [from, to] :
         {std::pair{"<InputContour", "<XnputContour"},
          std::pair{"</InputContour", "</XnputContour"}, std::pair{"<SliceMask", "<XliceMask"},
          std::pair{"</SliceMask", "</XliceMask"}})
        for (auto at = presetText.find(from); at != std::string::npos;
             at = presetText.find(from, at))
            presetText.replace(at, std::string_view{from}.size(), to);
    return presetText;
}

Written writeHostFiles(const fixtures::TemporaryHome& home,
                       const std::vector<fixtures::ScreenSpec>& screens,
                       std::size_t compositionBytes)
{
    Written written;
    // Written before the configuration, which has to name its path.
    written.composition =
        home.write(fixtures::compositionFile("Benchmark"), compositionText(compositionBytes));
    written.setup = home.writeSetup(screens);
    written.configuration = home.writeConfiguration(written.composition.string());
    return written;
}

std::size_t payloadBytes(const std::vector<fixtures::ScreenSpec>& screens)
{
    // The setup gives every slice its rectangle twice, on the input and on the output.
    constexpr std::size_t pointBytes = 2 * sizeof(float);
    std::size_t bytes = 0;
    for (const auto& screen : screens)
        for (const auto& slice : screen.slices)
            bytes += slice.name.size() +
                     (2 * slice.inputRect.size() + slice.mask.size() + slice.inputContour.size()) *
                         pointBytes;
    return bytes;
}
} // namespace benchfiles
