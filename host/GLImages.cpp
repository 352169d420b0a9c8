/*
 * Provides the images on both sides of an effect: textures filled from a picture, and a
 * framebuffer to draw into and read back. Storage is allocated once in the constructors, and later
 * calls write or read it in place. Bindings are held by scope objects and end at 0, not at what
 * was bound before, so a caller has to rebind its own afterwards. Pixels keeps the top row first,
 * and rows are turned over only on the way into or out of GL.
 */
#include "host/GLImages.h"

#include "ffgl/ScopedBindings.h"

#include <stdexcept>

namespace host
{
namespace
{
/** Binds a framebuffer to one target; framebuffer 0 there afterwards. */
class ScopedFramebufferBinding
{
public:
    ScopedFramebufferBinding(GLenum bindingTarget, GLuint framebuffer) : target(bindingTarget)
    {
        // GL_FRAMEBUFFER sets the draw and the read binding together, whereas GL_READ_FRAMEBUFFER
        // leaves the draw binding alone.
        glBindFramebuffer(target, framebuffer);
    }
    ~ScopedFramebufferBinding() { glBindFramebuffer(target, 0); }
    ScopedFramebufferBinding(const ScopedFramebufferBinding&) = delete;
    ScopedFramebufferBinding& operator=(const ScopedFramebufferBinding&) = delete;

private:
    GLenum target;
};

/** Sets the bound 2D texture to sample single texels, clamped, without mipmaps. */
void sampleNearestClamped()
{
    // Acts on the bound texture, so callers keep their binding until it returns. The default
    // minifying filter expects mipmaps, and a texture with level 0 alone would then be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}
} // namespace

InputTexture::InputTexture(const Pixels& picture)
    : InputTexture(picture, picture.width(), picture.height())
{
}

InputTexture::InputTexture(const Pixels& picture, int hardwareWidthToUse, int hardwareHeightToUse,
                           Rgba padding, RowOrder rows)
    : contentWidth(picture.width()), contentHeight(picture.height()),
      hardwareWidth(hardwareWidthToUse), hardwareHeight(hardwareHeightToUse)
{
    // Checked before anything is uploaded. The texture member already exists and is cleaned up as
    // the exception unwinds.
    if (hardwareWidth < contentWidth || hardwareHeight < contentHeight)
        throw std::invalid_argument("an input texture's hardware size must hold its picture");

    // The picture starts at texel row 0: the bottom of a top-down picture when rows go bottom
    // first, its top otherwise.
    Pixels allocated(hardwareWidth, hardwareHeight, padding);
    const bool bottomFirst = rows == RowOrder::bottomFirst;
    // A picture 3 rows high in a texture of 8 is pasted at row 5 and fills rows 5 to 7; reversing
    // the rows puts it in texel rows 0 to 2, its bottom row at 0.
    allocated.paste(picture, 0, bottomFirst ? hardwareHeight - contentHeight : 0);

    const ffglex::Scoped2DTextureBinding binding(texture.get());
    // Four bytes a texel keep each row a multiple of GL's default 4-byte alignment. The temporary
    // from reversedRows lives until the call ends, by when GL has copied the data.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, hardwareWidth, hardwareHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE,
                 bottomFirst ? allocated.reversedRows().data() : allocated.bytes().data());
    sampleNearestClamped();
}

FFGLTextureStruct InputTexture::record() const
{
    // The texture name is lent, not handed over: the record is good only while this InputTexture
    // lives.
    return {static_cast<FFUInt32>(contentWidth), static_cast<FFUInt32>(contentHeight),
            static_cast<FFUInt32>(hardwareWidth), static_cast<FFUInt32>(hardwareHeight),
            texture.get()};
}

OutputFramebuffer::OutputFramebuffer(int widthToUse, int heightToUse, Rgba fillColour)
    : width(widthToUse), height(heightToUse)
{
    {
        const ffglex::Scoped2DTextureBinding binding(colour.get());
        // Null data reserves storage with undefined contents; fill gives it the first colour and
        // needs this size to be in place.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        sampleNearestClamped();
    }
    fill(fillColour);

    const ScopedFramebufferBinding binding(GL_FRAMEBUFFER, framebuffer.get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.get(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the output framebuffer is incomplete");
}

FFGLViewportStruct OutputFramebuffer::viewport() const
{
    return {0, 0, static_cast<FFUInt32>(width), static_cast<FFUInt32>(height)};
}

void OutputFramebuffer::fill(Rgba fillColour)
{
    const ffglex::Scoped2DTextureBinding binding(colour.get());
    // Writes through the texture, so the viewport, scissor and colour mask have no effect on it.
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                    Pixels(width, height, fillColour).bytes().data());
}

Pixels OutputFramebuffer::read(RowOrder rowOrder) const
{
    // Widened before multiplying, so that a large size does not overflow int.
    std::vector<std::uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const ScopedFramebufferBinding binding(GL_READ_FRAMEBUFFER, framebuffer.get());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // Either way the result has its top row first; rowOrder says only how GL holds the rows.
    return rowOrder == RowOrder::bottomFirst ? Pixels::fromBottomUpRows(width, height, rows)
                                             : Pixels::fromTopDownRows(width, height, rows);
}

OutputFramebuffer::DrawBinding::DrawBinding(const OutputFramebuffer& output)
{
    // Read before glViewport below replaces it. The read framebuffer binding is left alone.
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output.framebuffer.get());
    glViewport(0, 0, output.width, output.height);
}

OutputFramebuffer::DrawBinding::~DrawBinding()
{
    // The viewport returns to its earlier value but the binding goes to 0, so a DrawBinding nested
    // in another leaves the outer one's framebuffer unbound.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
}
} // namespace host
