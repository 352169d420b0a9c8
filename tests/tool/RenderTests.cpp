// render, run as a user runs it: the bundled example with a few faders set, and a picture of the
// user's own at a size of their own. Each test renders one frame on the software renderer.

#include "host/tool/Arguments.h"
#include "host/tool/PngFile.h"
#include "host/tool/TestPattern.h"
#include "tests/support/HostFiles.h"
#include "tests/support/RenderedPictures.h"
#include "tests/support/TestPattern.h"
#include "tests/tool/DocumentationPages.h"
#include "tests/tool/RunTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <optional>

using tooltests::exampleDocuments;
using tooltests::runTool;

namespace
{
namespace fs = std::filesystem;

std::vector<std::string> joined(std::vector<std::string> first,
                                const std::vector<std::string>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

/** A slice's place in fractions of the composition, so that one layout serves every size. */
struct Place
{
    const char* name;
    double left;
    double top;
    double width;
    double height;
};

// One over the test pattern's bars, one over its ramp that reaches the far edges.
const Place places[] = {{"Bars", 0.1, 0.05, 0.3, 0.25}, {"Ramp", 0.6, 0.7, 0.4, 0.3}};

void writePlacesSetup(const fixtures::DocumentsTree& documents, int width, int height)
{
    std::vector<fixtures::SliceSpec> slices;
    for (const auto& place : places)
        slices.push_back(fixtures::sliceAt(static_cast<float>(place.left * width),
                                           static_cast<float>(place.top * height),
                                           static_cast<float>(place.width * width),
                                           static_cast<float>(place.height * height), place.name));
    documents.writeSetup({{"Fader", slices}}, {}, width, height);
}

/** Expects each slice where its place falls in the picture, which shows a composition of the
    given size: the test pattern at its middle, as at that point of the composition, opaque just
    inside its edges and transparent just outside them. */
void expectPlaces(const host::Pixels& picture, int compositionWidth, int compositionHeight)
{
    constexpr int margin = 3;    // written pixels, beyond the reach of the scaling's filters
    constexpr int tolerance = 3; // the rounding of the scaling and of straight alpha
    const auto xScale = static_cast<double>(picture.width()) / compositionWidth;
    const auto yScale = static_cast<double>(picture.height()) / compositionHeight;
    const auto expectAlpha = [&](const char* where, int x, int y, int alpha)
    {
        if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height())
            return;
        EXPECT_NEAR(picture.at(x, y)[3], alpha, tolerance)
            << where << " (" << x << ", " << y << ")";
    };
    for (const auto& place : places)
    {
        SCOPED_TRACE(place.name);
        const auto left = place.left * compositionWidth * xScale;
        const auto right = (place.left + place.width) * compositionWidth * xScale;
        const auto top = place.top * compositionHeight * yScale;
        const auto bottom = (place.top + place.height) * compositionHeight * yScale;
        const auto x = static_cast<int>((left + right) / 2);
        const auto y = static_cast<int>((top + bottom) / 2);

        const auto expected = tool::testPatternAt(static_cast<int>((x + 0.5) / xScale),
                                                  static_cast<int>((y + 0.5) / yScale),
                                                  compositionWidth, compositionHeight);
        EXPECT_TRUE(fixtures::nearlyEqual(picture.at(x, y), expected, tolerance))
            << "the middle (" << x << ", " << y << "): " << fixtures::describe(picture.at(x, y))
            << ", expected " << fixtures::describe(expected);

        const auto inside = [](double edge, int direction)
        {
            return static_cast<int>(direction > 0 ? std::ceil(edge) + margin
                                                  : std::floor(edge) - 1 - margin);
        };
        expectAlpha("inside its left edge", inside(left, 1), y, 255);
        expectAlpha("inside its right edge", inside(right, -1), y, 255);
        expectAlpha("inside its top edge", x, inside(top, 1), 255);
        expectAlpha("inside its bottom edge", x, inside(bottom, -1), 255);
        expectAlpha("outside its left edge", inside(left, -1), y, 0);
        expectAlpha("outside its right edge", inside(right, 1), y, 0);
        expectAlpha("outside its top edge", x, inside(top, -1), 0);
        expectAlpha("outside its bottom edge", x, inside(bottom, 1), 0);
    }
}

//==================================================================================================
// A 120 x 60 composition whose fader slices take their pictures from three inputs and overlap:
// the composition's on the left half, layer 5's at the top right, group 1's at the bottom right,
// each set to an opacity of its own, below 1, so that a slice drawn over another shows. Its
// parameters: the three faders, the 16 spares, then "Slices from" (19), whose elements are the
// three inputs.

constexpr int routedWidth = 120;
constexpr int routedHeight = 60;

enum class Input
{
    composition,
    layer5,
    group1
};

void writeRoutedSetup(const fixtures::DocumentsTree& documents)
{
    auto fromLayer = fixtures::sliceAt(40, 0, 60, 40, "From layer 5");
    fromLayer.inputSource = "3:5";
    auto fromGroup = fixtures::sliceAt(40, 20, 80, 40, "From group 1");
    fromGroup.inputSource = "1:1";
    documents.writeSetup(
        {{"Fader",
          {fixtures::sliceAt(0, 0, 60, 60, "From the composition"), fromLayer, fromGroup}}},
        {}, routedWidth, routedHeight);
}

/** The faders set in every frame of the setup, so that each input's slice shows at its own
    opacity. */
const std::vector<std::string> routedFaders = {"--set", "From the composition=0.5",
                                               "--set", "From layer 5=0.75",
                                               "--set", "From group 1=0.625"};

/** A place in the routed setup's frame, with the opacity each input's slice gives it: none where
    that slice does not reach. */
struct RoutedSample
{
    const char* where;
    int x;
    int y;
    std::optional<float> composition, layer5, group1;

    std::optional<float> of(Input input) const
    {
        return input == Input::composition ? composition : input == Input::layer5 ? layer5 : group1;
    }
};

const RoutedSample routedSamples[] = {
    {"the composition's slice alone", 20, 30, 0.5f, std::nullopt, std::nullopt},
    {"the composition's and layer 5's", 50, 10, 0.5f, 0.75f, std::nullopt},
    {"the composition's and group 1's", 50, 50, 0.5f, std::nullopt, 0.625f},
    {"all three slices", 50, 30, 0.5f, 0.75f, 0.625f},
    {"layer 5's slice alone", 80, 10, std::nullopt, 0.75f, std::nullopt},
    {"layer 5's and group 1's", 80, 30, std::nullopt, 0.75f, 0.625f},
    {"group 1's slice alone", 110, 50, std::nullopt, std::nullopt, 0.625f},
    {"outside every slice", 110, 10, std::nullopt, std::nullopt, std::nullopt},
};

/** Expects the test pattern in the input's slice only, at its fader's opacity, however the other
    inputs' slices overlap it: an instance draws the slices of the input it sits on. */
void expectSlicesOf(Input input, const host::Pixels& picture)
{
    ASSERT_EQ(picture.width(), routedWidth);
    ASSERT_EQ(picture.height(), routedHeight);
    for (const auto& sample : routedSamples)
    {
        auto expected = host::Rgba{0, 0, 0, 0};
        if (const auto opacity = sample.of(input))
        {
            expected = tool::testPatternAt(sample.x, sample.y, routedWidth, routedHeight);
            expected[3] = static_cast<std::uint8_t>(std::lround(*opacity * 255.0f));
        }
        const auto actual = picture.at(sample.x, sample.y);
        EXPECT_TRUE(fixtures::nearlyEqual(actual, expected, 3))
            << sample.where << " at (" << sample.x << ", " << sample.y
            << "): " << fixtures::describe(actual) << ", expected " << fixtures::describe(expected);
    }
}
} // namespace

// The preview the README shows: the composition's size, the built-in pattern, three faders set.
TEST(ToolRender, TheExampleWithAFewFadersSet)
{
    const auto pictures = tooltests::picturesDescribedAs("The example's preview");
    ASSERT_FALSE(pictures.empty()) << "no page shows the example's preview";

    const fixtures::TemporaryHome home;
    const auto output = home.documents() / "preview.png";
    const auto run =
        runTool(joined({"render", "--documents", exampleDocuments(), "--output", output.string()},
                       fixtures::examplePreviewFaders),
                {{"TMPDIR", home.documents().string()}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "the plug-in left the host's GL state changed";
    EXPECT_EQ(run.out, "Wrote " + output.string() + " (1280 x 720)\n");

    // The redirected HOME is gone again; only the picture is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.documents()), fs::directory_iterator()), 1);

    const auto rendered = tool::readPng(output.string(), tool::maxPictureSide);
    for (const auto& picture : pictures)
        fixtures::expectExamplePreview(rendered,
                                       tool::readPng(picture.string(), tool::maxPictureSide));
}

// A host that renders top-left hands the frame over the other way up; the picture is the same.
TEST(ToolRender, TheTopLeftOrientationWritesTheSamePicture)
{
    const fixtures::TemporaryHome home;
    const auto render = [&](const std::string& name, std::vector<std::string> options)
    {
        const auto output = home.documents() / name;
        const auto arguments =
            joined({"render", "--documents", exampleDocuments(), "--output", output.string()},
                   fixtures::examplePreviewFaders);
        const auto run = runTool(joined(arguments, options));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "") << "the plug-in left the host's GL state changed";
        return tool::readPng(output.string(), tool::maxPictureSide);
    };
    EXPECT_EQ(render("top-left.png", {"--top-left"}), render("bottom-left.png", {}));
}

TEST(ToolRender, AGivenPictureAtAGivenSize)
{
    const fixtures::TemporaryHome home;
    fixtures::writeWholeFrameSetup(home);
    const auto input = home.documents() / "quadrants.png";
    tool::writePng(input.string(), fixtures::quadrants());

    const auto output = home.documents() / "frame.png";
    const auto run =
        runTool(joined({"render", "--input", input.string(), "--output", output.string()},
                       fixtures::quadrantsRenderOptions));
    ASSERT_EQ(run.status, 0) << run.err;
    fixtures::expectQuadrantsAtHalf(tool::readPng(output.string(), tool::maxPictureSide));
}

// The effect draws at the composition size, as a host has it draw, whatever the size of the
// picture; --size scales the frame it drew. A club's tall composition, beyond the pictures the tool
// writes, needs one.
TEST(ToolRender, EachSliceLandsWhereItsPlaceFallsInThePicture)
{
    const struct
    {
        const char* what;
        int width;
        int height;
        std::string size; ///< empty for none
        std::string written;
    } cases[] = {
        {"at the composition size", 1280, 720, "", "1280 x 720"},
        {"scaled down", 1280, 720, "320x180", "320 x 180"},
        {"scaled to another aspect, wider and taller", 640, 360, "800x800", "800 x 800"},
        {"a club's tall composition, scaled down", 4000, 8800, "400x880", "400 x 880"},
    };
    const fixtures::TemporaryHome home;
    const auto output = home.documents() / "preview.png";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        writePlacesSetup(home, c.width, c.height);
        std::vector<std::string> arguments = {"render", "--output", output.string()};
        if (!c.size.empty())
            arguments = joined(arguments, {"--size", c.size});
        const auto run = runTool(arguments);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "Wrote " + output.string() + " (" + c.written + ")\n");
        expectPlaces(tool::readPng(output.string(), tool::maxPictureSide), c.width, c.height);
    }
}

// "Slices from" chooses the input an instance sits on, by an element's name as a host lists it,
// by its value, by the option's index, or left at its default, the composition.
TEST(ToolRender, SlicesFromDrawsTheSlicesOfTheInputChosen)
{
    const fixtures::TemporaryHome home;
    writeRoutedSetup(home);
    const struct
    {
        std::vector<std::string> setting;
        Input input;
    } cases[] = {
        {{}, Input::composition},
        {{"--set", "Slices from=Layer 5"}, Input::layer5},
        {{"--set", "Slices from=Group 1"}, Input::group1},
        {{"--set", "Slices from=Composition"}, Input::composition},
        {{"--set", "Slices from=30005"}, Input::layer5},
        {{"--set", "19=Group 1"}, Input::group1},
        {{"--set", "19=0"}, Input::composition},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.setting.empty() ? "the default" : c.setting.back());
        const auto output = home.documents() / "frame.png";
        const auto run = runTool(
            joined(joined({"render", "--output", output.string()}, routedFaders), c.setting));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "") << "the plug-in left the host's GL state changed";
        expectSlicesOf(c.input, tool::readPng(output.string(), tool::maxPictureSide));
    }
}

// A host only ever sets one of the option's elements; the refusal lists them. A fader takes no
// element's name.
TEST(ToolRender, SlicesFromTakesNoValueThatIsNoElements)
{
    const fixtures::TemporaryHome home;
    writeRoutedSetup(home);
    const std::string elements =
        "; its elements are \"Composition\" 0, \"Group 1\" 10001, \"Layer 5\" 30005\n";
    const struct
    {
        std::string setting;
        std::string message;
    } cases[] = {
        {"Slices from=Layer 9",
         "parameter 19 \"Slices from\" has no element \"Layer 9\"" + elements},
        {"Slices from=layer 5",
         "parameter 19 \"Slices from\" has no element \"layer 5\"" + elements},
        {"Slices from=30009",
         "the value 30009 for parameter 19 \"Slices from\" is no element's value" + elements},
        {"19=0.5",
         "the value 0.5 for parameter 19 \"Slices from\" is no element's value" + elements},
        {"From layer 5=Layer 5", "the value in --set \"From layer 5=Layer 5\" is not a number\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.setting);
        const auto output = home.documents() / "never.png";
        const auto run = runTool({"render", "--set", c.setting, "--output", output.string()});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind("lumadrape-host: " + c.message, 0), 0u) << run.err;
        EXPECT_FALSE(fs::exists(output));
    }
}
