#pragma once

// Runs the built lumadrape-host as a user does, and other programs beside it, and reads what they
// printed and the files they wrote.

#include "tests/support/HostFiles.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <sys/types.h>

namespace tooltests
{
struct ToolRun
{
    int status = -1; ///< the exit status, or -1 when the tool did not exit normally (a crash)
    std::string out;
    std::string err;
};

/** Runs a program with the arguments, in the test's environment with the given variables
    changed, and waits for it; a run that hangs is ended after a minute and reads as a crash. */
ToolRun runProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::map<std::string, std::string>& environment = {});

/** Runs the built tool as runProgram does. */
ToolRun runTool(const std::vector<std::string>& arguments,
                const std::map<std::string, std::string>& environment = {});

/** A program running, with what it has written so far readable while it runs: for a command that
    goes on until the user interrupts it. Killed when the object ends before it did. */
class RunningProgram
{
public:
    /** Starts the program as runProgram() does; throws std::runtime_error when it cannot. */
    RunningProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::map<std::string, std::string>& environment = {});
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    /** What it has written to its standard output so far. */
    std::string outputSoFar() const;

    /** Waits until its output so far satisfies the test, for up to a minute; false when that
        never came, or the program ended first. */
    bool waitForOutput(const std::function<bool(const std::string&)>& test) const;

    /** Interrupts it as Ctrl+C does, waits for it to end and reads what it wrote. */
    ToolRun interrupt();

    /** Waits for it to end by itself, for up to a minute, and reads what it wrote. */
    ToolRun finish();

private:
    fixtures::TemporaryFolder capture;
    pid_t child = 0;
    bool ended = false;
};

/** A file's whole contents, byte for byte. Throws std::runtime_error when it cannot be opened,
    so that a test expecting a file fails there rather than reading nothing. */
std::string readWhole(const std::filesystem::path& path);

/** The example Documents folder of the repository. */
std::string exampleDocuments();
} // namespace tooltests
