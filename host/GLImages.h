#pragma once

#include "ffgl/FFGLTypes.h"
#include "ffgl/OpenGL.h"
#include "host/GLNames.h"
#include "host/Pixels.h"

namespace host
{
/** How a host stores a picture's rows in textures and framebuffers: GL's own way, the bottom row
    at row 0, or, once an effect supports and the host enables the top-left orientation, the top
    row at row 0. */
enum class RowOrder
{
    bottomFirst,
    topFirst
};

/** An input texture as a host hands it to an effect: an RGBA8 GL_TEXTURE_2D allocated at a
    "hardware" size, with the picture in its content part, the width x height texels from texel
    (0, 0), and the rest filled with a padding colour that shows when an effect samples outside
    the picture. With RowOrder::bottomFirst that is the lower-left part of the image, with
    RowOrder::topFirst the upper-left. Nearest filtering, so that every sample is exactly one texel,
    and clamped at the edges.

    All GL objects here need the context current from construction to destruction, and leave
    every binding they touch back in the default state.
*/
class InputTexture
{
public:
    /** A texture exactly the size of the picture. */
    explicit InputTexture(const Pixels& picture);

    /** A texture of the hardware size holding the picture; throws std::invalid_argument when
        the picture is larger. */
    InputTexture(const Pixels& picture, int hardwareWidth, int hardwareHeight,
                 Rgba padding = {255, 0, 255, 255}, RowOrder rows = RowOrder::bottomFirst);

    GLuint name() const { return texture.get(); }

    /** The record that a host passes in its process call. */
    FFGLTextureStruct record() const;

private:
    TextureName texture;
    int contentWidth;
    int contentHeight;
    int hardwareWidth;
    int hardwareHeight;
};

/** An output as a host provides it: a framebuffer object drawing into an RGBA8 colour texture
    of the given size. */
class OutputFramebuffer
{
public:
    /** The widest and tallest output that the current context holds and draws into. */
    struct Limits
    {
        int width = 0;
        int height = 0;
    };

    /** Asks the current context: its largest texture, narrowed on each side by its largest
        viewport. */
    static Limits limits();

    /** Throws std::runtime_error when GL reports the framebuffer incomplete, as it does for a
        size beyond limits(). */
    OutputFramebuffer(int width, int height, Rgba fill = {0, 0, 0, 0});

    GLuint name() const { return framebuffer.get(); }

    /** The viewport that covers the output: (0, 0, width, height). */
    FFGLViewportStruct viewport() const;

    /** Sets every pixel to the colour. */
    void fill(Rgba colour);

    /** The pixels, with the top row of the output first, when the framebuffer holds them in that
        row order. */
    Pixels read(RowOrder rows = RowOrder::bottomFirst) const;

    /** Binds the output as draw framebuffer with the viewport covering it, as a host does around
        an effect's process call; framebuffer 0 and the earlier viewport afterwards. */
    class DrawBinding
    {
    public:
        explicit DrawBinding(const OutputFramebuffer& output);
        ~DrawBinding();
        DrawBinding(const DrawBinding&) = delete;
        DrawBinding& operator=(const DrawBinding&) = delete;

    private:
        GLint previousViewport[4] = {};
    };

private:
    TextureName colour;
    FramebufferName framebuffer;
    int width;
    int height;
};
} // namespace host
