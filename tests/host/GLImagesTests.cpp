#include "host/GLImages.h"

#include "ffgl/ScopedBindings.h"
#include "tests/support/GLTest.h"

#include <array>
#include <vector>

namespace
{
using fixtures::GLTest;

// The last colour is what the texels outside the picture are expected to hold; it differs from the
// picture's colours so that a shifted picture shows.
const host::Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
    pad{255, 0, 255, 255};

/** Clears one rectangle of the bound draw framebuffer, given in GL's window coordinates (origin
    bottom left), and nothing else. */
class ScissoredClear
{
public:
    ScissoredClear(GLint x, GLint y, GLsizei width, GLsizei height, host::Rgba colour)
    {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, width, height);
        // GL takes colour channels from 0 to 1, the picture holds bytes from 0 to 255.
        const GLfloat value[4] = {colour[0] / 255.0f, colour[1] / 255.0f, colour[2] / 255.0f,
                                  colour[3] / 255.0f};
        glClearBufferfv(GL_COLOR, 0, value);
    }
    // Leaves scissoring off, whatever it was before; the box stays set but has no effect.
    ~ScissoredClear() { glDisable(GL_SCISSOR_TEST); }
};

using OutputFramebufferTest = GLTest;

TEST_F(OutputFramebufferTest, ReadsTheTopOfTheOutputAsTheFirstRow)
{
    host::OutputFramebuffer output(3, 2, blue);
    {
        const host::OutputFramebuffer::DrawBinding target(output);
        GLint viewport[4] = {};
        glGetIntegerv(GL_VIEWPORT, viewport);
        const auto expected = output.viewport();
        EXPECT_EQ((std::array<GLint, 4>{viewport[0], viewport[1], viewport[2], viewport[3]}),
                  (std::array<GLint, 4>{0, 0, 3, 2}));
        EXPECT_EQ(
            (std::array<FFUInt32, 4>{expected.x, expected.y, expected.width, expected.height}),
            (std::array<FFUInt32, 4>{0, 0, 3, 2}));

        // GL counts window rows from the bottom: row 1 of 2 is the top one.
        const ScissoredClear topLeft(0, 1, 1, 1, red);
    }
    const auto pixels = output.read();

    host::Pixels expected(3, 2, blue);
    expected.set(0, 0, red);
    EXPECT_EQ(pixels, expected);
}

TEST_F(OutputFramebufferTest, FillReplacesEveryPixel)
{
    host::OutputFramebuffer output(2, 2, blue);
    output.fill(green);
    EXPECT_EQ(output.read(), host::Pixels(2, 2, green));
}

using InputTextureTest = GLTest;

// The picture starts at texel row 0, GL's bottom row: its own bottom row there when rows go bottom
// first, its top row when they go top first. Read back in that row order, the texture shows it in
// the lower left or the upper left.
TEST_F(InputTextureTest, HoldsThePictureFromTexelRowZeroOfThePaddedTexture)
{
    const struct
    {
        const char* what;
        host::RowOrder rows;
        int top; ///< where the picture's top row shows, read back in that row order
    } cases[] = {{"bottom row first", host::RowOrder::bottomFirst, 1},
                 {"top row first", host::RowOrder::topFirst, 0}};
    host::Pixels picture(2, 2, blue);
    picture.set(0, 0, red);   // top left
    picture.set(1, 1, green); // bottom right
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const host::InputTexture input(picture, 4, 3, pad, c.rows);

        const auto record = input.record();
        EXPECT_EQ((std::array<FFUInt32, 5>{record.Width, record.Height, record.HardwareWidth,
                                           record.HardwareHeight, record.Handle}),
                  (std::array<FFUInt32, 5>{2, 2, 4, 3, input.name()}));

        std::vector<std::uint8_t> texels(4 * 3 * 4);
        {
            const ffglex::Scoped2DTextureBinding binding(input.name());
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        }
        host::Pixels expected(4, 3, pad);
        expected.paste(picture, 0, c.top);
        EXPECT_EQ(c.rows == host::RowOrder::bottomFirst
                      ? host::Pixels::fromBottomUpRows(4, 3, texels)
                      : host::Pixels::fromTopDownRows(4, 3, texels),
                  expected);
    }
}

TEST_F(InputTextureTest, RefusesAHardwareSizeSmallerThanThePicture)
{
    // Each call makes just one side too small, so both checks are needed to pass.
    const host::Pixels picture(4, 4);
    EXPECT_THROW(host::InputTexture(picture, 3, 4), std::invalid_argument);
    EXPECT_THROW(host::InputTexture(picture, 4, 3), std::invalid_argument);
}
} // namespace
