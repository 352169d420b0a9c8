#pragma once

// Runs the built lumadrape-host as a user does, and other programs beside it, and reads what they
// printed.

#include <map>
#include <string>
#include <vector>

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

/** The example Documents folder of the repository. */
std::string exampleDocuments();
} // namespace tooltests
