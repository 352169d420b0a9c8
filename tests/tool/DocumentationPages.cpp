/*
 * Finds the links and pictures written in the project's Markdown pages. A page's text first has
 * its code blanked in a copy, and the links are then matched in that copy; blanking keeps the
 * length and the line ends, so a position there still gives the line in the page. The page list is
 * built from the source folder set at build time, and the search for pictures runs over that list
 * and resolves each target against its page's folder.
 */
#include "tests/tool/DocumentationPages.h"

#include "tests/tool/RunTool.h"

#include <algorithm>
#include <regex>
#include <sstream>

namespace tooltests
{
namespace
{
namespace fs = std::filesystem;

/** Every character in the range turned into a space but line ends, so that lines still count. */
void blank(std::string& text, std::size_t from, std::size_t to)
{
    std::replace_if(
        text.begin() + from, text.begin() + to, [](char c) { return c != '\n'; }, ' ');
}

/** The text with its fenced code blocks and code spans blanked: what looks like a link there is
    an example, not a link. */
std::string withoutCode(std::string text)
{
    bool inFence = false;
    for (std::size_t lineStart = 0; lineStart < text.size();)
    {
        // Without a final line end, find gives npos; min turns it into the text's length.
        const auto lineEnd = std::min(text.find('\n', lineStart), text.size());
        const auto firstMark = text.find_first_not_of(' ', lineStart);
        // The comparison with lineEnd comes first, since compare would throw at npos.
        const bool fence = firstMark < lineEnd && text.compare(firstMark, 3, "```") == 0;
        if (fence || inFence)
            blank(text, lineStart, lineEnd);
        // A fence line flips the state, any other line keeps it.
        inFence = inFence != fence;
        lineStart = lineEnd + 1;
    }
    static const std::regex codeSpan("`[^`]*`");
    // Blanking changes no lengths, so the iterator stays valid while the text is edited.
    for (std::sregex_iterator span(text.begin(), text.end(), codeSpan), end; span != end; ++span)
        blank(text, span->position(), span->position() + span->length());
    return text;
}

std::string collapsedSpaces(const std::string& text)
{
    std::istringstream words(text);
    std::string word, result;
    while (words >> word)
        result += (result.empty() ? "" : " ") + word;
    return result;
}

/** A link's destination without the title or the angle brackets Markdown allows around it. */
std::string destinationOf(const std::string& written)
{
    std::istringstream parts(written);
    std::string destination;
    parts >> destination;
    if (destination.size() >= 2 && destination.front() == '<' && destination.back() == '>')
        destination = destination.substr(1, destination.size() - 2);
    return destination;
}
} // namespace

std::vector<PageLink> linksIn(const std::string& markdown)
{
    const auto text = withoutCode(markdown);
    // Neither the text nor the destination group excludes line ends, so a description may run over
    // two lines.
    static const std::regex link(R"((!?)\[([^\]]*)\]\(([^)]*)\))");
    std::vector<PageLink> links;
    for (std::sregex_iterator found(text.begin(), text.end(), link), end; found != end; ++found)
    {
        const auto& match = *found;
        PageLink entry;
        entry.picture = match.length(1) > 0;
        entry.text = collapsedSpaces(match.str(2));
        entry.target = destinationOf(match.str(3));
        entry.line =
            1 + static_cast<int>(std::count(text.begin(), text.begin() + match.position(), '\n'));
        links.push_back(entry);
    }
    return links;
}

fs::path sourceTree()
{
    return LUMADRAPE_SOURCE_DIR;
}

std::vector<fs::path> documentationPages()
{
    std::vector<fs::path> docs;
    for (const auto& entry : fs::directory_iterator(sourceTree() / "docs"))
        if (entry.path().extension() == ".md")
            docs.push_back(entry.path());
    // A directory is listed in no given order. README.md goes in after the sort, so it stays
    // first.
    std::sort(docs.begin(), docs.end());
    docs.insert(docs.begin(), sourceTree() / "README.md");
    return docs;
}

std::vector<fs::path> picturesDescribedAs(const std::string& descriptionStart)
{
    // From docs/, "../examples/map.svg" becomes examples/map.svg under the root.
    std::vector<fs::path> pictures;
    for (const auto& page : documentationPages())
        for (const auto& link : linksIn(readWhole(page)))
            if (link.picture && link.text.rfind(descriptionStart, 0) == 0)
                pictures.push_back((page.parent_path() / link.target).lexically_normal());
    return pictures;
}
} // namespace tooltests
