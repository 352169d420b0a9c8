/*
 * Makes temporary folders and points HOME at one of them, putting the old value back at the end.
 * Pipes, links and sparse files go through the same path preparation as ordinary files, so each
 * replaces what stood there.
 */
#include "tests/support/HostFiles.h"

#include <cstdlib>
#include <stdexcept>

#include <sys/stat.h>

namespace fixtures
{
TemporaryFolder::TemporaryFolder(const std::string& prefix)
{
    // mkdtemp() writes the final name over the X's in this string, so the folder is taken from it
    // only afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    folder = pattern;
}

TemporaryFolder::~TemporaryFolder()
{
    // With an error code remove_all() reports failure without throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// The folder is the first base, so that it exists before the Documents tree in it is named.
TemporaryHome::TemporaryHome()
    : TemporaryFolder("lumadrape-home"), DocumentsTree(path() / "Documents")
{
    if (const char* home = std::getenv("HOME"))
    {
        // Copied, since setenv() may invalidate the pointer from getenv().
        previousHome = home;
        hadHome = true;
    }
    std::filesystem::create_directories(documents());
    setenv("HOME", path().c_str(), 1);
}

TemporaryHome::~TemporaryHome()
{
    // An unset HOME is kept apart from an empty one. This runs before the base class removes the
    // folder.
    if (hadHome)
        setenv("HOME", previousHome.c_str(), 1);
    else
        unsetenv("HOME");
}

std::filesystem::path TemporaryHome::makeNamedPipe(const std::filesystem::path& relativePath) const
{
    const auto path = newPath(relativePath);
    if (mkfifo(path.c_str(), 0644) != 0)
        throw std::runtime_error("cannot make a named pipe at " + path.string());
    return path;
}

std::filesystem::path TemporaryHome::makeLink(const std::filesystem::path& relativePath,
                                              const std::filesystem::path& target) const
{
    // Clears the place first, as a symbolic link cannot be made over an existing name.
    const auto path = newPath(relativePath);
    std::filesystem::create_symlink(target, path);
    return path;
}

std::filesystem::path TemporaryHome::makeSparseFile(const std::filesystem::path& relativePath,
                                                    std::uintmax_t size) const
{
    const auto path = write(relativePath, "");
    std::filesystem::resize_file(path, size);
    return path;
}
} // namespace fixtures
