// The documentation as a reader follows it: every link and picture leads to a file that is there.

#include "tests/tool/DocumentationPages.h"

#include <gtest/gtest.h>

#include <tuple>

using tooltests::documentationPages;
using tooltests::linksIn;
using tooltests::readPage;
using tooltests::sourceTree;

namespace
{
namespace fs = std::filesystem;

bool isWebAddress(const std::string& target)
{
    return target.rfind("http://", 0) == 0 || target.rfind("https://", 0) == 0;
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
        for (const auto& link : linksIn(readPage(page)))
        {
            if (isWebAddress(link.target) || link.target.rfind('#', 0) == 0)
                continue;
            const auto file = link.target.substr(0, link.target.find('#'));
            EXPECT_TRUE(!file.empty() && fs::exists(page.parent_path() / file))
                << page.lexically_relative(sourceTree()).string() << ":" << link.line << " "
                << (link.picture ? "shows " : "links to ") << link.target << ", which is not there";
        }
}
