/*
 * Runs the same ownership tests on four kinds of GL object owner: creation and deletion at the end
 * of a scope, move construction and move assignment. A small struct per kind supplies its label,
 * its owner type, a way to bind a name and a way to query one, and the typed fixture forwards to
 * these, so the test bodies name no kind. A name has to be bound once before it is queried, since
 * GL does not count a merely generated name as an object.
 */
#include "ffgl/GLObjects.h"

#include "ffgl/ScopedBindings.h"
#include "tests/support/GLTest.h"

#include <optional>
#include <string>
#include <utility>

namespace
{
// What the tests need of each kind beside its owner: how a generated name becomes an object,
// and whether a name is one.

struct Buffers
{
    static constexpr const char* label = "buffer";
    using Owner = ffglex::BufferObject;
    static void makeReal(GLuint name) { const ffglex::ScopedVBOBinding binding(name); }
    static bool exists(GLuint name) { return glIsBuffer(name) == GL_TRUE; }
};

struct VertexArrays
{
    static constexpr const char* label = "vertexArray";
    using Owner = ffglex::VertexArrayObject;
    static void makeReal(GLuint name) { const ffglex::ScopedVAOBinding binding(name); }
    static bool exists(GLuint name) { return glIsVertexArray(name) == GL_TRUE; }
};

struct Textures
{
    static constexpr const char* label = "texture";
    using Owner = ffglex::TextureObject;
    static void makeReal(GLuint name) { const ffglex::Scoped2DTextureBinding binding(name); }
    static bool exists(GLuint name) { return glIsTexture(name) == GL_TRUE; }
};

struct Framebuffers
{
    static constexpr const char* label = "framebuffer";
    using Owner = ffglex::FramebufferObject;
    static void makeReal(GLuint name)
    {
        // The kit has no scoped framebuffer binding: an effect draws into the host's.
        glBindFramebuffer(GL_FRAMEBUFFER, name);
        // Goes back to the default framebuffer by hand, as no scoped object does it here.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    static bool exists(GLuint name) { return glIsFramebuffer(name) == GL_TRUE; }
};

struct KindNames
{
    // GoogleTest passes the type's index and puts the result in the suite's name, as in
    // GLObjectTest/buffer; the label is enough, so the index is ignored.
    template <typename Kind> static std::string GetName(int) { return Kind::label; }
};

template <typename Kind> class GLObjectTest : public fixtures::GLTest
{
protected:
    using Owner = typename Kind::Owner;

    /** Makes the owner's name an object, and returns the name. */
    static GLuint madeReal(const Owner& owner)
    {
        Kind::makeReal(owner.get());
        return owner.get();
    }

    static bool exists(GLuint name) { return Kind::exists(name); }
};

using Kinds = ::testing::Types<Buffers, VertexArrays, Textures, Framebuffers>;
TYPED_TEST_SUITE(GLObjectTest, Kinds, KindNames);

TYPED_TEST(GLObjectTest, MakesAnObjectAndDeletesItWhenItEnds)
{
    GLuint name = 0;
    {
        const typename TestFixture::Owner owner;
        ASSERT_NE(owner.get(), 0u);
        // The fixture is a template, so its members are found only through this-> or TestFixture.
        name = this->madeReal(owner);
        EXPECT_TRUE(this->exists(name));
    }
    EXPECT_FALSE(this->exists(name));
}

TYPED_TEST(GLObjectTest, MovingHandsTheObjectOverAndTheMovedFromOwnerDeletesNothing)
{
    // Held in an optional so that the moved-from owner can be destroyed while the new one is still
    // alive.
    std::optional<typename TestFixture::Owner> source{std::in_place};
    const GLuint name = this->madeReal(*source);

    const typename TestFixture::Owner taken(std::move(*source));
    EXPECT_EQ(taken.get(), name);
    // Reading the moved-from owner is intended: 0, which GL never generates as a name, is its
    // empty state.
    EXPECT_EQ(source->get(), 0u);

    source.reset();
    EXPECT_TRUE(this->exists(name));
}

TYPED_TEST(GLObjectTest, MovingIntoAnOwnerDeletesWhatItHeld)
{
    typename TestFixture::Owner target;
    const GLuint replaced = this->madeReal(target);
    typename TestFixture::Owner source;
    const GLuint name = this->madeReal(source);

    target = std::move(source);
    // Both owners were alive together, so the two names differ and each can be checked on its own.
    EXPECT_FALSE(this->exists(replaced));
    EXPECT_TRUE(this->exists(name));
    EXPECT_EQ(target.get(), name);
    EXPECT_EQ(source.get(), 0u);
}
} // namespace
