#pragma once

#include "juce/Juce.h"

#include <cstdint>
#include <string>

/** One slice of an output screen of the host's advanced output setup: its name, identifier,
    switched-on state, and the rectangles and outlines that place it on the input (the
    composition frame) and on the output.

    A plain value type: copies are deep and share nothing. Coordinates are kept exactly as the
    setup file gives them, in pixels of the composition, origin top left, y growing downwards.
*/
struct Slice
{
    juce::String name;
    juce::int64 uniqueId = 0;
    bool enabled = true;
    int flip = 0; ///< the output "Flip" setting, carried as read and applied by nothing
    juce::Array<juce::Point<float>> inputRect;
    float inputOrientation = 0.0f;
    juce::Array<juce::Point<float>> outputRect;
    float outputOrientation = 0.0f;
    juce::Array<juce::Point<float>> mask; ///< mask contour points, then input contour points
    juce::Array<juce::Point<float>> outputContour;

    // A contour's points run from anchor to anchor, one segment letter each: "L" a straight line to
    // the next anchor, "C" a cubic curve whose two control points follow its anchor. A closed
    // contour's last segment returns to the first anchor. Without letters, the points are joined
    // by straight lines.
    int maskContourSize = 0;           ///< how many of mask's points are the slice mask's contour
    juce::String maskSegments;         ///< the slice mask contour's segment letters, as read
    juce::String inputContourSegments; ///< the input contour's segment letters, as read
    bool maskEnabled = true; ///< the slice mask's "Enabled": when off, the mask changes nothing
    bool maskInvert = true;  ///< its "Invert": on shows only what lies inside the mask, off cuts
                             ///< the mask's shape out of the slice

    /** Where a slice takes its picture from: the host's "Input Source" of the slice, "K:N" with N
        counted from 1. A slice fed by a layer or a group shows that input's output directly, so
        an effect on the composition does not reach it; nor does one anywhere for another screen,
        the preview or an input the code does not name. */
    struct Input
    {
        enum class Source : std::uint8_t
        {
            composition, ///< code 0:N, and a slice without "Input Source"
            group,       ///< code 1:N: the N-th group of the composition, in its file's order
            layer,  ///< code 3:N, layer N counted from 1 at the bottom as the host numbers them
            screen, ///< code 4:N: the N-th screen of the setup, in its file's order
            other   ///< any other code, kept as written
        };

        Source source = Source::composition;
        int number = 0;    ///< for a group, a layer or a screen, its number from 1
        juce::String code; ///< as written; empty when the slice has no "Input Source"

        /** The input a code names; every text is an input, another one when it names no other. */
        static Input fromCode(const juce::String& code);

        /** The source's name in scripts' terms: "composition", "group", "layer", "screen" or
            "other". */
        static const char* sourceName(Source source);

        /** In words: "composition", "group 4", "layer 2", "screen 2" or "another input (code
            2:1)". */
        std::string describe() const;

        /** Whether both take the same picture: the composition, the same group, layer or screen,
            or another input of the same code. */
        bool operator==(const Input& other) const;
        bool operator!=(const Input& other) const { return !(*this == other); }
    };
    Input input;

    /** The outlines a slice can be drawn in. */
    enum class Outline
    {
        mask,     ///< its free-form mask or input contour
        inputRect ///< its input rectangle
    };

    /** The outline the slice is drawn in: the mask when it has points, else the input rectangle. */
    Outline getOutline() const;

    /** The points of the slice's outline on the input, those of getOutline(). */
    juce::Array<juce::Point<float>> getPoints() const;

    /** A run of points of one of the slice's lists, with its segment letters; it lives as long as
        the slice does and is not changed. */
    struct Contour
    {
        const juce::Point<float>* points = nullptr;
        int size = 0;
        juce::String segments;

        bool isEmpty() const { return size == 0; }
    };

    /** The slice mask's contour: the first maskContourSize points of mask. */
    Contour getMaskContour() const;

    /** The input contour: the points of mask after the slice mask's. */
    Contour getInputContour() const;

    /** The default of the slice's fader: 1 when the slice is switched on, 0 when it is off. */
    float getFaderDefault() const;

    /** A tree of type "slice" holding the name, identifier, enabled state, input rectangle
        (child "inputRect") and mask (child "mask"); the output side is not written. */
    juce::ValueTree toValueTree() const;

    /** Reads what toValueTree writes. Missing properties read as empty, 0 and false, so a tree
        without "enabled" gives a disabled slice. The tree's own type is not checked. */
    static Slice fromValueTree(juce::ValueTree tree);
};

/** One output screen of the host with its slices, in the order the setup reader stores them. */
struct Screen
{
    juce::int64 uniqueId = 0;
    juce::String name;
    juce::Array<Slice> slices;
    bool enabled = true;

    /** A tree of type "screen" with "uniqueId", "name", "enabled" and one "slice" child per
        slice. */
    juce::ValueTree toValueTree() const;

    /** Reads what toValueTree writes; every child, whatever its type, becomes one slice. */
    static Screen fromValueTree(juce::ValueTree tree);
};
