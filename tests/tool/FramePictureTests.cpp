// The picture written of a frame the plug-in drew in premultiplied colour: straight colour, and,
// at another size, scaled without moving, darkening or brightening what the frame shows.

#include "host/tool/FramePicture.h"
#include "tests/support/TestPattern.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using fixtures::describe;

const host::Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
    white{255, 255, 255, 255};

// The size the frame has is kept pixel for pixel: only its colour is made straight.
TEST(FramePicture, AtTheFramesSizeItIsOnlyMadeStraight)
{
    host::Pixels frame(3, 1);
    frame.set(0, 0, {64, 32, 0, 128});
    frame.set(1, 0, {255, 255, 255, 255});
    host::Pixels expected(3, 1);
    expected.set(0, 0, {128, 64, 0, 128});
    expected.set(1, 0, {255, 255, 255, 255});
    EXPECT_EQ(tool::pictureOfFrame(frame, {3, 1}), expected);
}

// Each written pixel shows the part of the frame it covers, the right way up.
TEST(FramePicture, ScalingKeepsEachPartInItsPlace)
{
    const struct
    {
        const char* what;
        int width;
        int height;
    } cases[] = {{"shrunk", 4, 2}, {"grown", 80, 40}, {"shrunk on one side", 4, 40}};
    host::Pixels frame(40, 20);
    frame.paste(host::Pixels(20, 10, red), 0, 0);
    frame.paste(host::Pixels(20, 10, green), 20, 0);
    frame.paste(host::Pixels(20, 10, blue), 0, 10);
    frame.paste(host::Pixels(20, 10, white), 20, 10);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto picture = tool::pictureOfFrame(frame, {c.width, c.height});
        ASSERT_EQ(picture.width(), c.width);
        ASSERT_EQ(picture.height(), c.height);
        const int right = c.width - 1;
        const int bottom = c.height - 1;
        EXPECT_EQ(describe(picture.at(0, 0)), describe(red));
        EXPECT_EQ(describe(picture.at(right, 0)), describe(green));
        EXPECT_EQ(describe(picture.at(0, bottom)), describe(blue));
        EXPECT_EQ(describe(picture.at(right, bottom)), describe(white));
    }
}

// Transparent black round a slice adds nothing to the colour of the pixels at its edges, which
// only grow more transparent: no dark fringe, and no brighter halo either.
TEST(FramePicture, ScalingKeepsASlicesColourUpToItsEdges)
{
    const host::Rgba orange{255, 128, 0, 255};
    const struct
    {
        const char* what;
        int width;
        int height;
        float opacity;
    } cases[] = {
        {"shrunk", 23, 17, 1.0f},
        {"grown", 97, 131, 1.0f},
        {"shrunk on one side, grown on the other", 29, 101, 1.0f},
        {"shrunk, faded", 23, 17, 0.5f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        host::Pixels frame(64, 48);
        frame.paste(host::Pixels(37, 29, fixtures::scaled(orange, c.opacity)), 13, 9);
        const auto picture = tool::pictureOfFrame(frame, {c.width, c.height});

        int edgePixels = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
            {
                const auto pixel = picture.at(x, y);
                edgePixels += pixel[3] > 0 && pixel[3] < orange[3] * c.opacity - 1 ? 1 : 0;
                // Below that, 8-bit premultiplied colour holds too few levels to tell.
                if (pixel[3] < 64)
                    continue;
                auto expected = orange;
                expected[3] = pixel[3];
                EXPECT_TRUE(fixtures::nearlyEqual(pixel, expected, 3))
                    << "(" << x << ", " << y << "): " << describe(pixel);
            }
        EXPECT_GT(edgePixels, 0) << "no pixel covers an edge in part";
    }
}
} // namespace
