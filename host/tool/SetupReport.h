#pragma once

#include "geometry/SliceArea.h"
#include "host/tool/Arguments.h"
#include "host/tool/DocumentsRedirect.h"
#include "setup/HostSetup.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tool
{
/** What the plug-in finds in the current Documents folder, from the same reading of the setup
    that the plug-in makes (HostSetup), with what it quietly passes over spelled out: missing,
    refused and malformed files and why, the preset that is or is not followed, the screens that
    do not qualify, the slices that draw nothing. */
struct SetupReport
{
    struct FileFinding
    {
        std::string path;
        FileState state = FileState::missing;
        std::string reason; ///< why it was not loaded; empty when loaded or missing
    };

    struct Preset
    {
        std::string name;
        FileFinding file;
        PresetState state = PresetState::missing;
    };

    struct Composition
    {
        std::string named;     ///< the path as "config.xml" writes it
        FileFinding file;      ///< where that path leads
        std::string name;      ///< from its "CompositionInfo"
        std::string writtenBy; ///< e.g. "Resolume Arena 7.15.0 (revision 25948)", or empty
    };

    /** One slice of a qualifying screen: one parameter of the plug-in. */
    struct Fader
    {
        int index = 0;
        std::string name; ///< the slice's full name: the display name hosts show from 7.3 on
        /** The 16-byte name it registers with the host (uniqueFaderNames), under which a saved
            composition keeps its value, and which hosts without display names show. */
        std::string hostName;
        std::string group; ///< the heading hosts that show groups show it under: its screen's name
        bool enabled = true;
        float defaultValue = 1.0f;
        int triangles = 0;
        std::string noTrianglesReason; ///< empty when the slice yields triangles
        /** When its name has a suffix: the parameter that has the name its slice's gives. */
        std::optional<int> nameTakenBy;
        /** Other parameters with the same group and full name, which even hosts that show
            groups and display names show alike. */
        std::vector<int> sameGroupAndName;
    };

    /** One slice of any screen, with its area. The fader slices' areas are built in parameter
        order from one budget of points, as the plug-in builds them, the other slices' from a
        budget of their own. */
    struct SliceFinding
    {
        std::string name;
        std::int64_t uniqueId = 0;
        SliceArea area; ///< in composition pixels, origin top left
    };

    struct ScreenFinding
    {
        std::string name;
        std::int64_t uniqueId = 0;
        bool enabled = true;
        bool qualifies = false;
        std::vector<SliceFinding> slices; ///< in the screen's order: the reverse of the file's
        std::vector<Fader> faders; ///< for a qualifying screen, one per slice in the same order
    };

    std::string documentsFolder;
    bool documentsFound = false;
    std::string appFolder; ///< the folder of HostSetup::hostVersion
    bool appFolderFound = false;
    std::optional<std::string> unreadVersion6Folder; ///< present but never read

    FileFinding configuration;
    std::optional<Composition> composition; ///< none when the configuration names none

    FileFinding setupFile;
    std::optional<Preset> preset;               ///< none when the setup names none
    std::optional<std::string> screensReadFrom; ///< none when there is no setup to read

    Size compositionSize; ///< as the host would size the plug-in's output

    std::vector<ScreenFinding> screens;
    int parameterCount = 0;

    /** The host's files the findings come from, or would if they were there: the setup file, the
        preset it names, the configuration and the composition it names. */
    std::vector<juce::File> hostFiles;

    /** Reads what the plug-in would read now, and the composition; paths are shown as the
        redirect shows them. */
    static SetupReport read(const DocumentsRedirect& documents);

    /** Why the setup gives no parameters, e.g. "no screen qualifies"; meant for a report whose
        parameterCount is 0. */
    std::string noParametersReason() const;
};

// The words in which explain and map describe a slice.

/** The kind of its area: its outline ("rectangle", "polygon, 7 points" or "curves (4 segments,
    52 points drawn)"), then what its mask does (", mask inside: " or ", mask cut out: " and the
    mask's contour, or ", mask off"), and "; empty" when nothing is left to draw. */
std::string outlineText(const SliceArea& area);

/** A fader's triangles: "5", or "none: fewer than three points". */
std::string trianglesText(const SetupReport::Fader& fader);

/** A fader's default: "1 (on)", "0 (off)". */
std::string defaultText(const SetupReport::Fader& fader);

/** The composition size that the setup in the current Documents folder gives, from the plug-in's
    reading of the setup: the size a host gives the plug-in's output. */
Size readCompositionSize();
} // namespace tool
