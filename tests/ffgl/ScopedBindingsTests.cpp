/*
 * Checks that a scoped binding sets its piece of GL state while it lives and that the state is
 * back at its default afterwards. Each case is a function that opens the binding, queries GL and
 * returns the verdict; the loop then compares the captured state with the default. The cases share
 * one set of objects, made before the first of them runs.
 */
#include "ffgl/ScopedBindings.h"

#include "host/GLNames.h"
#include "host/GLState.h"
#include "tests/support/GLTest.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
using fixtures::GLTest;

GLuint boundName(GLenum query)
{
    GLint value = 0;
    glGetIntegerv(query, &value);
    // GL returns state as signed integers, while the object names and enums compared with it are
    // unsigned.
    return static_cast<GLuint>(value);
}

/** One object of each kind that the bindings bind, made real by a first binding. */
struct Objects
{
    // Members are initialised before this body runs, so the names already exist; the bindings end
    // with it, before any case starts.
    Objects()
    {
        const ffglex::ScopedVAOBinding makeVertexArray(vertexArray.get());
        const ffglex::ScopedVBOBinding makeBuffer(buffer.get());
        const ffglex::Scoped2DTextureBinding makeTexture(texture.get());
    }

    host::VertexArrayName vertexArray;
    host::BufferName buffer;
    host::TextureName texture;
    fixtures::OwnedShader program{fixtures::plainVertexShader, fixtures::plainFragmentShader};
};

using ScopedBindings = GLTest;

TEST_F(ScopedBindings, EachBindsForItsScopeAndRestoresTheDefault)
{
    struct Case
    {
        const char* name;
        /** Opens the scoped object and tells whether the binding was made while it lived. */
        std::function<bool(const Objects&)> bindInScope;
    };
    const Case cases[] = {
        {"vertex array",
         [](const Objects& o)
         {
             const ffglex::ScopedVAOBinding scoped(o.vertexArray.get());
             // The result is computed before scoped is destroyed, so the query sees the binding
             // still in place.
             return boundName(GL_VERTEX_ARRAY_BINDING) == o.vertexArray.get();
         }},
        {"program",
         [](const Objects& o)
         {
             const ffglex::ScopedShaderBinding scoped(o.program.shader.GetGLID());
             return boundName(GL_CURRENT_PROGRAM) == o.program.shader.GetGLID();
         }},
        {"texture unit",
         [](const Objects&)
         {
             const ffglex::ScopedSamplerActivation scoped(3);
             // The binding takes the index 3, but GL reports the active unit as an enum,
             // GL_TEXTURE0 + 3.
             return boundName(GL_ACTIVE_TEXTURE) == GL_TEXTURE3;
         }},
        {"2D texture",
         [](const Objects& o)
         {
             const ffglex::Scoped2DTextureBinding scoped(o.texture.get());
             return boundName(GL_TEXTURE_BINDING_2D) == o.texture.get();
         }},
        {"2D texture on another unit",
         [](const Objects& o)
         {
             // Declared first so that it ends last: the texture is bound and released while unit 2
             // is active. Released after the switch back, it would stay bound on unit 2, since
             // glBindTexture acts on the active unit.
             const ffglex::ScopedSamplerActivation unit(2);
             const ffglex::Scoped2DTextureBinding scoped(o.texture.get());
             return boundName(GL_TEXTURE_BINDING_2D) == o.texture.get();
         }},
        {"array buffer",
         [](const Objects& o)
         {
             const ffglex::ScopedVBOBinding scoped(o.buffer.get());
             return boundName(GL_ARRAY_BUFFER_BINDING) == o.buffer.get();
         }},
        {"blending",
         [](const Objects&)
         {
             const ffglex::ScopedBlending scoped(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
             // GL keeps separate factors for colour and alpha, so both pairs are queried.
             return glIsEnabled(GL_BLEND) == GL_TRUE && boundName(GL_BLEND_SRC_RGB) == GL_ONE &&
                    boundName(GL_BLEND_SRC_ALPHA) == GL_ONE &&
                    boundName(GL_BLEND_DST_RGB) == GL_ONE_MINUS_SRC_ALPHA &&
                    boundName(GL_BLEND_DST_ALPHA) == GL_ONE_MINUS_SRC_ALPHA;
         }},
    };

    const Objects objects;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.bindInScope(objects));
        // Compared with an empty list, not tested for emptiness, so that a failure prints the
        // differences.
        EXPECT_EQ(host::GLState::capture().differencesFromDefault(), std::vector<std::string>{});
    }
}
} // namespace
