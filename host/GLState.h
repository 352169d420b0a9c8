#pragma once

#include "ffgl/OpenGL.h"

#include <array>
#include <ostream>
#include <string>
#include <vector>

namespace host
{
/** The GL state that a host hands an effect in its default and expects back in it after every
    call, read from the current context. */
struct GLState
{
    /** A texture bound to a target on a texture unit counted from 0. */
    struct TextureBinding
    {
        GLuint unit;
        GLenum target;
        GLuint texture;
    };

    GLuint program = 0;
    GLenum activeTexture = GL_TEXTURE0;
    std::vector<TextureBinding> boundTextures; ///< every texture bound on any unit

    GLuint vertexArray = 0;
    GLuint arrayBuffer = 0;
    GLuint elementArrayBuffer = 0; ///< belongs to the bound vertex array
    GLuint uniformBuffer = 0;
    /** A buffer bound to an indexed uniform block binding point. */
    struct UniformBlockBinding
    {
        GLuint index;
        GLuint buffer;
    };
    std::vector<UniformBlockBinding> uniformBlockBuffers; ///< every buffer bound at any point
    GLuint pixelPackBuffer = 0;
    GLuint pixelUnpackBuffer = 0;
    GLuint drawIndirectBuffer = 0;
    GLuint transformFeedbackBuffer = 0;

    GLenum polygonMode = GL_FILL;
    bool cullFace = false;
    GLenum frontFace = GL_CCW;

    bool blend = false;
    GLenum blendEquationRgb = GL_FUNC_ADD;
    GLenum blendEquationAlpha = GL_FUNC_ADD;
    GLenum blendSourceRgb = GL_ONE;
    GLenum blendDestinationRgb = GL_ZERO;
    GLenum blendSourceAlpha = GL_ONE;
    GLenum blendDestinationAlpha = GL_ZERO;

    bool depthTest = false;
    GLenum depthFunction = GL_LESS;
    bool depthWrites = true;
    std::array<bool, 4> colourWrites = {true, true, true, true};

    /** Reads the state of the current context; what it changes to read it, it puts back. */
    static GLState capture();

    /** One sentence for every way this state differs from the default; empty when it is the
        default. The element array buffer counts only with vertex array 0 bound, since any other
        vertex array keeps its own. */
    std::vector<std::string> differencesFromDefault() const;
};

/** Which names from 1 up to a limit name a buffer, vertex array, program or shader in the current
    context. Two captures around a piece of work show the objects it made and did not delete. */
struct GLObjectNames
{
    std::vector<GLuint> buffers;
    std::vector<GLuint> vertexArrays;
    std::vector<GLuint> programs;
    std::vector<GLuint> shaders;

    /** Buffers and vertex arrays count once they have been bound; names are checked up to
        highestName. */
    static GLObjectNames capture(GLuint highestName = 256);

    bool operator==(const GLObjectNames& other) const;
    bool operator!=(const GLObjectNames& other) const { return !(*this == other); }
};

std::ostream& operator<<(std::ostream& stream, const GLObjectNames& names);
} // namespace host
