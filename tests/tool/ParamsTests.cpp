// params, run as a user runs it, on the bundled example.

#include "tests/support/HostFiles.h"
#include "tests/tool/RunTool.h"

#include "juce/Juce.h"

#include <gtest/gtest.h>

#include <sstream>

using tooltests::exampleDocuments;
using tooltests::runTool;

TEST(ToolParams, TheExampleAsAHostSeesIt)
{
    const fixtures::TemporaryHome home;
    const auto run = runTool({"params", "--documents", exampleDocuments()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");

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
        "Parameters: 6\n"
        "  index  name                display name              type            default  range   "
        "group\n"
        "  0      \"Left Bottom Wide\"  \"Left Bottom Wide Panel\"  standard float  1        0 to "
        "1  "
        "\"Left Faders\"\n"
        "  1      \"Spare\"             \"Spare\"                   standard float  1        0 to "
        "1  "
        "\"Left Faders\"\n"
        "  2      \"Left 1\"            \"Left 1\"                  standard float  1        0 to "
        "1  "
        "\"Left Faders\"\n"
        "  3      \"Right Crown\"       \"Right Crown\"             standard float  1        0 to "
        "1  "
        "\"Right Faders\"\n"
        "  4      \"Spare 2\"           \"Spare\"                   standard float  0        0 to "
        "1  "
        "\"Right Faders\"\n"
        "  5      \"Right Top\"         \"Right Top\"               standard float  1        0 to "
        "1  "
        "\"Right Faders\"\n"
        "\n"
        "A host that saves a composition keeps each parameter's value under its name; hosts that "
        "show display\nnames show those in its place.\n"
        "\n"
        "Display-name events of a new instance, which hosts that learn display names through "
        "events follow: parameters 0, 4\n";
    EXPECT_EQ(run.out, expected);
}

// explain reads the setup itself; what it predicts must be what the loaded plug-in reports.
TEST(ToolParams, ExplainPredictsThePlugInsParameters)
{
    const fixtures::TemporaryHome home;
    fixtures::SliceSpec longName;
    longName.name = "A slice name well past sixteen bytes";
    fixtures::SliceSpec utf8;
    utf8.name = "Fa\xc3\xa7"
                "ade gauche \xc3\xa9t\xc3\xa9";
    utf8.enabled = false;
    home.writeSetup({{"Other", {{"Not a fader"}}},
                     {"FADERS", {longName, utf8, {"Short"}}},
                     {"faderwall", {longName, {"Short"}, {"Wall"}}}});

    const auto params = runTool({"params"});
    ASSERT_EQ(params.status, 0) << params.err;
    juce::var explained;
    ASSERT_TRUE(
        juce::JSON::parse(juce::String(runTool({"explain", "--json"}).out), explained).wasOk());

    std::string predicted;
    std::string cutNames; // the parameters whose names the 16-byte field does not show whole
    int count = 0;
    for (const auto& screen : *explained["screens"].getArray())
        for (const auto& fader : *screen["faders"].getArray())
        {
            EXPECT_EQ(static_cast<int>(fader["parameter"]), count++);
            predicted += "\"" + fader["hostName"].toString().toStdString() + "\" " +
                         (static_cast<double>(fader["default"]) == 1.0 ? "1" : "0") + " \"" +
                         fader["name"].toString().toStdString() + "\"\n";
            if (fader["hostName"] != fader["name"])
                cutNames +=
                    (cutNames.empty() ? "" : ", ") + fader["parameter"].toString().toStdString();
        }
    EXPECT_EQ(count, 6);
    EXPECT_NE(params.out.find("events follow: parameters " + cutNames + "\n"), std::string::npos)
        << params.out;

    // Each table row: index, "name", "display name", type (two words), default, range (three
    // words) and group.
    std::string reported;
    std::istringstream lines(params.out.substr(params.out.find("\n  index") + 1));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && !line.empty())
    {
        const auto quotedText = [&line](size_t start, size_t end)
        {
            return line.substr(start, end + 1 - start);
        };
        const auto nameStart = line.find('"');
        const auto nameEnd = line.find('"', nameStart + 1);
        const auto displayStart = line.find('"', nameEnd + 1);
        const auto displayEnd = line.find('"', displayStart + 1);
        std::istringstream rest(line.substr(displayEnd + 1));
        std::string type1, type2, defaultValue;
        rest >> type1 >> type2 >> defaultValue;
        reported += quotedText(nameStart, nameEnd) + " " + defaultValue + " " +
                    quotedText(displayStart, displayEnd) + "\n";
    }
    EXPECT_EQ(reported, predicted);
}
