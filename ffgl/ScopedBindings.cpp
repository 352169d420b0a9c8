/*
 * Pairs each change of OpenGL state with a destructor that sets a fixed default, without asking
 * what was set before. Ending an inner object therefore also undoes an outer one of the same kind.
 * The same context must be current when an object is made and when it ends.
 */
#include "ffgl/ScopedBindings.h"

namespace ffglex
{
ScopedVAOBinding::ScopedVAOBinding(GLuint vertexArray)
{
    glBindVertexArray(vertexArray);
}

ScopedVAOBinding::~ScopedVAOBinding()
{
    glBindVertexArray(0);
}

ScopedShaderBinding::ScopedShaderBinding(GLuint program)
{
    glUseProgram(program);
}

ScopedShaderBinding::~ScopedShaderBinding()
{
    glUseProgram(0);
}

ScopedSamplerActivation::ScopedSamplerActivation(GLuint unit)
{
    // The unit constants are consecutive, so unit 2 gives GL_TEXTURE2.
    glActiveTexture(GL_TEXTURE0 + unit);
}

ScopedSamplerActivation::~ScopedSamplerActivation()
{
    glActiveTexture(GL_TEXTURE0);
}

Scoped2DTextureBinding::Scoped2DTextureBinding(GLuint texture)
{
    glBindTexture(GL_TEXTURE_2D, texture);
}

Scoped2DTextureBinding::~Scoped2DTextureBinding()
{
    glBindTexture(GL_TEXTURE_2D, 0);
}

ScopedBufferBinding::ScopedBufferBinding(GLenum bindingTarget, GLuint buffer)
    : target(bindingTarget)
{
    glBindBuffer(target, buffer);
}

ScopedBufferBinding::~ScopedBufferBinding()
{
    glBindBuffer(target, 0);
}

ScopedUniformBufferRange::ScopedUniformBufferRange(GLuint bindingIndex, GLuint buffer,
                                                   GLintptr offset, GLsizeiptr size)
    : index(bindingIndex)
{
    // OpenGL requires offset to be a multiple of GL_UNIFORM_BUFFER_OFFSET_ALIGNMENT: where that is
    // 256, 512 is accepted and 300 is an error.
    glBindBufferRange(GL_UNIFORM_BUFFER, index, buffer, offset, size);
}

ScopedUniformBufferRange::~ScopedUniformBufferRange()
{
    glBindBufferBase(GL_UNIFORM_BUFFER, index, 0);
}

ScopedBlending::ScopedBlending(GLenum sourceFactor, GLenum destinationFactor)
{
    glEnable(GL_BLEND);
    glBlendFunc(sourceFactor, destinationFactor);
}

ScopedBlending::~ScopedBlending()
{
    glDisable(GL_BLEND);
    // Disabling blending leaves the factors as they were, so they are reset separately.
    glBlendFunc(GL_ONE, GL_ZERO);
}
} // namespace ffglex
