/*
 * Runs the tool's command line from the raw arguments to an exit status. Either runCommandLine
 * makes an ArgumentList of UTF-8 text, and runCommand registers the entries of commandRecords with
 * a JUCE ConsoleApplication, which picks one by the first argument. The chosen handler reads the
 * options through readOptions, then calls the record's run function or prints its help. JUCE
 * handlers return nothing, so the exit status travels through an int in runCommand that they hold
 * by reference. Everything happens inside runReportingFailures, which turns exceptions into a
 * message on standard error and a status.
 */
#include "host/tool/CommandLine.h"

#include "host/tool/Arguments.h"
#include "host/tool/Commands.h"

#include "juce/Juce.h"
#include "lumadrape/Version.h"

#if defined(_WIN32)
#include "host/WindowsText.h"
#endif

#include <algorithm>
#include <cstring>
#include <functional>
#include <iostream>

namespace tool
{
namespace
{
const std::string toolName = "lumadrape-host";

/** A command: its name, what it does (one line for the tool's help, a paragraph for its own),
    the options it accepts and what runs it. */
struct CommandRecord
{
    // Also the text that the first argument is matched against.
    const char* name;
    // Must stay one line, as toolHelpText sets it in a column beside the name.
    const char* summary;
    // Ends with a newline; commandOf adds another before "options:" to leave a blank line.
    const char* description;
    // Both what the command accepts and the order in which its usage and help show them.
    std::vector<Option> options;
    int (*run)(const Options& options);
};

// Handlers keep references to these records, so the table must last as long as they do. Its order
// is that of the tool's help and of the list of commands in error messages.
const std::vector<CommandRecord> commandRecords = {
    {"params",
     "load the plug-in and list its parameters as a host sees them",
     "Loads an FFGL plug-in library and prints its registration and a table of\n"
     "its parameters: index, name as the host shows it, display name, type,\n"
     "default, range, group, and whether a host shows it; under it, the elements\n"
     "of each option, the names a host lists with the values it sets.\n",
     {Option::documents, Option::plugin},
     [](const Options& options)
     {
         return runParams(options, std::cout);
     }},
    {"explain",
     "say where the plug-in looks, what it finds, and which faders it makes",
     "Reads the host's files as Lumadrape does and says step by step where it looks\n"
     "and what it finds: the application folder, the configuration and the\n"
     "composition it names, the setup file and its preset, every screen and whether\n"
     "it qualifies, every fader slice with its parameter index, names, default\n"
     "and outline, and the spare faders that slices added while the host runs\n"
     "take.\n",
     {Option::documents, Option::json, Option::watch},
     [](const Options& options)
     {
         return runExplain(options, std::cout);
     }},
    {"render",
     "render one frame through the plug-in and write it as a PNG",
     "Loads the plug-in, creates a headless OpenGL 4.1 context, instantiates the\n"
     "plug-in, sets the faders, renders one frame and writes it as a PNG with\n"
     "straight (not premultiplied) alpha.\n",
     {Option::documents, Option::plugin, Option::input, Option::size, Option::set, Option::output,
      Option::topLeft},
     [](const Options& options)
     {
         return runRender(options, std::cout, std::cerr);
     }},
    {"map",
     "draw the setup as an SVG picture: which fader is which slice",
     "Reads the setup as explain does and draws it as an SVG picture at the\n"
     "composition size: each fader's slice by the outline the plug-in draws, in\n"
     "its screen's colour, labelled with its parameter index and full name;\n"
     "faders that start at 0 marked off, slices that yield no triangles marked\n"
     "with the reason, slices of screens that do not qualify as faint outlines;\n"
     "a tooltip on each shape and a legend of the screens below the frame. With\n"
     "--watch, it follows the host's files, and slices added to fader screens\n"
     "since it started are labelled with the spare fader each holds.\n",
     {Option::documents, Option::mapOutput, Option::mapWatch, Option::preview, Option::plugin,
      Option::input, Option::size, Option::set},
     [](const Options& options)
     {
         // The command accepts mapOutput and mapWatch in place of output and watch: its "--output"
         // fills options.mapOutput, while its "--watch" sets the same options.watch that explain
         // reads.
         return runMap(options, std::cout, std::cerr);
     }},
};

/** The options after "usage: lumadrape-host <command>", wrapped to the terminal's 80 columns
    under the first. */
std::string wrappedUsage(const std::string& command, const std::vector<std::string>& options)
{
    constexpr size_t lineWidth = 80;
    // For render, the prefix "usage: lumadrape-host render" is 28 characters long. Three options
    // bring the line to 76; "[--size WxH]" with its space would make 89, so it starts a new line.
    const auto indent = ("usage: " + toolName + " " + command).size();
    std::string usage;
    auto lineLength = indent;
    for (const auto& option : options)
    {
        // The test for an empty usage keeps the first option beside the command however long it
        // is. An option is never split, so one that is too wide alone still passes the limit.
        if (!usage.empty() && lineLength + 1 + option.size() > lineWidth)
        {
            // The indent stops one column short of the options, since the space added before the
            // next option completes it.
            usage += "\n" + std::string(indent, ' ');
            lineLength = indent;
        }
        usage += " " + option;
        lineLength += 1 + option.size();
    }
    return usage;
}

/** The command as ConsoleApplication keeps it: name, usage, summary, whole help and a handler that
    reads the accepted options and runs the command with them, or prints the help. The handler
    leaves the command's exit status in status. */
juce::ConsoleApplication::Command commandOf(const CommandRecord& record, const Options& defaults,
                                            int& status)
{
    const auto usage = wrappedUsage(record.name, usageOf(record.options));
    const auto help = "usage: " + toolName + " " + record.name + usage + "\n\n" +
                      record.description + "\noptions:\n" + helpOf(record.options);
    // record, defaults and status are held by reference and must outlive the returned command;
    // help is local to this function and is therefore copied.
    return {record.name, usage, record.summary, help,
            [&record, &defaults, &status, help](const juce::ArgumentList& arguments)
            {
                // An empty result means that help was asked for; status then keeps the 0 it
                // started with.
                if (const auto options =
                        readOptions(arguments, record.name, record.options, defaults))
                    status = record.run(*options);
                else
                    std::cout << help;
            }};
}

std::string toolHelpText()
{
    // The longest name sets the column: with "explain" at 7 characters, "map" is followed by 7 + 2
    // - 3 = 6 spaces.
    std::size_t nameWidth = 0;
    for (const auto& record : commandRecords)
        nameWidth = std::max(nameWidth, std::strlen(record.name));

    std::string help =
        "usage: " + toolName +
        " <command> [options]\n"
        "\n"
        "Shows what the Lumadrape FFGL effect makes of a Resolume Arena output setup,\n"
        "without the host application.\n"
        "\n"
        "commands:\n";
    for (const auto& record : commandRecords)
    {
        const std::string name = record.name;
        help += "  " + name + std::string(nameWidth + 2 - name.size(), ' ') + record.summary + "\n";
    }
    return help + "\n'" + toolName + " <command> --help' describes a command's options; '" +
           toolName + " --version' prints the version.\n";
}

std::string commandNames()
{
    std::string names;
    for (const auto& record : commandRecords)
        names += (names.empty() ? "" : ", ") + std::string(record.name);
    return names;
}

/** A command that takes no arguments and prints the text: the tool's help or its version. */
juce::ConsoleApplication::Command printing(const char* names, const std::string& text)
{
    // names may hold several spellings parted by '|', which JUCE tries one after another. The text
    // is copied into the handler, so a temporary may be passed.
    return {names, "", "", "",
            [text](const juce::ArgumentList& list)
            {
                // The list includes the command itself, so a size above 1 means that something
                // follows it.
                if (list.size() > 1)
                    throw UsageError("unexpected argument \"" + list[1].text.toStdString() + "\"");
                std::cout << text;
            }};
}

/** Finds the command that the first argument names and runs it; returns its exit status. */
int runCommand(const juce::ArgumentList& arguments, const std::string& defaultPlugin)
{
    // defaults and status are referred to by the handlers registered below, so they must live
    // until the command has run.
    Options defaults;
    defaults.plugin = defaultPlugin;
    int status = 0;

    juce::ConsoleApplication application;
    // record must be a reference to the table's element; a copy would be gone by the time the
    // handler runs.
    for (const auto& record : commandRecords)
        application.addCommand(commandOf(record, defaults, status));
    const auto toolHelp = toolHelpText();
    const auto names = commandNames();

    application.addCommand(printing("--help|-h|help", toolHelp));
    application.addCommand(printing("--version", toolName + " " + lumadrape::versionText + "\n"));
    // Reached when the first argument matches no command or there is none. The errors thrown here
    // name no command, so the hint points to the tool's own help.
    application.addDefaultCommand({"", "", "", "",
                                   [names](const juce::ArgumentList& list)
                                   {
                                       if (list.size() == 0)
                                           throw UsageError("no command given");
                                       throw UsageError("unknown command \"" +
                                                        list[0].text.toStdString() +
                                                        "\"; the commands are " + names);
                                   }});

    // The default command takes whatever names no other, so there is always one to run.
    application.findCommand(arguments, true)->command(arguments);
    // Set by the handler that has just run; printing help or the version leaves it 0.
    return status;
}

// Each argument is kept byte for byte: ArgumentList's own constructor trims the arguments, drops
// empty ones and strips quotes, which would change paths and fader names.
juce::ArgumentList argumentListOf(const std::vector<std::string>& arguments)
{
    juce::ArgumentList list(toolName, juce::StringArray());
    // Adding to the list directly bypasses that constructor. CharPointer_UTF8 tells JUCE how to
    // decode the bytes, so that names outside ASCII survive.
    for (const auto& argument : arguments)
        list.arguments.add(
            {juce::String(juce::CharPointer_UTF8(argument.data()),
                          juce::CharPointer_UTF8(argument.data() + argument.size()))});
    return list;
}

/** Runs the command line and returns its status, reporting on standard error what went wrong. */
int runReportingFailures(const std::function<int()>& run)
{
    // Scripts can tell a failed run, 1, from a command line that could not be followed, 2.
    constexpr int failureStatus = 1;
    constexpr int usageStatus = 2;
    // UsageError derives from std::runtime_error, so its handler has to come before the one for
    // std::exception, or usage errors would return 1 and lose the hint.
    try
    {
        return run();
    }
    catch (const UsageError& error)
    {
        // With the command "render" the hint reads "Try 'lumadrape-host render --help'."; with an
        // empty one, "Try 'lumadrape-host --help'."
        std::cerr << toolName << ": " << error.what() << "\nTry '" << toolName << " "
                  << (error.command.empty() ? "" : error.command + " ") << "--help'.\n";
        return usageStatus;
    }
    catch (const std::exception& error)
    {
        std::cerr << toolName << ": " << error.what() << "\n";
        return failureStatus;
    }
    catch (...)
    {
        std::cerr << toolName << ": an unexpected failure\n";
        return failureStatus;
    }
}
} // namespace

// The first argument must be the command, not the program's name, because runCommand matches
// whatever stands first.
int runCommandLine(const std::vector<std::string>& arguments, const std::string& defaultPlugin)
{
    // The list is built inside the function passed on, so a failure in building it is reported
    // too.
    return runReportingFailures([&arguments, &defaultPlugin]()
                                { return runCommand(argumentListOf(arguments), defaultPlugin); });
}

#if defined(_WIN32)
// As above, count and arguments leave out the program's name.
int runCommandLine(int count, const wchar_t* const* arguments, const std::string& defaultPlugin)
{
    return runReportingFailures(
        [count, arguments, &defaultPlugin]()
        {
            std::vector<std::string> utf8;
            for (int index = 0; index < count; ++index)
            {
                // Conversion finishes before runCommand starts, so one bad argument stops the run
                // before a command has done anything. The message counts arguments from 1.
                const auto argument = host::utf8Of(arguments[index]);
                if (!argument)
                    throw UsageError("argument " + std::to_string(index + 1) +
                                     " is not valid UTF-16 text: it holds a lone surrogate, which "
                                     "no UTF-8 text can hold");
                utf8.push_back(*argument);
            }
            return runCommand(argumentListOf(utf8), defaultPlugin);
        });
}
#endif
} // namespace tool
