/*
 * Moves pictures between Pixels, whose rows run from the top down, and GL textures and
 * framebuffers, whose row 0 is the picture's bottom or top row as RowOrder says. Textures get
 * storage first and are then written row by row through whichever 2D texture is bound, so the
 * helpers rely on their caller's binding. An output is a texture attached to a framebuffer: it is
 * filled through the texture, drawn into while a DrawBinding lives, and read back through the read
 * target.
 */
#include "host/GLImages.h"

#include "ffgl/ScopedBindings.h"

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <utility>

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
        glBindFramebuffer(target, framebuffer);
    }
    // Binds 0 and not the earlier framebuffer, so scopes on one target must not nest: the inner
    // one would end the outer one's binding. GL_FRAMEBUFFER covers the draw and the read target
    // together, so a scope on it resets both.
    ~ScopedFramebufferBinding() { glBindFramebuffer(target, 0); }
    ScopedFramebufferBinding(const ScopedFramebufferBinding&) = delete;
    ScopedFramebufferBinding& operator=(const ScopedFramebufferBinding&) = delete;

private:
    GLenum target;
};

/** Sets every texel of the bound 2D texture's level 0, width x height, to the colour, a row at a
    time, so that a large texture needs no picture of its size. */
void fillBoundTexture(int width, int height, Rgba colour)
{
    // The same row serves every upload. Four bytes per pixel fit GL's default unpack alignment of
    // 4, so rows carry no padding at any width.
    const Pixels row(width, 1, colour);
    for (int y = 0; y < height; ++y)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        row.bytes().data());
}

/** Copies the picture into the bound 2D texture from texel row 0, a row at a time, so that it
    needs no copy in GL's row order: with RowOrder::bottomFirst the picture's bottom row goes to
    texel row 0, with RowOrder::topFirst its top row. */
void uploadToBoundTexture(const Pixels& picture, RowOrder rows)
{
    const auto rowBytes = static_cast<std::size_t>(picture.width()) * 4;
    for (int y = 0; y < picture.height(); ++y)
    {
        // For a picture three rows high, bottomFirst sends picture rows 0, 1, 2 to texel rows 2,
        // 1, 0; topFirst keeps 0, 1, 2.
        const int texelRow = rows == RowOrder::bottomFirst ? picture.height() - 1 - y : y;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, texelRow, picture.width(), 1, GL_RGBA,
                        GL_UNSIGNED_BYTE,
                        picture.bytes().data() + rowBytes * static_cast<std::size_t>(y));
    }
}

/** Sets the bound 2D texture to sample single texels, clamped, without mipmaps. */
void sampleNearestClamped()
{
    // GL's default minifying filter reads mipmaps, and a texture that has only level 0 would then
    // be incomplete and not sample its texels.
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
    // Checked before any upload, since GL refuses rows that reach outside the storage and the
    // picture would be missing without an exception.
    if (hardwareWidth < contentWidth || hardwareHeight < contentHeight)
        throw std::invalid_argument("an input texture's hardware size must hold its picture");

    const ffglex::Scoped2DTextureBinding binding(texture.get());
    // The null pointer allocates storage with undefined contents, so every texel has to be written
    // below.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, hardwareWidth, hardwareHeight, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, nullptr);
    // Padding covers the whole texture first and the picture then overwrites its part; the other
    // order would erase the picture. A 3 x 2 picture in a 4 x 4 texture gets 16 texels of padding,
    // then 6 of its own.
    if (hardwareWidth > contentWidth || hardwareHeight > contentHeight)
        fillBoundTexture(hardwareWidth, hardwareHeight, padding);
    uploadToBoundTexture(picture, rows);
    sampleNearestClamped();
}

FFGLTextureStruct InputTexture::record() const
{
    return {static_cast<FFUInt32>(contentWidth), static_cast<FFUInt32>(contentHeight),
            static_cast<FFUInt32>(hardwareWidth), static_cast<FFUInt32>(hardwareHeight),
            texture.get()};
}

OutputFramebuffer::OutputFramebuffer(int widthToUse, int heightToUse, Rgba fillColour)
    : width(widthToUse), height(heightToUse)
{
    {
        // The inner scope ends this binding before fill() makes and ends its own.
        const ffglex::Scoped2DTextureBinding binding(colour.get());
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        sampleNearestClamped();
    }
    fill(fillColour);

    const ScopedFramebufferBinding binding(GL_FRAMEBUFFER, framebuffer.get());
    // The framebuffer object remembers its attachment, so later uses need only bind its name.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour.get(), 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("the output framebuffer is incomplete");
}

OutputFramebuffer::Limits OutputFramebuffer::limits()
{
    GLint textureSide = 0;
    GLint viewportSides[2] = {};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &textureSide);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewportSides);
    // A texture limit of 16384 with viewport limits of 32768 x 8192 gives 16384 x 8192.
    return {std::min(textureSide, viewportSides[0]), std::min(textureSide, viewportSides[1])};
}

FFGLViewportStruct OutputFramebuffer::viewport() const
{
    return {0, 0, static_cast<FFUInt32>(width), static_cast<FFUInt32>(height)};
}

void OutputFramebuffer::fill(Rgba fillColour)
{
    // Writing through the texture needs no framebuffer bound and is unaffected by scissor, colour
    // mask or viewport.
    const ffglex::Scoped2DTextureBinding binding(colour.get());
    fillBoundTexture(width, height, fillColour);
}

Pixels OutputFramebuffer::read(RowOrder rowOrder) const
{
    std::vector<std::uint8_t> rows(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Only the read target is touched, so a DrawBinding in force keeps its draw framebuffer.
    const ScopedFramebufferBinding binding(GL_READ_FRAMEBUFFER, framebuffer.get());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    return rowOrder == RowOrder::bottomFirst
               ? Pixels::fromBottomUpRows(width, height, std::move(rows))
               : Pixels::fromTopDownRows(width, height, std::move(rows));
}

OutputFramebuffer::DrawBinding::DrawBinding(const OutputFramebuffer& output)
{
    // Saved before glViewport replaces it; the destructor restores these four values whatever
    // viewport was set in between.
    glGetIntegerv(GL_VIEWPORT, previousViewport);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, output.framebuffer.get());
    glViewport(0, 0, output.width, output.height);
}

OutputFramebuffer::DrawBinding::~DrawBinding()
{
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(previousViewport[0], previousViewport[1], previousViewport[2], previousViewport[3]);
}
} // namespace host
