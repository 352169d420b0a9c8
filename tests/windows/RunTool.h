#pragma once

// Windows programs run as a user runs them from a command prompt, and what they printed.

#include "ffgl/WindowsApi.h"

#include <filesystem>
#include <string>
#include <vector>

struct ToolRun
{
    DWORD status = 0;
    std::string out; ///< without the carriage returns of text mode
    std::string err;
};

/** Runs a program with the arguments after its name, a command line's tail as Windows hands it
    over, in the given working folder (none: the test's own), and waits for it. Its standard
    output and error go to the given handle, or are captured without one. */
ToolRun runProgram(const std::filesystem::path& program, const std::wstring& arguments,
                   const std::filesystem::path& folder = {}, HANDLE output = nullptr);

/** The arguments, given as UTF-8 text, as a command line's tail. */
std::wstring commandLineOf(const std::vector<std::string>& arguments);

/** Runs lumadrape-host.exe, which the build puts beside the test program, with the arguments. */
ToolRun runTool(const std::vector<std::string>& arguments, HANDLE output = nullptr);

/** Expects each line somewhere in the output. */
void expectLines(const std::string& output, const std::vector<std::string>& lines);
