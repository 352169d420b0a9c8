/*
 * Turns the arguments after a command's name into an Options value, and writes the usage and help
 * text for the same options. Both jobs read one constant table, optionRecords, which pairs an
 * option with its spelling, its help and the function that stores its value, so a new option is
 * added there and in the Option enum. readOptions walks the arguments in order and hands them to
 * readOption, which finds the record among the accepted options, checks value and repetition, then
 * calls take. Errors arise as UsageError without a command, and readOptions throws them again with
 * the command's name.
 */
#include "host/tool/Arguments.h"

#include "juce/Juce.h"

#include <algorithm>
#include <set>

namespace tool
{
namespace
{
// One side of a size, or 0 when the text is not one to five digits. No picture may have a side of
// 0, so parseSize turns down malformed and out-of-range sides with one check and one message.
int parseSide(const std::string& text)
{
    // Five digits give at most 99999, so std::stoi cannot overflow, and the digit test keeps out
    // signs, spaces and empty text, on which it would throw or be lenient.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos ||
        text.size() > 5)
        return 0;
    return std::stoi(text);
}

Size parseSize(const std::string& text)
{
    // Splits at the first cross: "640x360" gives 640 and 360. A second cross, as in "10x10x10",
    // stays in the height's text, "10x10", which parseSide reads as 0.
    const auto cross = text.find_first_of("xX");
    // Without a cross, substr(0, npos) is the whole text, and the height of 0 makes isPictureSize
    // refuse it.
    const Size size{parseSide(text.substr(0, cross)),
                    cross == std::string::npos ? 0 : parseSide(text.substr(cross + 1))};
    if (!isPictureSize(size))
        throw UsageError("--size wants WIDTHxHEIGHT, each from 1 to " +
                         std::to_string(maxPictureSide) + ", not \"" + text + "\"");
    return size;
}

// The value follows the last '=', so that a fader name may itself hold one. What the value may be
// depends on the parameter, which only the loaded plug-in knows.
FaderSetting parseFaderSetting(const std::string& text)
{
    // "A=B=0.5" gives the key "A=B" and the value "0.5".
    const auto equals = text.rfind('=');
    // A key is required, but an empty value, as in "Left 1=", passes here.
    if (equals == std::string::npos || equals == 0)
        throw UsageError("--set wants FADER=VALUE, not \"" + text + "\"");
    return {text.substr(0, equals), text.substr(equals + 1)};
}

/** An option's name, the value it takes, its help and what it sets. */
struct OptionRecord
{
    // The key for lookups, since the name is not unique: "--output" and "--watch" each have two
    // records. A command's accepted list should hold one of such a pair, because findAccepted
    // stops at the first match.
    Option option;
    const char* name;
    const char* valueName; ///< null for a flag
    // Whether the option may be given more than once; readOption then skips its check for
    // duplicates.
    bool repeats;
    const char* help; ///< lines after the first are lined up under the first by helpOf
    // Stores the value in options. It gets an empty string for a flag and a non-empty one
    // otherwise, and may throw UsageError. Being a plain function pointer, it takes only lambdas
    // without captures.
    void (*take)(Options& options, const std::string& value);
};

// explain's and map's --watch, each with help of its own.
void takeWatch(Options& options, const std::string&)
{
    options.watch = true;
}

// Each Option value needs a record here, as recordOf relies on finding one.
const OptionRecord optionRecords[] = {
    {Option::documents, "--documents", "DIR", false,
     "read DIR as the Documents folder instead of your own; the host's\n"
     "files are then looked for in DIR/Resolume Arena",
     [](Options& options, const std::string& value)
     {
         options.documents = value;
     }},
    {Option::plugin, "--plugin", "PATH", false,
     "the FFGL plug-in library to load (default: the Lumadrape built\n"
     "with this tool)",
     [](Options& options, const std::string& value)
     {
         options.plugin = value;
     }},
    {Option::json, "--json", nullptr, false, "write the findings as JSON, for scripts",
     [](Options& options, const std::string&)
     {
         options.json = true;
     }},
    {Option::input, "--input", "PNG", false,
     "the input picture (default: a built-in test pattern of colour\n"
     "bars over a grey ramp)",
     [](Options& options, const std::string& value)
     {
         options.input = value;
     }},
    {Option::size, "--size", "WxH", false,
     "scale the frame to this size, e.g. 640x360, once the effect has\n"
     "drawn it at the composition size, as the host has it draw\n"
     "(default: the composition size, if at most 8192 on each side)",
     [](Options& options, const std::string& value)
     {
         options.size = parseSize(value);
     }},
    {Option::set, "--set", "FADER=VALUE", true,
     "set a parameter, by index (\"3=0\"), by its 16-byte name or by its\n"
     "full name (\"Left 1=0.5\"), an option to one of its elements, by\n"
     "name or value (\"Slices from=Layer 2\"); may be given again",
     [](Options& options, const std::string& value)
     {
         // Appending keeps the order of the command line, and a fader set twice leaves two
         // entries.
         options.faders.push_back(parseFaderSetting(value));
     }},
    {Option::output, "--output", "PNG", false,
     "where to write the frame (default: lumadrape-preview.png)",
     [](Options& options, const std::string& value)
     {
         options.output = value;
     }},
    {Option::topLeft, "--top-left", nullptr, false,
     "hand the frame over as hosts that render top-left do, with the\n"
     "top image row first, when the plug-in supports it; the picture is\n"
     "the same",
     [](Options& options, const std::string&)
     {
         options.topLeft = true;
     }},
    {Option::watch, "--watch", nullptr, false,
     "go on watching the host's files and say it all again whenever\n"
     "they change, as the effect follows them, until interrupted\n"
     "(Ctrl+C): the first reading is taken as the host's start, and\n"
     "each later one tells the slices added since, with the spare\n"
     "each holds, and the faders hidden",
     takeWatch},
    {Option::mapOutput, "--output", "SVG", false,
     "where to write the map (default: lumadrape-map.svg)",
     [](Options& options, const std::string& value)
     {
         options.mapOutput = value;
     }},
    {Option::mapWatch, "--watch", nullptr, false,
     "go on watching the host's files and write the map again whenever\n"
     "they change, as the effect follows them, until interrupted\n"
     "(Ctrl+C): the first reading is taken as the host's start, and\n"
     "slices added since are labelled with the spare each holds; not\n"
     "with --preview",
     takeWatch},
    {Option::preview, "--preview", nullptr, false,
     "lay the frame that render draws under the map; --plugin,\n"
     "--input, --size and --set work on it as for render",
     [](Options& options, const std::string&)
     {
         options.preview = true;
     }},
};

const OptionRecord& recordOf(Option option)
{
    // The result is dereferenced without a check against the end, so the option must be in the
    // table.
    return *std::find_if(std::begin(optionRecords), std::end(optionRecords),
                         [option](const OptionRecord& record) { return record.option == option; });
}

/** The accepted option that an argument such as "--size" or "--size=10x10" names, or null. */
const OptionRecord* findAccepted(const juce::ArgumentList::Argument& argument,
                                 const std::vector<Option>& accepted)
{
    // JUCE compares a long option by its text before '=', so "--size=10x10" equals "--size".
    // record has to be a reference into the table: its address is returned and outlives the loop.
    for (const auto option : accepted)
        if (const auto& record = recordOf(option); argument == record.name)
            return &record;
    return nullptr;
}

std::string withValueName(const OptionRecord& record)
{
    return std::string(record.name) + (record.valueName ? std::string(" ") + record.valueName : "");
}

/** Reads one option at arguments[index], and its value; returns the index of the last argument
    it used. */
int readOption(const juce::ArgumentList& arguments, int index, const std::string& command,
               const std::vector<Option>& accepted, std::set<Option>& seen, Options& options)
{
    const auto& argument = arguments.arguments.getReference(index);
    const auto text = argument.text.toStdString();
    // rfind from position 0 tests the prefix alone. Bare words and single-dash arguments end here;
    // readOptions has dealt with "-h" before.
    if (text.rfind("--", 0) != 0)
        throw UsageError("unexpected argument \"" + text + "\"");

    const auto* record = findAccepted(argument, accepted);
    const auto hasValue = argument.text.containsChar('=');
    // The name is cut at '=', so "--foo=1" is reported as "--foo"; without '=', find gives npos
    // and the whole text is kept.
    if (record == nullptr)
        throw UsageError(command + " has no option " + text.substr(0, text.find('=')));
    // insert reports false in second when the option was already seen. Repeatable options never
    // enter the set.
    if (!record->repeats && !seen.insert(record->option).second)
        throw UsageError(std::string(record->name) + " is given twice");

    std::string value;
    // A value comes from after the first '=' or from the next argument, which is taken as it
    // stands even if it begins with "--". Taking it advances index, so that the caller does not
    // read it as an option.
    if (record->valueName == nullptr)
    {
        if (hasValue)
            throw UsageError(std::string(record->name) + " takes no value");
    }
    else if (hasValue)
        value = argument.getLongOptionValue().toStdString();
    else if (index + 1 < arguments.size())
        value = arguments.arguments.getReference(++index).text.toStdString();

    // Covers "--size=", an empty next argument and an option at the end of the line.
    if (record->valueName != nullptr && value.empty())
        throw UsageError(std::string(record->name) + " needs a value");
    record->take(options, value);
    return index;
}
} // namespace

std::optional<Options> readOptions(const juce::ArgumentList& arguments, const std::string& command,
                                   const std::vector<Option>& accepted, Options options)
{
    std::set<Option> seen;
    // Index 0 holds the command's name. readOption returns the last index it used, and ++index
    // then steps past it.
    for (int index = 1; index < arguments.size(); ++index)
    {
        // Arguments are judged in order: an error before "--help" is thrown first, and a "--help"
        // already taken as an option's value does not count.
        if (arguments[index] == "--help|-h")
            return std::nullopt;
        try
        {
            index = readOption(arguments, index, command, accepted, seen, options);
        }
        catch (const UsageError& error)
        {
            // A new error keeps the message and adds the command, which decides whose help the
            // user is pointed to.
            throw UsageError(error.what(), command);
        }
    }
    return options;
}

std::vector<std::string> usageOf(const std::vector<Option>& accepted)
{
    std::vector<std::string> usage;
    for (const auto option : accepted)
    {
        const auto& record = recordOf(option);
        usage.push_back("[" + withValueName(record) + "]" + (record.repeats ? "..." : ""));
    }
    return usage;
}

std::string helpOf(const std::vector<Option>& accepted)
{
    constexpr size_t nameColumn = 2;
    constexpr size_t helpColumn = 19;
    const std::string helpIndent(helpColumn, ' ');

    std::string help;
    for (const auto option : accepted)
    {
        const auto& record = recordOf(option);
        auto line = std::string(nameColumn, ' ') + withValueName(record);
        // At least two spaces must part name and help. "--documents DIR" ends at column 17 and
        // just fits; "--set FADER=VALUE" ends at 19, so its help starts on the next line.
        if (line.size() + 2 > helpColumn)
            help += line + "\n" + helpIndent;
        else
            help += line + std::string(helpColumn - line.size(), ' ');
        help += juce::String(record.help).replace("\n", "\n" + helpIndent).toStdString() + "\n";
    }
    return help;
}
} // namespace tool
