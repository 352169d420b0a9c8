#include "tests/support/HostFiles.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <sys/stat.h>

namespace fixtures
{
namespace
{
std::filesystem::path makeTemporaryFolder()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lumadrape-home-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder");
    return pattern;
}
} // namespace

TemporaryHome::TemporaryHome() : root(makeTemporaryFolder())
{
    if (const char* home = std::getenv("HOME"))
    {
        previousHome = home;
        hadHome = true;
    }
    std::filesystem::create_directories(documents());
    setenv("HOME", root.c_str(), 1);
}

TemporaryHome::~TemporaryHome()
{
    if (hadHome)
        setenv("HOME", previousHome.c_str(), 1);
    else
        unsetenv("HOME");
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
}

std::filesystem::path TemporaryHome::write(const std::filesystem::path& relativePath,
                                           const std::string& text) const
{
    const auto path = newPath(relativePath);
    std::ofstream{path, std::ios::binary} << text;
    return path;
}

std::filesystem::path TemporaryHome::newPath(const std::filesystem::path& relativePath) const
{
    const auto path = documents() / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::remove(path);
    return path;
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

void writeSetup(const TemporaryHome& home, const std::vector<ScreenSpec>& screens)
{
    home.write("Resolume Arena/Preferences/AdvancedOutput.xml", setupXml(screens));
}
} // namespace fixtures
