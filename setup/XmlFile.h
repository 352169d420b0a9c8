#pragma once

#include "setup/HostFile.h"

#include <memory>

/** The one way the system parses XML, from the host's files or from text.

    JUCE's parser and its element destructor recurse once per nesting level, and the parser can
    loop forever or read further files on some malformed input. So JUCE only ever parses a
    document that expat, a strict parser that does not recurse, has accepted whole first: one
    that is well-formed, nests at most maxNestingDepth levels deep, has no document type
    declaration (through which JUCE would expand entities without bound and read further files)
    and no processing instruction from its root element on (on which JUCE's parser can loop
    forever). Everything else is refused with the reason.
*/
namespace XmlFile
{
/** Far above any file the host writes (those nest about ten levels), far below what overflows a
    host thread's stack of 1 MB. */
constexpr int maxNestingDepth = 128;

/** A document's root element, or null with the reason it was refused. */
struct Parsed
{
    std::unique_ptr<juce::XmlElement> root;
    juce::String refusal; ///< e.g. "not well-formed XML at line 3, column 7: mismatched tag"
};

/** Parses text already in memory. */
Parsed parse(const juce::String& text);

/** A host file's root element, or null with the finding that says why: the file's own state
    (HostFile::read, with the cap maxBytes) or, when it was read, malformed with the refusal. */
struct Loaded
{
    std::unique_ptr<juce::XmlElement> root;
    FileFinding finding;
};

/** Reads and parses one of the host's files. */
Loaded load(const juce::File& file, std::int64_t maxBytes);
} // namespace XmlFile
