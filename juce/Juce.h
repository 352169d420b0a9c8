#pragma once

// The JUCE classes the project uses. juce::Point lives in the graphics module, which needs a font
// stack to build; the class itself is header-only, so its header is included alone and the
// graphics module is never compiled.

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

#include <juce_graphics/geometry/juce_AffineTransform.h>
#include <juce_graphics/geometry/juce_Point.h>
