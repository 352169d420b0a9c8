/*
 * Opens and writes files named by UTF-8 paths, and checks an output folder ahead of the work.
 * Every failed step of a write ends in an exception with the system's reason.
 */
#include "host/tool/Files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#if defined(_WIN32)
#include "host/WindowsText.h"
#endif

namespace tool
{
std::FILE* openFile(const std::string& utf8Path, const char* mode)
{
#if defined(_WIN32)
    return _wfopen(host::utf16Of(utf8Path).c_str(), host::utf16Of(mode).c_str());
#else
    return std::fopen(utf8Path.c_str(), mode);
#endif
}

void checkOutputFolder(const std::string& path)
{
    // Made absolute first, so that a bare name such as "out.png" has the current folder as its
    // parent, not an empty path.
    const auto folder = std::filesystem::absolute(std::filesystem::u8path(path)).parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        throw std::runtime_error("cannot write " + path + ": there is no folder " +
                                 folder.u8string());
}

void writeFile(const std::string& path, const std::string& bytes, const std::string& what)
{
    const auto fail = [&path, &what]()
    {
        throw std::runtime_error(path + ": cannot write " + what + " (" + std::strerror(errno) +
                                 ")");
    };

    // Cleared so that an error left by an earlier call isn't reported as the reason here.
    errno = 0;
    std::unique_ptr<std::FILE, decltype(&std::fclose)> file(openFile(path, "wb"), &std::fclose);
    if (file == nullptr)
        fail();

    // The bytes are written only when the file is closed, and that can fail too: a full disk.
    const auto written = std::fwrite(bytes.data(), 1, bytes.size(), file.get());
    // release() gives up ownership before the close, or the pointer would close the file a second
    // time.
    const auto closed = std::fclose(file.release()) == 0;
    if (written != bytes.size() || !closed)
        fail();
}
} // namespace tool
