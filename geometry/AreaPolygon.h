#pragma once

#include "juce/Juce.h"

#include <cstddef>
#include <vector>

/** A closed ring of corners in composition pixels: the last corner joins the first. */
using Ring = std::vector<juce::Point<float>>;

/** One polygon of an area: its outer ring, then the rings of its holes, which lie inside it. No
    ring crosses itself or another, though rings may touch at corners. */
struct AreaPolygon
{
    std::vector<Ring> rings;
};

/** Twice the area the ring encloses, positive where it runs anticlockwise with y up: its sign the
    direction it runs in. */
inline double twiceSignedArea(const Ring& ring)
{
    double twice = 0.0;
    for (std::size_t i = 0, count = ring.size(); i < count; ++i)
    {
        const auto& a = ring[i];
        const auto& b = ring[(i + 1) % count];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twice;
}
