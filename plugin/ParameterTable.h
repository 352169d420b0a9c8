#pragma once

#include "plugin/SlicesFrom.h"
#include "setup/Slice.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/** What each of the effect's parameters is in one reading of the setup, said once for the frames,
    the host's questions and the tools.

    The parameters are fixed when the host starts: first one fader per slice of the fader screens
    read then (the registered screens), in their order, then spareCount spare faders, then the
    option "Slices from" (slicesFrom), which says where an instance sits. While the
    host runs, each fader follows its own slice; a slice added to a fader screen since the start
    takes the lowest spare no slice has taken, in the order its fader would have after a restart,
    and keeps it for as long as the table is followed. A parameter whose slice is gone, or not on
    a fader screen, is hidden; so is a spare no slice has taken.

    A table is built from the one before it, so that spares keep their slices from reading to
    reading; every instance shares the tables of the process's readings, and so agrees on them.
    Each instance shows and draws those of the shown faders and spares whose slices take their
    picture from where it sits (isShownOn).
*/
struct ParameterTable
{
    static constexpr int spareCount = 16;

    /** What a parameter of the host is, by its index. */
    enum class Kind : std::uint8_t
    {
        fader,      ///< one of the registered slices'
        spare,      ///< for a slice added while the host runs
        slicesFrom, ///< the option that says where an instance sits
        none        ///< past the last parameter
    };

    /** What the parameter at index is among faderCount faders: the spares follow them, then
        "Slices from". */
    static Kind kindOf(std::size_t index, std::size_t faderCount);

    /** The group the spares show under, after the screens' groups. */
    static const char* const spareGroup;

    /** A spare's full name, from "New slice 1" for the first. */
    static std::string spareName(int spare);

    /** A parameter as the effect registers it at the host's start. */
    struct Registration
    {
        Kind kind = Kind::fader;
        std::string name;          ///< its full name: its slice's, the spare's or the option's
        std::string hostName;      ///< the 16-byte name it registers under (uniqueFaderNames)
        std::string group;         ///< its screen's name, spareGroup, or none for the option
        float defaultValue = 1.0f; ///< for the option, its source: the composition
        /** From the start, in an instance on the composition: the faders of slices that take
            their picture from there are, the other faders and the spares are not; the option
            is. */
        bool visible = true;
        /** When hostName has a suffix: the parameter, by index, that holds the name its own gives
            (FaderName::nameTakenBy). */
        std::optional<std::size_t> nameTakenBy;
    };

    /** The parameters of the registered screens, by index: the faders, then the spares, then the
        option. The option keeps its name: a fader of the same name takes a suffix. */
    static std::vector<Registration> registrationOf(const juce::Array<Screen>& registered);

    /** What a parameter does now. */
    enum class State : std::uint8_t
    {
        shown,                ///< fades its slice
        sliceGone,            ///< hidden: its slice is in no screen of the setup
        screenDoesNotQualify, ///< hidden: its slice is on a screen whose name lacks "fader"
        free                  ///< hidden: a spare no slice has taken
    };

    /** The state's name: "shown", "sliceGone", "screenDoesNotQualify" or "free". */
    static const char* stateName(State state);

    struct Parameter
    {
        State state = State::free;
        /** The slice it stands for: the registered slice's uniqueId for a fader, the one of the
            slice that took it for a spare, 0 for a free spare. */
        juce::int64 sliceId = 0;
        /** Its slice's default: 1 when the slice is switched on, 0 when it is off. */
        float sliceDefault = 1.0f;
        /** What hosts that show display names show: the slice's name for a fader, the slice's
            and its screen's, as in "Slice 7 (Left Faders)", for a spare; while hidden, the one
            it had. Never null; shared from table to table while it stays, and with the
            instances that show it, so that a frame that shows it makes no copy. */
        std::shared_ptr<const std::string> displayName;
        /** Where its slice takes its picture from; while hidden, where it did. */
        Slice::Input input;
        /** That input as an instance sits on it (slicesFrom::sourceOf), or slicesFrom::none. */
        int source = slicesFrom::none;

        bool isShown() const { return state == State::shown; }
    };

    /** Why a parameter in the state is hidden while its slice, of that name, is gone: "its slice
        "Left 1" was deleted", or "its slice "Left 1" is now on a screen whose name has no
        "fader""; empty for a parameter shown or free. */
    static std::string hiddenBecause(State state, const std::string& sliceName);

    /** Why an added slice holds no spare. */
    enum class Unheld : std::uint8_t
    {
        noSpareLeft,     ///< every spare was taken first
        sharedIdentifier ///< its uniqueId is 0 or another slice's, so it cannot be followed
    };

    /** The reason's name: "noSpareLeft" or "sharedIdentifier". */
    static const char* unheldName(Unheld reason);

    /** Why an added slice holds no spare, in words: "no spare left: all 16 were taken first; a
        restart of the host gives it a fader of its own", or why its identifier cannot be
        followed. */
    static std::string unheldBecause(Unheld reason);

    struct AddedSliceWithoutSpare
    {
        int slice = 0; ///< its number
        Unheld reason = Unheld::noSpareLeft;
    };

    /** What changed about a parameter from one table to the next, as bits. */
    enum Change : unsigned
    {
        visibilityChanged = 1,
        displayNameChanged = 2,
        spareTaken = 4,  ///< a slice took the spare: its value starts at the slice's default
        inputChanged = 8 ///< its slice takes its picture from another input; the host sees nothing
    };

    struct ChangedParameter
    {
        std::uint32_t index = 0;
        unsigned changes = 0;
    };

    /** The table at the host's start, of the registered screens: every fader shows its slice,
        numbered as the parameter is, and every spare is free. */
    static ParameterTable atStart(const juce::Array<Screen>& registered);

    /** The table of a later reading, whose fader screens are current and whose other screens
        hold the slices of the sorted identifiers elsewhere; the current slices are numbered
        from 0, screen after screen. */
    static ParameterTable follow(const ParameterTable& before,
                                 const juce::Array<Screen>& registered,
                                 const juce::Array<Screen>& current,
                                 const std::vector<juce::int64>& elsewhere);

    /** What changed about one parameter between its entries in two tables. */
    static unsigned changesBetween(const Parameter& earlier, const Parameter& later);

    /** What the parameter at index is in this table. */
    Kind kindOf(std::size_t index) const { return kindOf(index, faderCount); }

    /** The index of "Slices from", after the faders and the spares. */
    std::size_t slicesFromIndex() const { return faderCount + spareCount; }

    /** Whether an instance that sits on source (slicesFrom) shows the fader or spare at index and
        draws its slice: the table shows it, and its slice takes its picture from there. An
        instance on no source shows none, and no instance the slices that no source has. Cheap
        enough for every parameter in every frame. */
    bool isShownOn(std::size_t index, int source) const
    {
        return source != slicesFrom::none && sliceOf[index] >= 0 &&
               parameters[index].source == source;
    }

    /** An element of "Slices from": a source an instance can sit on, and whether a shown fader
        or spare takes its picture from it now. */
    struct Source
    {
        int source = 0;
        bool feedsSlices = false;

        bool operator==(const Source& other) const
        {
            return source == other.source && feedsSlices == other.feedsSlices;
        }
        bool operator!=(const Source& other) const { return !(*this == other); }
    };

    std::size_t faderCount = 0;        ///< the registered faders; the spares follow them
    std::vector<Parameter> parameters; ///< the faders and spares, by index
    std::vector<int> sliceOf; ///< by index: its slice's number while shown, else -1; frames read it
    /** The elements of "Slices from", by source: the composition first, then every group and
        every layer that feeds shown faders or spares, or did in a table this one follows, so
        that a value an instance once held keeps its element while the table is followed. */
    std::vector<Source> sources;
    std::vector<AddedSliceWithoutSpare> withoutSpare; ///< in the order they were added
    std::vector<ChangedParameter> changes;            ///< since the table followed, by index
};
