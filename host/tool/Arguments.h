#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tool
{
/** A command line that cannot be followed; the tool exits with status 2. command names the
    subcommand whose help to point at, empty for the tool's own. */
struct UsageError : std::runtime_error
{
    UsageError(const std::string& message, std::string commandName = {})
        : std::runtime_error(message), command(std::move(commandName))
    {
    }

    std::string command;
};

enum class Command
{
    help,
    params,
    explain,
    render
};

/** Width and height of an output in pixels. */
struct Size
{
    int width = 0;
    int height = 0;
};

/** One "--set KEY=VALUE": a parameter index or name, and the value to give it. */
struct FaderSetting
{
    std::string key;
    float value = 0.0f;
};

/** What the command line asks for, checked against what each subcommand accepts. */
struct Options
{
    Command command = Command::help;
    std::optional<Command> helpFor; ///< with Command::help: the subcommand, or none for the tool

    std::optional<std::string> documents; ///< a Documents folder to read instead of the user's
    std::string plugin;                   ///< the plug-in library to load
    bool json = false;
    std::optional<std::string> input; ///< a PNG to feed the plug-in; none for the test pattern
    std::optional<Size> size;         ///< none for the composition size that the setup gives
    std::vector<FaderSetting> faders; ///< in the order given
    std::string output = "lumadrape-preview.png";
};

/** The largest output or input picture side the tool makes or accepts, in pixels. */
constexpr int maxPictureSide = 8192;

/** Reads the arguments after the program name; defaultPlugin is the library loaded when no
    --plugin is given. Throws UsageError for anything it cannot follow. */
Options parseArguments(const std::vector<std::string>& arguments, const std::string& defaultPlugin);

/** The help text of a subcommand, or of the tool for none. */
std::string helpText(std::optional<Command> command);

/** The subcommand's name as typed on the command line. */
std::string commandName(Command command);
} // namespace tool
