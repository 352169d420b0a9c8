#pragma once

// Runs the built lumadrape-host as a user does, and reads what it printed.

#include "tests/support/HostFiles.h"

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

/** Runs the tool with the arguments, in the test's environment with the given variables changed,
    and waits for it; a run that hangs is ended after a minute and reads as a crash. */
ToolRun runTool(const std::vector<std::string>& arguments,
                const std::map<std::string, std::string>& environment = {});

/** The tool running, with what it has written so far readable while it runs: for a command that
    goes on until the user interrupts it. Killed when the object ends before it did. */
class RunningTool
{
public:
    /** Starts the tool as runTool() does; throws std::runtime_error when it cannot. */
    explicit RunningTool(const std::vector<std::string>& arguments,
                         const std::map<std::string, std::string>& environment = {});
    ~RunningTool();
    RunningTool(const RunningTool&) = delete;
    RunningTool& operator=(const RunningTool&) = delete;

    /** What it has written to its standard output so far. */
    std::string outputSoFar() const;

    /** Waits until its output so far satisfies the test, for up to a minute; false when that
        never came, or the tool ended first. */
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

/** The example Documents folder of the repository. */
std::string exampleDocuments();
} // namespace tooltests
