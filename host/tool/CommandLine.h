#pragma once

#include <string>
#include <vector>

namespace tool
{
/** Runs lumadrape-host on the arguments after the program's name: the command that the first one
    names, with its options, or the help. Results and help go to standard output. What went wrong
    goes to standard error as "lumadrape-host: ...", followed for arguments the tool cannot follow
    by a pointer to the help. defaultPlugin is the library loaded when no --plugin is given.

    Returns the exit status: 0 done, 1 a failure, 2 arguments the tool cannot follow.
*/
int runCommandLine(const std::vector<std::string>& arguments, const std::string& defaultPlugin);

#if defined(_WIN32)
/** Windows: runs lumadrape-host on the arguments as Windows hands them over, in UTF-16, each
    taken as UTF-8 text as above. An argument that is not valid UTF-16 (a lone surrogate, which
    a file name may hold) is one the tool cannot follow: no UTF-8 text could name its file. */
int runCommandLine(int count, const wchar_t* const* arguments, const std::string& defaultPlugin);
#endif
} // namespace tool
