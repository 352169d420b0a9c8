// render, run as a user runs it: the bundled example with a few faders set, and a picture of the
// user's own at a size of their own. Each test renders one frame on the software renderer.

#include "host/tool/PngFile.h"
#include "host/tool/TestPattern.h"
#include "tests/support/HostFiles.h"
#include "tests/tool/RunTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using tooltests::exampleDocuments;
using tooltests::runTool;

namespace
{
namespace fs = std::filesystem;

// The software renderer and the conversion to straight alpha round a little.
constexpr int tolerance = 3;

bool near(const host::Rgba& actual, const host::Rgba& expected)
{
    for (size_t channel = 0; channel < 4; ++channel)
        if (std::abs(actual[channel] - expected[channel]) > tolerance)
            return false;
    return true;
}

std::string describe(const host::Rgba& colour)
{
    return "(" + std::to_string(colour[0]) + ", " + std::to_string(colour[1]) + ", " +
           std::to_string(colour[2]) + ", " + std::to_string(colour[3]) + ")";
}

host::Rgba withAlpha(host::Rgba colour, std::uint8_t alpha)
{
    colour[3] = alpha;
    return colour;
}

struct Sample
{
    const char* where;
    int x;
    int y;
    host::Rgba expected;
};

void expectSamples(const host::Pixels& picture, const std::vector<Sample>& samples)
{
    for (const auto& sample : samples)
    {
        const auto actual = picture.at(sample.x, sample.y);
        EXPECT_TRUE(near(actual, sample.expected))
            << sample.where << " at (" << sample.x << ", " << sample.y << "): " << describe(actual)
            << ", expected " << describe(sample.expected);
    }
}
} // namespace

// The README's render: the composition's size, the built-in pattern, three faders set.
TEST(ToolRender, TheExampleWithAFewFadersSet)
{
    const fixtures::TemporaryHome home;
    const auto output = home.documents() / "preview.png";
    const auto run = runTool({"render", "--documents", exampleDocuments(), "--set", "Left 1=0.5",
                              "--set", "Right Top=0", "--set", "4=1", "--output", output.string()},
                             {{"TMPDIR", home.documents().string()}});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "") << "the plug-in left the host's GL state changed";
    EXPECT_EQ(run.out, "Wrote " + output.string() + " (1280 x 720)\n");

    // The redirected HOME is gone again; only the picture is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.documents()), fs::directory_iterator()), 1);

    const auto picture = tool::readPng(output.string(), 8192);
    ASSERT_EQ(picture.width(), 1280);
    ASSERT_EQ(picture.height(), 720);

    const auto pattern = [](int x, int y)
    {
        return tool::testPatternAt(x, y, 1280, 720);
    };
    const host::Rgba transparent{0, 0, 0, 0};
    expectSamples(picture,
                  {
                      {"Left 1 at 0.5", 170, 185, withAlpha(pattern(170, 185), 128)},
                      {"Left 2 at its default 1", 470, 185, pattern(470, 185)},
                      {"the wide panel, over the ramp", 320, 600, pattern(320, 600)},
                      {"Right Top at 0", 870, 185, transparent},
                      {"Right Spare, off by default, at 1", 1170, 185, pattern(1170, 185)},
                      {"the crown's body", 760, 600, pattern(760, 600)},
                      {"the crown's right point", 1200, 400, pattern(1200, 400)},
                      {"the crown's notch", 960, 420, transparent},
                      {"the corner, outside every slice", 20, 20, transparent},
                      {"between the walls, in the projector's slice only", 640, 350, transparent},
                  });

    // The picture the README shows stays true to the render, but for a few pixels on edges.
    const auto reference = tool::readPng(LUMADRAPE_EXAMPLE_PREVIEW, 8192);
    ASSERT_EQ(reference.width(), picture.width());
    ASSERT_EQ(reference.height(), picture.height());
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            differing += near(picture.at(x, y), reference.at(x, y)) ? 0 : 1;
    EXPECT_LE(differing, picture.width() * picture.height() / 1000);
}

TEST(ToolRender, AGivenPictureAtAGivenSize)
{
    const fixtures::TemporaryHome home;
    fixtures::SliceSpec whole;
    whole.name = "Whole";
    whole.inputRect = fixtures::rectangle(0, 0, 64, 32);
    home.write("Resolume Arena/Preferences/AdvancedOutput.xml",
               fixtures::setupXml({{"Fader", {whole}}}, {}, 64, 32));

    // Four quadrants, upscaled by the texture's nearest sampling.
    host::Pixels quadrants(2, 2);
    const host::Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        white{255, 255, 255, 255};
    quadrants.set(0, 0, red);
    quadrants.set(1, 0, green);
    quadrants.set(0, 1, blue);
    quadrants.set(1, 1, white);
    const auto input = home.documents() / "quadrants.png";
    tool::writePng(input.string(), quadrants);

    const auto output = home.documents() / "frame.png";
    const auto run = runTool({"render", "--input", input.string(), "--size", "40x20", "--set",
                              "Whole=0.5", "--output", output.string()});
    ASSERT_EQ(run.status, 0) << run.err;

    // The outline counts output pixels, so at this smaller size it covers the whole output.
    const auto picture = tool::readPng(output.string(), 8192);
    ASSERT_EQ(picture.width(), 40);
    ASSERT_EQ(picture.height(), 20);
    expectSamples(picture, {
                               {"top left", 5, 5, withAlpha(red, 128)},
                               {"top right", 35, 5, withAlpha(green, 128)},
                               {"bottom left", 5, 15, withAlpha(blue, 128)},
                               {"bottom right", 35, 15, withAlpha(white, 128)},
                           });
}
