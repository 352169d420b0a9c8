#pragma once

// Linux only: which files a test's code opens, as the system itself reports it.

#include <filesystem>
#include <string>
#include <vector>

namespace fixtures
{
/** Watches folders for files being opened, through inotify: every open of a file in them counts,
    whoever opens it; looking at a file's status does not. The folders must exist. */
class FileOpens
{
public:
    /** Throws std::runtime_error when the system refuses the watch. */
    explicit FileOpens(const std::vector<std::filesystem::path>& folders);
    ~FileOpens();
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    /** The names of the files opened since the last call, in order, once per open. */
    std::vector<std::string> take();

private:
    int descriptor;
};
} // namespace fixtures
