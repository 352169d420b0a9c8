#include "tests/support/HostFiles.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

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
    const auto path = documents() / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream{path, std::ios::binary} << text;
    return path;
}

void writeSetup(const TemporaryHome& home, const std::vector<ScreenSpec>& screens)
{
    home.write("Resolume Arena/Preferences/AdvancedOutput.xml", setupXml(screens));
}
} // namespace fixtures
