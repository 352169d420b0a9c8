#include "setup/ResXmlParser.h"
#include "setup/SliceParser.h"
#include "setup/XmlFile.h"
#include "tests/support/HostFiles.h"

#include <gtest/gtest.h>

#include <functional>
#include <pthread.h>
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
    const int wrappers = depth - 4; // ScreenSetup, screens, Screen, layers
    return "<ScreenSetup><screens><Screen name=\"Fader\"><layers>" + repeat("<x>", wrappers - 1) +
           "<x/>" + repeat("</x>", wrappers - 1) +
           "<Slice/></layers></Screen></screens></ScreenSetup>";
}

// Runs the function on a thread with a 1 MB stack, the default for threads on Windows hosts.
void runOnSmallStack(const std::function<void()>& function)
{
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 1024 * 1024);
    pthread_t thread;
    auto run = [](void* argument) -> void*
    {
        (*static_cast<const std::function<void()>*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(
        pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&function)),
        0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}
} // namespace

TEST(XmlFile, ADeeplyNestedSetupIsRefusedWithoutExhaustingASmallStack)
{
    fixtures::TemporaryHome home;
    const auto deep = "<ScreenSetup><screens>" + repeat("<a>", 10000) + repeat("</a>", 10000) +
                      "</screens></ScreenSetup>";
    ASSERT_GT(deep.size(), 70000u);
    home.write("Resolume Arena/Preferences/AdvancedOutput.xml", deep);
    const auto path = home.write("deep.xml", deep);

    runOnSmallStack(
        [&]
        {
            EXPECT_TRUE(SliceParser::getScreensFromFile(juce::File{path.string()}).isEmpty());
            SliceParser parser;
            parser.resXmlParser.setVersion(7);
            parser.parse();
            EXPECT_EQ(parser.resXmlParser.assXml, nullptr);
            EXPECT_TRUE(parser.getScreens().isEmpty());
        });
}

TEST(XmlFile, NestingUpToTheLimitParsesOnASmallStack)
{
    runOnSmallStack(
        []
        {
            const auto atLimit =
                XmlFile::parse(juce::String{setupNestedTo(XmlFile::maxNestingDepth)});
            ASSERT_NE(atLimit, nullptr);
            EXPECT_EQ(SliceParser::getScreensFromXml(atLimit.get())[0].slices.size(), 1);
            EXPECT_EQ(XmlFile::parse(juce::String{setupNestedTo(XmlFile::maxNestingDepth + 1)}),
                      nullptr);
        });
}

// Constructs that open no element must not count towards the depth, and constructs that could
// hide a close tag from the scan must refuse the document.
TEST(XmlFile, CountsNestingTheWayTheParserReadsIt)
{
    const int limit = XmlFile::maxNestingDepth;
    const auto nested = [](int depth, const std::string& inside)
    {
        return repeat("<e a=\"1\">", depth) + inside + repeat("</e>", depth);
    };
    struct Case
    {
        const char* what;
        std::string text;
        bool parses;
    };
    const Case cases[] = {
        {"self-closing elements at the limit", nested(limit - 1, repeat("<leaf/>", 500)), true},
        {"close tags in a comment", nested(limit, "<!-- </e></e> -->"), true},
        {"close tags in CDATA", nested(limit, "<![CDATA[ </e></e> ]]>"), true},
        {"close tags in an attribute value", nested(limit - 1, "<e v=\"/></e></e>\"/>"), true},
        {"'/>' in a comment inside a tag", nested(limit - 1, "<e <!-- /> -->><leaf/></e>"), false},
        {"well-formed entity references", nested(limit, "&amp;&lt;&#60;&#x3C;&unknown;"), true},
        {"one level too deep", nested(limit + 1, ""), false},
        {"an entity reference swallowing close tags", "<r>&x</r></r>;" + nested(limit, "") + "</r>",
         false},
        {"an over-long character reference", nested(2, "&#1234567890123;"), false},
        {"a self-referring entity", "<!DOCTYPE r [<!ENTITY a \"&xa;\">]><r>&a;</r>", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(XmlFile::parse(juce::String::fromUTF8(c.text.c_str())) != nullptr, c.parses)
            << c.what;
}

// JUCE's parser never returns from a processing instruction inside an element that text follows;
// a malformed tag can make it read one from inside the tag, or from inside an attribute value.
TEST(XmlFile, RefusesProcessingInstructionsAfterTheProlog)
{
    const struct
    {
        const char* text;
        bool parses;
    } cases[] = {
        {"<P><?"
         "?>e",
         false}, // "??>" would read as a trigraph
        {"<ScreenSetup><?xml version=\"1.0\"?>\n]]><screens/></ScreenSetup>", false},
        {"<r> <?pi data?><!-- c --> &amp;</r>", false},
        {"<r><e/><?pi?></r>", false},
        {"<g><e\x90<?"
         "?>\xcf",
         false},
        {"<g><e \x90 a=\"<?"
         "?>x\">",
         false},
        {"<r><![CDATA[<?]]></r>", false}, // harmless, but refused with the rest
        {"<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- c --><?style x?><r>text</r>", true},
    };
    fixtures::TemporaryHome home;
    for (const auto& c : cases)
    {
        const auto file = home.write("instruction.xml", c.text);
        EXPECT_EQ(XmlFile::parse(juce::File{file.string()}) != nullptr, c.parses) << c.text;
    }
}

TEST(XmlFile, MissingEmptyAndFolderPathsGiveNothing)
{
    fixtures::TemporaryHome home;
    const auto empty = home.write("empty.xml", "");
    EXPECT_EQ(XmlFile::parse(juce::File{empty.string()}), nullptr);
    EXPECT_EQ(XmlFile::parse(juce::File{home.documents().string()}), nullptr);
    EXPECT_EQ(XmlFile::parse(juce::File{(home.documents() / "missing.xml").string()}), nullptr);
}
