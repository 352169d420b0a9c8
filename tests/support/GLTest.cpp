/*
 * Shares one GL context among the tests of a suite and checks after each test that GL is back in
 * its default state. The same check is a free function, so a test can also run it between steps
 * and say which step came before.
 */
#include "GLTest.h"

#include "host/GLState.h"

#include <string>
#include <vector>

namespace fixtures
{
std::unique_ptr<host::GLContext> GLTest::context;

void GLTest::SetUpTestSuite()
{
    context = std::make_unique<host::GLContext>();
}

void GLTest::TearDownTestSuite()
{
    context.reset();
}

void GLTest::TearDown()
{
    expectDefaultGLState("the test");
}

void expectDefaultGLState(const char* after)
{
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "a GL error after " << after;
    // Compared with an empty list rather than tested for emptiness, so that a failure prints the
    // differences themselves.
    EXPECT_EQ(host::GLState::capture().differencesFromDefault(), std::vector<std::string>{})
        << "the context out of its default state after " << after;
}

OwnedShader::OwnedShader(const char* vertexSource, const char* fragmentSource)
{
    // EXPECT rather than ASSERT, which cannot be used in a constructor: after a failed compile the
    // object still exists and the test runs on.
    EXPECT_TRUE(shader.Compile(vertexSource, fragmentSource)) << shader.GetCompileLog();
}

const char* const plainVertexShader = "#version 410 core\n"
                                      "layout( location = 0 ) in vec2 vPosition;\n"
                                      "void main()\n"
                                      "{\n"
                                      "    gl_Position = vec4( vPosition, 0.0, 1.0 );\n"
                                      "}\n";

const char* const plainFragmentShader = "#version 410 core\n"
                                        "out vec4 color;\n"
                                        "void main()\n"
                                        "{\n"
                                        "    color = vec4( 1.0 );\n"
                                        "}\n";
} // namespace fixtures
