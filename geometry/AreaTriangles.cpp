#include "geometry/AreaTriangles.h"

#include <mapbox/earcut.hpp>

// earcut reads a corner's coordinates through these.
namespace mapbox::util
{
template <> struct nth<0, juce::Point<float>>
{
    static float get(const juce::Point<float>& corner) { return corner.x; }
};
template <> struct nth<1, juce::Point<float>>
{
    static float get(const juce::Point<float>& corner) { return corner.y; }
};
} // namespace mapbox::util

void appendAreaTriangles(const std::vector<AreaPolygon>& polygons, std::vector<float>& positions,
                         std::vector<std::uint32_t>& indices)
{
    for (const auto& polygon : polygons)
    {
        const auto base = static_cast<std::uint32_t>(positions.size() / 2);
        for (const auto& ring : polygon.rings)
            for (const auto& corner : ring)
                positions.insert(positions.end(), {corner.x, corner.y});
        for (const auto corner : mapbox::earcut<std::uint32_t>(polygon.rings))
            indices.push_back(base + corner);
    }
}
