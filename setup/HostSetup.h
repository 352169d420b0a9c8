#pragma once

#include "setup/SliceParser.h"

#include <map>

/** The host's output setup as the effect reads it, read once: the screens with their slices, and
    what was met on the way there. The effect keeps the screens; lumadrape-host explain prints the
    findings, so that both tell the same setup the same way.

    Construction reads the setup of host version 7 (hostVersion) from the user's Documents folder,
    as every construction of the effect does: "AdvancedOutput.xml", and the preset it names. The
    composition is not read then; getComposition() and getCompSize() read it, through the same
    locator, when they are first asked, and its findings appear in getFindings() from then on.
    Nothing throws: a setup that is missing or refused gives no screens, and the findings say why.
*/
class HostSetup
{
public:
    /** The host major version whose application folder is read; no other is. */
    static constexpr int hostVersion = 7;

    /** The folders that lead to the host's files. */
    struct Folders
    {
        juce::File documents;
        bool documentsFound = false;
        juce::File application; ///< the folder of hostVersion
        bool applicationFound = false;
        std::optional<juce::File> unreadVersion6; ///< the version 6 folder, when one exists
    };

    /** What the composition says of itself. */
    struct Composition
    {
        juce::String name;   ///< from its "CompositionInfo"
        juce::String writer; ///< the host that wrote it, from its "versionInfo"; empty without one
        int majorVersion = 0;
        int minorVersion = 0;
        int microVersion = 0;
        int revision = 0;
        /** Each layer's name by the number the host shows it under, from 1 at the bottom: the
            name of its "Layer" with "layerIndex" one less; "Layer 2" for the second when it has
            none of its own. */
        std::map<int, juce::String> layerNames;
        /** Each layer group's name by its number, from 1 for its first "Group" in the file;
            "Group 2" for the second when it has none of its own. */
        std::map<int, juce::String> groupNames;
    };

    /** Reads the setup now. */
    HostSetup();
    HostSetup(const HostSetup&) = delete;
    HostSetup& operator=(const HostSetup&) = delete;

    /** The screens in the setup's order, each with its slices in the reverse of the file's order;
        empty when no setup was found. */
    const juce::Array<Screen>& getScreens() const;

    /** The folders as they are now; looked up when asked, as the effect itself needs none of
        this. */
    static Folders getFolders();

    /** The setup file, the preset and the file the screens were read from; the configuration and
        the composition once getComposition() or getCompSize() has read them. */
    const LocatorFindings& getFindings() const;

    /** Reads "config.xml" and the composition it names, the first time, and says what the
        composition holds; empty when there is none. */
    Composition getComposition();

    /** The composition's size as a host sizes the effect's output (x width, y height): from the
        setup, else from the composition, which is read for it if need be, else 1920 x 1080. */
    juce::Point<int> getCompSize();

private:
    friend struct SetupReading;

    SliceParser parser;
    juce::Array<Screen> screens;
};

/** A reading of the host's setup as the effect keeps it: the screens and what was met on the way,
    without the documents they were read from. Plain data, copied deeply. */
struct SetupReading
{
    juce::Array<Screen> screens; ///< as HostSetup::getScreens() gives them
    LocatorFindings findings;    ///< the setup file's and the preset's; no composition

    /** Reads the host's setup now, as HostSetup does. */
    static SetupReading read();

    /** Whether the setup file and the preset it names, if any, were each read whole. A setup that
        is missing, refused or malformed (half-written, say, or empty), or that names a preset
        which is, is a state that a file in transit passes through. */
    bool isComplete() const;
};
