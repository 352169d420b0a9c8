/*
 * Checks rendered pictures against expected colours at chosen points, within a small rounding
 * tolerance. Two scenes are covered: the example's preview, which is also compared pixel by pixel
 * with a reference picture, and a two-by-two picture sent through one slice. For each scene the
 * render arguments stand beside the check, and the expected opacities follow from the fader values
 * in them, so the two must change together.
 */
#include "tests/support/RenderedPictures.h"

#include "host/tool/TestPattern.h"
#include "tests/support/TestPattern.h"

#include <gtest/gtest.h>

namespace fixtures
{
namespace
{
// The software renderer and the conversion to straight alpha round a little.
constexpr int tolerance = 3;

// Changes the alpha alone, because in straight alpha a fader leaves the colour as it is: red at
// 0.5 is {255, 0, 0, 128}, as 127.5 rounds up.
host::Rgba withAlpha(host::Rgba colour, std::uint8_t alpha)
{
    colour[3] = alpha;
    return colour;
}

/** A pixel expected at a place in a rendered picture. */
struct Sample
{
    const char* where;
    int x;
    int y;
    host::Rgba expected;
};

/** Expects each sample within the rounding, naming the place of any that is not. */
void expectSamples(const host::Pixels& picture, const std::vector<Sample>& samples)
{
    // EXPECT rather than ASSERT, so one run reports every sample that is off.
    for (const auto& sample : samples)
    {
        const auto actual = picture.at(sample.x, sample.y);
        EXPECT_TRUE(nearlyEqual(actual, sample.expected, tolerance))
            << sample.where << " at (" << sample.x << ", " << sample.y << "): " << describe(actual)
            << ", expected " << describe(sample.expected);
    }
}

const host::Rgba transparent{0, 0, 0, 0};
const host::Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
    white{255, 255, 255, 255};
} // namespace

// Each flag is followed by its "name=value" argument. The left Spare is not set, as the check
// expects it at its default.
const std::vector<std::string> examplePreviewFaders = {"--set",       "Left 1=0.5", "--set",
                                                       "Right Top=0", "--set",      "Spare 2=1"};

void expectExamplePreview(const host::Pixels& picture, const host::Pixels& reference)
{
    ASSERT_EQ(picture.width(), 1280);
    ASSERT_EQ(picture.height(), 720);

    // The input's colour at the same coordinates, since the slices are expected to show the
    // picture in place, neither moved nor scaled.
    const auto pattern = [](int x, int y)
    {
        return tool::testPatternAt(x, y, 1280, 720);
    };
    expectSamples(picture,
                  {
                      {"Left 1 at 0.5", 170, 185, withAlpha(pattern(170, 185), 128)},
                      {"the left Spare at its default 1", 470, 185, pattern(470, 185)},
                      {"the wide panel, over the ramp", 320, 600, pattern(320, 600)},
                      {"Right Top at 0", 870, 185, transparent},
                      {"the right Spare, off by default, at 1", 1170, 185, pattern(1170, 185)},
                      {"the crown's body", 760, 600, pattern(760, 600)},
                      {"the crown's right point", 1200, 400, pattern(1200, 400)},
                      {"the crown's notch", 960, 420, transparent},
                      {"the corner, outside every slice", 20, 20, transparent},
                      {"between the walls, in the projector's slice only", 640, 350, transparent},
                  });

    // Equal sizes are required first, as the loop reads both pictures at the same coordinates.
    ASSERT_EQ(reference.width(), picture.width());
    ASSERT_EQ(reference.height(), picture.height());
    int differing = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            differing += nearlyEqual(picture.at(x, y), reference.at(x, y), tolerance) ? 0 : 1;
    // One pixel in a thousand may differ: 1280 * 720 / 1000 gives 921 in integer division.
    EXPECT_LE(differing, picture.width() * picture.height() / 1000);
}

void writeWholeFrameSetup(const DocumentsTree& documents)
{
    // The slice name has to match the "Whole=0.5" in quadrantsRenderOptions, and its 64 x 32 the
    // composition size passed last. The empty argument names no preset.
    documents.writeSetup({{"Fader", {sliceAt(0, 0, 64, 32, "Whole")}}}, {}, 64, 32);
}

// Row 0 is the top one: red and green are expected in the upper half of the output.
host::Pixels quadrants()
{
    host::Pixels picture(2, 2);
    picture.set(0, 0, red);
    picture.set(1, 0, green);
    picture.set(0, 1, blue);
    picture.set(1, 1, white);
    return picture;
}

const std::vector<std::string> quadrantsRenderOptions = {"--size", "40x20", "--set", "Whole=0.5"};

// The texture's nearest sampling upscales the quadrants over the 64 x 32 frame, which the slice
// covers whole; the frame is then scaled to 40 x 20.
void expectQuadrantsAtHalf(const host::Pixels& picture)
{
    ASSERT_EQ(picture.width(), 40);
    ASSERT_EQ(picture.height(), 20);
    // The quadrants meet at x = 20 and y = 10 in the output. Every sample lies at least 5 pixels
    // from those edges, away from colours that scaling may blend there.
    expectSamples(picture, {
                               {"top left", 5, 5, withAlpha(red, 128)},
                               {"top right", 35, 5, withAlpha(green, 128)},
                               {"bottom left", 5, 15, withAlpha(blue, 128)},
                               {"bottom right", 35, 15, withAlpha(white, 128)},
                           });
}
} // namespace fixtures
