/*
 * Turns two GLSL sources into one linked program and hands uniform values to it. Compile frees
 * what is held, compiles each stage and then links, so the three GL names and the log are all the
 * state there is. The uniform methods do nothing while program is 0. Every call that reaches GL
 * needs the context current in which the objects were made.
 */
#include "ffgl/FFGLShader.h"

#include <vector>

namespace ffglex
{
namespace
{
// The info log of a shader or a program, read through the matching pair of GL queries.
template <typename GetParameter, typename GetLog>
std::string infoLog(GLuint object, GetParameter getParameter, GetLog getLog)
{
    GLint length = 0;
    getParameter(object, GL_INFO_LOG_LENGTH, &length);
    // The extra zero byte keeps the result a terminated string: with length 0 it is simply empty.
    std::vector<char> text(static_cast<size_t>(length) + 1, '\0');
    getLog(object, length, nullptr, text.data());
    return text.data();
}

std::string shaderLog(GLuint shader)
{
    return infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
}

std::string programLog(GLuint program)
{
    return infoLog(program, glGetProgramiv, glGetProgramInfoLog);
}

/** A new shader object of the given stage compiled from source; 0 with log filled on failure. */
GLuint compileStage(GLenum stage, const char* source, std::string& log)
{
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);

    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return shader;

    // The log belongs to the shader object, so it is read before the delete.
    log = (stage == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + shaderLog(shader);
    glDeleteShader(shader);
    return 0;
}
} // namespace

bool FFGLShader::Compile(const char* vertexSource, const char* fragmentSource)
{
    FreeGLResources();
    compileLog.clear();

    vertexShader = compileStage(GL_VERTEX_SHADER, vertexSource, compileLog);
    // After a failed vertex stage fragmentShader stays 0 and compileLog keeps the vertex message.
    if (vertexShader != 0)
        fragmentShader = compileStage(GL_FRAGMENT_SHADER, fragmentSource, compileLog);

    if (vertexShader != 0 && fragmentShader != 0)
    {
        program = glCreateProgram();
        glAttachShader(program, vertexShader);
        glAttachShader(program, fragmentShader);
        glLinkProgram(program);

        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked == GL_TRUE)
            return true;

        compileLog = "link: " + programLog(program);
    }

    // A stage that did compile is still held here, as is a program that failed to link; compileLog
    // outlives the release.
    FreeGLResources();
    return false;
}

GLint FFGLShader::FindUniform(const char* name) const
{
    return program != 0 ? glGetUniformLocation(program, name) : -1;
}

void FFGLShader::Set(const char* name, int value)
{
    // An unknown name gives location -1, which GL silently ignores; program 0 would raise a GL
    // error.
    if (program != 0)
        glProgramUniform1i(program, FindUniform(name), value);
}

void FFGLShader::Set(const char* name, float x, float y)
{
    if (program != 0)
        glProgramUniform2f(program, FindUniform(name), x, y);
}

void FFGLShader::BindUniformBlock(const char* name, GLuint bindingPoint)
{
    if (program == 0)
        return;
    const GLuint block = glGetUniformBlockIndex(program, name);
    if (block != GL_INVALID_INDEX)
        glUniformBlockBinding(program, block, bindingPoint);
}

void FFGLShader::FreeGLResources()
{
    if (program != 0)
        glDeleteProgram(program);
    if (vertexShader != 0)
        glDeleteShader(vertexShader);
    if (fragmentShader != 0)
        glDeleteShader(fragmentShader);

    // Zeroed names make a second call harmless.
    program = vertexShader = fragmentShader = 0;
}
} // namespace ffglex
