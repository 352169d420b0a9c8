#pragma once

// The project's documentation as a reader meets it: README.md and the pages in docs/, with the
// links and pictures written in them, so that tests can follow them to the files they name.

#include <filesystem>
#include <string>
#include <vector>

namespace tooltests
{
/** A link or a picture written in a Markdown page. */
struct PageLink
{
    bool picture = false; ///< ![description](target) rather than [text](target)
    std::string text;     ///< the link's text or the picture's description, spaces collapsed
    std::string target;   ///< as written: a path, a path#anchor, an #anchor or a web address
    int line = 0;         ///< the line it begins on, counted from 1
};

/** The inline links and pictures of a Markdown text, in order. What stands in a fenced code
    block or a code span is code, not a link. */
std::vector<PageLink> linksIn(const std::string& markdown);

/** The repository's root folder. */
std::filesystem::path sourceTree();

/** README.md, then every .md page in docs/ by name. */
std::vector<std::filesystem::path> documentationPages();

/** The file of every picture in the documentation whose description begins with the words,
    resolved against the folder of the page that shows it: where the pages now put it. */
std::vector<std::filesystem::path> picturesDescribedAs(const std::string& descriptionStart);
} // namespace tooltests
