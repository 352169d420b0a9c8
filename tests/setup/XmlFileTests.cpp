/*
 * Checks which XML texts XmlFile accepts, the reason it gives for refusing one, and how it decodes
 * and reports files. Text goes through XmlFile::parse, which gives either a root element or a
 * refusal, while files go through XmlFile::load, which adds a finding with state and reason. The
 * nesting tests run their parsing on a host thread with a small stack, because JUCE reads nested
 * elements by recursion. The expected reasons are compared as whole strings, so a change of
 * wording or of the reported position fails them.
 */
#include "setup/ResXmlParser.h"
#include "setup/SliceParser.h"
#include "setup/XmlFile.h"
#include "tests/support/HostFiles.h"
#include "tests/support/HostThread.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
std::string repeat(const std::string& text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

// A setup nested to the given depth, its deepest element an empty one.
std::string setupNestedTo(int depth)
{
    // At the limit of 128 there are 124 wrappers: 123 open and close around one empty `x`, and
    // with the 4 outer elements the innermost is at level 128. The depth must be at least 5, since
    // the empty element is always written. The Slice after them shows that reading carries on at
    // the level of `layers`.
    const int wrappers = depth - 4; // ScreenSetup, screens, Screen, layers
    return "<ScreenSetup><screens><Screen name=\"Fader\"><layers>" + repeat("<x>", wrappers - 1) +
           "<x/>" + repeat("</x>", wrappers - 1) +
           "<Slice/></layers></Screen></screens></ScreenSetup>";
}

juce::String refusalOf(const std::string& text)
{
    const auto parsed = XmlFile::parse(juce::String::fromUTF8(text.c_str()));
    // A text has either a root or a reason, never both and never neither.
    EXPECT_EQ(parsed.root == nullptr, parsed.refusal.isNotEmpty());
    return parsed.refusal;
}
} // namespace

TEST(XmlFile, ADeeplyNestedSetupIsRefusedWithoutExhaustingASmallStack)
{
    fixtures::TemporaryHome home;
    // The innermost element is at level 10002, far beyond the limit. The same text is stored
    // twice, once under the name of the host's setup for parse() and once as a file for
    // getScreensFromFile.
    const auto deep = "<ScreenSetup><screens>" + repeat("<a>", 10000) + repeat("</a>", 10000) +
                      "</screens></ScreenSetup>";
    home.write(fixtures::setupFile, deep);
    const auto path = home.write("deep.xml", deep);

    fixtures::runOnHostThread(
        "reading a deeply nested setup",
        [&]
        {
            EXPECT_TRUE(SliceParser::getScreensFromFile(juce::File{path.string()}).isEmpty());
            SliceParser parser;
            parser.resXmlParser.setVersion(7);
            parser.parse();
            // A refused setup must not leave a tree behind in the inner parser, nor screens made
            // from one.
            EXPECT_EQ(parser.resXmlParser.assXml, nullptr);
            EXPECT_TRUE(parser.getScreens().isEmpty());
        });
}

TEST(XmlFile, NestingUpToTheLimitParsesOnASmallStack)
{
    fixtures::runOnHostThread(
        "parsing at the nesting limit",
        []
        {
            const auto atLimit = XmlFile::parse(setupNestedTo(XmlFile::maxNestingDepth));
            // ASSERT_NE returns from the lambda when it fails, which keeps the next line from
            // dereferencing a null root.
            ASSERT_NE(atLimit.root, nullptr) << atLimit.refusal;
            EXPECT_EQ(SliceParser::getScreensFromXml(atLimit.root.get())[0].slices.size(), 1);
            EXPECT_EQ(XmlFile::parse(setupNestedTo(XmlFile::maxNestingDepth + 1)).refusal,
                      "nested deeper than 128 levels");
        });
}

// Everything that is not well-formed is refused with the checker's reason, so that JUCE never
// recovers from an error in its own way: a stray quote in a tag made it read the elements after
// it as children, nested without limit.
TEST(XmlFile, RefusesWhatIsNotWellFormedWithTheReason)
{
    const int limit = XmlFile::maxNestingDepth;
    // Puts `inside` into the innermost of `depth` elements, so an element within it is at level
    // depth + 1.
    const auto nested = [](int depth, const std::string& inside)
    {
        return repeat("<e a=\"1\">", depth) + inside + repeat("</e>", depth);
    };
    // The 2000 open tags exceed the nesting limit as well, yet the expected reason is the bad
    // token: the checker stops at the quote, before it reaches them.
    const auto strayQuote = [](const std::string& tag, const std::string& quote)
    {
        return "<ScreenSetup>" + tag + repeat("<x>", 2000) + quote + "></ScreenSetup>";
    };
    struct Case
    {
        const char* what;
        std::string text;
        const char* refusal; ///< empty when the text parses
    };
    // Columns count from 1. "<ScreenSetup>" takes 13 characters, so in `<q "` the stray quote is
    // at column 17, and in `<q b "` at 19. The accepted cases show that siblings do not add depth:
    // 500 leaves at level 128 are fine. Text that merely looks like close tags, in a comment,
    // CDATA or an attribute value, must not change the count either.
    const Case cases[] = {
        {"self-closing elements at the limit", nested(limit - 1, repeat("<leaf/>", 500)), ""},
        {"close tags in a comment", nested(limit, "<!-- </e></e> -->"), ""},
        {"close tags in CDATA", nested(limit, "<![CDATA[ </e></e> ]]>"), ""},
        {"close tags in an attribute value", nested(limit - 1, "<e v=\"/&gt;&lt;/e>\"/>"), ""},
        {"predefined and character references", nested(limit, "&amp;&lt;&#60;&#x3C;&quot;"), ""},
        {"one level too deep", nested(limit + 1, ""), "nested deeper than 128 levels"},
        {"a stray quote", strayQuote("<q \"", "\""),
         "not well-formed XML at line 1, column 17: not well-formed (invalid token)"},
        {"a stray quote after an attribute name", strayQuote("<q b \"", "\""),
         "not well-formed XML at line 1, column 19: not well-formed (invalid token)"},
        {"a stray apostrophe after an attribute name", strayQuote("<q b '", "'"),
         "not well-formed XML at line 1, column 19: not well-formed (invalid token)"},
        {"a tag in an attribute value", "<r a=\"<x>\"/>",
         "not well-formed XML at line 1, column 7: not well-formed (invalid token)"},
        {"an undefined entity", "<r>\n&unknown;</r>",
         "not well-formed XML at line 2, column 1: undefined entity"},
        {"an entity reference swallowing close tags", "<r>&x</r></r>;</r>",
         "not well-formed XML at line 1, column 6: not well-formed (invalid token)"},
        {"a second root", "<r/><r/>",
         "not well-formed XML at line 1, column 5: junk after document element"},
        {"a missing close tag", "<ScreenSetup><screens>",
         "not well-formed XML at line 1, column 23: no element found"},
        {"mismatched tags", "<r><a></b></r>",
         "not well-formed XML at line 1, column 9: mismatched tag"},
        {"nothing", "", "not well-formed XML at line 1, column 1: no element found"},
        {"a document type declaration", "<!DOCTYPE r [<!ENTITY a \"&a;\">]><r>&a;</r>",
         "holds a document type declaration"},
        // U+00B7 may be part of a name in XML, not in JUCE's parser.
        {"a name that JUCE cannot read", "<r\xc2\xb7/>",
         "not readable as XML: illegal character found in r: '\xc2\xb7'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusalOf(c.text), c.refusal) << c.what;
}

// JUCE's parser never returns from a processing instruction inside an element that text follows,
// so none is accepted once the root element has started; before it they are harmless.
TEST(XmlFile, RefusesProcessingInstructionsFromTheRootElementOn)
{
    const auto refused = "holds a processing instruction after its root element starts";
    // Given for instructions inside the root and also after it has closed, as in `<r/><?pi?>`. An
    // XML declaration inside the root is already an error of form, so it is reported with its
    // position, column 14 right after the opening tag. In CDATA, "<?" is plain text.
    const struct
    {
        std::string text;
        const char* refusal;
    } cases[] = {
        {"<P><?pi?>e</P>", refused},
        {"<r> <?pi data?><!-- c --> &amp;</r>", refused},
        {"<r><e/><?pi?></r>", refused},
        {"<r/><?pi?>", refused},
        {"<ScreenSetup><?xml version=\"1.0\"?>\n<screens/></ScreenSetup>",
         "not well-formed XML at line 1, column 14: XML or text declaration not at start of "
         "entity"},
        {"<r><![CDATA[<?]]></r>", ""},
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- c --><?style x?><r>text</r>", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusalOf(c.text), c.refusal) << c.text;
}

// The checker reads the same text as JUCE, as UTF-8, whatever the document declares: a file is
// decoded first (a byte order mark, UTF-16, Windows-1252 for what is not UTF-8).
TEST(XmlFile, ReadsTheFileAsJuceDecodesIt)
{
    // The text holds the same attribute value in each encoding. The UTF-16 bytes contain zeros, so
    // their length is passed: 2 for the mark and 2 for each of 14 characters make 30. Without it
    // the string would end at the first zero. A hex escape runs on while hex digits follow, which
    // is why "\xfc" may stand directly before the "h".
    const struct
    {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"UTF-8", "<r n=\"B\xc3\xbchne\"/>"},
        {"UTF-8 with a byte order mark", "\xef\xbb\xbf<r n=\"B\xc3\xbchne\"/>"},
        {"Windows-1252 declared as such",
         "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r n=\"B\xfchne\"/>"},
        {"Windows-1252 declared as UTF-8",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?><r n=\"B\xfchne\"/>"},
        {"UTF-16 with a byte order mark",
         std::string("\xff\xfe<\0r\0 \0n\0=\0\"\0B\0\xfc\0h\0n\0e\0\"\0/\0>\0", 30)},
    };
    fixtures::TemporaryHome home;
    for (const auto& c : cases)
    {
        const auto path = home.write("decoded.xml", c.bytes);
        const auto loaded = XmlFile::load(juce::File{path.string()}, HostFile::setupCap);
        ASSERT_NE(loaded.root, nullptr) << c.what << ": " << loaded.finding.reason;
        EXPECT_EQ(loaded.finding.state, FileState::loaded) << c.what;
        // The declared encoding does not decide: the byte 0xFC reads as the same letter even where
        // the document claims UTF-8.
        EXPECT_EQ(loaded.root->getStringAttribute("n"), juce::String::fromUTF8("B\xc3\xbchne"))
            << c.what;
    }
}

TEST(XmlFile, AFileThatIsReadButRefusedIsMalformedWithTheReason)
{
    fixtures::TemporaryHome home;
    const auto path = home.write("broken.xml", "<ScreenSetup>\n  <screens>\n</ScreenSetup>");
    const auto loaded = XmlFile::load(juce::File{path.string()}, HostFile::setupCap);
    EXPECT_EQ(loaded.root, nullptr);
    EXPECT_EQ(loaded.finding.file, juce::File{path.string()});
    EXPECT_EQ(loaded.finding.state, FileState::malformed);
    EXPECT_EQ(loaded.finding.reason, "not well-formed XML at line 3, column 3: mismatched tag");
    // The file is there but cannot be used, and that must stay distinct from a missing file.
    EXPECT_FALSE(loaded.finding.countsAsMissing());
}
