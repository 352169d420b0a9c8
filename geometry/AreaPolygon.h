#pragma once

#include "juce/Juce.h"

#include <vector>

/** A closed ring of corners in composition pixels: the last corner joins the first. */
using Ring = std::vector<juce::Point<float>>;

/** One polygon of an area: its outer ring, then the rings of its holes. Neither crosses itself or
    another; the holes lie inside the outer ring. */
struct AreaPolygon
{
    std::vector<Ring> rings;
};
