#pragma once

#include "setup/ResXmlParser.h"
#include "setup/Slice.h"

/** Reads the host's advanced output setup into Screen and Slice records.

    parse() lets the locator load the host's files and reads the screens of the setup element it
    found; the class-level functions read the same format from a given element or file. Tag names
    match without regard to case; attribute names, group names ("Common", "Output", "Input") and
    parameter names ("Name", "Enabled", "Flip", "Input Source") match exactly. Text that is not a
    number reads as 0; an "Input Source" that names no input the effect knows is another input.
*/
class SliceParser
{
public:
    SliceParser();
    SliceParser(const SliceParser&) = delete;
    SliceParser& operator=(const SliceParser&) = delete;

    /** Loads the host's files and, when a setup element was found, replaces the screens with the
        ones it describes; otherwise the screens stay as they were. */
    void parse();

    /** A copy of the screens read by the last successful parse(). */
    juce::Array<Screen> getScreens() const;

    /** The screens under the setup element's "screens" child, in document order, each with its
        slices in reverse document order. */
    static juce::Array<Screen> getScreensFromXml(juce::XmlElement* setupElement);

    /** The screens of a setup file whose root is, or has a child, "ScreenSetup"; empty
        otherwise. */
    static juce::Array<Screen> getScreensFromFile(juce::File file);

    /** The "CurrentCompositionTextureSize" of a setup file (x width, y height); 1920 x 1080 when
        the file, the setup element or the size is missing. */
    static juce::Point<int> getResolutionFromFile(juce::File file);

    /** Appends the point ("x", "y") of a "v" element to the list; a missing coordinate is 0. */
    static void addPointToSlice(juce::XmlElement* vertex, juce::Array<juce::Point<float>>& points);

    ResXmlParser resXmlParser; ///< the locator; its user fixes the host version before parse()

private:
    juce::Array<Screen> screens;
};
