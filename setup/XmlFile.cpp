/*
 * Turns XML text into a JUCE element tree in two passes: expat walks the whole text and only
 * checks it, then JUCE builds the tree from the same string. The expat handlers share one record
 * through the parser's user data, and a handler that refuses the document stops expat and leaves a
 * reason there, which takes precedence over expat's own error. Loading a file puts a size-capped
 * read in front and folds a refusal into the file's finding.
 */
#include "setup/XmlFile.h"

#include <expat.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <type_traits>

namespace
{
/** What expat's handlers learn while they check a document. */
struct Check
{
    XML_Parser parser;
    int depth = 0;
    bool rootStarted = false;
    juce::String refusal;

    void refuse(const juce::String& reason)
    {
        refusal = reason;
        // XML_FALSE makes the stop final instead of resumable. XML_Parse then reports an error
        // that says only that parsing was aborted, hence the separately kept reason.
        XML_StopParser(parser, XML_FALSE);
    }
};

Check& checkOf(void* userData)
{
    return *static_cast<Check*>(userData);
}

void XMLCALL startElement(void* userData, const XML_Char*, const XML_Char**)
{
    auto& check = checkOf(userData);
    check.rootStarted = true;
    // The root is level 1, so with a maximum of 128 the 128th level passes and the 129th is
    // refused.
    if (++check.depth > XmlFile::maxNestingDepth)
        check.refuse("nested deeper than " + juce::String(XmlFile::maxNestingDepth) + " levels");
}

void XMLCALL endElement(void* userData, const XML_Char*)
{
    --checkOf(userData).depth;
}

void XMLCALL startDoctype(void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    checkOf(userData).refuse("holds a document type declaration");
}

void XMLCALL processingInstruction(void* userData, const XML_Char*, const XML_Char*)
{
    auto& check = checkOf(userData);
    // The flag is never cleared, so an instruction after the root's end tag is refused too, while
    // one before the root passes.
    if (check.rootStarted)
        check.refuse("holds a processing instruction after its root element starts");
}

using ParserPointer = std::unique_ptr<std::remove_pointer_t<XML_Parser>, void (*)(XML_Parser)>;

/** Why expat refuses the bytes, or empty when it accepts them whole. */
juce::String refusalOf(const char* bytes, std::size_t size)
{
    // UTF-8 whatever the document declares: these are the bytes JUCE will read as UTF-8.
    const ParserPointer parser{XML_ParserCreate("UTF-8"), XML_ParserFree};
    if (parser == nullptr)
        return "not checked: out of memory";
    Check check{parser.get()};
    // expat keeps this raw pointer, so check has to stay in place until the last XML_Parse call
    // returns.
    XML_SetUserData(parser.get(), &check);
    XML_SetElementHandler(parser.get(), startElement, endElement);
    XML_SetStartDoctypeDeclHandler(parser.get(), startDoctype);
    XML_SetProcessingInstructionHandler(parser.get(), processingInstruction);

    // expat takes an int count, so very long text goes in parts.
    constexpr std::size_t part = std::numeric_limits<int>::max() / 2;
    std::size_t offset = 0;
    XML_Status status = XML_STATUS_OK;
    // The body runs at least once, so empty text still reaches expat as a final part of 0 bytes
    // and is refused for having no root element.
    do
    {
        const auto count = std::min(part, size - offset);
        // Advanced before the call so that offset == size marks the final part; the part itself
        // therefore starts at offset - count.
        offset += count;
        status = XML_Parse(parser.get(), bytes + offset - count, static_cast<int>(count),
                           offset == size ? XML_TRUE : XML_FALSE);
    } while (status == XML_STATUS_OK && offset < size);

    if (status == XML_STATUS_OK)
        return {};
    if (check.refusal.isNotEmpty())
        return check.refusal;
    // expat counts lines from 1 but columns from 0, hence the 1 added to the column alone.
    return "not well-formed XML at line " +
           juce::String(static_cast<juce::int64>(XML_GetCurrentLineNumber(parser.get()))) +
           ", column " +
           juce::String(static_cast<juce::int64>(XML_GetCurrentColumnNumber(parser.get()) + 1)) +
           ": " + XML_ErrorString(XML_GetErrorCode(parser.get()));
}
} // namespace

namespace XmlFile
{
Parsed parse(const juce::String& text)
{
    // The byte count leaves out the terminating zero, which expat would refuse as an invalid
    // character.
    if (auto refusal = refusalOf(text.toRawUTF8(), text.getNumBytesAsUTF8()); refusal.isNotEmpty())
        return {nullptr, refusal};

    // Parsed from text, without a file source, so that nothing in it can make JUCE open files.
    juce::XmlDocument document{text};
    auto root = document.getDocumentElement();
    if (root == nullptr)
        return {nullptr, "not readable as XML: " + document.getLastParseError()};
    return {std::move(root), {}};
}

Loaded load(const juce::File& file, std::int64_t maxBytes)
{
    auto contents = HostFile::read(file, maxBytes);
    if (contents.finding.state != FileState::loaded)
        return {nullptr, contents.finding};

    auto parsed = parse(contents.text);
    if (parsed.root == nullptr)
    {
        contents.finding.state = FileState::malformed;
        contents.finding.reason = parsed.refusal;
    }
    return {std::move(parsed.root), contents.finding};
}
} // namespace XmlFile
