#include "tests/plugin/LumadrapeHost.h"

#include <cctype>
#include <string>
#include <vector>

// Slices drawn as the host cuts them: curves, and slice masks on, off and inverted. Each case
// renders one slice at full opacity over the pattern and looks at pixels well inside and well
// outside what the slice shows.

namespace
{
using fixtures::Point;
using fixtures::SliceSpec;

constexpr int size = 400;

/** A pixel, and whether the slice shows it. */
struct Probe
{
    int x, y;
    bool shown;
};

struct Case
{
    const char* what;
    SliceSpec slice;
    std::vector<Probe> probes;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << c.what;
}

SliceSpec sliceWith(std::vector<Point> inputRect)
{
    SliceSpec slice = fixtures::slice("Shape");
    slice.inputRect = std::move(inputRect);
    return slice;
}

std::vector<Case> cases()
{
    std::vector<Case> all;

    // An ellipse: inside the circle, not inside the polygon of its twelve points; and inside the
    // circle beyond the diamond of its four anchors.
    auto ellipse = sliceWith(fixtures::rectangle(0, 0, size, size));
    ellipse.inputContour = fixtures::ellipse(300, 300, 100, 100);
    ellipse.inputContourSegments = "CCCC";
    all.push_back({"an ellipse",
                   ellipse,
                   {{374, 225, false},
                    {367, 232, true},
                    {300, 300, true},
                    {300, 203, true},
                    {300, 196, false},
                    {225, 225, false},
                    {20, 20, false}}});

    // A line along the top, a curve bulging right, a line back to the start.
    auto lineCurveLine = sliceWith(fixtures::rectangle(0, 0, size, size));
    lineCurveLine.inputContour = {{40, 40}, {200, 40}, {300, 40}, {300, 200}, {200, 200}};
    lineCurveLine.inputContourSegments = "LCL";
    all.push_back({"a line, a curve and a line",
                   lineCurveLine,
                   {{150, 60, true},
                    {260, 120, true},
                    {290, 50, false},
                    {60, 180, false},
                    {180, 150, true}}});

    // A mask switched off: the whole rectangle.
    auto maskOff = sliceWith(fixtures::rectangle(40, 40, 320, 320));
    maskOff.mask = fixtures::rectangle(100, 100, 50, 50);
    maskOff.maskEnabled = false;
    all.push_back(
        {"a mask switched off", maskOff, {{50, 50, true}, {120, 120, true}, {350, 350, true}}});

    // A curved mask cut out of the rectangle: a hole.
    auto hole = sliceWith(fixtures::rectangle(40, 40, 320, 320));
    hole.mask = fixtures::ellipse(200, 200, 80, 80);
    hole.maskSegments = "CCCC";
    hole.maskInvert = false;
    all.push_back({"a mask cutting a hole",
                   hole,
                   {{200, 200, false},
                    {260, 200, false},
                    {200, 125, false},
                    {50, 50, true},
                    {200, 110, true},
                    {290, 200, true},
                    {30, 30, false}}});

    // A rectangle turned by 45 degrees, and a mask reaching far beyond its right half.
    auto turned = sliceWith({{200, 40}, {360, 200}, {200, 360}, {40, 200}});
    turned.mask = fixtures::rectangle(200, 0, 200, size);
    all.push_back({"a mask reaching beyond a turned rectangle",
                   turned,
                   {{250, 200, true},
                    {210, 60, true},
                    {150, 200, false},
                    {380, 20, false},
                    {340, 100, false}}});

    // A triangle of an input contour, and a mask over its lower part.
    auto polygon = sliceWith(fixtures::rectangle(0, 0, size, size));
    polygon.inputContour = {{40, 40}, {360, 40}, {360, 360}};
    polygon.mask = fixtures::rectangle(0, 200, size, 200);
    all.push_back({"a polygon with a mask",
                   polygon,
                   {{340, 300, true}, {340, 100, false}, {100, 300, false}, {20, 380, false}}});
    return all;
}

class AreaRendering : public LumadrapeTest, public ::testing::WithParamInterface<Case>
{
};

std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string name;
    bool capital = true;
    for (const char* c = info.param.what; *c != '\0'; ++c)
    {
        if (std::isalnum(static_cast<unsigned char>(*c)))
            name += capital ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        capital = *c == ' ';
    }
    return name;
}
} // namespace

TEST_P(AreaRendering, ShowsExactlyWhatTheHostCutsOut)
{
    const auto& c = GetParam();
    const auto source = fixtures::pattern(size, size);
    const host::InputTexture input{source};
    const host::OutputFramebuffer output{size, size};
    home.writeSetup({{"Fader", {c.slice}}}, {}, size, size);
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    auto* instance = instantiate({0, 0, size, size});
    ASSERT_NE(instance, nullptr);
    ASSERT_EQ(plugin.setParameter(instance, 0, 1.0f), FF_SUCCESS);
    ASSERT_EQ(process(instance, input, output), FF_SUCCESS);

    const auto frame = output.read();
    for (const auto& probe : c.probes)
    {
        const auto expected = probe.shown ? source.at(probe.x, probe.y) : host::Rgba{0, 0, 0, 0};
        EXPECT_EQ(frame.at(probe.x, probe.y), expected)
            << "pixel (" << probe.x << ", " << probe.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, AreaRendering, ::testing::ValuesIn(cases()), caseName);
