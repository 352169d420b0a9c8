#pragma once

// The host's file formats, written from compact descriptions, so that a test reads like the
// situation it sets up: the advanced output setup, a preset, the configuration and a composition.
// Knows no folders: DocumentsTree.h puts the texts where the host keeps them.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fixtures
{
using Point = std::pair<float, float>;

/** The four corners of a rectangle, clockwise from its top-left corner. */
std::vector<Point> rectangle(float left, float top, float width, float height);

/** An ellipse as the host draws one: four curves, each an anchor and two control points, from
    the top anchor clockwise round the centre (y growing downwards), so twelve points. */
std::vector<Point> ellipse(float centreX, float centreY, float radiusX, float radiusY);

struct SliceSpec
{
    std::string name;
    bool enabled = true;
    std::vector<Point> inputRect = rectangle(0, 0, 100, 100);
    std::vector<Point> mask;           ///< written as the slice's mask contour when not empty
    std::optional<long long> uniqueId; ///< none: numbered in the order of writing

    // Written only when given: the mask contour's and the input contour's segment letters, one
    // per segment ("L" a line, "C" a curve whose two control points follow its anchor), and the
    // slice mask's "Input Mask" switches.
    std::string maskSegments;
    std::optional<bool> maskEnabled;
    std::optional<bool> maskInvert;
    std::vector<Point> inputContour; ///< written as the slice's input contour when not empty
    std::string inputContourSegments;
    /** The code of the slice's "Input Source", as in "3:2" for layer 2; not written when empty. */
    std::string inputSource;
};

/** A slice of the default rectangle, given only its name and switched-on state. */
inline SliceSpec slice(std::string name, bool enabled = true)
{
    SliceSpec result;
    result.name = std::move(name);
    result.enabled = enabled;
    return result;
}

/** A switched-on slice whose input is the given rectangle. */
SliceSpec sliceAt(float left, float top, float width, float height, std::string name = "slice");

struct ScreenSpec
{
    std::string name;
    std::vector<SliceSpec> slices; ///< in file order
    bool enabled = true;
    std::optional<long long> uniqueId; ///< none: numbered in the order of writing
};

/** An "AdvancedOutput.xml" as the host writes it, with the given screens and composition size;
    presetFile names a preset when not empty. */
std::string setupXml(const std::vector<ScreenSpec>& screens, const std::string& presetFile = {},
                     int width = 1920, int height = 1080);

/** An advanced output preset as the host writes one: its setup element, as setupXml() writes it,
    inside the preset's root element. */
std::string presetXml(const std::vector<ScreenSpec>& screens, int width = 1920, int height = 1080);

/** A "config.xml" as the host writes it, naming the current composition as given: a full path,
    or one that starts with "~/Documents/". */
std::string configurationXml(const std::string& compositionNamed);

/** A composition file reduced to what the readers take from it: its name, its size, its layers'
    names from the bottom one up and its groups' names in order, an empty one written as the host
    writes a layer or a group without a name of its own. */
std::string compositionXml(const std::string& name, int width = 1920, int height = 1080,
                           const std::vector<std::string>& layerNames = {},
                           const std::vector<std::string>& groupNames = {});
} // namespace fixtures
