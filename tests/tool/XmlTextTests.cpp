// Text from the user's files made fit for an XML document: whatever the bytes, the document stays
// well-formed, and text that is well-formed reads back unchanged.

#include "host/tool/XmlText.h"
#include "setup/XmlFile.h"

#include <gtest/gtest.h>

namespace
{
// U+FFFD in UTF-8. It stands above the cases because they use it while they are initialised, in
// the order of the file.
const std::string replacement = "\xEF\xBF\xBD";

struct Case
{
    const char* what;
    std::string text;
    std::string escaped;
};

// Malformed input costs one replacement for each byte: the three bytes of the surrogate give
// three. U+FFFE and U+FFFF are well-formed but not allowed in XML, so their three bytes give one
// each. Literals are split where a following letter such as b would be read as part of the hex
// escape, and the null character is added separately because a plain literal would end there.
const Case cases[] = {
    {"plain text", "Left 1", "Left 1"},
    {"markup characters", "<b>\"Tom\" & 'Jerry'</b>",
     "&lt;b&gt;&quot;Tom&quot; &amp; &apos;Jerry&apos;&lt;/b&gt;"},
    {"white space that attributes would fold", "a\tb\nc\rd", "a&#9;b&#10;c&#13;d"},
    {"two, three and four byte characters",
     "J\xc3\xbcrgen \xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x8e\x9b",
     "J\xc3\xbcrgen \xe6\x9d\xb1\xe4\xba\xac \xf0\x9f\x8e\x9b"},
    {"characters XML 1.0 allows at the edges", "\x7f\xc2\x85\xef\xbf\xbc\xf4\x8f\xbf\xbf",
     "\x7f\xc2\x85\xef\xbf\xbc\xf4\x8f\xbf\xbf"},
    {"control characters", std::string("a\x01\x1f", 3) + std::string(1, '\0') + "b",
     "a" + replacement + replacement + replacement + "b"},
    {"U+FFFE and U+FFFF", "\xef\xbf\xbe\xef\xbf\xbf", replacement + replacement},
    {"a byte that starts nothing",
     "a\xff"
     "b",
     "a" + replacement + "b"},
    {"a character cut short at the end", "a\xe6\x9d", "a" + replacement + replacement},
    {"a continuation byte alone", "\x80x", replacement + "x"},
    {"an overlong slash", "\xc0\xaf", replacement + replacement},
    {"a surrogate in UTF-8", "\xed\xa0\x80", replacement + replacement + replacement},
    {"past U+10FFFF", "\xf4\x90\x80\x80", replacement + replacement + replacement + replacement},
};
} // namespace

TEST(XmlText, EscapesMarkupAndReplacesWhatXmlDoesNotAllow)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto escaped = tool::xmlEscaped(c.text);
        EXPECT_EQ(escaped, c.escaped);

        // In an attribute in either quotes and as text it parses, and well-formed text reads back
        // as it was.
        const auto document =
            "<a double=\"" + escaped + "\" single='" + escaped + "'>" + escaped + "</a>";
        // The length is passed along, so the whole document is parsed and not just the part before
        // a null character.
        const auto parsed = XmlFile::parse(
            juce::String::fromUTF8(document.data(), static_cast<int>(document.size())));
        // Stops the test here, since the checks below go through root.
        ASSERT_NE(parsed.root, nullptr) << parsed.refusal;
        // A replaced byte cannot be recovered, so only cases without a replacement are compared
        // with their original text.
        if (c.escaped.find(replacement) == std::string::npos)
        {
            // Shows why white space is escaped: a raw tab in an attribute would be read back as a
            // space, while &#9; stays a tab.
            EXPECT_EQ(parsed.root->getStringAttribute("double").toStdString(), c.text);
            EXPECT_EQ(parsed.root->getStringAttribute("single").toStdString(), c.text);
            EXPECT_EQ(parsed.root->getAllSubText().toStdString(), c.text);
        }
    }
}
