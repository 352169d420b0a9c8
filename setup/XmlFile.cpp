#include "setup/XmlFile.h"

#include <cctype>
#include <cstring>

namespace
{
bool startsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool isNameChar(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return std::isalnum(byte) || c == '_' || c == '-' || c == ':' || c == '.' || byte >= 0x80;
}

/** Follows the text the way JUCE's parser does, far enough to know how deep its elements nest.

    It mirrors every construct that makes the parser open or close an element or skip text:
    comments, processing instructions, CDATA sections, quoted attribute values, close tags and
    entity references. The parser reads an entity reference up to the next ';', wherever that
    is, so a stray '&' could hide close tags from a plain scan; such a document is not
    well-formed and is refused, like a document type declaration. Where the scan is unsure it
    errs towards counting an element as open, which only ever refuses more.
*/
class NestingScan
{
public:
    explicit NestingScan(const char* text) : position(text)
    {
        while (!refused && position != nullptr && *position != 0)
            step();
    }

    bool acceptable() const { return !refused; }

private:
    void step()
    {
        if (*position == '&')
            return skipEntityReference();
        if (*position != '<')
            return void(++position);

        if (startsWith(position, "<!--"))
            skipPast(position + 4, "-->");
        else if (startsWith(position, "<?"))
            skipPast(position + 2, "?>");
        else if (startsWith(position, "<![CDATA["))
            skipPast(position + 9, "]]>");
        else if (position[1] == '!')
            refused = true; // a document type declaration, or no tag at all
        else if (position[1] == '/')
            closeElement();
        else
            openTag();
    }

    void skipPast(const char* from, const char* terminator)
    {
        const char* found = std::strstr(from, terminator);
        position = found != nullptr ? found + std::strlen(terminator) : nullptr;
    }

    // Only "&name;", "&#digits;" and "&#xhex;" are accepted, with JUCE's digit limits.
    void skipEntityReference()
    {
        const char* p = position + 1;
        const char* start = p;
        if (*p == '#')
        {
            const bool hex = p[1] == 'x' || p[1] == 'X';
            p += hex ? 2 : 1;
            start = p;
            while (hex ? std::isxdigit(static_cast<unsigned char>(*p))
                       : std::isdigit(static_cast<unsigned char>(*p)))
                ++p;
            if (p - start > (hex ? 8 : 12))
                p = start; // too long for the parser: refused below
        }
        else
        {
            while (isNameChar(*p))
                ++p;
        }
        if (p == start || *p != ';')
            refused = true;
        else
            position = p + 1;
    }

    void closeElement()
    {
        if (depth > 0)
            --depth;
        skipPast(position + 2, ">");
    }

    void openTag()
    {
        bool afterSlash = false;
        ++position;
        while (position != nullptr && *position != 0 && !refused)
        {
            const char c = *position;
            if (c == '>')
            {
                ++position;
                enterElement(afterSlash);
                return;
            }
            afterSlash = c == '/';
            if (c == '"' || c == '\'')
                skipQuotedValue(c);
            else if (startsWith(position, "<!--"))
                skipPast(position + 4, "-->");
            else if (startsWith(position, "<?"))
                skipPast(position + 2, "?>");
            else
                ++position;
        }
        // An unterminated tag still counts: the parser may have opened it.
        enterElement(false);
    }

    // An empty element is one level deeper than its parent too, but leaves nothing open.
    void enterElement(bool empty)
    {
        if (depth + 1 > XmlFile::maxNestingDepth)
            refused = true;
        else if (!empty)
            ++depth;
    }

    void skipQuotedValue(char quote)
    {
        ++position;
        while (!refused && *position != quote)
        {
            if (*position == 0)
            {
                position = nullptr;
                return;
            }
            if (*position == '&')
                skipEntityReference();
            else
                ++position;
        }
        if (!refused)
            ++position;
    }

    const char* position;
    int depth = 0;
    bool refused = false;
};
/** Whether "<?" appears anywhere from the first element on. The parser never returns from a
    processing instruction inside an element that text follows, and its recovery from a malformed
    tag can leave it reading one from inside a tag or an attribute value, so no place after the
    prolog is safe to hold one. The host writes them only before its root element.
*/
bool hasInstructionAfterProlog(const char* text)
{
    const char* element = text;
    while ((element = std::strchr(element, '<')) != nullptr &&
           (element[1] == '?' || element[1] == '!'))
        ++element;
    return element != nullptr && std::strstr(element, "<?") != nullptr;
}
} // namespace

namespace XmlFile
{
std::unique_ptr<juce::XmlElement> parse(const juce::File& file)
{
    if (!file.existsAsFile())
        return nullptr;
    return parse(file.loadFileAsString());
}

std::unique_ptr<juce::XmlElement> parse(const juce::String& text)
{
    const char* raw = text.toRawUTF8();
    if (hasInstructionAfterProlog(raw) || !NestingScan{raw}.acceptable())
        return nullptr;
    // Parsed from text, without a file source, so that nothing in it can make JUCE open files.
    juce::XmlDocument document{text};
    return document.getDocumentElement();
}
} // namespace XmlFile
