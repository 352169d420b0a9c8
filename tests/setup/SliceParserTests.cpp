/*
 * Feeds small pieces of setup XML to SliceParser and checks the screens and slices that come out,
 * with the value each field takes when its element or attribute is absent, empty or not a number.
 * Most tests go through two helpers, one that parses a whole setup text and one that wraps a
 * single slice in a setup of one screen. The last tests read from files in a temporary home
 * instead, down to a parser that keeps its screens between calls of parse. Many are tables of
 * cases, and each expectation prints its input so that a failing row can be told from the others.
 */
#include "setup/SliceParser.h"
#include "setup/XmlFile.h"
#include "tests/support/HostFiles.h"

#include "tests/setup/PointLists.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
// An EXPECT does not end the test, so text that fails to parse gives an empty array here instead
// of passing null on to the parser. The screens returned are used after the XML tree is gone.
juce::Array<Screen> screensFrom(const juce::String& setupText)
{
    const auto setup = XmlFile::parse(setupText).root;
    EXPECT_NE(setup, nullptr) << setupText;
    return setup != nullptr ? SliceParser::getScreensFromXml(setup.get()) : juce::Array<Screen>{};
}

// The one slice of a setup with one screen whose "layers" hold the given text.
Slice sliceFrom(const juce::String& sliceText)
{
    const auto screens = screensFrom("<ScreenSetup><screens><Screen><layers>" + sliceText +
                                     "</layers></Screen></screens></ScreenSetup>");
    // These counts only report. The indexing below still runs after a failure, which JUCE allows:
    // reading a const Array out of range yields a default object.
    EXPECT_EQ(screens.size(), 1);
    EXPECT_EQ(screens[0].slices.size(), 1);
    return screens[0].slices[0];
}

// Wraps the parameters in one group named "Common". Joining two calls gives a slice two groups of
// that name, as the case where a later name replaces the first needs.
juce::String common(const juce::String& params)
{
    return "<Params name=\"Common\">" + params + "</Params>";
}
} // namespace

TEST(SliceParser, SlicesAreStoredInReverseFileOrderAndOtherTagsAreSkipped)
{
    // The file order is 1, 2, 9, 3. The Mask is dropped and the rest reversed, so the ids read 3,
    // 2, 1. Polygon and DmxSlice count as slices like Slice itself.
    const auto screens = screensFrom(R"(
        <ScreenSetup><screens><Screen name="Fader"><layers>
          <Slice uniqueId="1"/><Polygon uniqueId="2"/><Mask uniqueId="9"/><DmxSlice uniqueId="3"/>
        </layers></Screen></screens></ScreenSetup>)");
    ASSERT_EQ(screens[0].slices.size(), 3);
    EXPECT_EQ(screens[0].slices[0].uniqueId, 3);
    EXPECT_EQ(screens[0].slices[1].uniqueId, 2);
    EXPECT_EQ(screens[0].slices[2].uniqueId, 1);
}

TEST(SliceParser, ScreensKeepFileOrderWithTheirDefaults)
{
    // DmxScreen is a screen like Screen, while Output is passed over without leaving a gap, so
    // "Big" is at index 1. The two identifiers show that the whole signed 64-bit range must
    // survive, negative numbers included. The bare Screen holds the defaults: no name, identifier
    // 0, enabled.
    const auto screens = screensFrom(R"(
        <ScreenSetup><screens>
          <DmxScreen name="Lights" uniqueId="-7"><layers><DmxSlice/></layers></DmxScreen>
          <Output name="skipped"/>
          <Screen name="Big" uniqueId="9223372036854775807"/>
          <Screen/>
        </screens></ScreenSetup>)");
    ASSERT_EQ(screens.size(), 3);
    EXPECT_EQ(screens[0].name, "Lights");
    EXPECT_EQ(screens[0].uniqueId, -7);
    EXPECT_EQ(screens[0].slices.size(), 1);
    EXPECT_EQ(screens[1].uniqueId, std::numeric_limits<juce::int64>::max());
    EXPECT_TRUE(screens[1].slices.isEmpty());
    EXPECT_EQ(screens[2].name, "");
    EXPECT_EQ(screens[2].uniqueId, 0);
    EXPECT_TRUE(screens[2].enabled);
}

TEST(SliceParser, TagsMatchInAnyCaseWhileAttributesAndGroupNamesMatchExactly)
{
    // Attributes that differ only in case sit side by side here, so a reader that ignored case
    // could pick "ignored" or 6. The two "lost" slices each have one wrong letter case, the first
    // in the group's name and the second in the parameter's.
    const auto screens = screensFrom(R"(
        <ScreenSetup><SCREENS><screen name="lower" Name="ignored"><Layers>
          <SLICE uniqueId="5" UniqueId="6">
            <params name="Common"><PARAM name="Name" value="found"/></params>
            <inputrect><V x="1" y="2"/></inputrect>
          </SLICE>
          <slice><Params name="common"><Param name="Name" value="lost"/></Params></slice>
          <Slice><Params name="Common"><Param name="name" value="lost"/></Params></Slice>
        </Layers></screen></SCREENS></ScreenSetup>)");
    ASSERT_EQ(screens.size(), 1);
    EXPECT_EQ(screens[0].name, "lower");
    ASSERT_EQ(screens[0].slices.size(), 3);
    // Slices are stored in reverse, so the first one in the file is at index 2.
    EXPECT_EQ(screens[0].slices[2].uniqueId, 5);
    EXPECT_EQ(screens[0].slices[2].name, "found");
    EXPECT_EQ(screens[0].slices[2].inputRect, points({{1, 2}}));
    EXPECT_EQ(screens[0].slices[1].name, "");
    EXPECT_EQ(screens[0].slices[0].name, "");
}

// An Enabled element without a value is false, but no such element at all is true. The value is
// read as JUCE reads a boolean, by its first character after white space, so " yes" is true. Only
// the first Params is looked into: in the last case the 0 stands in the second one, and the screen
// stays enabled.
TEST(SliceParser, ScreenEnabledIsABooleanAndTrueWithoutAnEnabledElement)
{
    struct Case
    {
        const char* params;
        bool enabled;
    };
    const Case cases[] = {
        {"", true},
        {"<Params name=\"Params\"/>", true},
        {"<Params><Enabled/></Params>", false},
        {"<Params><Enabled value=\"0\"/></Params>", false},
        {"<Params><Enabled value=\"1\"/></Params>", true},
        {"<Params><Enabled value=\" yes\"/></Params>", true},
        {"<Params><Enabled value=\"true\"/></Params>", true},
        {"<Params><Enabled value=\"false\"/></Params>", false},
        {"<Params><Param name=\"x\"/></Params><Params><Enabled value=\"0\"/></Params>", true},
    };
    for (const auto& c : cases)
    {
        const auto screens = screensFrom(juce::String{"<ScreenSetup><screens><Screen>"} + c.params +
                                         "</Screen></screens></ScreenSetup>");
        EXPECT_EQ(screens[0].enabled, c.enabled) << c.params;
    }
}

// Unlike a screen's, a slice's Enabled is an integer: "yes" reads as 0 and disables it, while 2
// enables it. A parameter without a value differs from one that is absent, since a Name with no
// value gives "Slice" and no Name gives an empty string. When "Common" occurs twice, the later
// name wins.
TEST(SliceParser, SliceNameAndEnabledComeFromCommonParams)
{
    struct Case
    {
        juce::String params;
        juce::String name;
        bool enabled;
    };
    const Case cases[] = {
        {"", "", true},
        {common("<Param name=\"Name\"/>"), "Slice", true},
        {common("<Param name=\"Name\" value=\"Left &amp; right\"/>"), "Left & right", true},
        {common("<Param name=\"Enabled\" value=\"0\"/>"), "", false},
        {common("<Param name=\"Enabled\"/>"), "", true},
        {common("<Param name=\"Enabled\" value=\"yes\"/>"), "", false},
        {common("<Param name=\"Enabled\" value=\"2\"/>"), "", true},
        {common("<Param name=\"Name\" value=\"first\"/>") +
             common("<Param name=\"Name\" value=\"later\"/>"),
         "later", true},
        {"<Params name=\"Output\"><Param name=\"Name\" value=\"wrong group\"/></Params>", "", true},
    };
    for (const auto& c : cases)
    {
        const auto slice = sliceFrom("<Slice>" + c.params + "</Slice>");
        EXPECT_EQ(slice.name, c.name) << c.params;
        EXPECT_EQ(slice.enabled, c.enabled) << c.params;
    }
}

TEST(SliceParser, FlipAndUniqueIdAreIntegers)
{
    EXPECT_EQ(
        sliceFrom(
            "<Slice><Params name=\"Output\"><Param name=\"Flip\" value=\"2\"/></Params></Slice>")
            .flip,
        2);
    EXPECT_EQ(
        sliceFrom("<Slice><Params name=\"Output\"><Param name=\"Flip\"/></Params></Slice>").flip,
        0);
    // Digits are read up to the first character that is not one, so "12abc" gives 12. Text without
    // leading digits gives 0, the same as no attribute, so 0 does not tell that an identifier was
    // written.
    EXPECT_EQ(sliceFrom("<Slice uniqueId=\"12abc\"/>").uniqueId, 12);
    EXPECT_EQ(sliceFrom("<Slice uniqueId=\"abc\"/>").uniqueId, 0);
    EXPECT_EQ(sliceFrom("<Slice/>").uniqueId, 0);
}

TEST(SliceParser, RectanglesKeepTheirVerticesInOrderWithOrientation)
{
    // Each v gives one point, even when it repeats the one before, while other elements and loose
    // text give none. A coordinate that is missing or not a number is 0: y="-3" alone becomes (0,
    // -3), and x="1e1" y="two" becomes (10, 0).
    const auto slice = sliceFrom(R"(<Slice>
        <InputRect orientation="90.5"><v x="0" y="0"/><Other/><v x="10.5" y="0"/>text<v x="10.5"/>
          <v y="-3"/><v x="1e1" y="two"/></InputRect>
        <OutputRect><v x="5" y="6"/></OutputRect>
      </Slice>)");
    EXPECT_EQ(slice.inputOrientation, 90.5f);
    EXPECT_EQ(slice.inputRect, points({{0, 0}, {10.5f, 0}, {10.5f, 0}, {0, -3}, {10, 0}}));
    EXPECT_EQ(slice.outputOrientation, 0.0f);
    EXPECT_EQ(slice.outputRect, points({{5, 6}}));
}

TEST(SliceParser, MaskHoldsTheMaskContourThenTheInputContour)
{
    // InputContour stands before SliceMask in this file, yet the mask's points must come first in
    // the array, so the order cannot follow the file.
    const auto slice = sliceFrom(R"(<Slice>
        <InputRect><v x="0" y="0"/><v x="9" y="0"/><v x="9" y="9"/><v x="0" y="9"/></InputRect>
        <InputContour><points><v x="6" y="6"/><v x="7" y="7"/><v x="8" y="8"/></points></InputContour>
        <SliceMask><ShapeObject><Shape><Contour><points>
          <v x="1" y="1"/><v x="2" y="2"/><v x="3" y="3"/><v x="4" y="4"/><v x="5" y="5"/>
        </points></Contour></Shape></ShapeObject></SliceMask>
        <OutputContour><points><v x="20" y="21"/></points></OutputContour>
      </Slice>)");
    EXPECT_EQ(slice.mask, points({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}}));
    // Both contours share one array, and this size marks where the first ends: points 0 to 4 are
    // the mask contour, 5 to 7 the input contour.
    EXPECT_EQ(slice.maskContourSize, 5);
    // With a mask present, getPoints answers with its eight points and not with the four corners
    // of InputRect.
    EXPECT_EQ(slice.getPoints(), slice.mask);
    EXPECT_EQ(slice.outputContour, points({{20, 21}}));
}

TEST(SliceParser, EachContourKeepsItsOwnPointsAndSegmentLetters)
{
    const auto slice = sliceFrom(R"(<Slice>
        <InputContour closed="1"><points><v x="6" y="6"/><v x="7" y="7"/><v x="8" y="8"/></points>
          <segments>LCL</segments></InputContour>
        <SliceMask><ShapeObject><Shape><Contour closed="1">
          <points><v x="1" y="1"/><v x="2" y="2"/></points>
          <SEGMENTS>
            CC
          </SEGMENTS>
        </Contour></Shape></ShapeObject></SliceMask>
      </Slice>)");
    // A contour hands out its points as a pointer and a count, which are copied into an array here
    // to be compared. Each must start and stop at its own part of the shared points and carry its
    // own letters.
    const auto mask = slice.getMaskContour();
    EXPECT_EQ(Points(mask.points, mask.size), points({{1, 1}, {2, 2}}));
    EXPECT_EQ(mask.segments, "CC") << "white space around the letters is not a letter";
    const auto input = slice.getInputContour();
    EXPECT_EQ(Points(input.points, input.size), points({{6, 6}, {7, 7}, {8, 8}}));
    EXPECT_EQ(input.segments, "LCL");
}

TEST(SliceParser, AContourWithoutLettersOrWithoutAMaskHasNone)
{
    // Without a SliceMask the shared array starts with the input contour, so the mask contour has
    // to come out empty and must not claim that one point.
    const auto slice = sliceFrom(R"(<Slice>
        <InputContour><points><v x="6" y="6"/></points></InputContour></Slice>)");
    EXPECT_TRUE(slice.getMaskContour().isEmpty());
    EXPECT_EQ(slice.getInputContour().size, 1);
    EXPECT_EQ(slice.getInputContour().segments, "");
}

TEST(SliceParser, MaskSwitchesAreIntegersOfTheInputMaskGroupAndOnByDefault)
{
    struct Case
    {
        juce::String params;
        bool enabled;
        bool invert;
    };
    // A switch without a value stays on, as does one in a group whose name differs in case. Text
    // such as "off" reads as the integer 0 and switches off, and 2 counts as on. When the group
    // occurs twice, the later value wins, so Invert 0 followed by 1 ends up on.
    const Case cases[] = {
        {"", true, true},
        {R"(<Params name="Input Mask"><Param name="Enabled" value="0"/></Params>)", false, true},
        {R"(<Params name="Input Mask"><Param name="Invert" value="0"/></Params>)", true, false},
        {R"(<Params name="Input Mask"><Param name="Enabled"/><Param name="Invert" value="2"/>
            </Params>)",
         true, true},
        {R"(<Params name="Input Mask"><Param name="Enabled" value="off"/></Params>)", false, true},
        {R"(<Params name="input mask"><Param name="Enabled" value="0"/></Params>)", true, true},
        {R"(<Params name="Input Mask"><Param name="Invert" value="0"/></Params>
            <Params name="Input Mask"><Param name="Invert" value="1"/></Params>)",
         true, true},
    };
    for (const auto& c : cases)
    {
        // The switches are read from inside SliceMask, not from the slice's own Params, so they
        // are placed beside a contour with one point.
        const auto slice =
            sliceFrom("<Slice><SliceMask>" + c.params +
                      "<ShapeObject><Shape><Contour><points><v x=\"1\" y=\"1\"/>"
                      "</points></Contour></Shape></ShapeObject></SliceMask></Slice>");
        EXPECT_EQ(slice.maskEnabled, c.enabled) << c.params;
        EXPECT_EQ(slice.maskInvert, c.invert) << c.params;
    }
}

TEST(SliceParser, ASlicesInputIsItsInputSourceAndAnyCodeItDoesNotKnowIsAnotherInput)
{
    using Source = Slice::Input::Source;
    struct Case
    {
        juce::String params;
        Source source;
        int number;
        juce::String code;
        std::string described;
    };
    // Builds the one parameter that names the input. The attributes are passed as text so that a
    // case can leave out value, default or both.
    const auto choice = [](const juce::String& attributes)
    {
        return R"(<Params name="Input"><ParamChoice name="Input Source" )" + attributes +
               "/></Params>";
    };
    // A code is a kind and a number: 0 is the composition, 1 a group, 3 a layer and 4 a screen, so
    // "3:7" is layer 7. Without a value the default is taken, but an empty value is a code of its
    // own and gives another input. Numbers count from 1, and one that is 0, negative, absent or
    // too large for an int makes the whole code another input with number 0, its text kept for the
    // description.
    const Case cases[] = {
        {"", Source::composition, 0, "", "composition"},
        {choice(R"(default="0:1" value="0:1")"), Source::composition, 0, "0:1", "composition"},
        {choice(R"(default="0:1")"), Source::composition, 0, "0:1", "composition"},
        {choice(""), Source::composition, 0, "", "composition"},
        {choice(R"(default="0:1" value="3:1")"), Source::layer, 1, "3:1", "layer 1"},
        {choice(R"(value="3:7")"), Source::layer, 7, "3:7", "layer 7"},
        {choice(R"(value="1:1")"), Source::group, 1, "1:1", "group 1"},
        {choice(R"(value="1:4")"), Source::group, 4, "1:4", "group 4"},
        {choice(R"(value="4:2")"), Source::screen, 2, "4:2", "screen 2"},
        {choice(R"(value="2:1")"), Source::other, 0, "2:1", "another input (code 2:1)"},
        {choice(R"(value="1:0")"), Source::other, 0, "1:0", "another input (code 1:0)"},
        {choice(R"(value="4:0")"), Source::other, 0, "4:0", "another input (code 4:0)"},
        {choice(R"(value="junk")"), Source::other, 0, "junk", "another input (code junk)"},
        {choice(R"(value="3:0")"), Source::other, 0, "3:0", "another input (code 3:0)"},
        {choice(R"(value="3:")"), Source::other, 0, "3:", "another input (code 3:)"},
        {choice(R"(value="9:2")"), Source::other, 0, "9:2", "another input (code 9:2)"},
        {choice(R"(value="3:-2")"), Source::other, 0, "3:-2", "another input (code 3:-2)"},
        {choice(R"(value="3:99999999999")"), Source::other, 0, "3:99999999999",
         "another input (code 3:99999999999)"},
        {choice(R"(value="")"), Source::other, 0, "", "another input (code )"},
        // Group and parameter names match exactly; the tag in any case.
        {R"(<Params name="input"><ParamChoice name="Input Source" value="3:2"/></Params>)",
         Source::composition, 0, "", "composition"},
        {R"(<Params name="Input"><ParamChoice name="Input source" value="3:2"/></Params>)",
         Source::composition, 0, "", "composition"},
        {R"(<Params name="Input"><PARAMCHOICE name="Input Source" value="3:2"/></Params>)",
         Source::layer, 2, "3:2", "layer 2"},
    };
    for (const auto& c : cases)
    {
        const auto slice = sliceFrom("<Slice>" + c.params + "</Slice>");
        EXPECT_EQ(slice.input.source, c.source) << c.params;
        EXPECT_EQ(slice.input.number, c.number) << c.params;
        EXPECT_EQ(slice.input.code, c.code) << c.params;
        EXPECT_EQ(slice.input.describe(), c.described) << c.params;
    }
}

TEST(SliceParser, InputsAreTheSameWhenTheyTakeTheSamePicture)
{
    using Input = Slice::Input;
    EXPECT_EQ(Input{}, Input::fromCode("0:1"));
    // For the composition the number in the code makes no difference, so these are equal although
    // their texts differ.
    EXPECT_EQ(Input::fromCode("0:1"), Input::fromCode("0:2"));
    EXPECT_EQ(Input::fromCode("3:2"), Input::fromCode("3:2"));
    EXPECT_NE(Input::fromCode("3:2"), Input::fromCode("3:1"));
    EXPECT_NE(Input::fromCode("3:2"), Input{});
    EXPECT_EQ(Input::fromCode("1:1"), Input::fromCode("1:1"));
    EXPECT_NE(Input::fromCode("1:1"), Input::fromCode("2:1"));
    // Group 2, layer 2 and screen 2 are three pictures.
    EXPECT_NE(Input::fromCode("1:2"), Input::fromCode("3:2"));
    EXPECT_NE(Input::fromCode("4:2"), Input::fromCode("3:2"));
    // Inputs of an unknown kind have number 0, as the table above shows for "2:1", so only their
    // code can tell them apart.
    EXPECT_NE(Input::fromCode("2:1"), Input::fromCode("2:2"));
}

TEST(SliceParser, ABrokenMaskChainAddsNoPoints)
{
    // Points are found only along the full chain of elements. The mask here lacks the Contour
    // between Shape and points, and the input contour lacks the points element around its vertex.
    const auto slice = sliceFrom(R"(<Slice>
        <SliceMask><ShapeObject><Shape><points><v x="1" y="1"/></points></Shape></ShapeObject></SliceMask>
        <InputContour><v x="2" y="2"/></InputContour>
      </Slice>)");
    EXPECT_TRUE(slice.mask.isEmpty());
}

TEST(SliceParser, ReadsScreensFromFilesWithAScreenSetup)
{
    fixtures::TemporaryHome home;
    const auto screensXml = juce::String{"<screens><Screen name=\"Fader\"/></screens>"};
    struct Case
    {
        const char* file;
        juce::String text;
        int screens;
    };
    // ScreenSetup may be the root or a child of the root, in any case. Screens outside of one are
    // not taken, and malformed text gives no screens rather than those read before the error.
    const Case cases[] = {
        {"root.xml", "<ScreenSetup>" + screensXml + "</ScreenSetup>", 1},
        {"child.xml", "<Preset><screensetup>" + screensXml + "</screensetup></Preset>", 1},
        {"neither.xml", "<Preset>" + screensXml + "</Preset>", 0},
        {"malformed.xml", "<ScreenSetup>" + screensXml, 0},
    };
    for (const auto& c : cases)
    {
        const auto path = home.write(c.file, c.text.toStdString());
        EXPECT_EQ(SliceParser::getScreensFromFile(juce::File{path.string()}).size(), c.screens)
            << c.file;
    }
    EXPECT_TRUE(
        SliceParser::getScreensFromFile(juce::File{(home.documents() / "missing.xml").string()})
            .isEmpty());
}

TEST(SliceParser, ResolutionFromFileFallsBackTo1920By1080)
{
    fixtures::TemporaryHome home;
    struct Case
    {
        const char* text;
        juce::Point<int> size;
    };
    // Width and height fall back separately, so a width of 1280 alone gives 1280 by 1080. The
    // fallback is for an absent attribute only: "wide" and an empty height are present and read as
    // 0. A size outside a ScreenSetup is ignored.
    const Case cases[] = {
        {"<ScreenSetup><CurrentCompositionTextureSize width=\"1280\" "
         "height=\"720\"/></ScreenSetup>",
         {1280, 720}},
        {"<P><ScreenSetup><CurrentCompositionTextureSize width=\"1280\"/></ScreenSetup></P>",
         {1280, 1080}},
        {"<ScreenSetup><CurrentCompositionTextureSize width=\"wide\" height=\"\"/></ScreenSetup>",
         {0, 0}},
        {"<ScreenSetup/>", {1920, 1080}},
        {"<Other><CurrentCompositionTextureSize width=\"1280\" height=\"720\"/></Other>",
         {1920, 1080}},
        {"not xml", {1920, 1080}},
    };
    for (const auto& c : cases)
    {
        const auto path = home.write("setup.xml", c.text);
        EXPECT_EQ(SliceParser::getResolutionFromFile(juce::File{path.string()}), c.size) << c.text;
    }
    EXPECT_EQ(
        SliceParser::getResolutionFromFile(juce::File{(home.documents() / "missing.xml").string()}),
        (juce::Point<int>{1920, 1080}));
}

TEST(SliceParser, ParseReadsTheHostSetupAndKeepsScreensWhenNoneIsFound)
{
    fixtures::TemporaryHome home;
    SliceParser parser;
    parser.resXmlParser.setVersion(7);
    // The temporary home holds no setup yet, so this parse finds nothing and the parser stays
    // empty.
    parser.parse();
    EXPECT_TRUE(parser.getScreens().isEmpty());

    // B is the second slice written and the disabled one. After the reversal it is expected at
    // index 0, with A at index 1. "Stage" has no slices but still counts as a screen.
    home.writeSetup({{"Fader", {{"A"}, {"B", false}}}, {"Stage", {}}});
    parser.parse();
    auto screens = parser.getScreens();
    ASSERT_EQ(screens.size(), 2);
    EXPECT_EQ(screens[0].name, "Fader");
    ASSERT_EQ(screens[0].slices.size(), 2);
    EXPECT_EQ(screens[0].slices[0].name, "B");
    EXPECT_FALSE(screens[0].slices[0].enabled);
    EXPECT_EQ(screens[0].slices[1].getPoints(), points({{0, 0}, {100, 0}, {100, 100}, {0, 100}}));

    // With the setup gone, parse must leave the two screens of the previous call in place. The
    // same missing file gave an empty list at the start only because there was nothing to keep.
    std::filesystem::remove(home.documents() / fixtures::setupFile);
    parser.parse();
    EXPECT_EQ(parser.getScreens().size(), 2);
}
