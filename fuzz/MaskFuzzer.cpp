#include "fuzz/InputReader.h"
#include "geometry/Utilities.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Arbitrary outlines through the steps by which the mask builder turns one slice into geometry:
// positions and texture coordinates for the viewport, then triangles appended after the
// vertices of earlier slices. Every index must address one of this slice's own vertices.

namespace
{
// A tag byte chooses the point's form. Small whole numbers make duplicate points, collinear runs
// and zero-area outlines likely; raw bit patterns reach NaN, the infinities, and huge and tiny
// values.
juce::Point<float> nextPoint(InputReader& input)
{
    if (input.next<std::uint8_t>() % 2 == 0)
    {
        const auto x = input.next<std::int8_t>();
        return {static_cast<float>(x), static_cast<float>(input.next<std::int8_t>())};
    }
    const auto x = input.next<float>();
    return {x, input.next<float>()};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Viewport width and height as the host's viewport record gives them (unsigned, read as int),
    // the number of vertices of earlier slices, then the outline's points.
    InputReader input{data, size};
    const auto width = static_cast<int>(input.next<std::uint32_t>());
    const juce::Point<int> viewport{width, static_cast<int>(input.next<std::uint32_t>())};
    const unsigned earlierVertices = input.next<std::uint16_t>();

    juce::Array<juce::Point<float>> positions;
    while (!input.atEnd())
        positions.add(nextPoint(input));
    auto textureCoordinates = positions;

    Utils::transposePoints(positions, viewport, false);
    Utils::transposePoints(textureCoordinates, viewport, true);
    std::vector<unsigned int> indices(earlierVertices % 7, 0u); // earlier slices' indices
    const auto start = indices.size();
    Utils::triangulate(positions, indices, static_cast<int>(earlierVertices * 4));

    for (std::size_t i = 0; i < start; ++i)
        if (indices[i] != 0)
            std::abort();
    if ((indices.size() - start) % 3 != 0)
        std::abort();
    for (auto i = start; i < indices.size(); ++i)
        if (indices[i] < earlierVertices ||
            indices[i] >= earlierVertices + static_cast<unsigned>(positions.size()))
            std::abort();
    return 0;
}
