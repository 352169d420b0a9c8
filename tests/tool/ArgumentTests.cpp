// The command line as a user meets it: help, arguments the tool cannot follow, and failures of
// what the arguments name. None of these renders a frame.

#include "host/GLContext.h"
#include "host/GLImages.h"
#include "host/tool/HostParameters.h"
#include "tests/support/HostFiles.h"
#include "tests/tool/RunTool.h"

#include "lumadrape/Version.h"

#include <gtest/gtest.h>

#include <filesystem>

using tooltests::runTool;

namespace
{
// What stderr has to begin with whenever the tool refuses or fails.
const std::string prefix = "lumadrape-host: ";

// The usage line must open the help text, while the mentions may stand anywhere in it.
struct HelpCase
{
    std::vector<std::string> arguments;
    std::string usageLine;
    std::vector<std::string> mentions;
};

// Serves both for wrong arguments, which exit with 2, and for failures of what they name, which
// exit with 1; the status is passed separately.
struct ErrorCase
{
    std::vector<std::string> arguments;
    std::string message; ///< a part of the first line on stderr
};

// A refusal leaves stdout empty, so a script reading it never takes a message for output.
// Searching backwards from position 0 can only match at the very start, which makes rfind() a test
// for a prefix. The message is looked for in the whole of stderr, so it may span several lines.
void expectOneMessage(const tooltests::ToolRun& run, int status, const std::string& message)
{
    EXPECT_EQ(run.status, status) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(prefix, 0), 0u) << run.err;
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
}
} // namespace

// Help that was asked for is a success: it goes to stdout, with status 0 and nothing on stderr.
// The case "explain --json --help" shows that it also wins when another option comes first.
TEST(ToolArguments, HelpForTheToolAndEachCommand)
{
    const std::vector<HelpCase> cases = {
        {{"--help"},
         "usage: lumadrape-host <command>",
         {"params", "explain", "render", "map", "--version"}},
        {{"-h"}, "usage: lumadrape-host <command>", {"params", "explain", "render", "map"}},
        {{"params", "--help"}, "usage: lumadrape-host params", {"--documents", "--plugin"}},
        {{"explain", "--json", "--help"},
         "usage: lumadrape-host explain",
         {"--documents", "--json", "--watch"}},
        {{"render", "-h"},
         "usage: lumadrape-host render",
         {"--documents", "--plugin", "--input", "--size", "--set", "--output"}},
        {{"map", "--help"},
         "usage: lumadrape-host map",
         {"--documents", "--output SVG", "--watch", "--preview", "--plugin", "--input", "--size",
          "--set"}},
    };
    for (const auto& c : cases)
    {
        // Names at most the first two arguments, and needs at least one, which every help case
        // has.
        SCOPED_TRACE(c.arguments.front() + (c.arguments.size() > 1 ? " " + c.arguments[1] : ""));
        const auto run = runTool(c.arguments);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out.rfind(c.usageLine, 0), 0u) << run.out;
        for (const auto& mention : c.mentions)
            EXPECT_NE(run.out.find(mention), std::string::npos) << mention;
    }
}

// These runs end with status 2, which sets a command line the tool cannot follow apart from a
// failure of what it names, tested further down with status 1.
TEST(ToolArguments, UsageErrorsExitWithTwoAndPointAtTheHelp)
{
    // The last three cases need real faders, because a value can only be judged once its parameter
    // is known.
    const auto examples = tooltests::exampleDocuments();
    // Both spellings of an option are covered, "--output a.png" and "--output=b.png", and mixing
    // them still counts as giving it twice. The width 9000 is above the 8192 pixels a side that
    // the tool's pictures may have. "nan" has to be refused explicitly, since the C library's
    // number parsing accepts it.
    const std::vector<ErrorCase> cases = {
        {{}, "no command given"},
        {{"draw"}, "unknown command \"draw\""},
        {{"--version", "--help"}, "unexpected argument \"--help\""},
        {{"explain", "--plugin", "x.so"}, "explain has no option --plugin"},
        {{"params", "--json"}, "params has no option --json"},
        {{"render", "--sizes", "10x10"}, "render has no option --sizes"},
        {{"params", "Documents"}, "unexpected argument \"Documents\""},
        {{"explain", "--documents"}, "--documents needs a value"},
        {{"explain", "--documents="}, "--documents needs a value"},
        {{"explain", "--json", "--json"}, "--json is given twice"},
        {{"explain", "--json=yes"}, "--json takes no value"},
        {{"render", "--output", "a.png", "--output=b.png"}, "--output is given twice"},
        {{"render", "--size", "1280"}, "--size wants WIDTHxHEIGHT"},
        {{"render", "--size", "0x720"}, "--size wants WIDTHxHEIGHT"},
        {{"render", "--size", "1280x-720"}, "--size wants WIDTHxHEIGHT"},
        {{"render", "--size", "9000x720"}, "--size wants WIDTHxHEIGHT"},
        {{"render", "--set", "Left 1"}, "--set wants FADER=VALUE"},
        {{"render", "--set", "=0.5"}, "--set wants FADER=VALUE"},
        // What a value may be depends on its parameter: "Left 1" is one of the example's faders.
        {{"render", "--documents", examples, "--set", "Left 1=half"},
         "the value in --set \"Left 1=half\" is not a number"},
        {{"render", "--documents", examples, "--set", "Left 1="}, "is not a number"},
        {{"render", "--documents", examples, "--set", "Left 1=nan"}, "is not a number"},
    };
    for (const auto& c : cases)
    {
        // The brackets show where each argument ends, so "Left 1" is told from two arguments. The
        // first case has no arguments at all, so its trace is empty and front() could not be used
        // here.
        std::string line;
        for (const auto& argument : c.arguments)
            line += "[" + argument + "]";
        SCOPED_TRACE(line);
        const auto run = runTool(c.arguments);
        expectOneMessage(run, 2, c.message);
        // The apostrophe closes a quoted help command in the message, so a mere mention of the
        // option would not satisfy this.
        EXPECT_NE(run.err.find("--help'"), std::string::npos) << run.err;
    }
}

// The whole output is compared, final newline included, so nothing else may be printed along with
// the version.
TEST(ToolArguments, TheVersionIsTheProjects)
{
    const auto run = runTool({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, std::string("lumadrape-host ") + lumadrape::versionText + "\n");
}

// Faders are checked against the parameters the plug-in reports, before any frame. A fader goes
// by its 16-byte name or its full name; the value error tells which one a name found. The
// example's last parameter is the option "Slices from", which takes only its elements' values.
TEST(ToolArguments, FadersTheLoadedPlugInDoesNotHaveAreUsageErrors)
{
    // Only gives the picture a place where it must not appear; the setup is read from the example
    // through --documents.
    const fixtures::TemporaryHome home;
    const auto examples = tooltests::exampleDocuments();
    std::string spares;
    // The six faders take 0 to 5, so the spares run from 5 + 1 = 6, "New slice 1", to 5 + 16 = 21,
    // "New slice 16", which leaves 22 for the option.
    for (int spare = 1; spare <= 16; ++spare)
        spares += "  " + std::to_string(5 + spare) + " \"New slice " + std::to_string(spare) +
                  "\", hidden\n";
    // Most values are out of range on purpose, since that error names the parameter that was
    // found. "Left Bottom Wide" is exactly 16 bytes long; the name ending in "Strip" shares them
    // but is nobody's full name, so it is unknown. "Spare" is the 16-byte name of parameter 1 and
    // the full name of parameter 4, hence ambiguous, while "Spare 2" fits only parameter 4. A key
    // of digits is an index, and one too large for 32 bits must be repeated whole in the message.
    const std::vector<ErrorCase> cases = {
        {{"--set", "Left 9=1"},
         "unknown fader \"Left 9\"; the plug-in's parameters are\n"
         "  0 \"Left Bottom Wide\", shown as \"Left Bottom Wide Panel\"\n  1 \"Spare\"\n"
         "  2 \"Left 1\"\n  3 \"Right Crown\"\n  4 \"Spare 2\", shown as \"Spare\"\n"
         "  5 \"Right Top\"\n" +
             spares + "  22 \"Slices from\"\n"},
        {{"--set", "22=1"},
         "the value 1 for parameter 22 \"Slices from\" is no element's value; its elements are "
         "\"Composition\" 0\n"},
        {{"--set", "23=1"}, "there is no parameter 23;"},
        {{"--set", "99999999999=1"}, "there is no parameter 99999999999;"},
        {{"--set", "Left 1=1.5"}, "the value 1.5 for parameter 2 \"Left 1\" is outside its range"},
        {{"--set", "4=-0.25"}, "the value -0.25 for parameter 4 \"Spare 2\" is outside"},
        {{"--set", "Spare 2=2"}, "the value 2 for parameter 4 \"Spare 2\" is outside"},
        {{"--set", "Left Bottom Wide Panel=2"},
         "the value 2 for parameter 0 \"Left Bottom Wide\" is outside"},
        {{"--set", "Left Bottom Wide Strip=1"}, "unknown fader \"Left Bottom Wide Strip\";"},
        {{"--set", "Spare=1"},
         "the parameters 1, 4 all go by the name \"Spare\"; set them by index\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments[1]);
        // The output file is named so that its absence afterwards shows the refusal came before
        // any picture was written.
        std::vector<std::string> arguments{"render", "--documents", examples, "--output",
                                           (home.documents() / "never.png").string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const auto run = runTool(arguments);
        expectOneMessage(run, 2, c.message);
        EXPECT_FALSE(std::filesystem::exists(home.documents() / "never.png"));
    }
}

// Two faders whose names agree in their first 16 bytes: each full name finds its own fader,
// although the later one's 16-byte name has a suffix.
TEST(ToolArguments, AFullNameFindsItsFaderWhateverItsSixteenByteName)
{
    const fixtures::TemporaryHome home;
    // Both names begin with the same 16 bytes, "Twin slice with ", the last of them a space.
    home.writeSetup({{"Fader",
                      {fixtures::slice("Twin slice with a long name"),
                       fixtures::slice("Twin slice with another name")}}});

    // The slice listed second is parameter 0 and keeps the plain 16 bytes. The one listed first is
    // parameter 1, and its name is cut to 14 bytes, "Twin slice wit", so that the suffix " 2"
    // still fits into 16. The value 2 is out of range, so each error tells which fader the full
    // name reached.
    const struct
    {
        std::string setting;
        std::string message;
    } cases[] = {
        {"Twin slice with a long name=2",
         "the value 2 for parameter 1 \"Twin slice wit 2\" is outside"},
        {"Twin slice with another name=2",
         "the value 2 for parameter 0 \"Twin slice with \" is outside"},
    };
    for (const auto& c : cases)
        expectOneMessage(runTool({"render", "--set", c.setting}), 2, c.message);
}

// Another plug-in may give no display names: a text longer than 16 bytes then finds the fader
// whose name is its start, as a host without display names shows it.
TEST(ToolArguments, AFaderWithoutADisplayNameGoesByItsNameAsTheStartOfALongerOne)
{
    // Calls the resolver directly with made-up parameters, so neither a plug-in nor a run of the
    // tool is needed. The first name is exactly 16 bytes, the length at which a longer name would
    // have been cut.
    std::vector<tool::HostParameter> parameters(2);
    parameters[0].name = "A name far longe";
    parameters[1].index = 1;
    parameters[1].name = "Short";
    const auto changes = tool::resolveFaders(
        {{"A name far longer than sixteen bytes", "0.5"}, {"Short", "0.25"}}, parameters);
    // Stops the test here if the count is wrong, because the lines below index into the list.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].index, 0u);
    EXPECT_EQ(changes[1].index, 1u);
    // "Shorter" starts with "Short" too, but a name of five bytes was never cut, so it does not
    // stand for a longer text.
    EXPECT_THROW(tool::resolveFaders({{"Shorter", "0.5"}}, parameters), tool::UsageError);
}

// Another plug-in's options, as a host reads them: an option takes an element's name, or a number
// that is an element's value, from the list an instance gives now, or the prototype's where an
// instance gives none; the values listed read back exactly. A float takes only a number.
TEST(ToolArguments, AnOptionTakesOnlyItsElementsByNameOrValue)
{
    using Elements = std::vector<PluginLibrary::ParameterElement>;
    // No list and an empty list are different things here: std::nullopt means the elements could
    // not be had, while an empty Elements is an option that has none. The range of 0 to 100 covers
    // the refused numbers too, so a refusal of 3 can only come from the elements.
    const auto option = [](FFUInt32 index, std::string name, std::optional<Elements> atStart,
                           std::optional<Elements> now)
    {
        tool::HostParameter parameter;
        parameter.index = index;
        parameter.name = std::move(name);
        parameter.type = FF_TYPE_OPTION;
        parameter.range = RangeStruct{0.0f, 100.0f};
        parameter.elementsAtStart = std::move(atStart);
        parameter.elements = std::move(now);
        return parameter;
    };
    // One third has no exact decimal form, so it tests the printed values: 0.33333334 reads back
    // as this very float, while 0.333333 gives a different one and is refused.
    const float third = 1.0f / 3.0f;
    // "gone" is only in the list from the start, so it is refused where the instance gives its own
    // list. "Old" has no list from an instance and falls back to the one from the start. The
    // element named "4" has the value 30, which tells a match by name from a match by number: "4"
    // must give 30.
    std::vector<tool::HostParameter> parameters{
        {},
        option(1, "Mode", Elements{{"one", 1.0f}, {"gone", 7.0f}},
               Elements{{"one", 1.0f}, {"two", 2.0f}, {"third", third}, {"4", 30.0f}}),
        option(2, "Old", Elements{{"a", 5.0f}}, std::nullopt),
        option(3, "Unreadable", std::nullopt, std::nullopt),
        option(4, "Empty", Elements{}, Elements{}),
    };
    // The first entry keeps its default type, so it takes numbers within its range and no names,
    // as "Level=one" shows.
    parameters[0].name = "Level";
    parameters[0].range = RangeStruct{0.0f, 1.0f};

    // The elements listed are the instance's, in their own order; "gone" is not among them.
    const std::string modeElements =
        "; its elements are \"one\" 1, \"two\" 2, \"third\" 0.33333334, \"4\" 30";
    const struct
    {
        tool::FaderSetting setting;
        std::optional<float> value; ///< none: refused with the message
        std::string message;
    } cases[] = {
        {{"Mode", "two"}, 2.0f, ""},
        {{"Mode", "2"}, 2.0f, ""},
        {{"Mode", "2.0"}, 2.0f, ""},
        {{"1", "third"}, third, ""},
        {{"Mode", "0.33333334"}, third, ""},
        {{"Mode", "4"}, 30.0f, ""},
        {{"Old", "a"}, 5.0f, ""},
        {{"Level", "0.5"}, 0.5f, ""},
        {{"Mode", "five"},
         std::nullopt,
         "parameter 1 \"Mode\" has no element \"five\"" + modeElements},
        {{"Mode", "One"},
         std::nullopt,
         "parameter 1 \"Mode\" has no element \"One\"" + modeElements},
        {{"Mode", "gone"},
         std::nullopt,
         "parameter 1 \"Mode\" has no element \"gone\"" + modeElements},
        {{"Mode", "3"},
         std::nullopt,
         "the value 3 for parameter 1 \"Mode\" is no element's value" + modeElements},
        {{"Mode", "0.333333"},
         std::nullopt,
         "the value 0.333333 for parameter 1 \"Mode\" is no element's value" + modeElements},
        {{"Old", "6"},
         std::nullopt,
         "the value 6 for parameter 2 \"Old\" is no element's value; its elements are \"a\" 5"},
        {{"Unreadable", "1"},
         std::nullopt,
         "parameter 3 \"Unreadable\" is an option whose elements cannot be read, so no value can "
         "be chosen"},
        {{"Empty", "x"},
         std::nullopt,
         "parameter 4 \"Empty\" has no element \"x\"; it has no elements"},
        {{"Level", "one"}, std::nullopt, "the value in --set \"Level=one\" is not a number"},
        {{"Level", "2"},
         std::nullopt,
         "the value 2 for parameter 0 \"Level\" is outside its range 0 to 1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.setting.key + "=" + c.setting.value);
        // Either outcome is checked against the case: a value that was taken must be one that was
        // expected, and a refusal must belong to a case without a value. Catching the error here
        // lets the remaining cases run after an unexpected refusal.
        try
        {
            const auto changes = tool::resolveFaders({c.setting}, parameters);
            ASSERT_TRUE(c.value) << "taken, as " << changes.at(0).value;
            EXPECT_EQ(changes.at(0).value, *c.value);
        }
        catch (const tool::UsageError& error)
        {
            EXPECT_FALSE(c.value) << error.what();
            // Compares the whole message, unlike the runs of the tool, where a part of it is
            // enough.
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

// The arguments themselves are well formed here, but the folder, library or picture they name
// cannot be used.
TEST(ToolArguments, FailuresOfWhatTheArgumentsNameExitWithOne)
{
    const fixtures::TemporaryHome home;
    // Both files exist and can be read but hold the wrong contents, so the failure is in
    // understanding them and not in finding them. The picture also serves as a --documents path
    // that exists but is no folder.
    const auto notAPicture = home.write("picture.png", "GIF89a, not a PNG");
    const auto notALibrary = home.write("plugin.so", "not a library");
    // A library given by the build that does load but lacks the entry point, so it gets past the
    // loading error of the cases before it.
    const auto noPlugMain = std::string(LUMADRAPE_NO_PLUGMAIN_PATH);
    // Never created, so every path built from it, with an ending or with a file inside it, is
    // missing too.
    const auto missing = (home.documents() / "missing").string();

    const std::vector<ErrorCase> cases = {
        {{"explain", "--documents", missing}, "the Documents folder \"" + missing + "\" is not"},
        {{"params", "--documents", notAPicture.string()}, "is not an existing folder"},
        {{"params", "--plugin", missing + ".so"}, "cannot load " + missing + ".so"},
        {{"params", "--plugin", notALibrary.string()}, "cannot load " + notALibrary.string()},
        {{"params", "--plugin", noPlugMain}, noPlugMain + " has no plugMain"},
        {{"render", "--input", missing + ".png"}, missing + ".png: cannot read it as a PNG"},
        {{"render", "--input", notAPicture.string()}, "cannot read it as a PNG"},
        {{"render", "--output", missing + "/preview.png"}, "there is no folder " + missing},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        expectOneMessage(runTool(c.arguments), 1, c.message);
    }
}

// The effect draws at the composition size, so a composition the GL context cannot hold is
// refused with the limit, whatever --size asks for; a --size only helps when the composition is
// larger than the pictures the tool writes.
TEST(ToolArguments, ACompositionTooLargeToRenderOrToWriteIsRefused)
{
    // The limits are read while the context exists and returned by value. The context is gone
    // before the tool runs and makes its own.
    const auto limits = []
    {
        const host::GLContext context;
        return host::OutputFramebuffer::limits();
    }();
    // Builds the expected text from the limits just read, because they differ from one machine to
    // another.
    const auto beyondTheContext = [limits](int width, int height)
    {
        return "a composition size of " + std::to_string(width) + " x " + std::to_string(height) +
               ", larger than the " + std::to_string(limits.width) + " x " +
               std::to_string(limits.height) + " that the GL context renders at most";
    };
    // One more than the limit is the smallest size refused, tried for each side alone and for
    // both. The small --size in some cases shows that it does not lift the limit on the
    // composition. The last case has no --size, so the picture would be 8800 pixels high, above
    // 8192; it needs a context that can hold 4000 x 8800, or the other message would come first.
    const struct
    {
        int width;
        int height;
        std::vector<std::string> size;
        std::string message;
    } cases[] = {
        {0, 720, {}, "a composition size of 0 x 720, which has no area to render"},
        {1280, 0, {"--size", "64x36"}, "a composition size of 1280 x 0, which has no area"},
        {limits.width + 1, 720, {"--size", "64x36"}, beyondTheContext(limits.width + 1, 720)},
        {720, limits.height + 1, {"--size", "64x36"}, beyondTheContext(720, limits.height + 1)},
        {limits.width + 1,
         limits.height + 1,
         {},
         beyondTheContext(limits.width + 1, limits.height + 1)},
        {4000,
         8800,
         {},
         "a composition size of 4000 x 8800, larger than the pictures the tool writes, at most "
         "8192 pixels on a side; give a smaller picture size with --size"},
    };
    const fixtures::TemporaryHome home;
    const auto output = home.documents() / "preview.png";
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // Replaces the setup of the case before, so one home serves all cases. No case may write
        // the picture, which is why they can share its path as well.
        home.writeSetup({{"Fader", {fixtures::sliceAt(0, 0, 64, 36)}}}, {}, c.width, c.height);
        std::vector<std::string> arguments = {"render", "--output", output.string()};
        arguments.insert(arguments.end(), c.size.begin(), c.size.end());
        expectOneMessage(runTool(arguments), 1, c.message);
        EXPECT_FALSE(std::filesystem::exists(output));
    }
}
