#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace juce
{
struct ArgumentList;
}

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

/** Width and height of an output in pixels. */
struct Size
{
    int width = 0;
    int height = 0;
};

/** One "--set KEY=VALUE": a parameter index or name, and the value to give it as given, read
    once the parameter is known: a float takes a number, an option an element's name or value. */
struct FaderSetting
{
    std::string key;
    std::string value;
};

/** What the command line asks a command to do, checked against what the command accepts. */
struct Options
{
    std::optional<std::string> documents; ///< a Documents folder to read instead of the user's
    std::string plugin;                   ///< the plug-in library to load
    bool json = false;
    std::optional<std::string> input; ///< a PNG to feed the plug-in; none for the test pattern
    std::optional<Size> size;         ///< the picture's size; none for the composition's
    std::vector<FaderSetting> faders; ///< in the order given
    std::string output = "lumadrape-preview.png";
    bool topLeft = false; ///< hand the frame over with the top image row first
    bool watch = false;   ///< follow the host's files as the effect does, until interrupted
    std::string mapOutput = "lumadrape-map.svg";
    bool preview = false; ///< whether the map lies over the frame that render draws
};

/** The largest side of a picture that the tool writes or reads, in pixels. The frame that the
    plug-in draws is bounded by the GL context instead. */
constexpr int maxPictureSide = 8192;

/** Whether the tool writes or reads a picture of this size: each side from 1 to maxPictureSide. */
constexpr bool isPictureSize(Size size)
{
    return size.width >= 1 && size.height >= 1 && size.width <= maxPictureSide &&
           size.height <= maxPictureSide;
}

/** An option that a command may accept. */
enum class Option
{
    documents,
    plugin,
    json,
    input,
    size,
    set,
    output,
    topLeft,
    watch,
    mapOutput,
    mapWatch,
    preview
};

/** Reads the options after the command's name (the first argument) into a copy of defaults:
    each "--name VALUE" or "--name=VALUE" (a flag takes none), only those the command accepts,
    each once unless it may be repeated. Returns none when "--help" or "-h" asks for the
    command's help instead. Throws UsageError naming the command for anything it cannot follow. */
std::optional<Options> readOptions(const juce::ArgumentList& arguments, const std::string& command,
                                   const std::vector<Option>& accepted, Options defaults);

/** The options as a usage line shows them, in order: "[--documents DIR]", "[--json]",
    "[--set FADER=VALUE]..." for one that may be repeated. */
std::vector<std::string> usageOf(const std::vector<Option>& accepted);

/** What each option does, one or more lines each, its name and value in a column of their own. */
std::string helpOf(const std::vector<Option>& accepted);
} // namespace tool
