#pragma once

// What lumadrape-host render should write, on Linux and on Windows alike: the bundled example's
// preview as the README makes it, and a picture of one's own through one slice at a size of one's
// own.

#include "host/Pixels.h"
#include "tests/support/DocumentsTree.h"

#include <string>
#include <vector>

namespace fixtures
{
/** The faders of the README's preview: "Left 1" at 0.5, "Right Top" at 0, "Spare 2" (parameter 4)
    at 1. */
extern const std::vector<std::string> examplePreviewFaders;

/** Expects the README's preview: the example's composition size, the slices that show at the
    test pattern's colours and their faders' opacity, transparent black where none shows, and
    the picture the README shows (reference) but for a few pixels on edges. */
void expectExamplePreview(const host::Pixels& picture, const host::Pixels& reference);

//==================================================================================================
// A picture of one's own: four coloured quadrants through a "Fader" screen whose one slice,
// "Whole", covers its 64 x 32 composition, rendered with the fader at 0.5 and written at 40 x 20.

/** Writes the setup of that screen into the Documents folder. */
void writeWholeFrameSetup(const DocumentsTree& documents);

/** The input picture: red, green over blue, white. */
host::Pixels quadrants();

/** The arguments of render besides --input and --output. */
extern const std::vector<std::string> quadrantsRenderOptions;

/** Expects the quadrants, upscaled, at half opacity over the whole output. */
void expectQuadrantsAtHalf(const host::Pixels& picture);
} // namespace fixtures
