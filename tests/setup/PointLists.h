#pragma once

#include "juce/Juce.h"

#include <initializer_list>

using Points = juce::Array<juce::Point<float>>;

/** A point list written inline: points({{0, 0}, {1, 0}}). */
inline Points points(std::initializer_list<juce::Point<float>> list)
{
    return Points{list.begin(), static_cast<int>(list.size())};
}
