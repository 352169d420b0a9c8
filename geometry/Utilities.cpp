/*
 * Maps outlines from frame pixels to clip space or texture space, cuts them into indexed triangles
 * and loads the results into GL buffers. The mapping and triangulating half works on lists alone;
 * the uploading half needs a current context and writes attribute and index bindings into
 * whichever vertex array is bound at the call. setVbo gives both its buffers fresh storage, while
 * the setters taking a RoomyBuffer share upload, which reuses storage and tracks its size in room.
 * An empty list makes the uploaders return before touching GL, so earlier contents and bindings
 * stay as they were.
 */
#include "geometry/Utilities.h"

#include "ffgl/FFGLShader.h"
#include "ffgl/OpenGL.h"
#include "ffgl/ScopedBindings.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <tuple>

#include <mapbox/earcut.hpp>

namespace
{
// Locations 0 and 1 are the ones setVbo describes; renumbering them on one side alone would feed
// the shader the wrong data.
const char* const _vertexShaderCode = "#version 410 core\n"
                                      "layout( location = 0 ) in vec2 vPosition;\n"
                                      "layout( location = 1 ) in vec2 vUV;\n"
                                      "\n"
                                      "out vec2 UV;\n"
                                      "\n"
                                      "void main()\n"
                                      "{\n"
                                      "    gl_Position.xy = vPosition;\n"
                                      "    gl_Position.z = 0.0;\n"
                                      "    gl_Position.w = 1.0;\n"
                                      "    \n"
                                      "    UV = vUV;\n"
                                      "}\n";

// The scale is applied per fragment, so the vertex data can stay as it is when the used part of
// the texture changes: with MaxUV (0.75, 0.5) the UV (1, 1) samples (0.75, 0.5).
const char* const _fragmentShaderCode = "#version 410 core\n"
                                        "in vec2 UV;\n"
                                        "out vec4 color;\n"
                                        "uniform sampler2D tex;\n"
                                        "uniform vec2 MaxUV;\n"
                                        "void main(){\n"
                                        "    color = texture( tex, UV * MaxUV );\n"
                                        "}\n";

constexpr GLsizei vertexStride = 4 * sizeof(float);
// With a buffer bound, glVertexAttribPointer takes a byte offset in its pointer parameter, hence
// the casts.
const void* const positionOffset = reinterpret_cast<const void*>(0);
const void* const textureCoordinateOffset = reinterpret_cast<const void*>(2 * sizeof(float));

/** Copies the list into the buffer bound to target, making storage for it when it has too little
    or far too much. */
template <typename Value>
void upload(GLenum target, Utils::RoomyBuffer& buffer, const std::vector<Value>& values)
{
    const auto bytes = values.size() * sizeof(Value);
    // A room of 1024 keeps lists of 256 to 1024 bytes. One of 1028 moves to 2048, and falling back
    // to 1020 stays there, since only less than 512 would shrink it; without that gap a size
    // wavering around a power of two would reallocate each time.
    if (bytes > buffer.room || bytes < buffer.room / 4)
    {
        std::size_t room = 1;
        // Rounds up to a power of two: 100 bytes give 128, and exactly 128 stay 128.
        while (room < bytes)
            room *= 2;
        // Null data only reserves storage; the values follow in glBufferSubData. room has to
        // record this very size, as later calls decide by it alone.
        glBufferData(target, static_cast<GLsizeiptr>(room), nullptr, GL_DYNAMIC_DRAW);
        buffer.room = room;
    }
    // Bytes past the list keep what earlier uploads left, so a draw must take its count from the
    // list and not from room.
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), values.data());
}
} // namespace

void Utils::transposePoints(juce::Array<juce::Point<float>>& points, juce::Point<int> size,
                            bool asTextureCoordinates)
{
    // Dividing by a zero size would give infinite or undefined coordinates.
    const bool hasArea = size.x > 0 && size.y > 0;
    const auto width = static_cast<float>(size.x);
    const auto height = static_cast<float>(size.y);

    for (int i = 0; i < points.size(); ++i)
    {
        auto& point = points.getReference(i);
        const auto normalised =
            hasArea ? juce::Point<float>(point.x / width, point.y / height) : juce::Point<float>();

        // In a 200 x 100 frame the point (50, 25) normalises to (0.25, 0.25), which becomes the
        // texture coordinate (0.25, 0.75) or the position (-0.5, 0.5). The y axis turns over in
        // both, because pixels count downwards.
        if (asTextureCoordinates)
            point = {normalised.x, 1.0f - normalised.y};
        else
            point = {(normalised.x - 0.5f) * 2.0f, (normalised.y - 0.5f) * -2.0f};
    }
}

void Utils::triangulate(juce::Array<juce::Point<float>> points, std::vector<unsigned int>& indices,
                        int floatOffset)
{
    // earcut takes a list of rings, the outer one first and holes after it. With a single ring,
    // the indices it returns are positions in points.
    std::vector<std::vector<std::array<float, 2>>> polygon(1);
    polygon.front().reserve(static_cast<std::size_t>(points.size()));
    for (const auto& point : points)
    {
        // earcut turns coordinates into integers for its spatial index, which is undefined for
        // NaN and the infinities; such an outline has no area to draw anyway.
        if (!std::isfinite(point.x) || !std::isfinite(point.y))
            return;
        polygon.front().push_back({point.x, point.y});
    }

    // A floatOffset of 32 means 8 vertices come before, so the corners 0, 1, 2 are stored as 8, 9,
    // 10. The offset must therefore be the float count before this outline's own vertices.
    const int base = floatOffset / 4;
    for (const auto corner : mapbox::earcut<std::uint32_t>(polygon))
        indices.push_back(static_cast<unsigned int>(base) + corner);
}

void Utils::flip(juce::Array<juce::Point<float>>& points, int mode)
{
    // Each mode exchanges two separate pairs, so applying it twice restores the order, and mode 3
    // equals mode 1 followed by mode 2. Four points are expected: three under mode 1 would end as
    // four, with (0, 0) at index 2.
    switch (mode)
    {
    case 1:
        swapPoints(points, 0, 1);
        swapPoints(points, 2, 3);
        break;
    case 2:
        swapPoints(points, 0, 3);
        swapPoints(points, 1, 2);
        break;
    case 3:
        swapPoints(points, 0, 2);
        swapPoints(points, 3, 1);
        break;
    default:
        break;
    }
}

void Utils::swapPoints(juce::Array<juce::Point<float>>& points, int first, int second)
{
    // Both values are copied before either write, since the first set overwrites one of them.
    const auto a = points[first];
    const auto b = points[second];
    points.set(first, b);
    points.set(second, a);
}

void Utils::setVbo(unsigned int vertexBuffer, std::vector<float> vertices, unsigned int indexBuffer,
                   std::vector<unsigned int> indices)
{
    if (vertices.empty() || indices.empty())
        return;

    // Must stay bound until both attributes are described: glVertexAttribPointer records the
    // buffer bound to GL_ARRAY_BUFFER at the moment of its call.
    const ffglex::ScopedVBOBinding vertexBinding(vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);

    // Recorded in the bound vertex array, so it stays bound on purpose.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned int)), indices.data(),
                 GL_STATIC_DRAW);

    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, vertexStride, positionOffset);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, vertexStride, textureCoordinateOffset);
}

void Utils::setIntegerAttribute(unsigned int location, RoomyBuffer& buffer,
                                const std::vector<unsigned int>& values)
{
    if (values.empty())
        return;

    const ffglex::ScopedVBOBinding binding(buffer.object.get());
    upload(GL_ARRAY_BUFFER, buffer, values);
    glEnableVertexAttribArray(location);
    glVertexAttribIPointer(location, 1, GL_UNSIGNED_INT, 0, nullptr);
}

void Utils::setFloatPairAttribute(unsigned int location, RoomyBuffer& buffer,
                                  const std::vector<float>& values)
{
    if (values.empty())
        return;

    const ffglex::ScopedVBOBinding binding(buffer.object.get());
    upload(GL_ARRAY_BUFFER, buffer, values);
    glEnableVertexAttribArray(location);
    // Stride 0 makes GL step by the two floats themselves, 8 bytes a vertex, unlike the
    // interleaved layout of setVbo.
    glVertexAttribPointer(location, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
}

void Utils::setIndices(RoomyBuffer& buffer, const std::vector<unsigned int>& indices)
{
    if (indices.empty())
        return;

    // Recorded in the bound vertex array, so it stays bound on purpose.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer.object.get());
    // upload writes through the target, so the binding above has to come first.
    upload(GL_ELEMENT_ARRAY_BUFFER, buffer, indices);
}

bool Utils::initShader(ffglex::FFGLShader& shader)
{
    return shader.Compile(_vertexShaderCode, _fragmentShaderCode);
}
