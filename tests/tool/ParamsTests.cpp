// params, run as a user runs it, on the bundled example.

#include "tests/support/HostFiles.h"
#include "tests/tool/RunTool.h"

#include "juce/Juce.h"

#include <gtest/gtest.h>

#include <sstream>

using tooltests::exampleDocuments;
using tooltests::runTool;

namespace
{
// The text must be no longer than the width: the subtraction is unsigned, so a longer text would
// wrap round to a huge count and the string constructor would throw. padded("6", 7) gives the
// digit and six spaces.
std::string padded(const std::string& text, size_t width)
{
    return text + std::string(width - text.size(), ' ');
}

/** The table rows of the 16 spares after the example's faders, from the first spare's index: each
    named and shown as at every start, under its group, hidden. */
std::string hiddenSpares(int first)
{
    std::string rows;
    for (int spare = 0; spare < 16; ++spare)
    {
        // Numbered from 1 while the index counts from first: with first = 6 the rows run from 6,
        // "New slice 1", to 21, "New slice 16". The quotes are part of the name, so they count
        // towards the cell's width.
        const auto name = "\"New slice " + std::to_string(spare + 1) + "\"";
        // The widths 7, 20 and 26 are those of the expected table's header, each with the gap
        // after the column; the test compares every space.
        rows += "  " + padded(std::to_string(first + spare), 7) + padded(name, 20) +
                padded(name, 26) + "standard float  1        0 to 1      \"New slices\"    no\n";
    }
    return rows;
}
} // namespace

TEST(ToolParams, TheExampleAsAHostSeesIt)
{
    const fixtures::TemporaryHome home;
    const auto run = runTool({"params", "--documents", exampleDocuments()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

    // Of the 23 parameters, 0 to 5 are the faders, 6 to 21 the spares and 22 the option. Two names
    // differ from their display names: 0 keeps the first 16 bytes of "Left Bottom Wide Panel", and
    // 4 is "Spare 2" because 1 already has the name "Spare". Those two make up the event list "0,
    // 4".
    const std::string expected =
        "Plug-in:      " LUMADRAPE_PLUGIN_PATH "\n"
        "Documents:    " +
        exampleDocuments() +
        "\n"
        "Identifier:   QK27\n"
        "Name:         Lumadrape\n"
        "Type:         effect\n"
        "FFGL API:     2.1\n"
        "Version:      1.0\n"
        "Description:  \n"
        "About:        \n"
        "Inputs:       1 to 1\n"
        "Top-left:     supported: hosts that render top-left hand it frames without flipping "
        "them\n"
        "\n"
        "Parameters: 23\n"
        "  index  name                display name              type            default  range     "
        "  "
        "group           shown\n"
        "  0      \"Left Bottom Wide\"  \"Left Bottom Wide Panel\"  standard float  1        0 to "
        "1      \"Left Faders\"   yes\n"
        "  1      \"Spare\"             \"Spare\"                   standard float  1        0 to "
        "1      \"Left Faders\"   yes\n"
        "  2      \"Left 1\"            \"Left 1\"                  standard float  1        0 to "
        "1      \"Left Faders\"   yes\n"
        "  3      \"Right Crown\"       \"Right Crown\"             standard float  1        0 to "
        "1      \"Right Faders\"  yes\n"
        "  4      \"Spare 2\"           \"Spare\"                   standard float  0        0 to "
        "1      \"Right Faders\"  yes\n"
        "  5      \"Right Top\"         \"Right Top\"               standard float  1        0 to "
        "1      \"Right Faders\"  yes\n" +
        hiddenSpares(6) +
        "  22     \"Slices from\"       \"Slices from\"             option          0        0 to "
        "39999  -               yes\n"
        "\n"
        "Elements of \"Slices from\" (parameter 22): \"Composition\" 0 (default)\n"
        "\n"
        "A host that saves a composition keeps each parameter's value under its name; hosts that "
        "show display\nnames show those in its place. Shown is whether hosts that ask show the "
        "parameter, as a new\ninstance answers (\"at start\" is the plug-in's own answer where it "
        "differs); hosts without\nparameter visibility (Resolume Arena before 7.4) show every "
        "parameter.\n"
        "\n"
        "Display-name events of a new instance, which hosts that learn display names through "
        "events follow: parameters 0, 4\n"
        "\n"
        "Log at the host's start, the lines the plug-in writes into the host's log:\n"
        "  Lumadrape: 6 faders: 3 of \"Left Faders\" and 3 of \"Right Faders\", read from the "
        "preset \"Fader Walls\", " +
        exampleDocuments() + "/Resolume Arena/Presets/Advanced Output/Fader Walls.xml\n";
    EXPECT_EQ(run.out, expected);
}

// explain reads the setup itself; what it predicts must be what the loaded plug-in reports, the
// spares included, one of them named after the slice that has its name.
TEST(ToolParams, ExplainPredictsThePlugInsParameters)
{
    const fixtures::TemporaryHome home;
    fixtures::SliceSpec longName;
    longName.name = "A slice name well past sixteen bytes";
    fixtures::SliceSpec utf8;
    // The literal is split because a hex escape takes in every hex digit after it, and "ade" would
    // be three more. The name has 17 characters in 20 bytes, and its 16th byte is the first half
    // of a two-byte character, so a plain cut at 16 bytes would break that character.
    utf8.name = "Fa\xc3\xa7"
                "ade gauche \xc3\xa9t\xc3\xa9";
    utf8.enabled = false;
    // Only the slices of "FADERS" and "faderwall" become faders, three each; "Other" adds none,
    // though its slice has "fader" in its name. The long name stands in both groups, so its two
    // parameters would clash once cut.
    home.writeSetup({{"Other", {{"Not a fader"}}},
                     {"FADERS", {longName, utf8, {"Short"}}},
                     {"faderwall", {longName, {"New slice 2"}, {"Wall"}}}});

    const auto params = runTool({"params"});
    ASSERT_EQ(params.status, 0) << params.err;
    juce::var explained;
    ASSERT_TRUE(
        juce::JSON::parse(juce::String(runTool({"explain", "--json"}).out), explained).wasOk());

    std::string predicted;
    std::string cutNames; // the parameters whose names the 16-byte field does not show whole
    for (const auto& parameter : *explained["parameters"].getArray())
    {
        // One line for each parameter, in the form the table's cells are joined into below. Names
        // get quotes here because the table prints them quoted. A default other than 1 counts as
        // 0.
        predicted += "\"" + parameter["hostName"].toString().toStdString() + "\" " +
                     (static_cast<double>(parameter["default"]) == 1.0 ? "1" : "0") + " \"" +
                     parameter["displayName"].toString().toStdString() + "\" " +
                     (static_cast<bool>(parameter["shownAtStart"]) ? "yes" : "no") + "\n";
        // A name also differs when a number was added to keep it apart, as in "New slice 2 2" for
        // "New slice 2".
        if (parameter["hostName"] != parameter["displayName"])
            cutNames +=
                (cutNames.empty() ? "" : ", ") + parameter["parameter"].toString().toStdString();
    }
    EXPECT_EQ(static_cast<int>(explained["parameterCount"]), 6 + 16 + 1) << "and the option";
    // The real slice keeps its name, and the second spare, still hidden, takes the added number.
    EXPECT_NE(predicted.find("\"New slice 2 2\" 1 \"New slice 2\" no\n"), std::string::npos)
        << predicted;
    // The line break after the list makes a further parameter in the output fail the match.
    EXPECT_NE(params.out.find("events follow: parameters " + cutNames + "\n"), std::string::npos)
        << params.out;

    // Each table row, cut into its cells where the header's columns start, counted in characters
    // as the table lines them up.
    std::string reported;
    // The 1 steps over the line break, so that the first line read is the header.
    std::istringstream lines(params.out.substr(params.out.find("\n  index") + 1));
    std::string line;
    std::getline(lines, line);
    const auto header = juce::String::fromUTF8(line.c_str());
    while (std::getline(lines, line) && !line.empty())
    {
        const auto row = juce::String::fromUTF8(line.c_str());
        // Takes the text from one heading's start to the next one's, or to the row's end without a
        // next. The search finds the first match, so "name" means its own column and not the end
        // of "display name", which comes later.
        const auto cell = [&](const char* column, const char* next)
        {
            const auto end = next != nullptr ? header.indexOf(next) : row.length();
            return row.substring(header.indexOf(column), end).trim().toStdString();
        };
        reported += cell("name", "display name") + " " + cell("default", "range") + " " +
                    cell("display name", "type") + " " + cell("shown", nullptr) + "\n";
    }
    // Compared as a whole, so a missing, extra or reordered row fails too.
    EXPECT_EQ(reported, predicted);
}
