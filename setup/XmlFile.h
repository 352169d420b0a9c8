#pragma once

#include "juce/Juce.h"

#include <memory>

/** The one way the system reads an XML file from disk.

    JUCE's parser and its element destructor recurse once per nesting level, so a small file of a
    few thousand nested elements would overflow the host thread's stack. Before parsing, the text
    is scanned for its nesting depth; a document nested deeper than maxNestingDepth is treated as
    malformed. So is a document with a document type declaration, through which JUCE would expand
    entities without bound and read further files, one with a stray or unterminated entity
    reference, which would hide tags from the scan, and one with a processing instruction after
    its prolog, on which JUCE's parser can loop forever.
*/
namespace XmlFile
{
/** Far above any file the host writes (those nest about ten levels), far below what overflows a
    1 MB thread stack. */
constexpr int maxNestingDepth = 128;

/** The document's root element, or null when the file is missing, unreadable or malformed. */
std::unique_ptr<juce::XmlElement> parse(const juce::File& file);

/** The same for text already in memory. */
std::unique_ptr<juce::XmlElement> parse(const juce::String& text);
} // namespace XmlFile
