#pragma once

// Fixture folders for tests: a fresh HOME with a Documents folder, and the host's setup format
// written from a compact description, so that a test reads like the situation it sets up.

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace fixtures
{
/** A fresh folder that HOME points at for the object's lifetime; removed afterwards. The user's
    Documents folder is its "Documents" child, as JUCE finds it on Linux. */
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    std::filesystem::path documents() const { return root / "Documents"; }

    /** The application folder of host version 7, "Documents/Resolume Arena". */
    std::filesystem::path arena() const { return documents() / "Resolume Arena"; }

    /** Writes text to a file under Documents, making the folders on the way; returns its path. */
    std::filesystem::path write(const std::filesystem::path& relativePath,
                                const std::string& text) const;

private:
    std::filesystem::path root;
    std::string previousHome;
    bool hadHome = false;
};

using Point = std::pair<float, float>;

/** The four corners of a rectangle, clockwise from its top-left corner. */
std::vector<Point> rectangle(float left, float top, float width, float height);

struct SliceSpec
{
    std::string name;
    bool enabled = true;
    std::vector<Point> inputRect = rectangle(0, 0, 100, 100);
    std::vector<Point> mask; ///< written as the slice's mask contour when not empty
};

struct ScreenSpec
{
    std::string name;
    std::vector<SliceSpec> slices; ///< in file order
    bool enabled = true;
};

/** The root element of an "AdvancedOutput.xml" as the host writes it, with the given screens and
    composition size; presetFile names a preset when not empty. */
std::string setupXml(const std::vector<ScreenSpec>& screens, const std::string& presetFile = {},
                     int width = 1920, int height = 1080);

/** Writes "AdvancedOutput.xml" into the host version 7 preferences folder under home. */
void writeSetup(const TemporaryHome& home, const std::vector<ScreenSpec>& screens);
} // namespace fixtures
