#pragma once

#include "ffgl/FFGLTypes.h"
#include "tests/support/HostFiles.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

/** The host's files at the sizes the benchmarks measure: setups with many fader slices or long
    mask outlines, and compositions of a given number of bytes, written under a TemporaryHome. */
namespace benchfiles
{
/** The composition every benchmark draws: 1920 x 1080. */
constexpr FFGLViewportStruct composition{0, 0, 1920, 1080};

/** One "Fader" screen whose slices are rectangles tiling the composition. */
std::vector<fixtures::ScreenSpec> faderGrid(int slices);

/** The fader grid of that many slices, each drawn as the host draws an ellipse inside its
    rectangle, four curves, with a smaller ellipse cut out of its middle by a mask whose "Invert"
    is off. */
std::vector<fixtures::ScreenSpec> ellipsesWithHoles(int slices);

/** One "Fader" screen with one slice whose mask is a star of the given number of points. */
std::vector<fixtures::ScreenSpec> faderMask(int points);

/** A mapping the size of a real head projection: one "Fader" screen of 38 slices, each a mask of
    28 points (1,064 outline points in all), side by side over the composition. */
std::vector<fixtures::ScreenSpec> headMapping();

// Setups that stay within every limit of a slice and make the most work of them, as a careless or
// hostile user could write them; each about 1 to 60 MB.

/** Fader slices, each a comb of square teeth across the composition: 4 * teeth + 3 corners. */
std::vector<fixtures::ScreenSpec> combs(int slices, int teeth);

/** Fader slices, each a simple wavy circle of radius about 400 px drawn with that many points,
    about 0.025 px apart for 100,000. */
std::vector<fixtures::ScreenSpec> wavyCircles(int slices, int points);

/** Fader slices, each a closed run of cubic segments whose handles swing far out and back, so
    that each curve is drawn with about two dozen points. */
std::vector<fixtures::ScreenSpec> swingingCurves(int slices, int segments);

/** The fader grid of that many rectangles, each with an ellipse cut out by its mask. */
std::vector<fixtures::ScreenSpec> rectanglesWithHoles(int slices);

/** The preset text of the screens with every input contour and slice mask under an element of
    another name of the same length, so that a reader passes over them: the same bytes to read,
    no shape to take. */
std::string withShapesIgnored(std::string presetText);

/** The files the plug-in reads, as written. */
struct Written
{
    std::filesystem::path setup;
    std::filesystem::path configuration;
    std::filesystem::path composition;
};

/** Writes "AdvancedOutput.xml" with the screens, and a "config.xml" naming a composition of at
    least compositionBytes bytes: layers of clips with parameter lists, as the host writes them. */
Written writeHostFiles(const fixtures::TemporaryHome& home,
                       const std::vector<fixtures::ScreenSpec>& screens,
                       std::size_t compositionBytes);

/** The bytes a slice list needs at the least: its names and the coordinates of its points. */
std::size_t payloadBytes(const std::vector<fixtures::ScreenSpec>& screens);
} // namespace benchfiles
