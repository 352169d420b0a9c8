#pragma once

// Fixture folders for tests: a fresh temporary folder, and a fresh HOME with a Documents folder
// that the host's files are written into.

#include "tests/support/DocumentsTree.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace fixtures
{
/** A fresh, empty folder in the system's temporary folder, its name starting with the given
    prefix; removed with everything in it when the object ends. */
class TemporaryFolder
{
public:
    explicit TemporaryFolder(const std::string& prefix);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return folder; }

private:
    std::filesystem::path folder;
};

/** A fresh folder that HOME points at for the object's lifetime; removed afterwards. The user's
    Documents folder is its "Documents" child, as JUCE finds it on Linux. */
class TemporaryHome : private TemporaryFolder, public DocumentsTree
{
public:
    TemporaryHome();
    ~TemporaryHome();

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
    std::string previousHome;
    bool hadHome = false;
};
} // namespace fixtures
