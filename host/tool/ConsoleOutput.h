#pragma once

#include <memory>
#include <streambuf>

namespace tool
{
/** Windows only: for the object's lifetime, std::cout and std::cerr write to a console in the
    console's own way, as UTF-16 through WriteConsoleW, so that any character shows whatever the
    console's code page. Where either is redirected to a file or a pipe, it keeps writing the
    tool's UTF-8 bytes unchanged. */
class ConsoleOutput
{
public:
    ConsoleOutput();
    ~ConsoleOutput();
    ConsoleOutput(const ConsoleOutput&) = delete;
    ConsoleOutput& operator=(const ConsoleOutput&) = delete;

private:
    class Redirection;
    std::unique_ptr<Redirection> out;
    std::unique_ptr<Redirection> err;
};
} // namespace tool
