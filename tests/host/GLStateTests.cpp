/*
 * Checks how the host captures GL state and the names of live GL objects, so that a plug-in's
 * leftovers can be told from a clean context. A state is described as one sentence for each
 * difference from the default, and an empty list means there is none. The state tests change
 * something, capture it and compare the sentences; every change has to be undone, or it would show
 * up in the next capture as well. The object test compares captures taken before, during and after
 * some objects exist.
 */
#include "host/GLState.h"

#include "ffgl/ScopedBindings.h"
#include "host/GLContext.h"
#include "host/GLNames.h"
#include "tests/support/GLTest.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
using fixtures::GLTest;
using Sentences = std::vector<std::string>;

using GLContextTest = GLTest;

TEST_F(GLContextTest, IsAnOpenGL41CoreContextInTheDefaultState)
{
    // Zeros make the checks below fail if a query leaves its variable untouched.
    GLint major = 0, minor = 0, profile = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    glGetIntegerv(GL_CONTEXT_PROFILE_MASK, &profile);

    // Joins the version into one number, so 4.1 becomes 41 and 4.6 becomes 46, and a newer context
    // passes too.
    EXPECT_GE(major * 10 + minor, 41) << host::GLContext::version();
    EXPECT_TRUE(profile & GL_CONTEXT_CORE_PROFILE_BIT) << host::GLContext::renderer();
    // The tests below build on this: their expected sentences name their own change and nothing
    // else.
    EXPECT_EQ(host::GLState::capture().differencesFromDefault(), Sentences{});
}

using GLStateTest = GLTest;

TEST_F(GLStateTest, DescribesEachDifferenceFromTheDefault)
{
    struct Case
    {
        const char* name;
        std::function<void()> change;
        // Has to restore GL's default exactly, since all cases run in the same context.
        std::function<void()> undo;
        Sentences expected;
    };
    // Declared before the table, whose lambdas refer to them. GL picks the names at run time, so
    // the expected sentences are built from them.
    host::BufferName buffer;
    host::TextureName texture;
    // One call can change two things, and then two sentences are expected: glBlendFunc sets colour
    // and alpha alike, and glBindBufferBase binds the buffer to the general target as well as to
    // the numbered point.
    const Case cases[] = {
        {"blend function",
         [] { glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); },
         [] { glBlendFunc(GL_ONE, GL_ZERO); },
         {"blend function for colour is GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, not GL_ONE, GL_ZERO",
          "blend function for alpha is GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, not GL_ONE, "
          "GL_ZERO"}},
        {"alpha blend function only",
         [] { glBlendFuncSeparate(GL_ONE, GL_ZERO, GL_ONE, GL_ONE); },
         [] { glBlendFunc(GL_ONE, GL_ZERO); },
         {"blend function for alpha is GL_ONE, GL_ONE, not GL_ONE, GL_ZERO"}},
        {"blend equation",
         [] { glBlendEquationSeparate(GL_FUNC_ADD, GL_MAX); },
         [] { glBlendEquation(GL_FUNC_ADD); },
         {"blend equation for alpha is GL_MAX, not GL_FUNC_ADD"}},
        {"blending", [] { glEnable(GL_BLEND); }, [] { glDisable(GL_BLEND); }, {"blending is on"}},
        {"active unit",
         [] { glActiveTexture(GL_TEXTURE5); },
         [] { glActiveTexture(GL_TEXTURE0); },
         {"texture unit GL_TEXTURE5 is active, not GL_TEXTURE0"}},
        {"texture on a later unit",
         [&]
         {
             // Unit 7 is active only inside this scope. The case expects no sentence about the
             // active unit, so the capture has to find the texture on a unit that is not active.
             const ffglex::ScopedSamplerActivation unit(7);
             glBindTexture(GL_TEXTURE_2D, texture.get());
         },
         [&]
         {
             const ffglex::ScopedSamplerActivation unit(7);
             glBindTexture(GL_TEXTURE_2D, 0);
         },
         {"texture " + std::to_string(texture.get()) + " is bound to GL_TEXTURE_2D on unit 7"}},
        {"element array buffer without a vertex array",
         [&] { glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer.get()); },
         [] { glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0); },
         {"buffer " + std::to_string(buffer.get()) +
          " is bound to GL_ELEMENT_ARRAY_BUFFER, not 0"}},
        {"pixel unpack buffer",
         [&] { glBindBuffer(GL_PIXEL_UNPACK_BUFFER, buffer.get()); },
         [] { glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0); },
         {"buffer " + std::to_string(buffer.get()) + " is bound to GL_PIXEL_UNPACK_BUFFER, not 0"}},
        {"uniform block binding point",
         [&] { glBindBufferBase(GL_UNIFORM_BUFFER, 3, buffer.get()); },
         [] { glBindBufferBase(GL_UNIFORM_BUFFER, 3, 0); },
         {"buffer " + std::to_string(buffer.get()) + " is bound to GL_UNIFORM_BUFFER, not 0",
          "buffer " + std::to_string(buffer.get()) + " is bound to uniform block binding point 3"}},
        {"polygon mode",
         [] { glPolygonMode(GL_FRONT_AND_BACK, GL_LINE); },
         [] { glPolygonMode(GL_FRONT_AND_BACK, GL_FILL); },
         {"polygon mode is GL_LINE, not GL_FILL"}},
        {"depth",
         [] { glDepthFunc(GL_LEQUAL), glDepthMask(GL_FALSE); },
         [] { glDepthFunc(GL_LESS), glDepthMask(GL_TRUE); },
         {"depth function is GL_LEQUAL, not GL_LESS", "depth writes are off"}},
        {"colour mask",
         [] { glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE); },
         [] { glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE); },
         {"colour writes are not all on"}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_EQ(host::GLState::capture().differencesFromDefault(), c.expected);
        // Looking at every texture unit means switching between them, so a capture could itself
        // disturb the state; a second one would then read differently.
        EXPECT_EQ(host::GLState::capture().differencesFromDefault(), c.expected)
            << "capturing changed the state";
        c.undo();
    }
}

// GL keeps the element array buffer binding inside the bound vertex array. With a vertex array
// other than zero it is part of that object, so only the vertex array itself is reported.
TEST_F(GLStateTest, CountsTheElementArrayBufferOnlyWithVertexArrayZero)
{
    host::VertexArrayName vertexArray;
    host::BufferName indices;
    {
        // Has to come before the buffer is bound, or the buffer would be attached to vertex array
        // zero.
        const ffglex::ScopedVAOBinding binding(vertexArray.get());
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.get());
        EXPECT_EQ(
            host::GLState::capture().differencesFromDefault(),
            Sentences{"vertex array " + std::to_string(vertexArray.get()) + " is bound, not 0"});
    }
}

TEST_F(GLStateTest, ObjectNamesShowWhatWasMadeAndNotDeleted)
{
    // The counts below are relative to this, as the context may already hold objects.
    const auto before = host::GLObjectNames::capture();
    host::GLObjectNames during;
    {
        host::BufferName buffer;
        host::VertexArrayName vertexArray;
        fixtures::OwnedShader program(fixtures::plainVertexShader, fixtures::plainFragmentShader);
        {
            // A generated name becomes an object only when it is first bound, so both are bound
            // once and released before the capture.
            const ffglex::ScopedVBOBinding bindBuffer(buffer.get());
            const ffglex::ScopedVAOBinding bindVertexArray(vertexArray.get());
        }
        during = host::GLObjectNames::capture();

        EXPECT_EQ(during.buffers.size(), before.buffers.size() + 1);
        EXPECT_EQ(during.vertexArrays.size(), before.vertexArrays.size() + 1);
        EXPECT_EQ(during.programs.size(), before.programs.size() + 1);
        // One vertex and one fragment shader, which still exist while their program does.
        EXPECT_EQ(during.shaders.size(), before.shaders.size() + 2);
    }
    EXPECT_NE(during, before);
    // The owners went out of scope at the end of the block, so every name they held has to be gone
    // again.
    EXPECT_EQ(host::GLObjectNames::capture(), before);
}
} // namespace
