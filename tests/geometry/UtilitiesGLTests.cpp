/*
 * Tests the helpers that fill a vertex array's buffers and build the textured shader, using live
 * GL objects. Uploads are judged twice: by reading the buffers back, and by drawing points with a
 * small shader whose inputs are captured through transform feedback, which shows what the
 * attributes really deliver. The last test joins the outline, upload and shader helpers in one
 * draw and compares the resulting pixels with the source picture. Bindings are held by scoped
 * objects, so the order in which they are declared is also the order, reversed, in which GL state
 * is released.
 */
#include "geometry/Utilities.h"

#include "ffgl/ScopedBindings.h"
#include "host/GLImages.h"
#include "host/GLNames.h"
#include "tests/support/GLTest.h"

#include <vector>

namespace
{
using fixtures::GLTest;
using fixtures::OwnedShader;

GLint integer(GLenum query)
{
    GLint value = 0;
    glGetIntegerv(query, &value);
    return value;
}

/** Size and content of the buffer bound to a target. */
template <typename Element> std::vector<Element> contentOf(GLenum target)
{
    // The size comes from GL and not from the caller, so data left over from a larger upload would
    // show up in the result. The buffer must hold a whole number of elements, since all its bytes
    // are copied: 48 bytes give 12 floats.
    GLint bytes = 0;
    glGetBufferParameteriv(target, GL_BUFFER_SIZE, &bytes);
    std::vector<Element> content(static_cast<size_t>(bytes) / sizeof(Element));
    glGetBufferSubData(target, 0, bytes, content.data());
    return content;
}

std::vector<float> vertexBufferContent(GLuint buffer)
{
    const ffglex::ScopedVBOBinding binding(buffer);
    return contentOf<float>(GL_ARRAY_BUFFER);
}

/** The index buffer that a vertex array records, and its content. */
std::vector<unsigned int> indexBufferContent(GLuint vertexArray)
{
    // The index buffer binding is part of the vertex array's state, so binding the array is enough
    // to reach the buffer.
    const ffglex::ScopedVAOBinding binding(vertexArray);
    return contentOf<unsigned int>(GL_ELEMENT_ARRAY_BUFFER);
}

/** Records what a vertex shader receives, through transform feedback into a buffer. */
class ScopedTransformFeedback
{
public:
    // Needs a program in use that was linked with its varyings named, because beginning feedback
    // without one is a GL error. The buffer must be attached before feedback begins, and the draw
    // must use points to match the mode given here.
    explicit ScopedTransformFeedback(GLuint buffer)
    {
        glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, buffer);
        glEnable(GL_RASTERIZER_DISCARD);
        glBeginTransformFeedback(GL_POINTS);
    }
    ~ScopedTransformFeedback()
    {
        // Feedback has to end first: GL refuses to change the buffer binding while it is active.
        glEndTransformFeedback();
        glDisable(GL_RASTERIZER_DISCARD);
        glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    }
};

const char* const fetchingVertexShader = "#version 410 core\n"
                                         "layout( location = 0 ) in vec2 vPosition;\n"
                                         "layout( location = 1 ) in vec2 vUV;\n"
                                         "out vec4 fetched;\n"
                                         "void main()\n"
                                         "{\n"
                                         "    fetched = vec4( vPosition, vUV );\n"
                                         "    gl_Position = vec4( 0.0, 0.0, 0.0, 1.0 );\n"
                                         "}\n";

/** Draws indexCount indices of the vertex array as points and returns, per index drawn, the
    position and texture coordinate that attributes 0 and 1 delivered to the vertex shader. */
std::vector<float> fetchVertices(GLuint vertexArray, int indexCount)
{
    OwnedShader fetching(fetchingVertexShader, fixtures::plainFragmentShader);
    const GLuint program = fetching.shader.GetGLID();
    const char* const varying = "fetched";
    // GL takes up the list of varyings only when a program is linked, so the link must follow this
    // call.
    glTransformFeedbackVaryings(program, 1, &varying, GL_INTERLEAVED_ATTRIBS);
    glLinkProgram(program);

    host::BufferName fetched;
    {
        const ffglex::ScopedVBOBinding binding(fetched.get());
        // One vec4 is captured for each index drawn, so three indices need 3 * 4 * 4 = 48 bytes.
        // Feedback does not enlarge a buffer, so the room must exist before the draw.
        glBufferData(GL_ARRAY_BUFFER, indexCount * 4 * static_cast<GLsizeiptr>(sizeof(float)),
                     nullptr, GL_STATIC_READ);
    }
    {
        // A draw needs a complete framebuffer even when nothing is rasterised.
        const host::OutputFramebuffer target(1, 1);
        const host::OutputFramebuffer::DrawBinding targetBinding(target);
        const ffglex::ScopedVAOBinding vertexArrayBinding(vertexArray);
        const ffglex::ScopedShaderBinding shaderBinding(program);
        // Declared last so that it is destroyed first: feedback ends while the program and the
        // vertex array are still bound.
        const ScopedTransformFeedback feedback(fetched.get());
        // The null pointer is an offset of zero into the index buffer recorded by the vertex
        // array. Points are captured in index order, so a vertex that is indexed twice appears
        // twice.
        glDrawElements(GL_POINTS, indexCount, GL_UNSIGNED_INT, nullptr);
    }
    return vertexBufferContent(fetched.get());
}

/** A vertex array with its two buffers, as the mask builder keeps them. */
struct Geometry
{
    host::VertexArrayName vertexArray;
    host::BufferName vertices;
    host::BufferName indices;

    void upload(std::vector<float> vertexList, std::vector<unsigned int> indexList)
    {
        // The vertex array must be bound before the upload, since it records the index buffer and
        // the attribute layout set while it is bound.
        const ffglex::ScopedVAOBinding binding(vertexArray.get());
        Utils::setVbo(vertices.get(), std::move(vertexList), indices.get(), std::move(indexList));
        EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), 0) << "the vertex buffer is left bound";
    }
};

// Three vertices of x, y, u, v. All twelve values differ, so a wrong stride or offset changes what
// the shader receives.
const std::vector<float> threeVertices{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

//==================================================================================================
using SetVbo = GLTest;

TEST_F(SetVbo, UploadsBothListsAndDescribesTheInterleavedLayout)
{
    Geometry geometry;
    geometry.upload(threeVertices, {1, 2, 0});

    EXPECT_EQ(vertexBufferContent(geometry.vertices.get()), threeVertices) << "48 bytes";
    EXPECT_EQ(indexBufferContent(geometry.vertexArray.get()), (std::vector<unsigned int>{1, 2, 0}))
        << "12 bytes, recorded in the vertex array";
    // Index 1 comes first, and its vertex starts at float 1 * 4, hence 4, 5, 6, 7 at the head of
    // the result.
    EXPECT_EQ(fetchVertices(geometry.vertexArray.get(), 3),
              (std::vector<float>{4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3}))
        << "attribute 0 reads x, y and attribute 1 reads u, v of the indexed vertex";
}

TEST_F(SetVbo, ASecondUploadReplacesBothBuffersWholly)
{
    Geometry geometry;
    // Four vertices and six indices, more than the second upload brings. Were the buffers only
    // overwritten in part, the tail of these lists would remain in the content read back.
    geometry.upload({-1, -1, 0, 0, 1, -1, 1, 0, 1, 1, 1, 1, -1, 1, 0, 1}, {0, 1, 2, 0, 2, 3});
    geometry.upload(threeVertices, {2, 1, 0});

    EXPECT_EQ(vertexBufferContent(geometry.vertices.get()), threeVertices);
    EXPECT_EQ(indexBufferContent(geometry.vertexArray.get()), (std::vector<unsigned int>{2, 1, 0}));
    EXPECT_EQ(fetchVertices(geometry.vertexArray.get(), 3),
              (std::vector<float>{8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3}));
}

TEST_F(SetVbo, DoesNothingWhenEitherListIsEmpty)
{
    struct Case
    {
        const char* name;
        std::vector<float> vertices;
        std::vector<unsigned int> indices;
    };
    const Case cases[] = {
        {"no vertices", {}, {0, 1, 2}},
        {"no indices", threeVertices, {}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Geometry filled;
        filled.upload({9, 9, 9, 9}, {0, 0, 0});

        // A new vertex array has no index buffer and no enabled attributes, so any binding or
        // layout call made for an empty list would leave a trace in it. The queries below must run
        // while it is bound, as they read the state of the current vertex array.
        host::VertexArrayName fresh;
        {
            const ffglex::ScopedVAOBinding binding(fresh.get());
            Utils::setVbo(filled.vertices.get(), c.vertices, filled.indices.get(), c.indices);

            EXPECT_EQ(integer(GL_ARRAY_BUFFER_BINDING), 0);
            EXPECT_EQ(integer(GL_ELEMENT_ARRAY_BUFFER_BINDING), 0);
            for (GLuint attribute : {0u, 1u})
            {
                // Starts as true, so the check fails if the query writes nothing.
                GLint enabled = GL_TRUE;
                glGetVertexAttribiv(attribute, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
                EXPECT_EQ(enabled, GL_FALSE) << "attribute " << attribute;
            }
        }
        // The earlier content must survive: an empty list leaves both buffers alone, including the
        // one whose own list was not empty.
        EXPECT_EQ(vertexBufferContent(filled.vertices.get()), (std::vector<float>{9, 9, 9, 9}));
        EXPECT_EQ(indexBufferContent(filled.vertexArray.get()),
                  (std::vector<unsigned int>{0, 0, 0}));
    }
}

//==================================================================================================
using InitShader = GLTest;

TEST_F(InitShader, CompilesTheTexturedPair)
{
    OwnedShader textured;
    ASSERT_TRUE(Utils::initShader(textured.shader)) << textured.shader.GetCompileLog();

    EXPECT_GE(textured.shader.FindUniform("tex"), 0);
    EXPECT_GE(textured.shader.FindUniform("MaxUV"), 0);
    // A location of -1 is GL's answer for a name that is not an active uniform of the program.
    EXPECT_EQ(textured.shader.FindUniform("opacity"), -1);
}

TEST_F(InitShader, DrawsTheContentPartOfATextureThroughAnOutlineUploadedWithTheHelpers)
{
    // A 4 x 2 picture in a 8 x 4 texture, drawn through the whole frame's outline.
    const host::Rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    // Red and green sit in opposite corners on a blue ground, so a picture drawn upside down or
    // mirrored would differ from the source.
    host::Pixels picture(4, 2, blue);
    picture.set(0, 0, red);
    picture.set(3, 1, green);
    const host::InputTexture input(picture, 8, 4);

    const juce::Point<int> frame{4, 2};
    using Point = juce::Point<float>;
    juce::Array<Point> positions{Point(0, 0), Point(4, 0), Point(4, 2), Point(0, 2)};
    // Copied while the points are still in pixels of the frame, because the next call changes its
    // array in place. The two calls differ only in their last argument.
    auto textureCoordinates = positions;
    Utils::transposePoints(positions, frame, false);
    Utils::transposePoints(textureCoordinates, frame, true);
    std::vector<unsigned int> indices;
    Utils::triangulate(positions, indices, 0);
    std::vector<float> vertices;
    // Interleaves the two lists as x, y, u, v, the layout that the upload describes to attributes
    // 0 and 1.
    for (int i = 0; i < positions.size(); ++i)
        vertices.insert(vertices.end(), {positions[i].x, positions[i].y, textureCoordinates[i].x,
                                         textureCoordinates[i].y});

    Geometry geometry;
    geometry.upload(vertices, indices);
    OwnedShader textured;
    ASSERT_TRUE(Utils::initShader(textured.shader));

    host::OutputFramebuffer output(4, 2);
    {
        const host::OutputFramebuffer::DrawBinding target(output);
        const ffglex::ScopedVAOBinding vertexArrayBinding(geometry.vertexArray.get());
        const ffglex::ScopedShaderBinding shaderBinding(textured.shader.GetGLID());
        const ffglex::ScopedSamplerActivation unit(0);
        const ffglex::Scoped2DTextureBinding texture(input.name());
        textured.shader.Set("tex", 0);
        // The picture fills 4 of 8 columns and 2 of 4 rows, so the content ends at 0.5 in both
        // directions.
        textured.shader.Set("MaxUV", 4.0f / 8.0f, 2.0f / 4.0f);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT,
                       nullptr);
    }

    // The output is as large as the picture, so each pixel drawn answers to one pixel of the
    // source and the comparison can be exact.
    EXPECT_EQ(output.read(), picture);
}
} // namespace
