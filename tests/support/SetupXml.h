#pragma once

// The host's advanced output setup format, written from a compact description, so that a test
// reads like the situation it sets up. Knows no folders: HostFiles.h and WindowsDocuments.h put
// the text where the host keeps it.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fixtures
{
using Point = std::pair<float, float>;

/** The four corners of a rectangle, clockwise from its top-left corner. */
std::vector<Point> rectangle(float left, float top, float width, float height);

struct SliceSpec
{
    std::string name;
    bool enabled = true;
    std::vector<Point> inputRect = rectangle(0, 0, 100, 100);
    std::vector<Point> mask;           ///< written as the slice's mask contour when not empty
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

struct ScreenSpec
{
    std::string name;
    std::vector<SliceSpec> slices; ///< in file order
    bool enabled = true;
    std::optional<long long> uniqueId; ///< none: numbered in the order of writing
};

/** The root element of an "AdvancedOutput.xml" as the host writes it, with the given screens and
    composition size; presetFile names a preset when not empty. */
std::string setupXml(const std::vector<ScreenSpec>& screens, const std::string& presetFile = {},
                     int width = 1920, int height = 1080);
} // namespace fixtures
