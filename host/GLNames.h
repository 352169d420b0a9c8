#pragma once

#include "ffgl/OpenGL.h"

namespace host
{
/** One GL object name of a kind, generated in the constructor and deleted in the destructor, so
    that a test or a host step releases what it made on every path. Needs the context current
    for its whole lifetime. */
template <typename Kind> class GLName
{
public:
    GLName() { Kind::generate(1, &name); }
    ~GLName() { Kind::release(1, &name); }
    GLName(const GLName&) = delete;
    GLName& operator=(const GLName&) = delete;

    GLuint get() const { return name; }

private:
    GLuint name = 0;
};

namespace kinds
{
struct Texture
{
    static void generate(GLsizei count, GLuint* names) { glGenTextures(count, names); }
    static void release(GLsizei count, const GLuint* names) { glDeleteTextures(count, names); }
};

struct Framebuffer
{
    static void generate(GLsizei count, GLuint* names) { glGenFramebuffers(count, names); }
    static void release(GLsizei count, const GLuint* names) { glDeleteFramebuffers(count, names); }
};

struct Buffer
{
    static void generate(GLsizei count, GLuint* names) { glGenBuffers(count, names); }
    static void release(GLsizei count, const GLuint* names) { glDeleteBuffers(count, names); }
};

struct VertexArray
{
    static void generate(GLsizei count, GLuint* names) { glGenVertexArrays(count, names); }
    static void release(GLsizei count, const GLuint* names) { glDeleteVertexArrays(count, names); }
};
} // namespace kinds

using TextureName = GLName<kinds::Texture>;
using FramebufferName = GLName<kinds::Framebuffer>;
using BufferName = GLName<kinds::Buffer>;           ///< becomes a buffer object when first bound
using VertexArrayName = GLName<kinds::VertexArray>; ///< becomes a vertex array when first bound
} // namespace host
