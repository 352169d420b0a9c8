/*
 * Starts a program with posix_spawn, sends its standard output and error to files in a temporary
 * folder, and turns its end into a ToolRun. Because these are files and not pipes, the output can
 * be read while the program runs, and the program never stalls on a full pipe. The process id and
 * the ended flag tie the methods together: finish() reaps the child and sets the flag, and the
 * destructor kills and reaps a child that finish() has not. After finish() the id belongs to no
 * child, so interrupt() must not follow it.
 */
#include "tests/tool/RunTool.h"

#include "tests/support/HostFiles.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tooltests
{
namespace
{
/** Far longer than any run takes, short enough that a hang shows. */
constexpr std::chrono::seconds runDeadline{60};

// Changed names are left out of the copy before they are appended, so that no old entry stands
// beside the new one. With {"TMPDIR", "/x"}, an inherited "TMPDIR=/tmp" is dropped and "TMPDIR=/x"
// added at the end. An empty value sets the variable to nothing; it does not remove it.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& changes)
{
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string variable = *entry;
        if (changes.count(variable.substr(0, variable.find('='))) == 0)
            result.push_back(variable);
    }
    for (const auto& [name, value] : changes)
        result.push_back(name + "=" + value);
    return result;
}

// The pointers lead into the given strings, which must stay alive and unchanged until the spawn is
// done. The null at the end marks where the list stops.
std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> result;
    for (auto& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

} // namespace

RunningProgram::RunningProgram(const std::string& program,
                               const std::vector<std::string>& arguments,
                               const std::map<std::string, std::string>& environment)
    : capture("lumadrape-run")
{
    const auto outPath = (capture.path() / "out").string();
    const auto errPath = (capture.path() / "err").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A program that reads its standard input meets the end of file at once and does not wait for
    // a terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);

    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    auto envp = environmentWith(environment);
    auto argvPointers = pointers(argv);
    auto envPointers = pointers(envp);

    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argvPointers.data(),
                                    envPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawn returns its error number. Throwing here keeps the destructor from running, so
    // nothing is killed or waited for when no child exists.
    if (spawned != 0)
        throw std::runtime_error("cannot start " + program);
}

RunningProgram::~RunningProgram()
{
    // Once reaped, the id may go to another process, which a kill would then hit.
    if (!ended)
    {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
}

std::string RunningProgram::outputSoFar() const
{
    return readWhole(capture.path() / "out");
}

bool RunningProgram::waitForOutput(const std::function<bool(const std::string&)>& test) const
{
    const auto deadline = std::chrono::steady_clock::now() + runDeadline;
    const auto hasEnded = [this]
    {
        // Looked at, not reaped: finish() still collects its status.
        siginfo_t info{};
        // With WNOHANG, waitid also returns 0 while the child runs and leaves si_pid at 0, so the
        // id tells the two apart. An error counts as ended.
        return waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
               info.si_pid != 0;
    };
    while (!test(outputSoFar()))
    {
        if (std::chrono::steady_clock::now() > deadline || hasEnded())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

ToolRun RunningProgram::interrupt()
{
    kill(child, SIGINT);
    return finish();
}

ToolRun RunningProgram::finish()
{
    // A run that has not ended by the deadline hangs: it is ended, and reads as a failed run.
    const auto deadline = std::chrono::steady_clock::now() + runDeadline;
    int waitStatus = 0;
    bool hung = false;
    // 0 means still running; the child's id, or -1 for an error, ends the loop.
    while (waitpid(child, &waitStatus, WNOHANG) == 0)
    {
        if (std::chrono::steady_clock::now() > deadline)
        {
            hung = true;
            kill(child, SIGKILL);
            waitpid(child, &waitStatus, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ended = true;

    ToolRun run;
    // An exit with 3 gives 3, a death by signal gives -1. A hung run gives -1 even if it exited by
    // itself just before the kill.
    run.status = WIFEXITED(waitStatus) && !hung ? WEXITSTATUS(waitStatus) : -1;
    run.out = outputSoFar();
    run.err = readWhole(capture.path() / "err");
    if (hung)
        run.err += "\n(the run did not end within " + std::to_string(runDeadline.count()) +
                   " s and was ended)";
    return run;
}

ToolRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::map<std::string, std::string>& environment)
{
    return RunningProgram{program, arguments, environment}.finish();
}

ToolRun runTool(const std::vector<std::string>& arguments,
                const std::map<std::string, std::string>& environment)
{
    return runProgram(LUMADRAPE_HOST_PATH, arguments, environment);
}

std::string readWhole(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    // An empty file inserts nothing and sets the stream's fail bit, yet str() still gives an empty
    // string.
    text << file.rdbuf();
    return text.str();
}

std::string exampleDocuments()
{
    return LUMADRAPE_EXAMPLE_DOCUMENTS;
}
} // namespace tooltests
