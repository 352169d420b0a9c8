#pragma once

#include "juce/Juce.h"

#include <vector>

/** A closed ring of corners in composition pixels: the last corner joins the first. */
using Ring = std::vector<juce::Point<float>>;

/** One polygon of an area: its outer ring, then the rings of its holes, which lie inside it. No
    ring crosses itself or another, though rings may touch at corners. */
struct AreaPolygon
{
    std::vector<Ring> rings;
};
