// The documentation as a reader follows it: every link and picture leads to a file that is there,
// and the install note in the release archive gives the README's install steps.

#include "tests/tool/DocumentationPages.h"
#include "tests/tool/RunTool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <tuple>

using tooltests::documentationPages;
using tooltests::linksIn;
using tooltests::readWhole;
using tooltests::sourceTree;

namespace
{
namespace fs = std::filesystem;

bool isWebAddress(const std::string& target)
{
    return target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0;
}

/** The text from the end of the first `from` to the next `to` after it, or to its end. */
std::string between(const std::string& text, const std::string& from, const std::string& to)
{
    const auto start = text.find(from);
    if (start == std::string::npos)
        return "";
    const auto begin = start + from.size();
    return text.substr(begin, text.find(to, begin) - begin);
}

/** The steps of a numbered list, each from its "1. ", "2. ", … to the end of the lines indented
    under it, with its words only: code marks dropped and spaces collapsed, so that a Markdown
    list and a plain-text one compare by what they say. */
std::vector<std::string> numberedSteps(const std::string& text)
{
    static const std::regex stepStart(R"(^[0-9]+\. (.*)$)");
    std::vector<std::string> steps;
    bool inStep = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
    {
        std::smatch start;
        if (std::regex_match(line, start, stepStart))
        {
            steps.push_back(start.str(1));
            inStep = true;
        }
        else if (inStep && !line.empty() && line.front() == ' ')
            steps.back() += " " + line;
        else
            inStep = false;
    }
    for (auto& step : steps)
    {
        step.erase(std::remove(step.begin(), step.end(), '`'), step.end());
        std::istringstream words(step);
        std::string word, collapsed;
        while (words >> word)
            collapsed += (collapsed.empty() ? "" : " ") + word;
        step = collapsed;
    }
    return steps;
}
} // namespace

TEST(ToolDocumentation, LinksAreReadOutsideCodeOnly)
{
    const auto links =
        linksIn("See [the faders](docs/faders.md#how-faders-are-named) and\n"
                "```sh\n"
                "echo [not a link](fenced.md)\n"
                "```\n"
                "`[not a link](span.md)` but ![a picture\n"
                "over two lines](../examples/map.svg), [a site](https://example.org)\n"
                "and [a heading](#limits \"with a title\").\n");
    const std::vector<std::tuple<bool, std::string, std::string, int>> expected = {
        {false, "the faders", "docs/faders.md#how-faders-are-named", 1},
        {true, "a picture over two lines", "../examples/map.svg", 5},
        {false, "a site", "https://example.org", 6},
        {false, "a heading", "#limits", 7},
    };
    std::vector<std::tuple<bool, std::string, std::string, int>> found;
    for (const auto& link : links)
        found.emplace_back(link.picture, link.text, link.target, link.line);
    EXPECT_EQ(found, expected);
}

// Pages move and get renamed; a link to where one stood before is a dead end for the reader.
TEST(ToolDocumentation, EveryLinkAndPictureNamesAFileThatExists)
{
    for (const auto& page : documentationPages())
        for (const auto& link : linksIn(readWhole(page)))
        {
            if (isWebAddress(link.target) || link.target.rfind('#', 0) == 0)
                continue;
            const auto file = link.target.substr(0, link.target.find('#'));
            EXPECT_TRUE(!file.empty() && fs::exists(page.parent_path() / file))
                << page.lexically_relative(sourceTree()).string() << ":" << link.line << " "
                << (link.picture ? "shows " : "links to ") << link.target << ", which is not there";
        }
}

// A VJ reads one or the other; both must give the same steps in the same words.
TEST(ToolDocumentation, InstallTxtGivesTheStepsOfTheReadmesInstallSection)
{
    const auto readme =
        numberedSteps(between(readWhole(sourceTree() / "README.md"), "\n## Install\n", "\n## "));
    const auto note = numberedSteps(between(readWhole(sourceTree() / "release" / "Install.txt.in"),
                                            "\nINSTALLING\n", "\nBEFORE A SHOW\n"));
    EXPECT_FALSE(readme.empty()) << "the README has no numbered steps under \"## Install\"";
    EXPECT_EQ(note, readme);
}
