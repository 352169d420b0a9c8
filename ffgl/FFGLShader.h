#pragma once

#include "ffgl/OpenGL.h"

#include <string>

namespace ffglex
{
/** A GLSL program built from one vertex and one fragment shader, with its uniforms reached by
    name.

    It owns its shader objects and its program, but only FreeGLResources deletes them: an effect
    has a GL context only inside the host's GL calls, so the destructor makes no GL call and the
    owner must free the resources while its context is current.
*/
class FFGLShader
{
public:
    FFGLShader() = default;
    ~FFGLShader() = default;
    FFGLShader(const FFGLShader&) = delete;
    FFGLShader& operator=(const FFGLShader&) = delete;

    /** Compiles both stages and links them, after releasing any program held before. True when
        both stages compiled and the program linked; on failure nothing of this attempt stays
        allocated, GetCompileLog tells why, and the shader can be compiled again. */
    bool Compile(const char* vertexSource, const char* fragmentSource);

    /** True while a linked program is held. */
    bool IsReady() const { return program != 0; }

    /** The program's GL name, 0 while none is held. */
    GLuint GetGLID() const { return program; }

    /** The location of an active uniform of the program, -1 when it has none of that name or no
        program is held. */
    GLint FindUniform(const char* name) const;

    /** Set a uniform of this program by name, whether or not the program is in use; a name
        that the program lacks is ignored. */
    void Set(const char* name, int value);
    void Set(const char* name, float x, float y);

    /** Makes the program's uniform block of that name read the buffer bound at the uniform
        buffer binding point; a name that the program lacks is ignored. */
    void BindUniformBlock(const char* name, GLuint bindingPoint);

    /** Deletes the shader objects and the program that are held; does nothing for what is not.
        Needs the context current in which they were made. */
    void FreeGLResources();

    /** The compiler's or linker's message of the last failed Compile, empty after a success. */
    const std::string& GetCompileLog() const { return compileLog; }

private:
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;
    GLuint program = 0;
    std::string compileLog;
};
} // namespace ffglex
