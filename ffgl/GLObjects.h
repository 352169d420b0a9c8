#pragma once

#include "ffgl/OpenGL.h"

#include <utility>

namespace ffglex
{
/** Owns one GL object of a kind: generates its name when made and deletes it when it ends, so
    that every path out of a scope, early returns and exceptions included, releases what it
    made. It moves and never copies: a moved-from owner holds 0 and deletes nothing.

    Like the scoped bindings it calls GL when it is made and when it ends, so the context it was
    made in must be current at both: an effect keeps its owners where its DeInitGL ends them,
    never where only its destructor would. */
template <typename Kind> class GLObject
{
public:
    GLObject() { Kind::generate(1, &name); }
    ~GLObject() { release(); }

    GLObject(GLObject&& other) noexcept : name(std::exchange(other.name, 0)) {}

    /** Deletes the object held, then takes the other's. */
    GLObject& operator=(GLObject&& other) noexcept
    {
        if (&other != this)
        {
            release();
            name = std::exchange(other.name, 0);
        }
        return *this;
    }

    GLObject(const GLObject&) = delete;
    GLObject& operator=(const GLObject&) = delete;

    /** The object's GL name; 0 once moved from. */
    GLuint get() const { return name; }

private:
    void release()
    {
        if (name != 0)
            Kind::release(1, &name);
    }

    GLuint name = 0;
};

namespace kinds
{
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
} // namespace kinds

// A generated name becomes an object when it is first bound.
using BufferObject = GLObject<kinds::Buffer>;
using VertexArrayObject = GLObject<kinds::VertexArray>;
using TextureObject = GLObject<kinds::Texture>;
using FramebufferObject = GLObject<kinds::Framebuffer>;
} // namespace ffglex
