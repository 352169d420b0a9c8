#include "host/tool/Arguments.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <set>

namespace tool
{
namespace
{
const char* const commonHelp =
    "  --documents DIR  read DIR as the Documents folder instead of your own; the host's\n"
    "                   files are then looked for in DIR/Resolume Arena\n";

const char* const pluginHelp =
    "  --plugin PATH    the FFGL plug-in library to load (default: the Lumadrape built\n"
    "                   with this tool)\n";

std::string toolHelp()
{
    return "usage: lumadrape-host <command> [options]\n"
           "\n"
           "Shows what the Lumadrape FFGL effect makes of a Resolume Arena output setup,\n"
           "without the host application.\n"
           "\n"
           "commands:\n"
           "  params   load the plug-in and list its parameters as a host sees them\n"
           "  explain  say where the plug-in looks, what it finds, and which faders it makes\n"
           "  render   render one frame through the plug-in and write it as a PNG\n"
           "\n"
           "'lumadrape-host <command> --help' describes a command's options.\n";
}

std::string paramsHelp()
{
    return std::string("usage: lumadrape-host params [--documents DIR] [--plugin PATH]\n"
                       "\n"
                       "Loads an FFGL plug-in library and prints its registration and a table of\n"
                       "its parameters: index, name as the host shows it, type, default, range.\n"
                       "\n"
                       "options:\n") +
           commonHelp + pluginHelp;
}

std::string explainHelp()
{
    return std::string(
               "usage: lumadrape-host explain [--documents DIR] [--json]\n"
               "\n"
               "Reads the host's files as Lumadrape does and says step by step where it looks\n"
               "and what it finds: the application folder, the configuration and the\n"
               "composition it names, the setup file and its preset, every screen and whether\n"
               "it qualifies, and every fader slice with its parameter index, names, default\n"
               "and outline.\n"
               "\n"
               "options:\n") +
           commonHelp + "  --json           write the findings as JSON, for scripts\n";
}

std::string renderHelp()
{
    return std::string(
               "usage: lumadrape-host render [--documents DIR] [--plugin PATH] [--input PNG]\n"
               "                             [--size WxH] [--set FADER=VALUE]... [--output PNG]\n"
               "\n"
               "Loads the plug-in, creates a headless OpenGL 4.1 context, instantiates the\n"
               "plug-in, sets the faders, renders one frame and writes it as a PNG with\n"
               "straight (not premultiplied) alpha.\n"
               "\n"
               "options:\n") +
           commonHelp + pluginHelp +
           "  --input PNG      the input picture (default: a built-in test pattern of colour\n"
           "                   bars over a grey ramp)\n"
           "  --size WxH       the output size, e.g. 1280x720 (default: the composition size\n"
           "                   that the setup gives, as the host would use it)\n"
           "  --set FADER=VALUE\n"
           "                   set a parameter, by index (\"3=0\") or by name as the host shows\n"
           "                   it (\"Left 1=0.5\"); may be given again\n"
           "  --output PNG     where to write the frame (default: lumadrape-preview.png)\n";
}

const std::vector<std::pair<std::string, Command>> commands = {
    {"params", Command::params}, {"explain", Command::explain}, {"render", Command::render}};

//==================================================================================================
int parseSide(const std::string& text)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 5)
        return 0;
    return std::stoi(text);
}

Size parseSize(const std::string& text)
{
    const auto cross = text.find_first_of("xX");
    const Size size{parseSide(text.substr(0, cross)),
                    cross == std::string::npos ? 0 : parseSide(text.substr(cross + 1))};
    if (size.width < 1 || size.height < 1 || size.width > maxPictureSide ||
        size.height > maxPictureSide)
        throw UsageError("--size wants WIDTHxHEIGHT, each from 1 to " +
                             std::to_string(maxPictureSide) + ", not \"" + text + "\"",
                         "render");
    return size;
}

// The value follows the last '=', so that a fader name may itself hold one.
FaderSetting parseFaderSetting(const std::string& text)
{
    const auto equals = text.rfind('=');
    if (equals == std::string::npos || equals == 0)
        throw UsageError("--set wants FADER=VALUE, not \"" + text + "\"", "render");

    const auto valueText = text.substr(equals + 1);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(valueText.c_str(), &end);
    if (valueText.empty() || *end != '\0' || errno != 0 || !std::isfinite(value))
        throw UsageError("the value in --set \"" + text + "\" is not a number", "render");
    return {text.substr(0, equals), static_cast<float>(value)};
}

/** Reads the options of one subcommand, each allowed once unless it may repeat. */
class OptionReader
{
public:
    OptionReader(Options& optionsToFill, Command commandToRead)
        : options(optionsToFill), command(commandToRead), name(commandName(commandToRead))
    {
    }

    void read(const std::vector<std::string>& arguments, size_t first)
    {
        for (size_t i = first; i < arguments.size(); ++i)
        {
            const auto& argument = arguments[i];
            if (argument == "--help" || argument == "-h")
            {
                options.command = Command::help;
                options.helpFor = command;
                return;
            }
            if (argument.rfind("--", 0) != 0)
                throw UsageError("unexpected argument \"" + argument + "\"", name);

            const auto equals = argument.find('=');
            const auto option = argument.substr(0, equals);
            std::optional<std::string> value;
            if (equals != std::string::npos)
                value = argument.substr(equals + 1);

            if (!accepts(option))
                throw UsageError(name + " has no option " + option, name);
            if (option != "--set" && !seen.insert(option).second)
                throw UsageError(option + " is given twice", name);

            if (option == "--json")
            {
                if (value)
                    throw UsageError("--json takes no value", name);
                options.json = true;
                continue;
            }
            if (!value)
            {
                if (i + 1 >= arguments.size())
                    throw UsageError(option + " needs a value", name);
                value = arguments[++i];
            }
            take(option, *value);
        }
    }

private:
    void take(const std::string& option, const std::string& value)
    {
        if (option == "--set")
            return options.faders.push_back(parseFaderSetting(value));

        if (value.empty())
            throw UsageError(option + " needs a value", name);
        if (option == "--documents")
            options.documents = value;
        else if (option == "--plugin")
            options.plugin = value;
        else if (option == "--input")
            options.input = value;
        else if (option == "--size")
            options.size = parseSize(value);
        else if (option == "--output")
            options.output = value;
    }

    bool accepts(const std::string& option) const
    {
        if (option == "--documents")
            return true;
        if (option == "--plugin")
            return command != Command::explain;
        if (option == "--json")
            return command == Command::explain;
        return command == Command::render && (option == "--input" || option == "--size" ||
                                              option == "--set" || option == "--output");
    }

    Options& options;
    Command command;
    std::string name;
    std::set<std::string> seen;
};
} // namespace

Options parseArguments(const std::vector<std::string>& arguments, const std::string& defaultPlugin)
{
    Options options;
    options.plugin = defaultPlugin;

    if (arguments.empty())
        throw UsageError("no command given");
    const auto& first = arguments.front();
    if (first == "--help" || first == "-h" || first == "help")
    {
        if (arguments.size() > 1)
            throw UsageError("unexpected argument \"" + arguments[1] + "\"");
        return options;
    }

    for (const auto& [name, command] : commands)
    {
        if (first != name)
            continue;
        options.command = command;
        OptionReader(options, command).read(arguments, 1);
        return options;
    }
    throw UsageError("unknown command \"" + first + "\"; the commands are params, explain, render");
}

std::string helpText(std::optional<Command> command)
{
    if (!command)
        return toolHelp();
    switch (*command)
    {
    case Command::params:
        return paramsHelp();
    case Command::explain:
        return explainHelp();
    case Command::render:
        return renderHelp();
    case Command::help:
        break;
    }
    return toolHelp();
}

std::string commandName(Command command)
{
    for (const auto& [name, value] : commands)
        if (value == command)
            return name;
    return "help";
}
} // namespace tool
