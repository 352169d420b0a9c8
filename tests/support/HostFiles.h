#pragma once

// Fixture folders for tests: a fresh HOME with a Documents folder, and the host's setup written
// into it.

#include "tests/support/SetupXml.h"

#include <cstdint>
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

    // Things in a file's place that are not regular files, each made like write() makes a file.

    /** A named pipe that nothing writes to: opening it for reading waits for a writer. */
    std::filesystem::path makeNamedPipe(const std::filesystem::path& relativePath) const;

    /** A symbolic link to target, e.g. a device such as /dev/zero. */
    std::filesystem::path makeLink(const std::filesystem::path& relativePath,
                                   const std::filesystem::path& target) const;

    /** A file of the given size that takes no space: a sparse file, all zero bytes. */
    std::filesystem::path makeSparseFile(const std::filesystem::path& relativePath,
                                         std::uintmax_t size) const;

private:
    /** The path under Documents, its folders made and nothing in its place. */
    std::filesystem::path newPath(const std::filesystem::path& relativePath) const;

    std::filesystem::path root;
    std::string previousHome;
    bool hadHome = false;
};

/** Writes "AdvancedOutput.xml" into the host version 7 preferences folder under home. */
void writeSetup(const TemporaryHome& home, const std::vector<ScreenSpec>& screens);
} // namespace fixtures
