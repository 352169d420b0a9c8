#pragma once

#include "ffgl/OpenGL.h"

namespace ffglex
{
/* Each of these binds something for the lifetime of the object and puts the default back when it
   ends, so that every path out of a function hands the host its context in the default state.
   They restore the default, not whatever was bound before, because the host guarantees the
   default on every call. */

/** Binds a vertex array; vertex array 0 afterwards. */
class ScopedVAOBinding
{
public:
    explicit ScopedVAOBinding(GLuint vertexArray);
    ~ScopedVAOBinding();
    ScopedVAOBinding(const ScopedVAOBinding&) = delete;
    ScopedVAOBinding& operator=(const ScopedVAOBinding&) = delete;
};

/** Makes a program current; program 0 afterwards. */
class ScopedShaderBinding
{
public:
    explicit ScopedShaderBinding(GLuint program);
    ~ScopedShaderBinding();
    ScopedShaderBinding(const ScopedShaderBinding&) = delete;
    ScopedShaderBinding& operator=(const ScopedShaderBinding&) = delete;
};

/** Makes a texture unit active, counted from 0 for GL_TEXTURE0; GL_TEXTURE0 afterwards. */
class ScopedSamplerActivation
{
public:
    explicit ScopedSamplerActivation(GLuint unit);
    ~ScopedSamplerActivation();
    ScopedSamplerActivation(const ScopedSamplerActivation&) = delete;
    ScopedSamplerActivation& operator=(const ScopedSamplerActivation&) = delete;
};

/** Binds a texture to GL_TEXTURE_2D of the active unit; texture 0 there afterwards. Ends before
    a ScopedSamplerActivation opened before it, so that it unbinds on the unit it bound on. */
class Scoped2DTextureBinding
{
public:
    explicit Scoped2DTextureBinding(GLuint texture);
    ~Scoped2DTextureBinding();
    Scoped2DTextureBinding(const Scoped2DTextureBinding&) = delete;
    Scoped2DTextureBinding& operator=(const Scoped2DTextureBinding&) = delete;
};

/** Binds a buffer to a target, e.g. GL_UNIFORM_BUFFER to fill it; buffer 0 there afterwards. */
class ScopedBufferBinding
{
public:
    ScopedBufferBinding(GLenum target, GLuint buffer);
    ~ScopedBufferBinding();
    ScopedBufferBinding(const ScopedBufferBinding&) = delete;
    ScopedBufferBinding& operator=(const ScopedBufferBinding&) = delete;

private:
    GLenum target;
};

/** Binds a buffer to GL_ARRAY_BUFFER; buffer 0 there afterwards. Attribute pointers set while
    it is bound keep referring to the buffer. */
class ScopedVBOBinding : public ScopedBufferBinding
{
public:
    explicit ScopedVBOBinding(GLuint buffer) : ScopedBufferBinding(GL_ARRAY_BUFFER, buffer) {}
};

/** Binds size bytes of a buffer from offset to the uniform block binding point index, which also
    binds the buffer to GL_UNIFORM_BUFFER; buffer 0 at both afterwards. */
class ScopedUniformBufferRange
{
public:
    ScopedUniformBufferRange(GLuint index, GLuint buffer, GLintptr offset, GLsizeiptr size);
    ~ScopedUniformBufferRange();
    ScopedUniformBufferRange(const ScopedUniformBufferRange&) = delete;
    ScopedUniformBufferRange& operator=(const ScopedUniformBufferRange&) = delete;

private:
    GLuint index;
};

/** Enables blending with the given source and destination factor for colour and alpha; blending
    off and the factors GL_ONE, GL_ZERO afterwards. The blend equation is left alone. */
class ScopedBlending
{
public:
    ScopedBlending(GLenum sourceFactor, GLenum destinationFactor);
    ~ScopedBlending();
    ScopedBlending(const ScopedBlending&) = delete;
    ScopedBlending& operator=(const ScopedBlending&) = delete;
};
} // namespace ffglex
