/*
 * Exercises compiling, recompiling, freeing and setting uniforms on a shader, mostly by comparing
 * the GL object names captured before and after, so that a leaked or wrongly deleted object shows
 * up as a difference. A compiled shader accounts for one program and two shader objects, which
 * stay until FreeGLResources is called, so tests that compare names release them before their last
 * comparison. Uniform values are read back through GL itself.
 */
#include "ffgl/FFGLShader.h"

#include "host/GLState.h"
#include "tests/support/GLTest.h"

#include <string>

namespace
{
using fixtures::GLTest;
using fixtures::plainFragmentShader;
using fixtures::plainVertexShader;

using FFGLShaderTest = GLTest;

// Both uniforms feed the output colour, which keeps them active after linking; an unused one could
// be dropped and its location would then be -1.
const char* const uniformsFragmentShader = "#version 410 core\n"
                                           "uniform int which;\n"
                                           "uniform vec2 scale;\n"
                                           "out vec4 color;\n"
                                           "void main()\n"
                                           "{\n"
                                           "    color = vec4( scale, float( which ), 1.0 );\n"
                                           "}\n";

// Each case takes one shader object through a failure and then a success, so anything left over
// from the failed attempt, such as its log, would show in the second half.
TEST_F(FFGLShaderTest, AFailedCompileLeavesNoObjectsAndTheShaderCompilesAgain)
{
    struct Case
    {
        const char* name;
        const char* vertex;
        const char* fragment;
        const char* logStart;
    };
    // In the third case both stages compile, because GLSL lets a shader call a function that is
    // only declared; the missing body comes to light at linking.
    const Case cases[] = {
        {"vertex stage does not compile", "#version 410 core\nvoid main() { oops }\n",
         plainFragmentShader, "vertex shader: "},
        {"fragment stage does not compile", plainVertexShader,
         "#version 410 core\nvoid main() { oops }\n", "fragment shader: "},
        {"stages do not link", plainVertexShader,
         "#version 410 core\nvec4 neverDefined();\nout vec4 color;\n"
         "void main() { color = neverDefined(); }\n",
         "link: "},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto before = host::GLObjectNames::capture();
        ffglex::FFGLShader shader;

        EXPECT_FALSE(shader.Compile(c.vertex, c.fragment));
        EXPECT_FALSE(shader.IsReady());
        EXPECT_EQ(shader.GetGLID(), 0u);
        // With a start position of 0, rfind looks at the beginning only: 0 means that the log
        // opens with the prefix. The rest is the driver's own text and is not compared.
        EXPECT_EQ(shader.GetCompileLog().rfind(c.logStart, 0), 0u) << shader.GetCompileLog();
        EXPECT_EQ(host::GLObjectNames::capture(), before);

        EXPECT_TRUE(shader.Compile(plainVertexShader, plainFragmentShader));
        EXPECT_TRUE(shader.IsReady());
        EXPECT_EQ(shader.GetCompileLog(), "");
        shader.FreeGLResources();
        EXPECT_EQ(host::GLObjectNames::capture(), before);
    }
}

TEST_F(FFGLShaderTest, CompilingAgainReleasesTheProgramHeldBefore)
{
    const auto before = host::GLObjectNames::capture();
    ffglex::FFGLShader shader;
    ASSERT_TRUE(shader.Compile(plainVertexShader, plainFragmentShader));
    const GLuint first = shader.GetGLID();

    ASSERT_TRUE(shader.Compile(plainVertexShader, uniformsFragmentShader));
    // One program and two shaders more than at the start, where a leak of the first build would
    // give two and four.
    EXPECT_EQ(host::GLObjectNames::capture().programs.size(), before.programs.size() + 1);
    EXPECT_EQ(host::GLObjectNames::capture().shaders.size(), before.shaders.size() + 2);
    // GL may hand out a freed name again, so comparing the two ids would prove nothing; a uniform
    // of the second source is looked up instead.
    EXPECT_GE(shader.FindUniform("scale"), 0) << "the program is the second one, not " << first;

    shader.FreeGLResources();
    EXPECT_EQ(host::GLObjectNames::capture(), before);
}

TEST_F(FFGLShaderTest, TheDestructorLeavesItsObjectsToFreeGLResources)
{
    const auto before = host::GLObjectNames::capture();
    GLuint program = 0;
    {
        ffglex::FFGLShader shader;
        ASSERT_TRUE(shader.Compile(plainVertexShader, plainFragmentShader));
        // The id is copied out because it is the only handle on the objects once the shader has
        // gone.
        program = shader.GetGLID();
    }
    const auto after = host::GLObjectNames::capture();
    EXPECT_EQ(after.programs.size(), before.programs.size() + 1);
    EXPECT_EQ(after.shaders.size(), before.shaders.size() + 2);

    GLsizei count = 0;
    GLuint attached[2] = {};
    // Supplies the names of the two shaders, so it has to run before the program that they are
    // attached to is deleted.
    glGetAttachedShaders(program, 2, &count, attached);
    glDeleteProgram(program);
    for (GLsizei i = 0; i < count; ++i)
        glDeleteShader(attached[i]);
    EXPECT_EQ(host::GLObjectNames::capture(), before);
}

// Covers both ways of having no program: never compiled, and compiled but freed, the second time
// with nothing left to free.
TEST_F(FFGLShaderTest, WithoutAProgramItMakesNoFailingGLCall)
{
    ffglex::FFGLShader neverCompiled;
    neverCompiled.FreeGLResources();
    EXPECT_EQ(neverCompiled.FindUniform("which"), -1);
    neverCompiled.Set("which", 3);
    neverCompiled.Set("scale", 1.0f, 2.0f);

    ffglex::FFGLShader freedTwice;
    ASSERT_TRUE(freedTwice.Compile(plainVertexShader, plainFragmentShader));
    freedTwice.FreeGLResources();
    freedTwice.FreeGLResources();
    EXPECT_FALSE(freedTwice.IsReady());
    freedTwice.Set("which", 3);
}

TEST_F(FFGLShaderTest, SetsUniformsByNameInItsOwnProgramWithoutUsingIt)
{
    fixtures::OwnedShader owned(plainVertexShader, uniformsFragmentShader);
    auto& shader = owned.shader;

    shader.Set("which", 3);
    shader.Set("scale", 0.25f, 0.75f);
    // Setting a name that the program lacks has to leave the two values above as they were, which
    // the readback confirms.
    shader.Set("missing", 1);
    shader.Set("missing", 1.0f, 2.0f);

    GLint which = 0;
    // glGetUniform reads from the program it is given, current or not, so nothing needs to be
    // bound here.
    glGetUniformiv(shader.GetGLID(), shader.FindUniform("which"), &which);
    GLfloat scale[2] = {};
    glGetUniformfv(shader.GetGLID(), shader.FindUniform("scale"), scale);
    EXPECT_EQ(which, 3);
    // Exact comparison works because 0.25 and 0.75 have exact binary representations.
    EXPECT_EQ(scale[0], 0.25f);
    EXPECT_EQ(scale[1], 0.75f);
    EXPECT_EQ(shader.FindUniform("missing"), -1);
}

} // namespace
