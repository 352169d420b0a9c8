#pragma once

// Fixture folders for tests: a fresh HOME with a Documents folder, and the host's setup written
// into it.

#include "tests/support/SetupXml.h"

#include <filesystem>
#include <string>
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

/** Writes "AdvancedOutput.xml" into the host version 7 preferences folder under home. */
void writeSetup(const TemporaryHome& home, const std::vector<ScreenSpec>& screens);
} // namespace fixtures
