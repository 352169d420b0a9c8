/*
 * Starts a Windows program with CreateProcessW, waits for it and gathers its exit code and output.
 * runTool turns its arguments into a command line's tail with commandLineOf and hands it to
 * runProgram, which catches the output in two CapturedStream files unless the caller gives a
 * handle. The files are read only after the process has ended, because parent and child share one
 * file position.
 */
#include "tests/windows/RunTool.h"

#include "tests/windows/WindowsHost.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
/** A temporary file that a child process can write to through an inherited handle; deleted when
    it is closed. */
class CapturedStream
{
public:
    CapturedStream()
    {
        wchar_t folder[MAX_PATH] = {};
        wchar_t path[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, folder);
        // The 0 asks for a unique name and creates the file, which CREATE_ALWAYS below then opens
        // over.
        GetTempFileNameW(folder, L"lum", 0, path);
        // TRUE makes the handle inheritable; without it the child could not write through it.
        SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        handle = CreateFileW(path, GENERIC_READ | GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inheritable,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE,
                             nullptr);
    }
    ~CapturedStream() { CloseHandle(handle); }
    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;

    HANDLE get() const { return handle; }

    /** Everything written so far, without the carriage returns of text mode. */
    std::string text() const
    {
        std::string result;
        // The child's writes have left the shared position at the end of the text, so reading
        // starts by going back.
        SetFilePointer(handle, 0, nullptr, FILE_BEGIN);
        char buffer[4096];
        DWORD read = 0;
        while (ReadFile(handle, buffer, sizeof(buffer), &read, nullptr) && read > 0)
            for (DWORD i = 0; i < read; ++i)
                if (buffer[i] != '\r')
                    result += buffer[i];
        return result;
    }

private:
    HANDLE handle = INVALID_HANDLE_VALUE;
};

} // namespace

ToolRun runProgram(const std::filesystem::path& program, const std::wstring& arguments,
                   const std::filesystem::path& folder, HANDLE output)
{
    // The quotes keep a path with spaces, such as one in "Extra Effects", together as the
    // program's name. The arguments must bring their own leading space. The string is not const
    // because CreateProcessW may write into it.
    std::wstring commandLine = L"\"" + program.wstring() + L"\"" + arguments;

    const CapturedStream out;
    const CapturedStream err;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    // A given handle takes both streams, and out and err then stay empty in the result. It must be
    // inheritable too.
    startup.hStdOutput = output != nullptr ? output : out.get();
    startup.hStdError = output != nullptr ? output : err.get();
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        folder.empty() ? nullptr : folder.c_str(), &startup, &process))
        throw std::runtime_error("cannot start " + program.u8string());

    ToolRun run;
    WaitForSingleObject(process.hProcess, INFINITE);
    // Asked before the wait is over, this would give STILL_ACTIVE in place of the exit code.
    GetExitCodeProcess(process.hProcess, &run.status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    run.out = out.text();
    run.err = err.text();
    return run;
}

std::wstring commandLineOf(const std::vector<std::string>& arguments)
{
    std::wstring commandLine;
    // Quotes only around spaces: before a closing quote, a backslash would escape it.
    for (const auto& argument : arguments)
    {
        const auto wide = std::filesystem::u8path(argument).wstring();
        // Each argument brings its own leading space: {"--output", "my frame.png"} becomes `
        // --output "my frame.png"`.
        commandLine +=
            argument.find(' ') == std::string::npos ? L" " + wide : L" \"" + wide + L"\"";
    }
    return commandLine;
}

ToolRun runTool(const std::vector<std::string>& arguments, HANDLE output)
{
    return runProgram(programFolder() / LUMADRAPE_TOOL_NAME, commandLineOf(arguments), {}, output);
}

void expectLines(const std::string& output, const std::vector<std::string>& lines)
{
    // Each line is looked for in the whole output, so their order is not checked, and one that is
    // absent does not keep the rest from being reported.
    for (const auto& line : lines)
        EXPECT_NE(output.find(line), std::string::npos) << line << "\nin\n" << output;
}
