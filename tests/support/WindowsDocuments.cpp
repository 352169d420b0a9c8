/*
 * Claims the host's folder in the real Documents folder for a test's lifetime, refusing to start
 * when it already exists.
 */
#include "tests/support/WindowsDocuments.h"

#include "ffgl/WindowsApi.h"

#include <shlobj.h>

#include <stdexcept>

namespace fixtures
{
namespace
{
std::filesystem::path shellDocumentsFolder()
{
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, path)))
        throw std::runtime_error("the shell reports no Documents folder");
    return path;
}
} // namespace

WindowsDocuments::WindowsDocuments() : DocumentsTree(shellDocumentsFolder())
{
    // A constructor that throws never runs its own destructor, so a folder found here is not
    // removed by the one below.
    if (std::filesystem::exists(arena()))
        throw std::runtime_error(arena().string() +
                                 " exists already; these tests run only where it does not");
}

WindowsDocuments::~WindowsDocuments()
{
    // Taking an error code keeps remove_all() from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(arena(), ignored);
}
} // namespace fixtures
