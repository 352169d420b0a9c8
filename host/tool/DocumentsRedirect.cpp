/*
 * Points HOME at a temporary folder whose "Documents" links to the given folder, and undoes both
 * at the end. The constructor checks the folder, makes the link and only then changes HOME, so a
 * failure on the way leaves the environment alone. HOME belongs to the whole process, so whatever
 * is to see the given folder must run within the object's lifetime.
 */
#include "host/tool/DocumentsRedirect.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

#include <unistd.h>

namespace tool
{
namespace
{
std::filesystem::path makeTemporaryFolder()
{
    std::string pattern =
        (std::filesystem::temp_directory_path() / "lumadrape-host-XXXXXX").string();
    // mkdtemp writes the name it chose over the X's in place, so the pattern must be writable and
    // holds the folder's path afterwards.
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("cannot create a temporary folder in " +
                                 std::filesystem::temp_directory_path().string());
    return pattern;
}
} // namespace

DocumentsRedirect::DocumentsRedirect(const std::optional<std::string>& documentsFolder)
{
    if (!documentsFolder)
        return;

    std::error_code error;
    if (!std::filesystem::is_directory(*documentsFolder, error))
        throw std::runtime_error("the Documents folder \"" + *documentsFolder +
                                 "\" is not an existing folder");
    // A link resolves a relative target from its own folder, not from the working folder, so the
    // target must be absolute.
    givenFolder = std::filesystem::absolute(*documentsFolder).lexically_normal().string();
    while (givenFolder.size() > 1 && givenFolder.back() == '/')
        givenFolder.pop_back();

    temporaryHome = makeTemporaryFolder();
    linkPath = (temporaryHome / "Documents").string();
    std::filesystem::create_directory_symlink(givenFolder, linkPath, error);
    if (error)
    {
        // No destructor runs for an object whose constructor throws, so the temporary folder is
        // removed here.
        std::filesystem::remove(temporaryHome, error);
        throw std::runtime_error("cannot link " + linkPath + " to " + givenFolder);
    }

    // Copied before setenv, which may invalidate getenv's pointer. An unset HOME leaves
    // previousHome empty, and the destructor unsets it again.
    if (const char* home = std::getenv("HOME"))
        previousHome = home;
    setenv("HOME", temporaryHome.c_str(), 1);
}

DocumentsRedirect::~DocumentsRedirect()
{
    if (!active())
        return;
    if (previousHome)
        setenv("HOME", previousHome->c_str(), 1);
    else
        unsetenv("HOME");

    // The link goes first, on its own, so that nothing ever reaches into the given folder; then
    // whatever else was made in the temporary HOME, such as a GL driver's cache.
    std::error_code error;
    std::filesystem::remove(linkPath, error);
    if (!error)
        std::filesystem::remove_all(temporaryHome, error);
}

std::string DocumentsRedirect::shown(const std::string& path) const
{
    if (!active() || path.compare(0, linkPath.size(), linkPath) != 0)
        return path;
    const auto rest = path.substr(linkPath.size());
    // A sibling such as "Documents2" shares the prefix but does not lie in the linked folder.
    if (!rest.empty() && rest.front() != '/')
        return path;
    return givenFolder + rest;
}
std::string DocumentsRedirect::shownIn(const std::string& text) const
{
    if (!active())
        return text;
    std::string result;
    std::size_t from = 0;
    for (auto at = text.find(linkPath); at != std::string::npos; at = text.find(linkPath, from))
    {
        const auto end = at + linkPath.size();
        const bool wholeFolder = end == text.size() || text[end] == '/';
        result += text.substr(from, at - from) + (wholeFolder ? givenFolder : linkPath);
        from = end;
    }
    return result + text.substr(from);
}
} // namespace tool
