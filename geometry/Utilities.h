#pragma once

#include "ffgl/GLObjects.h"
#include "juce/Juce.h"

#include <cstddef>
#include <vector>

namespace ffglex
{
class FFGLShader;
}

/** Stateless helpers that turn a slice outline (pixels of the frame, origin top left, y growing
    downwards) into GPU geometry: clip-space positions, texture coordinates, triangle indices, and
    the buffers holding them.

    Vertices are kept as four floats each, x and y in clip space then u and v; attribute 0 is the
    position at byte 0 and attribute 1 the texture coordinate at byte 8 of a 16-byte vertex.
*/
class Utils
{
public:
    Utils() = delete;

    /** Maps every point in place from pixels of a frame of the given size (x the width, y the
        height) to the clip-space position, or with asTextureCoordinates to the texture
        coordinate with v growing upwards. Points outside the frame are not clamped. A frame
        without area (a width or height of 0 or below) maps every point to the top-left corner. */
    static void transposePoints(juce::Array<juce::Point<float>>& points, juce::Point<int> size,
                                bool asTextureCoordinates);

    /** Triangulates the polygon through the points and appends three indices per triangle to
        indices, each raised by floatOffset / 4: the number of vertices already stored when
        floatOffset counts the floats of a four-float-per-vertex array. An outline with a
        coordinate that is NaN or infinite gets no triangles. */
    static void triangulate(juce::Array<juce::Point<float>> points,
                            std::vector<unsigned int>& indices, int floatOffset);

    /** Reorders four texture coordinates that pair with the corners top-left, top-right,
        bottom-right, bottom-left: mode 1 mirrors left to right, 2 top to bottom, 3 turns half a
        turn; other modes change nothing. */
    static void flip(juce::Array<juce::Point<float>>& points, int mode);

    /** Exchanges two points by juce::Array's rules: an index outside the list reads as (0, 0);
        a write at or past the end appends, a write at a negative index is dropped. */
    static void swapPoints(juce::Array<juce::Point<float>>& points, int first, int second);

    /** Uploads the vertices and the indices into the two buffers (static draw) and describes
        attributes 0 and 1 in the vertex array that the caller has bound, which also keeps the
        index buffer binding. GL_ARRAY_BUFFER is unbound again on return. When either list is
        empty nothing happens at all. */
    static void setVbo(unsigned int vertexBuffer, std::vector<float> vertices,
                       unsigned int indexBuffer, std::vector<unsigned int> indices);

    /** A GL buffer with the bytes its storage holds. A list that fits is copied into that
        storage; one that does not, or that would fill less than a quarter of it, gets storage of
        the next power of two bytes. So readings that grow or shrink a little are copied and
        nothing else: drivers clear storage they make anew. The buffer is made with it and
        deleted when it ends, so it needs the context current at both. */
    struct RoomyBuffer
    {
        ffglex::BufferObject object;
        std::size_t room = 0; ///< bytes of storage; 0 before the first upload
    };

    /** Uploads one unsigned integer per vertex into the buffer and describes it as the integer
        attribute at location in the vertex array that the caller has bound. GL_ARRAY_BUFFER is
        unbound again on return. Nothing happens for an empty list. */
    static void setIntegerAttribute(unsigned int location, RoomyBuffer& buffer,
                                    const std::vector<unsigned int>& values);

    /** Uploads two floats per vertex into the buffer and describes them as the vec2 attribute at
        location in the vertex array that the caller has bound. GL_ARRAY_BUFFER is unbound again
        on return. Nothing happens for an empty list. */
    static void setFloatPairAttribute(unsigned int location, RoomyBuffer& buffer,
                                      const std::vector<float>& values);

    /** Uploads the indices into the buffer and binds it as the index buffer of the vertex array
        that the caller has bound, which keeps that binding. Nothing happens for an empty list. */
    static void setIndices(RoomyBuffer& buffer, const std::vector<unsigned int>& indices);

    /** Compiles the textured shader pair (sampler "tex", texture coordinate scale "MaxUV"). */
    static bool initShader(ffglex::FFGLShader& shader);
};
