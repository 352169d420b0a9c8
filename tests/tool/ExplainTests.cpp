// explain, run as a user runs it: the bundled example, setups without parameters, and every way a
// host file can be missing or broken.

#include "tests/geometry/Combs.h"
#include "tests/support/HostFiles.h"
#include "tests/tool/RunTool.h"

#include "juce/Juce.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>

using tooltests::exampleDocuments;
using tooltests::readWhole;
using tooltests::runTool;

namespace
{
namespace fs = std::filesystem;

// Runs explain --json with the extra arguments after it and parses what it prints. The checks are
// EXPECT, because gtest's ASSERT cannot stand in a function that returns a value: after a failed
// run or parse the caller goes on with a void var, and its own comparisons then fail as well.
// Without --documents among the arguments the tool reads the Documents of the TemporaryHome that
// the test holds, so create that home and its files before calling this.
juce::var explainJson(const std::vector<std::string>& extraArguments = {})
{
    std::vector<std::string> arguments{"explain", "--json"};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    const auto run = runTool(arguments);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    juce::var result;
    EXPECT_TRUE(juce::JSON::parse(juce::String(run.out), result).wasOk()) << run.out;
    return result;
}

/** The value at a dotted path such as "screens.0.faders.1.name", as one line of JSON. */
std::string at(const juce::var& json, const std::string& path)
{
    // Walks down from the root one step at a time: "screens.0.faders.1.name" takes the property
    // screens, element 0, the property faders, element 1, then name. A numbered step needs an
    // array with that many elements, as juce::var's operator[] with an int does not check for the
    // caller.
    juce::var value = json;
    // A step made of digits is an array index and anything else a property name, so a key that is
    // all digits or holds a dot cannot be reached this way.
    for (const auto& step : juce::StringArray::fromTokens(juce::String(path), ".", ""))
        value = step.containsOnly("0123456789") ? value[step.getIntValue()]
                                                : value[juce::Identifier(step)];
    // The JSON form keeps types apart: text comes back with its quotes, a whole number as 1 and a
    // floating-point one as 1.0. Expected values therefore have to be written in that same form.
    return juce::JSON::toString(value, true).toStdString();
}

// Puts quotes around the text and escapes nothing, so it suits only text without quotes or
// backslashes. A value that holds them is written out by hand as a raw literal, as the reason that
// names the letter \"X\" is further down.
std::string quoted(const std::string& text)
{
    return "\"" + text + "\"";
}

// One value to look up in explain's JSON and what it must be. Tests list these in tables so that a
// row reads as a path and its answer.
struct Expectation
{
    // A dotted path as at() takes it; some tables leave off a common beginning, which their test
    // puts in front before the lookup.
    std::string path;
    // Compared as text with what at() returns, so a string carries its quotes, a share or default
    // is "1.0" rather than "1", and an absent value is "null".
    std::string json;
};

// Goes through the whole list even after a mismatch, since EXPECT does not stop the test, and
// prints the path with each failure. Nearly every path is looked up from the root of the reading.
void expectAll(const juce::var& json, const std::vector<Expectation>& expectations)
{
    for (const auto& [path, expected] : expectations)
        EXPECT_EQ(at(json, path), expected) << path;
}

// Replaces each occurrence of one text by another, used mainly to put the test's own folder in
// place of @DOCUMENTS@. The text to replace must not be empty: an empty one is found again at
// every position, and the loop would not end.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search goes on after the inserted text, not at its start, so a replacement that contains
    // the searched text is not replaced again. With "@" turned into "@@", "a@b@" is hit at 1,
    // searched on from 3, hit at 4 and ends as "a@@b@@".
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}
} // namespace

// Compares the entire text output with explain-example.txt, so any change to explain's wording,
// spacing or order has to be made in that file too. The file holds @DOCUMENTS@ where paths begin,
// because the example's folder differs from one checkout to the next.
TEST(ToolExplain, TheExampleAsText)
{
    // A fresh home with nothing in it, so that the outcome cannot depend on what the Documents of
    // the person running the tests contain.
    const fixtures::TemporaryHome home;
    const auto run = runTool({"explain", "--documents", exampleDocuments()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // The replacement has to be made in the expected text rather than in the output: that way a
    // wrong folder printed by the tool still shows as a difference.
    const auto expected =
        replaced(readWhole(fs::path(LUMADRAPE_TOOL_TEST_DIR) / "explain-example.txt"),
                 "@DOCUMENTS@", exampleDocuments());
    EXPECT_EQ(run.out, expected);
}

// Checks the bundled example field by field. Its parameters are laid out as 6 faders at 0 to 5, 16
// spares at 6 to 21 and the option at 22, which makes the 23 of parameterCount; adding a slice to
// a fader screen of the example shifts the spares and the option, and with them the numbers below.
TEST(ToolExplain, TheExampleAsJson)
{
    const fixtures::TemporaryHome home;
    const auto json = explainJson({"--documents", exampleDocuments()});
    // Paths in the output are absolute and built on the folder given on the command line, so the
    // expected ones start from it as well.
    const auto arena = exampleDocuments() + "/Resolume Arena";

    // The composition is checked twice on purpose: "named" keeps the text as config.xml has it,
    // with ~/Documents in front, while "path" shows that this beginning was resolved against the
    // folder given with --documents and not against HOME, which holds no such file here. A single
    // run counts as the host's start, hence hostStart and taken are both true.
    expectAll(json,
              {
                  {"documentsFolder.path", quoted(exampleDocuments())},
                  {"documentsFolder.found", "true"},
                  {"applicationFolder.path", quoted(arena)},
                  {"applicationFolder.hostVersion", "7"},
                  {"applicationFolder.found", "true"},
                  {"configuration.path", quoted(arena + "/Preferences/config.xml")},
                  {"configuration.state", R"("found")"},
                  {"composition.named",
                   R"("~/Documents/Resolume Arena/Compositions/Lumadrape Example.avc")"},
                  {"composition.path", quoted(arena + "/Compositions/Lumadrape Example.avc")},
                  {"composition.state", R"("found")"},
                  {"composition.name", R"("Lumadrape Example")"},
                  {"composition.writtenBy", quoted("Resolume Arena 7.15.0 (revision 25948)")},
                  {"setupFile.state", R"("found")"},
                  {"preset.name", R"("Fader Walls")"},
                  {"preset.state", R"("inForce")"},
                  {"screensReadFrom", quoted(arena + "/Presets/Advanced Output/Fader Walls.xml")},
                  {"compositionSize.width", "1280"},
                  {"compositionSize.height", "720"},
                  {"hostStart", "true"},
                  {"taken", "true"},
                  {"faderCount", "6"},
                  {"parameterCount", "23"},
                  {"addedSlices", "[]"},
              });

    // After the spares, the option that says where an instance sits, shown from the start.
    expectAll(json, {{"parameters.22.parameter", "22"},
                     {"parameters.22.spare", "false"},
                     {"parameters.22.option", "true"},
                     {"parameters.22.hostName", R"("Slices from")"},
                     {"parameters.22.displayName", R"("Slices from")"},
                     {"parameters.22.group", R"("")"},
                     {"parameters.22.default", "0.0"},
                     {"parameters.22.defaultElement", R"("Composition")"},
                     {"parameters.22.elements", R"([{"name": "Composition", "value": 0}])"},
                     {"parameters.22.state", R"("shown")"},
                     {"parameters.22.shownAtStart", "true"},
                     {"parameters.22.sliceUniqueId", "null"},
                     {"parameters.22.nameTakenBy", "null"}});

    // The spares after the faders, each hidden until a slice added while the host runs takes it.
    for (int spare = 0; spare < 16; ++spare)
    {
        // Parameters count from 0 and the spares' names from 1, with the 6 faders before them:
        // spare 0 is parameter 6, "New slice 1", and spare 15 is parameter 21, "New slice 16".
        const auto base = "parameters." + std::to_string(6 + spare) + ".";
        const auto name = quoted("New slice " + std::to_string(spare + 1));
        expectAll(json, {{base + "parameter", std::to_string(6 + spare)},
                         {base + "spare", "true"},
                         {base + "hostName", name},
                         {base + "group", R"("New slices")"},
                         {base + "default", "1.0"},
                         {base + "state", R"("free")"},
                         {base + "displayName", name},
                         {base + "sliceUniqueId", "null"},
                         {base + "shownAtStart", "false"},
                         {base + "option", "false"},
                         {base + "defaultElement", "null"},
                         {base + "elements", "null"}});
    }

    // Screens in file order; a screen's slices in reverse file order, numbered across screens.
    expectAll(json, {
                        {"screens.0.name", R"("Left Faders")"},
                        {"screens.0.qualifies", "true"},
                        {"screens.1.name", R"("Right Faders")"},
                        {"screens.1.qualifies", "true"},
                        {"screens.2.name", R"("Main Projector")"},
                        {"screens.2.qualifies", "false"},
                        {"screens.2.sliceCount", "1"},
                        {"screens.2.faders", "[]"},
                    });

    // What one fader of the example must show. The rows stand in parameter order across both
    // screens, so a row's position in the table is its parameter number.
    struct FaderRow
    {
        // The first field is the screen's index, a dot and the fader's index; the screen's has to
        // be a single digit, since it is cut off by position. The names and the group are plain
        // text that is quoted later, whereas the remaining fields are already JSON, which lets
        // them say null.
        std::string screenAndSlice, name, hostName, group, enabled, maskMode, maskPoints, triangles,
            nameTakenBy;
    };
    // A host name is the full name cut to 16 bytes: "Left Bottom Wide Panel" becomes "Left Bottom
    // Wide". The second "Spare" would collide with parameter 1 and so gets "Spare 2", with
    // nameTakenBy naming that parameter. The crown's mask of 7 points fills with 7 - 2 = 5
    // triangles, a plain rectangle with 2.
    const std::vector<FaderRow> faders = {
        {"0.0", "Left Bottom Wide Panel", "Left Bottom Wide", "Left Faders", "true", "null", "null",
         "2", "null"},
        {"0.1", "Spare", "Spare", "Left Faders", "true", "null", "null", "2", "null"},
        {"0.2", "Left 1", "Left 1", "Left Faders", "true", "null", "null", "2", "null"},
        {"1.0", "Right Crown", "Right Crown", "Right Faders", "true", R"("inside")", "7", "5",
         "null"},
        {"1.1", "Spare", "Spare 2", "Right Faders", "false", "null", "null", "2", "1"},
        {"1.2", "Right Top", "Right Top", "Right Faders", "true", "null", "null", "2", "null"},
    };
    for (size_t index = 0; index < faders.size(); ++index)
    {
        const auto& row = faders[index];
        // "1.2" becomes "screens.1.faders.2.", to which each field's name is added.
        const auto base = "screens." + row.screenAndSlice.substr(0, 1) + ".faders." +
                          row.screenAndSlice.substr(2) + ".";
        SCOPED_TRACE(row.name);
        // A slice switched off in the setup starts with its fader at 0.0 and one switched on at
        // 1.0, so the default is derived from the enabled field instead of having a column of its
        // own. The last two paths check the same fader from the side of the parameter list.
        expectAll(json, {
                            {base + "parameter", std::to_string(index)},
                            {base + "spare", "false"},
                            {base + "noParameterBecause", "null"},
                            {base + "name", quoted(row.name)},
                            {base + "hostName", quoted(row.hostName)},
                            {base + "group", quoted(row.group)},
                            {base + "enabled", row.enabled},
                            {base + "default", row.enabled == "true" ? "1.0" : "0.0"},
                            {base + "outline.shape", R"("rectangle")"},
                            {base + "outline.points", "4"},
                            {base + "mask.mode", row.maskMode},
                            {base + "mask.points", row.maskPoints},
                            {base + "area.polygons", "1"},
                            {base + "triangles", row.triangles},
                            {base + "noTrianglesReason", "null"},
                            {base + "nameTakenBy", row.nameTakenBy},
                            {base + "sameGroupAndNameAs", "[]"},
                            {base + "input.slicesFrom", R"("Composition")"},
                            {"parameters." + std::to_string(index) + ".shownAtStart", "true"},
                            {"parameters." + std::to_string(index) + ".option", "false"},
                        });
    }
}

// The same setup with no qualifying screen, read from the user's own Documents and from a
// folder given on the command line while HOME holds nothing.
TEST(ToolExplain, ASetupWithNoQualifyingScreen)
{
    const fixtures::TemporaryHome home;
    // Near misses by intent: "Fade" and "Fadr wall" resemble the word but do not contain "fader".
    // The ids expected in the text, 1001, 1003 and 1006, leave gaps that match the slice counts:
    // one slice after the first screen and two after the second.
    const std::vector<fixtures::ScreenSpec> screens = {
        {"Main Projector", {{"Full Frame"}}}, {"Fade", {{"A"}, {"B"}}}, {"Fadr wall", {{"C"}}}};
    // Lies beside the home's Documents, inside the same temporary tree but not where the tool
    // looks by default. It can be found only through --documents.
    const fixtures::DocumentsTree elsewhere{home.documents().parent_path() / "Elsewhere"};
    elsewhere.writeSetup(screens);

    // The order matters. The first round writes the setup into the home's own Documents; the
    // second deletes that again, so that a tool ignoring --documents would find nothing and could
    // not pass on the first round's files.
    for (const bool ownDocuments : {true, false})
    {
        SCOPED_TRACE(ownDocuments ? "own Documents" : "--documents");
        if (ownDocuments)
            home.writeSetup(screens);
        else
            fs::remove_all(home.arena());
        const std::vector<std::string> documents =
            ownDocuments ? std::vector<std::string>{}
                         : std::vector<std::string>{"--documents", elsewhere.documents().string()};

        // The same list serves both runs: the text run needs the command's name in front, while
        // explainJson puts its own "explain" and "--json" before whatever it is given.
        auto arguments = documents;
        arguments.insert(arguments.begin(), "explain");
        const auto text = runTool(arguments);
        EXPECT_EQ(text.status, 0) << text.err;
        // With no faders the total is 0 + 16 spares + 1 option = 17. The text names the screens it
        // looked at, so that a misspelt name such as "Fadr wall" meets the reader's eye.
        for (const auto& line :
             {"1. \"Main Projector\" (id 1001, enabled, 1 slice): does not qualify: its name "
              "has "
              "no \"fader\"\n",
              "2. \"Fade\" (id 1003, enabled, 2 slices): does not qualify",
              "3. \"Fadr wall\" (id 1006, enabled, 1 slice): does not qualify",
              "\nParameters: 17: no faders (no screen's name contains \"fader\": the setup's "
              "screens are \"Main Projector\", \"Fade\" and \"Fadr wall\"), then 16 spares, then "
              "the option \"Slices from\"\n"})
            EXPECT_NE(text.out.find(line), std::string::npos) << line << "\nin\n" << text.out;
        // No qualifying screen means no table, so the heading of its columns must not appear
        // either.
        EXPECT_EQ(text.out.find("param  full name"), std::string::npos) << text.out;

        // Repeats the check on the JSON and, through documentsFolder.path, proves which of the two
        // folders was read, since both hold the same screens.
        const auto json = explainJson(documents);
        const auto folder =
            ownDocuments ? home.documents().string() : elsewhere.documents().string();
        expectAll(json, {
                            {"documentsFolder.path", quoted(folder)},
                            {"setupFile.state", R"("found")"},
                            {"screens.0.qualifies", "false"},
                            {"screens.1.qualifies", "false"},
                            {"screens.2.qualifies", "false"},
                            {"screens.1.sliceCount", "2"},
                            {"faderCount", "0"},
                        });
    }
}

// Covers slices that keep a parameter although nothing of them can be drawn, each with the reason,
// and names that are equal once cut to 16 bytes. A slice without triangles is still listed and
// still counts in the numbering.
TEST(ToolExplain, SlicesThatDrawNothingAndNamesMadeUnique)
{
    const fixtures::TemporaryHome home;
    // Builds a slice from its name, its mask points and its outline. An empty mask means none, and
    // the outline is a 100 by 100 rectangle unless another is given; passing {} for it makes the
    // slice that has no outline.
    auto slice = [](std::string name, std::vector<fixtures::Point> mask,
                    std::vector<fixtures::Point> inputRect = fixtures::rectangle(0, 0, 100, 100))
    {
        fixtures::SliceSpec result;
        result.name = std::move(name);
        result.mask = std::move(mask);
        result.inputRect = std::move(inputRect);
        return result;
    };
    // File order; the faders come out reversed.
    home.writeSetup({{"Faders",
                      {slice("Two points", {{0, 0}, {50, 50}}), slice("No outline", {}, {}),
                       slice("Collapsed", {{50, 50}, {50, 50}, {50, 50}, {50, 50}}),
                       slice("Concave", {{0, 0}, {100, 0}, {50, 40}, {100, 100}, {0, 100}}),
                       slice("Shared host name 1", {}), slice("Shared host name 2", {})}}});

    const auto json = explainJson();
    // The expected values in parameter order. As in the file order above but reversed, parameter 0
    // is the last slice written.
    struct Row
    {
        int parameter;
        std::string name, hostName, maskPoints, triangles, reason, nameTakenBy;
    };
    // "Shared host name 1" and "Shared host name 2" are both "Shared host name" after 16 bytes.
    // The lower parameter keeps the cut name; the other gives up two more characters so that " 2"
    // fits: "Shared host na 2", 16 bytes again. Concave has 5 points and so 5 - 2 = 3 triangles. A
    // mask whose points coincide and one of two points both enclose no area, whereas the slice
    // without an outline fails earlier, for want of three points.
    const std::vector<Row> rows = {
        {0, "Shared host name 2", "Shared host name", "null", "2", "null", "null"},
        {1, "Shared host name 1", "Shared host na 2", "null", "2", "null", "0"},
        {2, "Concave", "Concave", "5", "3", "null", "null"},
        {3, "Collapsed", "Collapsed", "4", "0", R"("the mask encloses no area")", "null"},
        {4, "No outline", "No outline", "null", "0", R"("fewer than three points")", "null"},
        {5, "Two points", "Two points", "2", "0", R"("the mask encloses no area")", "null"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        const auto base = "screens.0.faders." + std::to_string(row.parameter) + ".";
        expectAll(json, {{base + "parameter", std::to_string(row.parameter)},
                         {base + "name", quoted(row.name)},
                         {base + "hostName", quoted(row.hostName)},
                         {base + "mask.points", row.maskPoints},
                         {base + "triangles", row.triangles},
                         {base + "noTrianglesReason", row.reason},
                         {base + "nameTakenBy", row.nameTakenBy}});
    }
}

// Checks the notes under the table. There are two kinds: one for a fader that had to take another
// host name because its own was in use, and one for faders that even a host showing groups and
// full names cannot tell apart.
TEST(ToolExplain, TheTextSaysWhichFaderGotWhichSuffixAndWhichShowAlikeAndSlicesWithoutTriangles)
{
    const fixtures::TemporaryHome home;
    fixtures::SliceSpec line;
    line.name = "Line";
    line.mask = {{0, 0}, {10, 10}};
    fixtures::SliceSpec first;
    first.name = "Shared host name 1";
    // A copy, so that only the name differs from the first slice. The first one is used twice in
    // the setup, which yields two faders with one full name.
    fixtures::SliceSpec second = first;
    second.name = "Shared host name 2";
    // Parameters 0 and 2 have the same full name on the same screen, 1 only the same cut; 4 has
    // the name of the option after the spares, parameter 21, which keeps it.
    home.writeSetup({{"Faders", {fixtures::slice("Slices from"), line, first, second, first}}});

    const auto run = runTool({"explain"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The shared endings of the two kinds of note, kept apart so that the list below shows just
    // what differs between them.
    const std::string saved =
        ": a saved composition keeps each fader's value under its 16-byte name\n";
    const std::string alike = ": even hosts that show groups and full names show them alike\n";
    // The numbering runs from the end of the file: 0 and 2 are "Shared host name 1", 1 is "Shared
    // host name 2", 3 is "Line" and 4 is "Slices from". The suffixes follow from that order, 2 for
    // parameter 1 and 3 for parameter 2. With 5 faders and 16 spares the option is parameter 21.
    // "Slices from 2" has 13 bytes, so nothing of it is cut.
    for (const auto& text : {
             std::string(
                 "3      \"Line\"                \"Line\"              1 (on)   composition  "
                 "rectangle, mask inside: polygon, 2 points; empty  none: the mask "
                 "encloses no area\n"),
             "note: parameter 0 has the group and the full name of 2" + alike,
             "note: parameter 1 registers as \"Shared host na 2\", the first free name after "
             "\"Shared host name\", which parameter 0 has" +
                 saved,
             "note: parameter 2 registers as \"Shared host na 3\", the first free name after "
             "\"Shared host name\", which parameter 0 has" +
                 saved,
             "note: parameter 2 has the group and the full name of 0" + alike,
             "note: parameter 4 registers as \"Slices from 2\", the first free name after "
             "\"Slices from\", which parameter 21 has" +
                 saved,
         })
        EXPECT_NE(run.out.find(text), std::string::npos) << text << "\nin\n" << run.out;
    // The first holder of a name registers under it unchanged, so a note about it would be noise.
    EXPECT_EQ(run.out.find("note: parameter 0 registers"), std::string::npos) << run.out;
}

// The outline column says what kind of area each slice shows, and the triangles column how many
// triangles fill it or why there are none; the JSON says the same in fields.
TEST(ToolExplain, TheKindOfAreaEachSliceShows)
{
    using fixtures::Point;
    const fixtures::TemporaryHome home;
    const auto rectangle = fixtures::rectangle(0, 0, 200, 200);
    // Gives a 200 by 200 slice an outline of its own. The letters say how the points are joined: L
    // is a straight line and takes one point, C is a curve and takes three, so "LCL" goes with 1 +
    // 3 + 1 = 5 points. Without letters the points form a plain polygon.
    const auto contoured = [](std::string name, std::vector<Point> points, std::string letters)
    {
        auto slice = fixtures::sliceAt(0, 0, 200, 200, std::move(name));
        slice.inputContour = std::move(points);
        slice.inputContourSegments = std::move(letters);
        return slice;
    };
    // Puts a mask on a 200 by 200 slice. As the cases below show, invert true keeps what is inside
    // the mask and false cuts the mask out of the slice; enabled false makes the mask count for
    // nothing, and leaving it unset keeps the mask in use.
    const auto masked = [](std::string name, std::vector<Point> mask, std::string letters,
                           std::optional<bool> invert, std::optional<bool> enabled = {})
    {
        auto slice = fixtures::sliceAt(0, 0, 200, 200, std::move(name));
        slice.mask = std::move(mask);
        slice.maskSegments = std::move(letters);
        slice.maskInvert = invert;
        slice.maskEnabled = enabled;
        return slice;
    };
    // Curves whose control points lie so far off that each takes the most pieces a curve may.
    std::vector<Point> farCurves;
    // Three points for each of the 200 curves, its start and its two control points; the next
    // curve's start serves as its end. That gives the 600 points which go with 200 letters C.
    for (int curve = 0; curve < 200; ++curve)
        farCurves.insert(farCurves.end(),
                         {{curve * 1.0f, 0}, {curve * 1.0f, 300000}, {curve * 1.0f, -300000}});
    // A square with a notch reaching down to (100, 80). It lies within the slice and has 7 points,
    // so as a mask it leaves 5 triangles, and switched off it leaves the rectangle's 2.
    const auto crown =
        std::vector<Point>{{0, 0}, {60, 0}, {100, 80}, {140, 0}, {200, 0}, {200, 200}, {0, 200}};

    // The triangle counts can be worked out by hand. An area of n corners without holes takes n -
    // 2: 48 give 46, 20 give 18. A hole adds 2, so the window's 4 + 36 corners take 40. The star
    // crosses itself, and its 5 tips and 5 crossings make 10 corners, thus 8 triangles. "Reaching
    // out" is clipped to the part within the slice, a rectangle of 2.
    const struct
    {
        fixtures::SliceSpec slice;
        // The outline and triangles are the text of the table's columns; the other two are counts
        // as the JSON has them. A case that draws nothing gives its reason in the triangles
        // column, beginning with "none".
        std::string outline, triangles, polygons, holes;
    } cases[] = {
        {fixtures::sliceAt(0, 0, 200, 200, "Rectangle"), "rectangle", "2", "1", "0"},
        {contoured("Ellipse", fixtures::ellipse(100, 100, 100, 100), "CCCC"),
         "curves (4 segments, 48 points drawn)", "46", "1", "0"},
        {contoured("Line curve line", {{0, 0}, {200, 0}, {200, 100}, {100, 200}, {0, 200}}, "LCL"),
         "curves (3 segments, 20 points drawn)", "18", "1", "0"},
        {contoured("Star", {{100, 0}, {160, 190}, {0, 70}, {200, 70}, {40, 190}}, ""),
         "polygon, 5 points", "8", "1", "0"},
        {masked("Crown", crown, "", true), "rectangle, mask inside: polygon, 7 points", "5", "1",
         "0"},
        {masked("Window", fixtures::ellipse(100, 100, 50, 50), "CCCC", false),
         "rectangle, mask cut out: curves (4 segments, 36 points drawn)", "40", "1", "1"},
        {masked("Reaching out", fixtures::rectangle(100, -100, 300, 200), "LLLL", true),
         "rectangle, mask inside: polygon, 4 points", "2", "1", "0"},
        {masked("Switched off", crown, "", false, false), "rectangle, mask off", "2", "1", "0"},
        {masked("Beside", fixtures::rectangle(300, 0, 100, 100), "", true),
         "rectangle, mask inside: polygon, 4 points; empty",
         "none: the mask lies outside the slice", "0", "0"},
        {masked("Covered", fixtures::rectangle(-10, -10, 300, 300), "", false),
         "rectangle, mask cut out: polygon, 4 points; empty",
         "none: the mask covers the whole slice", "0", "0"},
        {contoured("Far curves", farCurves, std::string(200, 'C')), "curves, 600 points; empty",
         "none: more than 200000 points to draw", "0", "0"},
    };
    std::vector<fixtures::SliceSpec> slices;
    for (const auto& c : cases)
        slices.push_back(c.slice);
    home.writeSetup({{"Fader", slices}}, {}, 400, 400);

    const auto text = runTool({"explain"});
    // Fatal here, unlike in explainJson, because the rows searched for below would be pointless
    // without any output.
    ASSERT_EQ(text.status, 0) << text.err;
    const auto json = explainJson();
    // The faders come in the reverse of the file's order.
    for (size_t index = 0; index < std::size(cases); ++index)
    {
        // Eleven cases, so parameter 0 is the last of them, "Far curves", and parameter 10 is the
        // first, "Rectangle". Adding a case at the end moves every number written out after this
        // loop by one.
        const auto& c = cases[std::size(cases) - 1 - index];
        SCOPED_TRACE(c.slice.name);
        // The two spaces after the number keep 1 from matching the row of 10.
        const auto row = "       " + std::to_string(index) + "  ";
        const auto start = text.out.find(row);
        ASSERT_NE(start, std::string::npos) << text.out;
        const auto line = text.out.substr(start, text.out.find('\n', start) - start);
        // Searched with two spaces on both sides, which is how columns are set apart, so that
        // "rectangle" cannot match the beginning of "rectangle, mask off".
        const auto outline = line.find("  " + c.outline + "  ");
        EXPECT_NE(outline, std::string::npos) << line;
        // Skips the padding after the outline column and compares everything up to the line's end.
        // The triangles column is thus required to be the last one, with nothing after it.
        EXPECT_EQ(line.substr(line.find_first_not_of(' ', outline + c.outline.size() + 2)),
                  c.triangles);

        // The text puts the reason in place of a number, while the JSON keeps the number 0 and
        // gives the reason in a field of its own. A column beginning with "none" therefore stands
        // for 0 here.
        const auto base = "screens.0.faders." + std::to_string(index) + ".";
        expectAll(json,
                  {{base + "name", quoted(c.slice.name)},
                   {base + "triangles", c.triangles.rfind("none", 0) == 0 ? "0" : c.triangles},
                   {base + "area.polygons", c.polygons},
                   {base + "area.holes", c.holes}});
    }
    // Parameter n is case 10 - n: 9 is the ellipse, 5 the window, 3 the mask switched off and 2
    // the mask beside the slice. The ellipse shows the difference between points, the 12 that the
    // setup gives, and pointsDrawn, the 48 its curves are broken into. A mask switched off is
    // still reported, with its 7 points.
    expectAll(json,
              {{"screens.0.faders.9.outline.shape", R"("curves")"},
               {"screens.0.faders.9.outline.points", "12"},
               {"screens.0.faders.9.outline.segments", "4"},
               {"screens.0.faders.9.outline.curves", "4"},
               {"screens.0.faders.9.outline.pointsDrawn", "48"},
               {"screens.0.faders.9.mask", "null"},
               {"screens.0.faders.5.mask.mode", R"("cutOut")"},
               {"screens.0.faders.5.mask.shape", R"("curves")"},
               {"screens.0.faders.3.mask.mode", R"("off")"},
               {"screens.0.faders.3.mask.points", "7"},
               {"screens.0.faders.2.area.emptyBecause", R"("the mask lies outside the slice")"},
               {"screens.0.faders.2.noTrianglesReason", R"("the mask lies outside the slice")"}});
}

// Where each fader's slice takes its picture from, with the layer's or the group's name from the
// composition that config.xml names and the screen's from the setup, the element of "Slices
// from" that fades it, and a note per input other than the composition that says what to do.
TEST(ToolExplain, EachFaderSaysWhereItsSliceTakesItsPictureFrom)
{
    const fixtures::TemporaryHome home;
    // One input as a setup can give it, and all that explain says of it in the JSON and in the
    // table.
    struct Case
    {
        const char* inputSource;  ///< as the setup writes it; null for none at all
        std::string source, code; ///< as JSON
        /** The number and the name of the layer, group or screen, as JSON under the keys the
            source names; null under the others. */
        std::string number, name;
        // The element of the option that brings this slice up; null where no instance can, which
        // holds for screens and for inputs explain does not know.
        std::string slicesFrom; ///< as JSON
        std::string column;     ///< explain's input column
    };
    // In a code the number before the colon is the kind, 0 for the composition, 1 for a group, 3
    // for a layer and 4 for a screen, and the one after it counts from 1. That is why 3:0 is no
    // layer but another input. A layer or group without a name goes by its number, as "Layer 2";
    // one beyond those in the composition has a null name. 3:1 stands twice so that the two faders
    // share a note.
    const Case cases[] = {
        {"0:1", "composition", R"("0:1")", "null", "null", R"("Composition")", "composition"},
        {"3:1", "layer", R"("3:1")", "1", R"("BG")", R"("Layer 1")", R"(layer 1 "BG")"},
        {"3:2", "layer", R"("3:2")", "2", R"("Layer 2")", R"("Layer 2")", R"(layer 2 "Layer 2")"},
        {"3:7", "layer", R"("3:7")", "7", "null", R"("Layer 7")",
         "layer 7 (not in the composition)"},
        {"2:1", "other", R"("2:1")", "null", "null", "null", "another input (code 2:1)"},
        {nullptr, "composition", "null", "null", "null", R"("Composition")", "composition"},
        {"junk", "other", R"("junk")", "null", "null", "null", "another input (code junk)"},
        {"3:0", "other", R"("3:0")", "null", "null", "null", "another input (code 3:0)"},
        {"3:1", "layer", R"("3:1")", "1", R"("BG")", R"("Layer 1")", R"(layer 1 "BG")"},
        {"1:4", "group", R"("1:4")", "4", R"("All")", R"("Group 4")", R"(group 4 "All")"},
        {"1:1", "group", R"("1:1")", "1", R"("Group 1")", R"("Group 1")", R"(group 1 "Group 1")"},
        {"1:9", "group", R"("1:9")", "9", "null", R"("Group 9")",
         "group 9 (not in the composition)"},
        {"4:2", "screen", R"("4:2")", "2", R"("Cercle")", "null", R"(screen 2 "Cercle")"},
        {"4:7", "screen", R"("4:7")", "7", "null", "null", "screen 7 (not in the setup)"},
    };
    // In the file's order, so that parameter i is case i.
    std::vector<fixtures::SliceSpec> slices;
    // Each new slice goes in front of those before it, and its name is the count so far. Reversing
    // the file's order then brings "Slice 0" back to parameter 0.
    for (const auto& c : cases)
    {
        auto slice = fixtures::slice("Slice " + std::to_string(slices.size()));
        slice.inputSource = c.inputSource ? c.inputSource : "";
        slices.insert(slices.begin(), slice);
    }
    // "Cercle" has no "fader" in its name and so adds no parameters; it is there to be the second
    // screen, which code 4:2 refers to. With two screens in the setup, 4:7 has nothing to point
    // at.
    home.writeSetup({{"Stage Faders", slices}, {"Cercle", {fixtures::slice("Ring")}}});
    home.writeConfiguration(
        home.writeComposition("Show", 1920, 1080, {"BG", ""}, {"", "Backs", "", "All"}).string());

    const auto json = explainJson();
    const auto text = runTool({"explain"}).out;
    for (std::size_t index = 0; index < std::size(cases); ++index)
    {
        const auto& c = cases[index];
        SCOPED_TRACE(c.inputSource ? c.inputSource : "none");
        const auto input = "screens.0.faders." + std::to_string(index) + ".input.";
        // A fader fed by something other than the composition is hidden at the start, because the
        // option begins at "Composition". Its state is "shown" nevertheless: the state tells
        // whether its slice is still there, not which input is chosen.
        expectAll(json, {{input + "source", quoted(c.source)},
                         {input + "code", c.code},
                         {input + "slicesFrom", c.slicesFrom},
                         {"parameters." + std::to_string(index) + ".shownAtStart",
                          c.source == "composition" ? "true" : "false"},
                         {"parameters." + std::to_string(index) + ".state", R"("shown")"}});
        // Looks at the keys of all three kinds for every case, so that a number put under the
        // wrong kind is caught as well as one left out.
        for (const std::string kind : {"layer", "group", "screen"})
            expectAll(json, {{input + kind, kind == c.source ? c.number : "null"},
                             {input + kind + "Name", kind == c.source ? c.name : "null"}});

        // The number is padded to a width of seven, with 6 spaces after one digit and 5 after two,
        // which keeps the names in one column. The newline in front ties the match to the
        // beginning of a line.
        const auto row = "\n       " + std::to_string(index) +
                         std::string(index < 10 ? 6 : 5, ' ') + "\"Slice " + std::to_string(index) +
                         "\"";
        // From here to the end of the loop's body the name stands for a position and hides the
        // helper function at().
        const auto at = text.find(row);
        ASSERT_NE(at, std::string::npos) << row << "\nin\n" << text;
        // The search for the line's end begins one further on, since the match itself starts with
        // a newline.
        EXPECT_NE(text.substr(at, text.find('\n', at + 1) - at).find("  " + c.column + "  "),
                  std::string::npos)
            << text;
    }
    // The ending of a note for an input that an instance can be put on: it names both where to put
    // the effect and what to set the option to, as one without the other would not show the slice.
    const auto setTo = [](const std::string& input, const std::string& element)
    {
        return ": put Lumadrape on " + input + " and set its \"Slices from\" to \"" + element +
               "\"\n";
    };
    // The ending for inputs with no place to put an instance on; there is nothing to advise, so
    // the note states only that.
    const std::string unreached = ", which no instance of Lumadrape reaches\n";
    // Notes are grouped by input and not by fader, which is why parameters 1 and 8 appear in one.
    // A screen gets advice of its own: if it is in the setup, its slices can be faded instead; if
    // it is not, there is only the statement.
    for (const auto& note : {
             "note: parameters 1, 8 take their picture from layer 1 \"BG\"" +
                 setTo("layer 1", "Layer 1"),
             "note: parameter 2 takes its picture from layer 2 \"Layer 2\"" +
                 setTo("layer 2", "Layer 2"),
             "note: parameter 3 takes its picture from layer 7 (not in the composition)" +
                 setTo("layer 7", "Layer 7"),
             "note: parameter 4 takes its picture from another input (code 2:1)" + unreached,
             "note: parameter 6 takes its picture from another input (code junk)" + unreached,
             "note: parameter 7 takes its picture from another input (code 3:0)" + unreached,
             "note: parameter 9 takes its picture from group 4 \"All\"" +
                 setTo("group 4", "Group 4"),
             "note: parameter 10 takes its picture from group 1 \"Group 1\"" +
                 setTo("group 1", "Group 1"),
             "note: parameter 11 takes its picture from group 9 (not in the composition)" +
                 setTo("group 9", "Group 9"),
             std::string("note: parameter 12 takes its picture from screen 2 \"Cercle\": no "
                         "instance fades it; fade the slices of \"Cercle\" instead\n"),
             std::string("note: parameter 13 takes its picture from screen 7 (not in the setup): "
                         "no instance fades it\n"),
         })
        EXPECT_NE(text.find(note), std::string::npos) << note << "\nin\n" << text;
    EXPECT_EQ(text.find("parameter 0 takes"), std::string::npos) << "the composition needs no note";
    EXPECT_EQ(text.find("parameter 5 takes"), std::string::npos) << "the composition needs no note";

    // Without the composition, layers and groups keep their numbers and the tool says why they
    // have no name; screens keep theirs, from the setup.
    fs::remove(home.documents() / fixtures::configurationFile);
    // Read again after config.xml is gone. The numbers and the option's element come from the code
    // in the setup and survive; the names of layers and groups come from the composition and turn
    // to null.
    const auto unread = explainJson();
    expectAll(unread, {{"screens.0.faders.1.input.layer", "1"},
                       {"screens.0.faders.1.input.layerName", "null"},
                       {"screens.0.faders.9.input.group", "4"},
                       {"screens.0.faders.9.input.groupName", "null"},
                       {"screens.0.faders.9.input.slicesFrom", R"("Group 4")"},
                       {"screens.0.faders.12.input.screenName", R"("Cercle")"}});
    const auto unreadText = runTool({"explain"}).out;
    // The wording must differ from "not in the composition", since a composition that could not be
    // read does not tell whether the layer exists.
    for (const auto* column :
         {"  layer 1 (the composition was not read)  ",
          "  group 4 (the composition was not read)  ", "  screen 2 \"Cercle\"  "})
        EXPECT_NE(unreadText.find(column), std::string::npos) << column << "\nin\n" << unreadText;
    EXPECT_NE(unreadText.find("note: parameter 9 takes its picture from group 4 (the composition "
                              "was not read)" +
                              setTo("group 4", "Group 4")),
              std::string::npos)
        << unreadText;
}

// A show as VJs route one: a head-projection screen whose slices each take a layer, three of
// them the whole frame; a club screen where a slice of the composition and one of a layer take
// the same area; a stage screen where the composition and a group each fill the frame. explain
// tells for each layer and group which instance fades its slices, and "Slices from" offers
// each of them.
TEST(ToolExplain, ARoutedShowSaysWhereToPutEachInstance)
{
    const fixtures::TemporaryHome home;
    // Takes the slice by value and hands it back with an input code set, so that it can be wrapped
    // around any of the builders below.
    const auto fedBy = [](fixtures::SliceSpec slice, std::string inputSource)
    {
        slice.inputSource = std::move(inputSource);
        return slice;
    };
    const auto whole = [](std::string name)
    {
        return fixtures::sliceAt(0, 0, 1920, 1080, std::move(name));
    };
    // The lower part of the frame, from 700 down to 1080. Its share of a whole frame is 380 /
    // 1080, which is the 35% in the note on "BG".
    const auto front = [](std::string name)
    {
        return fixtures::sliceAt(0, 700, 1920, 380, std::move(name));
    };
    // In the file's order; each screen's faders come in the reverse of it.
    home.writeSetup({{"Final Screen Fader",
                      {fedBy(whole("Front Whole Canvas"), "3:7"),
                       fedBy(fixtures::sliceAt(0, 900, 1920, 180, "Front Strip"), "3:6"),
                       fedBy(fixtures::sliceAt(600, 800, 720, 200, "Text"), "3:5"),
                       fedBy(fixtures::sliceAt(1500, 50, 300, 300, "Logo"), "3:4"),
                       fedBy(fixtures::sliceAt(0, 0, 960, 1080, "Mid Left"), "3:3"),
                       fedBy(whole("BG 2"), "3:2"), fedBy(whole("BG"), "3:1")}},
                     {"PANTALLAS FRONT FADER",
                      {fedBy(front("STAGE FRONT 2"), "3:1"), fedBy(front("STAGE FRONT"), "0:1")}},
                     {"Cercle Fader", {fedBy(whole("All"), "1:4"), fedBy(whole("Compo"), "0:1")}}});
    home.writeConfiguration(
        home.writeComposition("Club Night", 1920, 1080,
                              {"BG", "BG 2", "Mid", "Logos", "Text", "Front", "Front Whole Canvas"},
                              {"Intro", "", "Outro", "All"})
            .string());

    const auto text = runTool({"explain"}).out;
    // Builds the whole line of a note for one fader. The advice names the input without its title,
    // so the input is cut before the first space and quote: layer 1 "BG" becomes layer 1.
    const auto note = [](int parameter, const std::string& input, const std::string& element)
    {
        return "       note: parameter " + std::to_string(parameter) + " takes its picture from " +
               input + ": put Lumadrape on " + input.substr(0, input.find(" \"")) +
               " and set its \"Slices from\" to \"" + element + "\"\n";
    };
    const std::string idle = ": where that one is at 1, its own fader changes nothing there\n";
    // Each screen's notes follow its table, one per layer or group, then those on the faders
    // that later slices of their input cover, on any fader screen after it.
    for (const auto& notes : {
             // Each text runs on into the next screen's heading, so it also proves that no further
             // note stands in between. The numbers go through all screens: 0 to 6 on the first, 7
             // and 8 on the second, 9 and 10 on the third. Parameter 8 covers 0 as both show layer
             // 1, and 9 covers 7 as both show the composition, though the covering slice is on a
             // later screen each time.
             note(0, R"(layer 1 "BG")", "Layer 1") + note(1, R"(layer 2 "BG 2")", "Layer 2") +
                 note(2, R"(layer 3 "Mid")", "Layer 3") + note(3, R"(layer 4 "Logos")", "Layer 4") +
                 note(4, R"(layer 5 "Text")", "Layer 5") +
                 note(5, R"(layer 6 "Front")", "Layer 6") +
                 note(6, R"(layer 7 "Front Whole Canvas")", "Layer 7") +
                 R"(       note: parameter 0 "BG" lies 35% under parameter 8 of screen 2 )"
                 R"("PANTALLAS FRONT FADER", a later slice of layer 1 "BG")" +
                 idle + "  2. \"PANTALLAS FRONT FADER\"",
             note(8, R"(layer 1 "BG")", "Layer 1") +
                 R"(       note: parameter 7 "STAGE FRONT" lies 100% under parameter 9 of )"
                 R"(screen 3 "Cercle Fader", a later slice of the composition)" +
                 idle + "  3. \"Cercle Fader\"",
             note(10, R"(group 4 "All")", "Group 4") + "\nThe fader slices' budget",
         })
        EXPECT_NE(text.find(notes), std::string::npos) << notes << "\nin\n" << text;
    for (const auto* composition : {"parameter 7 takes", "parameter 9 takes"})
        EXPECT_EQ(text.find(composition), std::string::npos) << "the composition needs no note";
    // 11 faders and 16 spares put the option at parameter 27. An element's value is the input's
    // code as one number, the kind times 10000 plus the number: group 4, code 1:4, is 10004 and
    // layer 7, code 3:7, is 30007. Only inputs that some fader slice takes are offered besides the
    // composition.
    const std::string option =
        "Option: parameter 27, 16-byte name \"Slices from\": the input an instance sits on, "
        "whose faders it shows and draws; default \"Composition\"; elements \"Composition\" = "
        "0, \"Group 4\" = 10004, \"Layer 1\" = 30001, \"Layer 2\" = 30002, \"Layer 3\" = 30003, "
        "\"Layer 4\" = 30004, \"Layer 5\" = 30005, \"Layer 6\" = 30006, \"Layer 7\" = 30007\n";
    EXPECT_NE(text.find(option), std::string::npos) << option << "\nin\n" << text;

    const auto json = explainJson();
    const struct
    {
        // The screen's index is one digit and the position starts after the dot, as in the table
        // of the example's faders.
        std::string fader; ///< screen and position
        std::string name, slicesFrom, shownAtStart;
    } faders[] = {
        {"0.0", "BG", "Layer 1", "false"},
        {"0.1", "BG 2", "Layer 2", "false"},
        {"0.6", "Front Whole Canvas", "Layer 7", "false"},
        {"1.0", "STAGE FRONT", "Composition", "true"},
        {"1.1", "STAGE FRONT 2", "Layer 1", "false"},
        {"2.0", "Compo", "Composition", "true"},
        {"2.1", "All", "Group 4", "false"},
    };
    for (const auto& f : faders)
    {
        SCOPED_TRACE(f.name);
        const auto base = "screens." + f.fader.substr(0, 1) + ".faders." + f.fader.substr(2) + ".";
        // Taken from the reading instead of being written down, so the two last checks follow the
        // link from the fader to its entry in the parameter list.
        const auto parameter = at(json, base + "parameter");
        expectAll(json, {{base + "name", quoted(f.name)},
                         {base + "input.slicesFrom", quoted(f.slicesFrom)},
                         {base + "triangles", "2"},
                         {"parameters." + parameter + ".state", R"("shown")"},
                         {"parameters." + parameter + ".shownAtStart", f.shownAtStart}});
    }
    // The elements start with the composition at 0, then group 4 at 1, then layers 1 to 7 at 2 to
    // 8.
    expectAll(json, {{"screens.2.faders.1.input.groupName", R"("All")"},
                     {"screens.0.faders.6.input.layerName", R"("Front Whole Canvas")"},
                     {"parameters.27.option", "true"},
                     {"parameters.27.elements.1", R"({"name": "Group 4", "value": 10004})"},
                     {"parameters.27.elements.8", R"({"name": "Layer 7", "value": 30007})"}});
}

// An instance draws the fader slices of its input in their numbers' order, each over the ones
// before: explain tells for each fader how much of its slice the later slices of the same input
// cover, and which, wherever on the fader screens those are; slices of other inputs, and slices
// no instance draws, cover nothing.
TEST(ToolExplain, SaysWhichLaterSlicesOfItsInputCoverEachFader)
{
    using fixtures::ScreenSpec;
    using fixtures::sliceAt;
    using fixtures::SliceSpec;
    const auto fedBy = [](SliceSpec slice, std::string inputSource)
    {
        slice.inputSource = std::move(inputSource);
        return slice;
    };
    const auto whole = [](std::string name)
    {
        return sliceAt(0, 0, 1920, 1080, std::move(name));
    };
    /** A screen whose faders come in the order given: the reverse of the file's. */
    const auto faders = [](std::string name, std::vector<SliceSpec> slices)
    {
        // Copies the slices back to front into the screen. With this the cases can be written in
        // parameter order, which is also the order of drawing.
        return ScreenSpec{std::move(name), {slices.rbegin(), slices.rend()}};
    };
    // A slice whose outline is a comb from the geometry tests. The leading :: is needed, because
    // within this initializer the plain name means the lambda being declared.
    const auto comb = [](std::string name, bool turned)
    {
        auto slice = sliceAt(0, 0, 400, 400, std::move(name));
        for (const auto& corner : ::comb(100, turned))
            slice.inputContour.emplace_back(corner.x, corner.y);
        return slice;
    };
    // The endings for one covering slice and for several. Both contain "its own fader changes
    // nothing there", which the loop below uses to pick out these notes.
    const std::string idle = ": where that one is at 1, its own fader changes nothing there";
    const std::string allIdle = ": where those are at 1, its own fader changes nothing there";

    // A setup, the notes on covering it must give and selected JSON fields.
    struct Case
    {
        const char* what;
        std::vector<ScreenSpec> screens;
        // Compared as a whole, so an empty list demands that there be no such note. Shares are
        // whole percents here, except near the ends: 0.0025 reads "under 1%" and 0.998 reads "over
        // 99%", so that neither looks like nothing or like everything.
        std::vector<std::string> notes; ///< every note on covers, in order, after "note: "
        // The JSON keeps the shares unrounded. coveredByShares measures each later slice by
        // itself, while coveredShare measures their union, so the former may add up to more than
        // the latter.
        std::vector<Expectation> json;  ///< under "screens."
    };
    // How the shares come about: the logo takes 300 x 300 of 1920 x 1080, about 4%. "Under" is 200
    // wide, and the later slices reach over 0 to 100 and 50 to 150, together 150, so 75% although
    // each has 50%. "Wash" loses 25% to the edge, 50% to the right half and, in the quarter left
    // over, the top 270 of 1080, another 6.25%: 81%. A slice without a code counts as one of the
    // composition, as the twin pair shows.
    const Case cases[] = {
        {"a head projection: whole-frame slices of layers, two of them of one layer",
         {faders("Final Screen Fader", {fedBy(whole("BG"), "3:1"), fedBy(whole("BG 2"), "3:2"),
                                        fedBy(whole("Mid"), "3:3"), fedBy(whole("BG wash"), "3:1"),
                                        fedBy(sliceAt(1500, 50, 300, 300, "Logo"), "3:3")})},
         {R"(parameter 0 "BG" lies 100% under parameter 3, a later slice of layer 1 "BG")" + idle,
          R"(parameter 2 "Mid" lies 4% under parameter 4, a later slice of layer 3 "Mid")" + idle},
         {{"0.faders.0.coveredShare", "1.0"},
          {"0.faders.0.coveredBy", "[3]"},
          {"0.faders.0.coveredByShares", "[1.0]"},
          {"0.faders.0.coverUnmeasuredBecause", "null"},
          {"0.faders.1.coveredShare", "0.0"},
          {"0.faders.1.coveredBy", "[]"},
          {"0.faders.2.coveredBy", "[4]"},
          {"0.faders.3.coveredShare", "0.0"},
          {"0.faders.4.coveredBy", "[]"}}},
        {"a twin pair of one rectangle of the composition, one of them without a code",
         {faders("Club Fader", {sliceAt(100, 100, 400, 300, "Twin"),
                                fedBy(sliceAt(100, 100, 400, 300, "Twin"), "0:1")})},
         {R"(parameter 0 "Twin" lies 100% under parameter 1, a later slice of the composition)" +
          idle},
         {{"0.faders.0.coveredShare", "1.0"}, {"0.faders.0.coveredBy", "[1]"}}},
        {"two slices of one layer, each half over the other",
         {faders("Fader", {fedBy(sliceAt(0, 0, 200, 100, "Left"), "3:2"),
                           fedBy(sliceAt(100, 0, 200, 100, "Right"), "3:2")})},
         {R"(parameter 0 "Left" lies 50% under parameter 1, a later slice of layer 2 "BG 2")" +
          idle},
         {{"0.faders.0.coveredShare", "0.5"}, {"0.faders.1.coveredShare", "0.0"}}},
        {"whole-frame slices of the composition, a layer and a group, which no instance draws "
         "together",
         {faders("Fader",
                 {whole("Compo"), fedBy(whole("Layer"), "3:1"), fedBy(whole("Group"), "1:1")})},
         {},
         {{"0.faders.0.coveredShare", "0.0"},
          {"0.faders.0.coveredBy", "[]"},
          {"0.faders.1.coveredShare", "0.0"}}},
        {"whole-frame slices of a screen and of another input, which no instance draws",
         {faders("Fader", {fedBy(whole("Ring"), "4:2"), fedBy(whole("Ring too"), "4:2"),
                           fedBy(whole("Preview"), "2:1"), fedBy(whole("Preview too"), "2:1")}),
          {"Cercle", {fixtures::slice("Ring")}}},
         {},
         {{"0.faders.0.coveredShare", "null"},
          {"0.faders.0.coveredBy", "null"},
          {"0.faders.0.coveredByShares", "null"},
          {"0.faders.0.coverUnmeasuredBecause", R"("no instance draws it")"},
          {"0.faders.2.coveredShare", "null"}}},
        {"a slice under two later ones that overlap each other: the share of their union",
         {faders("Fader", {sliceAt(0, 0, 200, 100, "Under"), sliceAt(0, 0, 100, 100, "Left"),
                           sliceAt(50, 0, 100, 100, "Middle")})},
         {R"(parameter 0 "Under" lies 75% under parameters 1, 2, later slices of the composition)" +
              allIdle,
          R"(parameter 1 "Left" lies 50% under parameter 2, a later slice of the composition)" +
              idle},
         {{"0.faders.0.coveredShare", "0.75"},
          {"0.faders.0.coveredBy", "[1, 2]"},
          {"0.faders.0.coveredByShares", "[0.5, 0.5]"}}},
        {"later slices on other fader screens, drawn after those of the screens before",
         {faders("Left Fader", {whole("Wash"), sliceAt(0, 0, 480, 1080, "Edge")}),
          faders("Right Fader", {sliceAt(960, 0, 960, 1080, "Right half")}),
          {"Wall", {whole("Not a fader")}},
          faders("Top Fader", {sliceAt(0, 0, 1920, 270, "Top")})},
         {R"(parameter 0 "Wash" lies 81% under parameter 1 and parameter 2 of screen 2 "Right )"
          R"(Fader" and parameter 3 of screen 4 "Top Fader", later slices of the composition)" +
              allIdle,
          R"(parameter 1 "Edge" lies 25% under parameter 3 of screen 4 "Top Fader", a later )"
          R"(slice of the composition)" +
              idle,
          R"(parameter 2 "Right half" lies 25% under parameter 3 of screen 4 "Top Fader", a )"
          R"(later slice of the composition)" +
              idle},
         {{"0.faders.0.coveredBy", "[1, 2, 3]"}, {"1.faders.0.coveredBy", "[3]"}}},
        {"a slice that a later one covers whole and another grazes along an edge",
         {faders("Fader", {sliceAt(0, 0, 100, 100, "Under"), sliceAt(0, 0, 100, 100, "Over"),
                           sliceAt(99.75f, 0, 100, 100, "Beside")})},
         {R"(parameter 0 "Under" lies 100% under parameter 1 (and under 1% under parameter 2), )"
          R"(later slices of the composition)" +
              allIdle,
          R"(parameter 1 "Over" lies under 1% under parameter 2, a later slice of the )"
          R"(composition)" +
              idle},
         {{"0.faders.0.coveredBy", "[1, 2]"}, {"0.faders.0.coveredByShares", "[1.0, 0.0025]"}}},
        {"a slice under a later one but for a sliver along its edge",
         {faders("Fader",
                 {sliceAt(0, 0, 1000, 100, "Under"), sliceAt(2, 0, 998, 100, "Nearly all")})},
         {R"(parameter 0 "Under" lies over 99% under parameter 1, a later slice of the )"
          R"(composition)" +
          idle},
         {{"0.faders.0.coveredShare", "0.998"}}},
        {"a comb under a later one turned, whose teeth cross too often to be measured in time",
         {faders("Fader", {comb("Comb", false), comb("Turned", true)})},
         {R"(how much of parameter 0 "Comb" lies under later slices of the composition was not )"
          R"(measured: its edges and later slices' cross or touch too often to be measured in )"
          R"(time)"},
         {{"0.faders.0.coveredShare", "null"}, {"0.faders.1.coveredShare", "0.0"}}},
        {"combs whose teeth cross too often to be measured in time",
         {faders("Fader", {comb("Comb", false), comb("Comb too", false), comb("Turned", true)})},
         {R"(how much of parameters 0, 1 lies under later slices of the composition was not )"
          R"(measured: for each, its edges and later slices' cross or touch too often to be )"
          R"(measured in time)"},
         {{"0.faders.0.coveredShare", "null"},
          {"0.faders.0.coverUnmeasuredBecause",
           R"("its edges and later slices' cross or touch too often to be measured in time")"},
          {"0.faders.2.coveredShare", "0.0"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new home for every case, so that no setup or composition is left over from the case
        // before.
        const fixtures::TemporaryHome home;
        home.writeSetup(c.screens);
        home.writeConfiguration(
            home.writeComposition("Show", 1920, 1080, {"BG", "BG 2", "Mid"}).string());

        const auto text = runTool({"explain"});
        ASSERT_EQ(text.status, 0) << text.err;
        std::vector<std::string> notes;
        std::istringstream lines(text.out);
        // The notes on inputs begin the same way and are passed over: a line is kept if it says
        // that a fader changes nothing there, or that a cover was not measured. Changing either
        // wording in explain would empty this list, so the texts have to change together.
        const std::string note = "       note: ";
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(note, 0) == 0 &&
                (line.find("its own fader changes nothing there") != std::string::npos ||
                 line.find(" lies under later slices of ") != std::string::npos))
                notes.push_back(line.substr(note.size()));
        EXPECT_EQ(notes, c.notes) << text.out;

        const auto json = explainJson();
        // Nearly all that matters here sits under the screens, so the tables leave out that first
        // step and it is added now.
        for (const auto& [path, expected] : c.json)
            EXPECT_EQ(at(json, "screens." + path), expected) << path;
    }
}

// The fader slices' areas spend one budget of points in parameter order, as the effect's do: the
// last fader past it draws nothing. Other screens' slices spend a budget of their own.
TEST(ToolExplain, ExplainAndMapShowTheBudgetOfWorkAndTheFadersItLeftEmpty)
{
    const fixtures::TemporaryHome home;
    // Circles of radius 500,000 px, each four curves drawn with 3,324 points; the setup gives 16
    // points for each, and 4 for a small slice last. The budget of 100,000 corners and 3 for each
    // point given, 101,548, holds 30 circles; the small slice fits in what is left.
    auto circle = fixtures::sliceAt(0, 0, 100, 100, "Circle");
    circle.inputContour = fixtures::ellipse(0, 0, 500'000, 500'000);
    circle.inputContourSegments = "CCCC";
    // The small slice is first in the file and therefore the last parameter, 32, after the circles
    // at 0 to 31. Being last, it shows that a fader which does not fit is skipped and the ones
    // after it still get their turn.
    std::vector<fixtures::SliceSpec> slices{fixtures::sliceAt(0, 0, 10, 10, "Small")};
    slices.insert(slices.end(), 32, circle);
    // Index 2 in the file is parameter 32 - 2 = 30, the first circle that no longer fits.
    slices[2].name = "Past the budget";
    home.writeSetup({{"Fader", slices}});

    const auto json = explainJson();
    // After 30 circles 101,548 - 30 x 3,324 = 1,828 corners are left. That is too few for circles
    // 30 and 31, which need 3,324 each, but enough for the 4 of the small slice.
    for (int parameter = 0; parameter < 33; ++parameter)
        EXPECT_EQ(at(json, "screens.0.faders." + std::to_string(parameter) + ".area.emptyBecause"),
                  parameter == 30 || parameter == 31 ? R"("the setup's budget of work is spent")"
                                                     : "null")
            << parameter;
    // A fader left empty reports 0 points drawn and takes nothing from the budget, so what remains
    // is 1,828 - 4 = 1,824.
    expectAll(json, {{"screens.0.faders.30.name", R"("Past the budget")"},
                     {"screens.0.faders.30.outline.pointsDrawn", "0"},
                     {"screens.0.faders.32.name", R"("Small")"},
                     {"budget.total.corners", "101548"},
                     {"budget.left.corners", std::to_string(101'548 - 30 * 3'324 - 4)},
                     {"budget.leftEmpty", "[30, 31]"}});

    const auto text = runTool({"explain"});
    // 99,724 is 30 x 3,324 for the circles plus 4 for the small slice.
    EXPECT_NE(text.out.find("The fader slices' budget of work: 99724 of 101548 corners drawn, "),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("; left empty: parameters 30, 31.\n"), std::string::npos) << text.out;

    // The map is written inside the temporary home. It has to report the same two faders as
    // explain does.
    const auto svg = home.documents() / "map.svg";
    ASSERT_EQ(runTool({"map", "--output", svg.string()}).status, 0);
    const auto map = readWhole(svg);
    EXPECT_NE(map.find("left empty: parameters 30, 31"), std::string::npos);
    // In the SVG the apostrophe is written as an XML entity, so the reason does not look the same
    // as in explain's text.
    EXPECT_NE(map.find("Past the budget: no triangles, the setup&apos;s budget of work is spent"),
              std::string::npos)
        << map;
}

// Segment letters that do not fit their points are passed over: the points are joined by
// straight lines, and a note under the table says why.
TEST(ToolExplain, ContoursReadAsStraightLinesAreNoted)
{
    const fixtures::TemporaryHome home;
    auto outline = fixtures::sliceAt(0, 0, 100, 100, "Unknown letter");
    outline.inputContour = fixtures::rectangle(0, 0, 100, 100);
    // As many letters as points, so the count is right and the X alone is the reason.
    outline.inputContourSegments = "LLXL";
    auto mask = fixtures::sliceAt(0, 0, 100, 100, "Too few points");
    mask.mask = fixtures::rectangle(10, 10, 50, 50);
    // Two curves at three points each need 6 points, and the rectangle has 4.
    mask.maskSegments = "CC";
    // Copied from the slice with the unknown letter, then given a mask with five letters for four
    // points. It shows that the outline and the mask are judged separately and each gets its note.
    auto both = outline;
    both.name = "Both";
    both.mask = mask.mask;
    both.maskSegments = "LLLLL";
    home.writeSetup({{"Fader", {both, mask, outline}}});

    const auto run = runTool({"explain"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("  polygon, 4 points  "), std::string::npos) << run.out;
    // Each text holds two notes in a row, so their order is checked too: by parameter, and for one
    // parameter the outline before the mask. Parameter 0 is the slice written last, "Unknown
    // letter", and 2 is "Both".
    for (const auto& note :
         {"       note: parameter 0's outline is drawn as straight lines through its points: an "
          "unknown segment letter \"X\"\n"
          "       note: parameter 1's mask is drawn as straight lines through its points: its 2 "
          "segment letters need 6 points, it has 4\n",
          "       note: parameter 2's outline is drawn as straight lines through its points: an "
          "unknown segment letter \"X\"\n"
          "       note: parameter 2's mask is drawn as straight lines through its points: its 5 "
          "segment letters need 5 points, it has 4\n"})
        EXPECT_NE(run.out.find(note), std::string::npos) << note << "\nin\n" << run.out;

    // Without a problem readAsLines is null. With one the shape is given as a polygon, because
    // that is what is drawn.
    const auto json = explainJson();
    expectAll(json,
              {{"screens.0.faders.0.outline.shape", R"("polygon")"},
               {"screens.0.faders.0.outline.readAsLines", R"("an unknown segment letter \"X\"")"},
               {"screens.0.faders.0.mask", "null"},
               {"screens.0.faders.1.outline.readAsLines", "null"},
               {"screens.0.faders.1.mask.readAsLines",
                R"("its 2 segment letters need 6 points, it has 4")"}});
}

// A table's columns start at the same character in every row, whatever script the names are in
// and however many bytes their characters take.
TEST(ToolExplain, TheColumnsLineUpWhateverCharactersTheNamesHold)
{
    const fixtures::TemporaryHome home;
    // Names in which a character takes one, two or three bytes of UTF-8. Padding that counted
    // bytes would push the later columns out of line by a different amount in each row.
    const std::vector<std::string> names = {
        "Left",
        "J\xc3\xbcrgens B\xc3\xbchne \xc3\xa0 c\xc3\xb4t\xc3\xa9", // Jürgens Bühne à côté
        "\xd0\x9b\xd0\xb5\xd0\xb2\xd1\x8b\xd0\xb9 \xd0\xba\xd1\x80\xd0\xb0\xd0\xb9", // Левый край
        "\xe6\x9d\xb1\xe4\xba\xac\xe3\x81\xae\xe3\x82\xb9\xe3\x83\x86\xe3\x83\xbc\xe3\x82\xb8"
        "\xe5\xb7\xa6", // 東京のステージ左
    };
    std::vector<fixtures::SliceSpec> slices;
    for (const auto& name : names)
        slices.push_back(fixtures::slice(name));
    home.writeSetup({{"Fader \xe5\xb9\x95", slices}});

    const auto run = runTool({"explain"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    // Reads on to the table's heading and leaves it in line, with the stream standing at the first
    // row.
    while (std::getline(lines, line) && line.find("param  ") == std::string::npos)
        continue;
    // Turned into a juce::String so that the positions below count characters and not bytes.
    const auto header = juce::String::fromUTF8(line.data(), static_cast<int>(line.size()));
    ASSERT_TRUE(header.isNotEmpty()) << run.out;
    // Each column starts after two spaces, at the character where its heading starts.
    std::vector<int> starts;
    // Looks for a gap of at least two spaces and steps to its end, where the next heading begins.
    // A single space, as within a heading of two words, does not part columns.
    for (int at = header.indexOf("  "); at >= 0; at = header.indexOf(at, "  "))
    {
        // Ends at the latest on the terminating zero, which is not a space.
        while (header[at] == ' ')
            ++at;
        starts.push_back(at);
    }
    // Guards the test itself: with few or no columns found, the checks on the rows would pass
    // without having looked at much.
    ASSERT_GE(starts.size(), 5u) << line;

    int rows = 0;
    // The rows are indented by seven spaces; the first line that is not, or that holds a note,
    // ends the table.
    while (std::getline(lines, line) && line.rfind("       ", 0) == 0 &&
           line.find("note:") == std::string::npos)
    {
        SCOPED_TRACE(line);
        ++rows;
        const auto row = juce::String::fromUTF8(line.data(), static_cast<int>(line.size()));
        // Two spaces before the position and something other than a space on it mean that the
        // column starts exactly there. This requires every cell to hold something.
        for (const int start : starts)
            EXPECT_TRUE(row.substring(start - 2, start) == "  " && row[start] != ' ')
                << "no column starts at character " << start;
    }
    // Makes sure the loop saw all the names, since a table cut short would otherwise pass.
    EXPECT_EQ(rows, static_cast<int>(names.size())) << run.out;
}

// Each way the host's files can be missing or broken, and what explain says of it.
TEST(ToolExplain, MissingAndBrokenHostFiles)
{
    // Files to put into an empty Documents folder and the fields explain must then give. Nothing
    // else is there, so each case lists all that it needs.
    struct Case
    {
        std::string name;
        std::vector<std::pair<std::string, std::string>> files; ///< under Documents
        std::vector<Expectation> expectations;
    };
    // The fader in the setup file's own screens is called "From setup" and the one in a sound
    // preset "From preset", so the first fader's name tells which file the screens were read from.
    const auto setupNaming = [](const std::string& preset)
    {
        return fixtures::setupXml({{"Setup Faders", {{"From setup"}}}}, preset);
    };

    // A preset that cannot be used leaves the setup file's own screens in place; a setup file that
    // cannot be used leaves none. The name "../../Preferences/Outside" does lead from the presets
    // folder to a well-formed preset, which the case writes, so it is the name that gets refused
    // and not a missing file. Without any setup the size falls back to a width of 1920.
    const std::vector<Case> cases = {
        {"nothing at all",
         {},
         {{"applicationFolder.found", "false"},
          {"configuration.state", R"("missing")"},
          {"composition", "null"},
          {"setupFile.state", R"("missing")"},
          {"preset", "null"},
          {"screensReadFrom", "null"},
          {"compositionSize.width", "1920"},
          {"faderCount", "0"}}},
        {"only the version 6 folder",
         {{"Resolume Arena 6/Preferences/AdvancedOutput.xml", setupNaming("")}},
         {{"applicationFolder.found", "false"},
          {"applicationFolder.unreadVersion6Folder", "\"@DOCUMENTS@/Resolume Arena 6\""},
          {"setupFile.state", R"("missing")"},
          {"faderCount", "0"}}},
        {"a malformed setup file",
         {{fixtures::setupFile, "<ScreenSetup><screens>"}},
         {{"setupFile.state", R"("malformed")"}, {"screensReadFrom", "null"}, {"faderCount", "0"}}},
        {"a setup file naming no preset",
         {{fixtures::setupFile, setupNaming("")}},
         {{"preset", "null"},
          {"screensReadFrom", "\"@DOCUMENTS@/" + fixtures::setupFile + "\""},
          {"screens.0.faders.0.name", R"("From setup")"}}},
        {"a missing preset",
         {{fixtures::setupFile, setupNaming("Gone")}},
         {{"preset.name", R"("Gone")"},
          {"preset.path", "\"@DOCUMENTS@/" + fixtures::presetFile("Gone") + "\""},
          {"preset.state", R"("missing")"},
          {"screensReadFrom", "\"@DOCUMENTS@/" + fixtures::setupFile + "\""},
          {"screens.0.faders.0.name", R"("From setup")"}}},
        {"a malformed preset",
         {{fixtures::setupFile, setupNaming("Broken")},
          {fixtures::presetFile("Broken"), "<Preset><ScreenSetup>"}},
         {{"preset.state", R"("malformed")"}, {"screens.0.faders.0.name", R"("From setup")"}}},
        {"a preset without ScreenSetup",
         {{fixtures::setupFile, setupNaming("Empty")},
          {fixtures::presetFile("Empty"), "<Preset><Other/></Preset>"}},
         {{"preset.state", R"("noScreenSetup")"}, {"screens.0.faders.0.name", R"("From setup")"}}},
        {"a preset name leading out of the presets folder",
         {{fixtures::setupFile, setupNaming("../../Preferences/Outside")},
          {"Resolume Arena/Preferences/Outside.xml",
           fixtures::presetXml({{"Outside Faders", {{"Outside"}}}})}},
         {{"preset.state", R"("unsafeName")"}, {"screens.0.faders.0.name", R"("From setup")"}}},
        {"a preset in force",
         {{fixtures::setupFile, setupNaming("Show")},
          {fixtures::presetFile("Show"),
           fixtures::presetXml({{"Show Faders", {{"From preset"}}}}, 640, 360)}},
         {{"preset.state", R"("inForce")"},
          {"screensReadFrom", "\"@DOCUMENTS@/" + fixtures::presetFile("Show") + "\""},
          {"compositionSize.width", "640"},
          {"screens.0.faders.0.name", R"("From preset")"}}},
        {"a malformed configuration",
         {{fixtures::configurationFile, "<Config><Application></Config>"}},
         {{"configuration.state", R"("malformed")"}, {"composition", "null"}}},
        {"a configuration naming no composition",
         {{fixtures::configurationFile, "<Config><Application name=\"Application\"/></Config>"}},
         {{"configuration.state", R"("found")"}, {"composition", "null"}}},
        {"a configuration naming a missing composition",
         {{fixtures::configurationFile, fixtures::configurationXml("~/Documents/Gone.avc")}},
         {{"composition.named", R"("~/Documents/Gone.avc")"},
          {"composition.path", R"("@DOCUMENTS@/Gone.avc")"},
          {"composition.state", R"("missing")"}}},
        {"a configuration naming a malformed composition",
         {{fixtures::configurationFile, fixtures::configurationXml("~/Documents/Broken.avc")},
          {"Broken.avc", "<Composition><CompositionInfo"}},
         {{"composition.state", R"("malformed")"}, {"composition.name", R"("")"}}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Created within the loop, as its folder replaces @DOCUMENTS@ in the expected values and
        // is not known before.
        const fixtures::TemporaryHome home;
        for (const auto& [path, text] : c.files)
            home.write(path, text);

        const auto json = explainJson();
        for (const auto& [path, expected] : c.expectations)
            EXPECT_EQ(at(json, path), replaced(expected, "@DOCUMENTS@", home.documents().string()))
                << path;
    }
}

// What explain says of each file refused unread or refused as XML: the reason, exactly. The
// effect reads such a file as missing, or as malformed, and so does explain.
TEST(ToolExplain, RefusedHostFilesAndWhy)
{
    const auto preset = fixtures::presetFile("Show");
    // Relative to the Documents folder, like the preset's path; the configuration below names it
    // with ~/Documents/ in front.
    const auto composition = fixtures::compositionFile("Show");
    constexpr std::uintmax_t mebibyte = 1024 * 1024;
    using Make = std::function<void(const fixtures::TemporaryHome&)>;
    // This and the next three return a function that changes one file of a home later on. The path
    // is captured by value because the argument is a reference that may be gone by the time the
    // function runs in the loop. Opening a pipe that nobody writes to would block a plain read, so
    // a tool that opened it carelessly would hang here.
    const auto pipe = [](const std::string& path)
    {
        return [path](const fixtures::TemporaryHome& home)
        {
            home.makeNamedPipe(path);
        };
    };
    const auto link = [](const std::string& path, const std::string& target)
    {
        return [path, target](const fixtures::TemporaryHome& home)
        {
            home.makeLink(path, target);
        };
    };
    // A sparse file has the given length without taking up the space on disk, which makes files
    // beyond 128 or 256 MiB cheap to create.
    const auto sparse = [](const std::string& path, std::uintmax_t size)
    {
        return [path, size](const fixtures::TemporaryHome& home)
        {
            home.makeSparseFile(path, size);
        };
    };
    const auto write = [](const std::string& path, const std::string& text)
    {
        return [path, text](const fixtures::TemporaryHome& home)
        {
            home.write(path, text);
        };
    };
    // Opening tags alone, three characters each. Cutting off 3 x 128 of them gives 128 levels,
    // which with ScreenSetup around them are 129, one more than allowed.
    std::string nested;
    for (int level = 0; level < 100000; ++level)
        nested += "<x>";

    // Each size is one byte over the cap: 128 MiB for the setup and the presets, 16 for the
    // configuration and 256 for the composition. In the stray quote case <ScreenSetup> takes 13
    // characters and "<q " three more, so the quote is at column 17, and the error has to come
    // from there and not from the 100,000 tags behind it.
    const struct
    {
        std::string what;
        Make make;
        // A preset has the one state "refused" and tells the cause in its reason; the other files
        // have a state for each cause, "notRegularFile" and "tooLarge".
        std::vector<Expectation> json;
        // Some begin in the middle of a line, at the file's name, since the path before it is
        // checked elsewhere; all go to the line's end, so the reason cannot be followed by more.
        std::string textLine; ///< a line of the text output, "@DOCUMENTS@" for the folder
    } cases[] = {
        {"a setup file that is a named pipe",
         pipe(fixtures::setupFile),
         {{"setupFile.state", R"("notRegularFile")"},
          {"setupFile.reason", quoted("not a regular file (a named pipe)")},
          {"screensReadFrom", "null"},
          {"faderCount", "0"}},
         "Setup file:          @DOCUMENTS@/" + fixtures::setupFile +
             ": refused: not a regular file (a named pipe)\n"},
        {"a setup file over its cap",
         sparse(fixtures::setupFile, 128 * mebibyte + 1),
         {{"setupFile.state", R"("tooLarge")"},
          {"setupFile.reason", R"("larger than 128 MiB")"},
          {"faderCount", "0"}},
         "AdvancedOutput.xml: refused: larger than 128 MiB\n"},
        {"a setup file with a stray quote before deep nesting",
         write(fixtures::setupFile, "<ScreenSetup><q \"" + nested + "\"></ScreenSetup>"),
         {{"setupFile.state", R"("malformed")"},
          {"setupFile.reason",
           quoted("not well-formed XML at line 1, column 17: not well-formed (invalid token)")},
          {"faderCount", "0"}},
         "AdvancedOutput.xml: malformed: not well-formed XML at line 1, column 17: not "
         "well-formed (invalid token)\n"},
        {"a setup file nested too deep",
         write(fixtures::setupFile, "<ScreenSetup>" + nested.substr(0, 3 * 128) + "</ScreenSetup>"),
         {{"setupFile.state", R"("malformed")"},
          {"setupFile.reason", R"("nested deeper than 128 levels")"}},
         "AdvancedOutput.xml: malformed: nested deeper than 128 levels\n"},
        {"a preset that is a link to /dev/urandom",
         link(preset, "/dev/urandom"),
         {{"preset.state", R"("refused")"},
          {"preset.reason", quoted("not a regular file (a character device)")},
          {"screensReadFrom", "\"@DOCUMENTS@/" + fixtures::setupFile + "\""},
          {"screens.0.faders.0.name", R"("From setup")"}},
         "Show.xml: refused: not a regular file (a character device), so the setup file's own "
         "screens are read\n"},
        {"a preset over its cap",
         sparse(preset, 128 * mebibyte + 1),
         {{"preset.state", R"("refused")"}, {"preset.reason", R"("larger than 128 MiB")"}},
         "Show.xml: refused: larger than 128 MiB, so the setup file's own screens are read\n"},
        {"a preset with a document type declaration",
         write(preset, "<!DOCTYPE p><Preset/>"),
         {{"preset.state", R"("malformed")"},
          {"preset.reason", R"("holds a document type declaration")"}},
         "Show.xml: malformed: holds a document type declaration, so the setup file's own "
         "screens are read\n"},
        {"a configuration that is a link to /dev/zero",
         link(fixtures::configurationFile, "/dev/zero"),
         {{"configuration.state", R"("notRegularFile")"},
          {"configuration.reason", quoted("not a regular file (a character device)")},
          {"composition", "null"}},
         "config.xml: refused: not a regular file (a character device)\n"},
        {"a configuration over its cap",
         sparse(fixtures::configurationFile, 16 * mebibyte + 1),
         {{"configuration.state", R"("tooLarge")"},
          {"configuration.reason", R"("larger than 16 MiB")"}},
         "config.xml: refused: larger than 16 MiB\n"},
        {"a composition that is a named pipe",
         pipe(composition),
         {{"configuration.state", R"("found")"},
          {"composition.state", R"("notRegularFile")"},
          {"composition.reason", quoted("not a regular file (a named pipe)")}},
         "Show.avc: refused: not a regular file (a named pipe)\n"},
        {"a composition over its cap",
         sparse(composition, 256 * mebibyte + 1),
         {{"composition.state", R"("tooLarge")"},
          {"composition.reason", R"("larger than 256 MiB")"}},
         "Show.avc: refused: larger than 256 MiB\n"},
        {"a composition with an instruction in its root element",
         write(composition, "<Composition><?pi?></Composition>"),
         {{"composition.state", R"("malformed")"},
          {"composition.reason",
           R"("holds a processing instruction after its root element starts")"}},
         "Show.avc: malformed: holds a processing instruction after its root element starts\n"},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fixtures::TemporaryHome home;
        // Every case starts from a home in which all four files are in order, with the preset
        // "Show" in force and the composition named by the configuration. What explain then
        // reports comes from the one file that is changed.
        home.writeSetup({{"Setup Faders", {{"From setup"}}}}, "Show");
        home.writePreset("Show", {{"Preset Faders", {{"From preset"}}}});
        home.writeConfiguration("~/Documents/" + composition);
        home.writeComposition("Show");
        // Has to come last, as it puts the odd file where one of the sound ones was written just
        // before.
        c.make(home);

        const auto documents = home.documents().string();
        const auto json = explainJson();
        for (const auto& [path, expected] : c.json)
            EXPECT_EQ(at(json, path), replaced(expected, "@DOCUMENTS@", documents)) << path;

        // A refused file is something explain reports and not a failure of the command, so the
        // exit status stays 0.
        const auto text = runTool({"explain"});
        EXPECT_EQ(text.status, 0) << text.err;
        const auto line = replaced(c.textLine, "@DOCUMENTS@", documents);
        EXPECT_NE(text.out.find(line), std::string::npos) << line << "\nin\n" << text.out;
    }
}

// A VJ at the show machine watches what the effect sees while editing the output setup; Ctrl+C
// ends the watch as any command ends, with the Documents redirect it made removed.
TEST(ToolExplain, WatchSaysItAllAgainWhenTheHostsFilesChange)
{
    const fixtures::TemporaryHome home;
    // Given to the tool as its TMPDIR. Whatever it creates for the redirected Documents lands
    // here, where the end of the test can see whether it was taken away.
    const fixtures::TemporaryFolder temporary{"lumadrape-watch"};
    home.writeSetup({{"Fader", {fixtures::slice("Left")}}});
    const std::string changed = "== The host's files changed";
    // The end of the last line of a reading. Output arrives in pieces, so this is how the test
    // knows that a reading is complete.
    const std::string closing = "the spare's name.\n";
    // The output from the heading of the first change on, or nothing while that has not come.
    const auto afterChange = [&](const std::string& out)
    {
        const auto change = out.find(changed);
        return change == std::string::npos ? std::string{} : out.substr(change);
    };

    tooltests::RunningProgram tool{LUMADRAPE_HOST_PATH,
                                   {"explain", "--watch", "--documents", home.documents().string()},
                                   {{"TMPDIR", temporary.path().string()}}};
    // The setup may be changed only after the first reading is out. A change made earlier could
    // become part of that reading, and there would be no second one.
    ASSERT_TRUE(tool.waitForOutput([](const std::string& out)
                                   { return out.find("Ctrl+C stops.\n") != std::string::npos; }));
    // Writes the whole setup again with one slice more; the watch should notice and read it anew.
    home.writeSetup({{"Fader", {fixtures::slice("Left"), fixtures::slice("Right")}}});
    ASSERT_TRUE(tool.waitForOutput(
        [&](const std::string& out)
        {
            const auto now = afterChange(out);
            // Compares the end of what has come so far. The length is checked first, as the
            // subtraction would wrap around on a shorter text.
            return now.size() >= closing.size() &&
                   now.compare(now.size() - closing.size(), closing.size(), closing) == 0;
        }));

    // Ends the program the way Ctrl+C does and returns everything it printed. Status 0 shows that
    // it finished in good order and was not killed by the signal.
    const auto run = tool.interrupt();
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    // Split at the heading: "Right" may not occur before it and has to occur after it.
    const auto before = run.out.substr(0, run.out.find(changed));
    EXPECT_EQ(before.find("\"Right\""), std::string::npos);
    EXPECT_NE(afterChange(run.out).find("\"Right\""), std::string::npos);
    // The search starts past the first heading, so any hit is a second one. Writing the setup once
    // must not be reported twice.
    EXPECT_EQ(afterChange(run.out).find(changed, changed.size()), std::string::npos)
        << "one change, said once";
    EXPECT_TRUE(fs::is_empty(temporary.path())) << "the redirected HOME is gone again";
}

namespace
{
// The identifier is set by hand because the effect follows a slice by it from one reading to the
// next. A setup written again with the same identifier means the same slice, wherever it now
// stands.
fixtures::SliceSpec sliceWithId(std::string name, long long uniqueId)
{
    auto slice = fixtures::slice(std::move(name));
    slice.uniqueId = uniqueId;
    return slice;
}

/** "Added 1" to "Added count", each with an identifier of its own, in the order their faders
    would have: the reverse of the file's. */
std::vector<fixtures::SliceSpec> addedSlices(int count)
{
    std::vector<fixtures::SliceSpec> slices;
    // Counts down, so that "Added 1" is last in the file and first among the faders. The
    // identifiers run from 101 and stay clear of those used for the other slices.
    for (int added = count; added >= 1; --added)
        slices.push_back(sliceWithId("Added " + std::to_string(added), 100 + added));
    return slices;
}

/** explain --watch run on the home's Documents, read reading by reading: the first is the host's
    start, each later one the reading after a change. */
class WatchedExplain
{
public:
    // The TemporaryHome and its first setup have to exist before this, since the program starts
    // here and its first reading is taken as the host's start. The end of a JSON reading is the
    // closing brace at the beginning of a line, which the indented braces within it do not match;
    // the text form ends with its last line's closing words.
    explicit WatchedExplain(bool json)
        : tool{LUMADRAPE_HOST_PATH, json ? std::vector<std::string>{"explain", "--watch", "--json"}
                                         : std::vector<std::string>{"explain", "--watch"}},
          end(json ? "\n}\n" : "the spare's name.\n")
    {
    }

    /** Waits for the reading of that number, from 0, and returns its text. */
    std::string text(int number)
    {
        // Stays empty if the reading does not come in time; the failure is then reported with all
        // output so far.
        std::string reading;
        const bool came = tool.waitForOutput(
            [this, number, &reading](const std::string& out)
            {
                // The condition is given the whole output each time, so it counts from the
                // beginning on every call and keeps nothing between calls.
                size_t start = 0;
                // Steps over the readings before the wanted one, one end mark for each. If a mark
                // has not arrived, the wanted reading cannot have either, and the wait goes on.
                for (int before = 0; before < number; ++before)
                    if ((start = out.find(end, start)) == std::string::npos)
                        return false;
                    else
                        start += end.size();
                const auto last = out.find(end, start);
                if (last == std::string::npos)
                    return false;
                // The end mark is part of the reading; the JSON needs its closing brace to parse.
                reading = out.substr(start, last + end.size() - start);
                return true;
            });
        EXPECT_TRUE(came) << "no reading " << number << " in\n" << tool.outputSoFar();
        return reading;
    }

    // Waits like text() and parses the reading, so the output of --watch --json must be one
    // complete JSON value after another, with no other text in between.
    juce::var json(int number)
    {
        juce::var result;
        const auto reading = text(number);
        EXPECT_TRUE(
            juce::JSON::parse(
                juce::String::fromUTF8(reading.data(), static_cast<int>(reading.size())), result)
                .wasOk())
            << reading;
        return result;
    }

    // Ends the watch; the tests call it last and look at the status it returns.
    tooltests::ToolRun interrupt() { return tool.interrupt(); }

private:
    tooltests::RunningProgram tool;
    std::string end; ///< what ends a reading
};
} // namespace

// The host's start is the first reading; each later one follows it as the effect does: a slice
// added to a fader screen takes the lowest spare no slice has taken, and keeps it; a parameter
// whose slice is gone is hidden, and shown again when it comes back.
TEST(ToolExplainWatch, FollowsTheParametersAsTheEffectDoes)
{
    const auto fedBy = [](fixtures::SliceSpec slice, std::string inputSource)
    {
        slice.inputSource = std::move(inputSource);
        return slice;
    };
    using fixtures::ScreenSpec;
    // The same slices with the same identifiers are used in all steps, which is what makes a slice
    // count as kept, gone or come back. The names play no part in that.
    const auto left = sliceWithId("Left", 11);
    const auto right = sliceWithId("Right", 12); // parameter 0: the file's order is reversed
    const auto added = sliceWithId("Added", 13);
    const ScreenSpec wall{"Wall", {sliceWithId("Full", 31)}, true, 3};
    // The screen's last two values stay the same in each step, so that between readings it differs
    // in its slices or its name alone.
    const auto faders = [](std::vector<fixtures::SliceSpec> slices, std::string name = "Fader")
    {
        return ScreenSpec{std::move(name), std::move(slices), true, 1};
    };

    // One state of the host's files and what the reading taken from it must show.
    struct Step
    {
        std::vector<ScreenSpec> screens;
        std::vector<Expectation> expectations;
        // For a file that no list of screens can produce, such as one cut off in the middle.
        std::string setupText = {}; ///< written in place of the screens' setup when given
    };
    // At the start "Right" is parameter 0 and "Left" 1, so the spares begin at 2: "Added" takes 2
    // and keeps it when "Right" returns to 0. The spare's host name stays "New slice 1", and only
    // the display name tells the slice. With no fader at the start the spares begin at 0. With one
    // fader they are 1 to 16, so "Added 17" gets none; "Added 16" then counts as uncovered,
    // although the seventeenth lies on top of it. A reading that is not taken leaves the
    // parameters as they were.
    const struct
    {
        const char* what;
        // A step with an empty list of expectations still has its reading awaited and parsed.
        std::vector<Step> steps; ///< the first is the host's start
    } cases[] = {
        {"a slice added while a fader's slice is deleted, then that one back",
         {{{faders({left, right})},
           {{"hostStart", "true"}, {"parameters.0.state", R"("shown")"}, {"addedSlices", "[]"}}},
          {{faders({added, left})},
           {{"hostStart", "false"},
            {"parameters.0.state", R"("sliceGone")"},
            {"parameters.0.displayName", R"("Right")"},
            {"parameters.1.state", R"("shown")"},
            {"parameters.2.state", R"("shown")"},
            {"parameters.2.displayName", quoted("Added (Fader)")},
            {"parameters.2.sliceUniqueId", "13"},
            {"parameters.3.state", R"("free")"},
            {"addedSlices.0.name", R"("Added")"},
            {"addedSlices.0.parameter", "2"},
            {"addedSlices.0.hostName", R"("New slice 1")"},
            {"screens.0.faders.1.parameter", "2"},
            {"screens.0.faders.1.spare", "true"},
            {"screens.0.faders.1.hostName", R"("New slice 1")"}}},
          {{faders({added, left, right})},
           {{"parameters.0.state", R"("shown")"},
            {"screens.0.faders.0.parameter", "0"},
            {"parameters.2.state", R"("shown")"},
            {"addedSlices.0.parameter", "2"}}}}},
        {"a fader's slice moved to a screen that does not qualify, and back",
         {{{faders({left, right}), wall}, {}},
          {{faders({left}), ScreenSpec{"Wall", {right, sliceWithId("Full", 31)}, true, 3}},
           {{"parameters.0.state", R"("screenDoesNotQualify")"},
            {"parameters.1.state", R"("shown")"},
            {"addedSlices", "[]"}}},
          {{faders({left, right}), wall},
           {{"parameters.0.state", R"("shown")"}, {"parameters.2.state", R"("free")"}}}}},
        {"a fader screen renamed so that it no longer qualifies",
         {{{faders({left})}, {}},
          {{faders({left}, "Wall left")},
           {{"parameters.0.state", R"("screenDoesNotQualify")"}, {"faderCount", "1"}}}}},
        {"no fader screen at the start, then one with two slices",
         {{{wall}, {{"faderCount", "0"}, {"parameterCount", "17"}}},
          {{wall, faders({left, right})},
           {{"parameters.0.displayName", quoted("Right (Fader)")},
            {"parameters.0.state", R"("shown")"},
            {"parameters.1.displayName", quoted("Left (Fader)")},
            {"addedSlices.1.name", R"("Left")"},
            {"addedSlices.1.parameter", "1"}}}}},
        {"seventeen slices added over each other: the seventeenth finds no spare left, and "
         "covers none of the others, as the effect does not draw it",
         {{{faders({left})}, {}},
          {{faders(addedSlices(17))},
           {{"parameters.0.state", R"("sliceGone")"},
            {"addedSlices.0.name", R"("Added 1")"},
            {"addedSlices.0.parameter", "1"},
            {"addedSlices.15.name", R"("Added 16")"},
            {"addedSlices.15.hostName", R"("New slice 16")"},
            {"addedSlices.16.name", R"("Added 17")"},
            {"addedSlices.16.parameter", "null"},
            {"addedSlices.16.noParameterBecause", R"("noSpareLeft")"},
            {"screens.0.faders.16.parameter", "null"},
            {"screens.0.faders.14.coveredShare", "1.0"},
            {"screens.0.faders.14.coveredBy", "[16]"},
            {"screens.0.faders.15.coveredShare", "0.0"},
            {"screens.0.faders.15.coveredBy", "[]"},
            {"screens.0.faders.16.coveredShare", "null"},
            {"screens.0.faders.16.coverUnmeasuredBecause", R"("it has no parameter")"}}}}},
        {"a fader's slice fed by a layer while the host runs, then by another input",
         {{{faders({left, right})}, {{"screens.0.faders.1.input.source", R"("composition")"}}},
          {{faders({fedBy(left, "3:2"), right})},
           {{"screens.0.faders.1.input.source", R"("layer")"},
            {"screens.0.faders.1.input.layer", "2"},
            {"screens.0.faders.1.parameter", "1"},
            {"parameters.1.state", R"("shown")"}}},
          {{faders({fedBy(left, "2:1"), right})},
           {{"screens.0.faders.1.input.source", R"("other")"},
            {"screens.0.faders.1.input.code", R"("2:1")"}}}}},
        {"a setup file not read whole, which the effect does not take, then a whole one",
         {{{faders({left, right})}, {}},
          {{},
           {{"taken", "false"},
            {"hostStart", "false"},
            {"parameters.0.state", R"("shown")"},
            {"parameters.1.state", R"("shown")"}},
           "<ScreenSetup><screens><Screen name=\"Fader\">"},
          {{faders({added, left, right})},
           {{"taken", "true"},
            {"parameters.0.state", R"("shown")"},
            {"addedSlices.0.parameter", "2"}}}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fixtures::TemporaryHome home;
        // Started late, after the first setup is written, and declared after the home so that the
        // program is gone before its files are.
        std::unique_ptr<WatchedExplain> watch;
        for (size_t step = 0; step < c.steps.size(); ++step)
        {
            SCOPED_TRACE("reading " + std::to_string(step));
            const auto& s = c.steps[step];
            if (s.setupText.empty())
                home.writeSetup(s.screens);
            else
                home.write(fixtures::setupFile, s.setupText);
            if (!watch)
                watch = std::make_unique<WatchedExplain>(true);
            // Waiting for the reading of this step also keeps the steps apart: the next setup is
            // written only once this one was read, so that two changes cannot run together into
            // one reading.
            expectAll(watch->json(static_cast<int>(step)), s.expectations);
        }
        EXPECT_EQ(watch->interrupt().status, 0);
    }
}

// The text says the same: which spare an added slice holds, or that none was left and what a
// restart does, and which parameter is hidden and why.
TEST(ToolExplainWatch, TheTextTellsAddedSlicesAndHiddenParameters)
{
    const fixtures::TemporaryHome home;
    home.writeSetup({{"Fader", {sliceWithId("Left", 11)}, true, 1}});
    WatchedExplain watch{false};
    // The first reading is the start itself, so there is nothing to tell about changes since then.
    EXPECT_EQ(watch.text(0).find("Since the host's start"), std::string::npos);

    // Leaves "Left" out and adds 17 slices at once, which brings a deleted slice, 16 spares taken
    // and one slice too many into a single reading.
    home.writeSetup({{"Fader", addedSlices(17), true, 1}});
    const auto reading = watch.text(1);
    const std::string restart = "; a restart of the host gives it a fader of its own\n";
    // The count remains 1 + 16 + 1 = 18 whatever is added, since a host keeps the parameters it
    // was shown at its start. A slice without a spare has a dash for its number and for its host
    // name, but it keeps its row in the table.
    for (const auto& line : {
             std::string("Parameters: 18, as the host was shown them at its start: 1 fader, then "
                         "16 spares, then the option \"Slices from\"\n"),
             std::string("       1      \"New slice 1\"   shown as \"Added 1 (Fader)\"\n"),
             std::string("  added: \"Added 1\" on \"Fader\": holds spare 1, \"New slice 1\"\n"),
             std::string("  added: \"Added 16\" on \"Fader\": holds spare 16, \"New slice 16\"\n"),
             "  added: \"Added 17\" on \"Fader\": no spare left: all 16 were taken first" + restart,
             std::string("  hidden: parameter 0, \"Left\": its slice \"Left\" was deleted; shown "
                         "again when it comes back\n"),
             std::string("       16     \"Added 16 (Fader)\"  \"New slice 16\"  1 (on)"),
             std::string("       -      \"Added 17\"          -               1 (on)"),
             "       note: slice \"Added 17\", added since the host's start, has no spare left: "
             "all 16 were taken first" +
                 restart,
         })
        EXPECT_NE(reading.find(line), std::string::npos) << line << "\nin\n" << reading;
    EXPECT_EQ(watch.interrupt().status, 0);
}

// A fader slice without a parameter says why: a slice added with another's identifier cannot be
// followed, and no slice has one while the effect does not take the reading, as one whose preset
// was not read whole.
TEST(ToolExplainWatch, SaysWhyAFaderSliceHasNoParameter)
{
    using Write = std::function<void(const fixtures::TemporaryHome&)>;
    const auto left = sliceWithId("Left", 11);
    // Changes made after the host's start, with "Left" present from the beginning as parameter 0.
    const struct
    {
        const char* what;
        Write change;
        // The twins share identifier 20, so neither gets a spare, while "Left" keeps its parameter
        // beside them. In the other case the screens shown are those of the setup file, yet the
        // reading is not taken because of the preset, and even "Left", which had a parameter
        // before, is listed without one.
        std::vector<Expectation> expectations;
    } cases[] = {
        {"two slices added with one identifier",
         [&left](const auto& home)
         {
             home.writeSetup({{"Fader",
                               {left, sliceWithId("Twin", 20), sliceWithId("Twin too", 20)},
                               true,
                               1}});
         },
         {{"taken", "true"},
          {"screens.0.faders.0.noParameterBecause", R"("sharedIdentifier")"},
          {"screens.0.faders.1.noParameterBecause", R"("sharedIdentifier")"},
          {"screens.0.faders.2.parameter", "0"},
          {"screens.0.faders.2.noParameterBecause", "null"},
          {"addedSlices.1.noParameterBecause", R"("sharedIdentifier")"}}},
        {"a preset not read whole",
         [&left](const auto& home)
         {
             home.writeSetup({{"Fader", {left}, true, 1}}, "Show");
             home.write(fixtures::presetFile("Show"), "<ScreenSetup><screens>");
         },
         {{"taken", "false"},
          {"screens.0.faders.0.parameter", "null"},
          {"screens.0.faders.0.noParameterBecause", R"("readingNotTaken")"},
          {"addedSlices", "[]"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const fixtures::TemporaryHome home;
        home.writeSetup({{"Fader", {left}, true, 1}});
        WatchedExplain watch{true};
        // The result is not needed, but the wait is: the change below must come after the host's
        // start has been read.
        watch.json(0);
        c.change(home);
        expectAll(watch.json(1), c.expectations);
        EXPECT_EQ(watch.interrupt().status, 0);
    }
}
