#pragma once

#include "geometry/AreaOverlap.h"
#include "geometry/SliceArea.h"
#include "host/tool/Arguments.h"
#include "host/tool/DocumentsRedirect.h"
#include "host/tool/FollowedParameters.h"
#include "plugin/SetupAreas.h"
#include "setup/HostSetup.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tool
{
/** What the plug-in finds in the current Documents folder, from the same reading of the setup
    that the plug-in makes (HostSetup), with what it quietly passes over spelled out: missing,
    refused and malformed files and why, the preset that is or is not followed, the screens that
    do not qualify, the slices that draw nothing; and what each of the plug-in's parameters is in
    this reading, as a host that started at the first reading followed has it. */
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

    /** How much of a fader slice's area the fader slices drawn after it by the same instance
        cover. An instance draws the slices of its input (slicesFrom::sourceOf) that have a
        parameter, in their numbers' order across the fader screens, each over the ones before:
        where a later one is at 1, the earlier one's fader changes nothing. */
    struct Cover
    {
        /** A later slice whose area overlaps the fader slice's. */
        struct Coverer
        {
            int parameter = 0;
            std::size_t screen = 0; ///< its screen's position among screens
            double share = 0.0;     ///< of the fader slice's area, under this slice alone
        };

        AreaOverlap::Outcome outcome = AreaOverlap::Outcome::measured;
        double share = 0.0;      ///< of its area, under the later slices together: 0 to 1
        std::vector<Coverer> by; ///< by parameter, ascending; when not measured, none

        bool isMeasured() const { return outcome == AreaOverlap::Outcome::measured; }
    };

    /** One slice of a qualifying screen, and the parameter that fades it. */
    struct Fader
    {
        /** The parameter, an index into parameters; -1 for none: for every fader of a reading
            the effect does not take (see taken), and for a slice added since the host's start
            that holds no spare, noParameter saying why. */
        int index = -1;
        std::optional<ParameterTable::Unheld> noParameter;
        std::string name; ///< the slice's full name
        bool enabled = true;
        float defaultValue = 1.0f; ///< the slice's: what its parameter starts at
        Slice::Input input;        ///< where the slice takes its picture from
        /** The triangles the effect's own building fills the slice with (setupAreas::build);
            none when the composition size has no area. */
        int triangles = 0;
        std::string noTrianglesReason; ///< empty when the slice yields triangles
        /** Measured once per reading and input (AreaOverlap::measure); none for a slice that no
            instance draws: one without a parameter, or whose input is no source. */
        std::optional<Cover> cover;
    };

    /** One parameter of the plug-in as a host has it now: what it was shown at its start, and
        what the parameter does in this reading. */
    struct Parameter
    {
        /** An element of an option: the name a host lists, the value it sets. */
        struct Element
        {
            std::string name;
            int value = 0;
        };

        int index = 0;
        bool spare = false;
        /** Whether it is "Slices from", the option after the spares that says where an instance
            sits; a fader or a spare is not. */
        bool option = false;
        /** The 16-byte name it registers with the host (uniqueFaderNames), under which a saved
            composition keeps its value, and which hosts without display names show. */
        std::string hostName;
        std::string group;         ///< the heading hosts that show groups show it under
        float defaultValue = 1.0f; ///< as registered; for the option, its element's value
        /** Whether hosts with parameter visibility show it from their start, as an instance on
            the composition does: the faders of the slices that take their picture from there,
            and the option. */
        bool shownAtStart = true;
        /** What it does now; the option is always shown. */
        ParameterTable::State state = ParameterTable::State::free;
        /** What hosts show from 7.3 on: a fader's slice's full name, a spare's slice's with its
            screen's, as in "Slice 7 (Left Faders)"; while hidden, the one it had. */
        std::string displayName;
        std::int64_t sliceId = 0; ///< its slice's uniqueId; 0 for a spare no slice has taken
        /** When its name has a suffix: the parameter that has the name its own gives. */
        std::optional<int> nameTakenBy;
        /** Other shown parameters with the same group and display name, which even hosts that
            show groups and display names show alike. */
        std::vector<int> sameGroupAndName;
        /** The option's elements now, in the order a host lists them (ParameterTable::sources);
            none for a fader or a spare. */
        std::vector<Element> elements;

        bool isShown() const { return state == ParameterTable::State::shown; }

        /** The name of the option's element that has its default, or empty. */
        std::string defaultElement() const;
    };

    /** One slice of any screen, with its area. The fader slices' areas are built as the plug-in
        builds them (setupAreas::build), in parameter order from one budget of work, the other
        slices' from a budget of their own. */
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
    /** The composition's layers by the number the host shows them under, with their names; none
        when the composition was not read. */
    std::optional<std::map<int, std::string>> layerNames;
    /** The composition's layer groups by their number, from 1 in its file's order, with their
        names ("Group 2" for one without a name of its own); none when it was not read. */
    std::optional<std::map<int, std::string>> groupNames;

    FileFinding setupFile;
    std::optional<Preset> preset;               ///< none when the setup names none
    std::optional<std::string> screensReadFrom; ///< none when there is no setup to read

    Size compositionSize; ///< as the host would size the plug-in's output

    std::vector<ScreenFinding> screens;

    /** Whether this reading is the host's start, whose fader screens give the parameters. */
    bool hostStart = true;
    /** Whether the effect takes this reading: a later one that is incomplete it does not. */
    bool taken = true;
    int faderCount = 0; ///< the faders the host was shown at its start; the spares follow them
    std::vector<Parameter> parameters; ///< by index: the faders, the spares, then the option

    /** The budget of work the fader slices' areas were built from (WorkBudget), as the effect
        builds them: all of it, and what was left at the end. */
    AreaWork budget;
    AreaWork budgetLeft;
    /** The fader slices that budget left empty, in parameter order. */
    std::vector<setupAreas::SlicePlace> faderSlicesLeftEmpty;

    /** The host's files the findings come from, or would if they were there: the setup file, the
        preset it names, the configuration and the composition it names, each as the readers met
        it, with the identity it had then. */
    std::vector<::FileFinding> hostFiles;

    /** Reads what the plug-in would read now, and the composition; paths are shown as the
        redirect shows them. The parameters follow on from the readings followed took before, as
        the effect follows them while the host runs: a first reading is the host's start. */
    static SetupReport read(const DocumentsRedirect& documents, FollowedParameters& followed);

    /** The parameter that fades the fader's slice now, or null. */
    const Parameter* parameterOf(const Fader& fader) const;

    /** Whether the fader's slice was added to a fader screen since the host's start: it holds a
        spare, or there was none for it. */
    bool isAdded(const Fader& fader) const;

    /** Why a fader slice has no parameter: the effect does not take this reading, or, in the
        effect's words (ParameterTable::unheldBecause), why the slice added since the host's start
        holds no spare, e.g. "no spare left: all 16 were taken first; a restart of the host gives
        it a fader of its own". Meant for a fader without a parameter. */
    std::string noParameterReason(const Fader& fader) const;

    /** How many spares fade a slice now. */
    int sparesInUse() const;

    /** Every screen's name, in the setup's order: screen N, as a slice's input names it, is the
        N-th. */
    std::vector<std::string> screenNames() const;

    /** The name of the layer the input is, when it is a layer that the composition holds. */
    std::optional<std::string> layerNameOf(const Slice::Input& input) const;

    /** The name of the group the input is, when it is a group that the composition holds. */
    std::optional<std::string> groupNameOf(const Slice::Input& input) const;

    /** The name of the screen the input is, when it is a screen that the setup holds. */
    std::optional<std::string> screenNameOf(const Slice::Input& input) const;

    /** The parameters of the fader slices that draw nothing because the budget of work was
        spent (-1 for a slice added without a spare). */
    std::vector<int> leftEmptyByBudget() const;

    /** Why this reading gives no faders, as the effect tells the host's log, e.g. "no screen's
        name contains "fader": ..."; empty when a fader screen holds a slice. */
    std::string noFadersInReading;

    /** Why the host was shown no faders at its start; meant for a report whose faderCount is 0. */
    std::string noFadersReason() const;
};

// The words in which explain and map describe a slice.

/** The kind of its area: its outline ("rectangle", "polygon, 7 points" or "curves (4 segments,
    52 points drawn)"), then what its mask does (", mask inside: " or ", mask cut out: " and the
    mask's contour, or ", mask off"), and "; empty" when nothing is left to draw. */
std::string outlineText(const SliceArea& area);

/** A name of an enum's value as words, with the character between them: "cutOut" as "cut out"
    or "cut-out". */
std::string nameInWords(const std::string& name, char between);

/** A fader's triangles: "5", or "none: fewer than three points". */
std::string trianglesText(const SetupReport::Fader& fader);

/** The budget of work and what it left empty: "budget of work: 4010 of 101548 corners drawn,
    ...; every fader slice built within it", or "...; left empty: parameters 30, 31". */
std::string budgetText(const SetupReport& report);

/** Where a fader's slice takes its picture from: "composition"; a layer or a group with its name
    from the composition, as "layer 2 "BG"", "group 4 "All"", "layer 7 (not in the composition)"
    or "group 1 (the composition was not read)"; a screen with its name from the setup, as
    "screen 2 "Cercle"" or "screen 7 (not in the setup)"; or "another input (code 2:1)". */
std::string inputText(const SetupReport& report, const Slice::Input& input);

/** A fader's default: "1 (on)", "0 (off)". */
std::string defaultText(const SetupReport::Fader& fader);

/** Why a parameter whose slice is gone is hidden: "its slice "Left 1" was deleted", or "its slice
    "Left 1" is now on a screen whose name has no "fader""; empty for any other. */
std::string goneText(const SetupReport::Parameter& parameter);

/** The composition size that the setup in the current Documents folder gives, from the plug-in's
    reading of the setup: the size a host gives the plug-in's output. */
Size readCompositionSize();
} // namespace tool
