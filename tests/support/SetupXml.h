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

/** The twelve points of an ellipse as the host draws one, its segments "CCCC": clockwise from its
    top, each anchor followed by the control points of its curve, at 0.5523 of the radius. */
std::vector<Point> ellipse(float centreX, float centreY, float radiusX, float radiusY);

struct SliceSpec
{
    std::string name;
    bool enabled = true;
    std::vector<Point> inputRect = rectangle(0, 0, 100, 100);
    std::vector<Point> mask;           ///< written as the slice's mask contour when not empty
    std::string maskSegments;          ///< the mask contour's segment letters, written when any
    bool maskEnabled = true;           ///< the mask's "Enabled", written with the mask
    bool maskInvert = true;            ///< its "Invert", written with the mask
    std::vector<Point> inputContour;   ///< written as the slice's input contour when not empty
    std::string inputContourSegments;  ///< its segment letters, written when any
    std::optional<long long> uniqueId; ///< none: numbered in the order of writing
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

/** A composition file reduced to what the readers take from it: its name and size. */
std::string compositionXml(const std::string& name, int width = 1920, int height = 1080);
} // namespace fixtures
