#pragma once

#include "setup/XmlFile.h"

#include <memory>
#include <optional>

/** What became of the preset that a setup file names. */
enum class PresetState
{
    inForce,       ///< its "ScreenSetup" is the setup element
    unsafeName,    ///< the name would lead out of the presets folder, so it is never opened
    refused,       ///< not a regular file, too large or unreadable; the setup file is read instead
    missing,       ///< likewise
    malformed,     ///< likewise
    noScreenSetup, ///< parses but holds no "ScreenSetup"; likewise
};

/** The state's name, as scripts read it: "inForce", "unsafeName", "refused", "missing",
    "malformed" or "noScreenSetup". */
const char* presetStateName(PresetState state);

/** The preset that a setup file names, and what became of it. */
struct PresetFinding
{
    juce::String name; ///< as the setup file writes it
    FileFinding file;  ///< where it is looked for, and the state it was met in
    PresetState state = PresetState::missing;
};

/** What the locator met in the host's files on its way, for those who explain it. */
struct LocatorFindings
{
    FileFinding setupFile;                        ///< "AdvancedOutput.xml"
    std::optional<PresetFinding> preset;          ///< when the setup file names one
    std::optional<juce::File> screensReadFrom;    ///< the file whose setup element is held
    FileFinding configuration;                    ///< "config.xml", once the composition is loaded
    std::optional<juce::String> compositionNamed; ///< the path that "config.xml" names, if any
    FileFinding composition;                      ///< the file that path names

    /** The preset the setup file names, as it was met, when it was looked for at all (a name
        that leads out of the presets folder is not); else null. */
    const FileFinding* presetLookedFor() const;
};

/** Finds the host application's files in the user's Documents folder and loads, read only, the
    two documents the rest of the system needs: the composition the host has open (named by
    "config.xml") and the advanced output setup ("AdvancedOutput.xml", or the preset it names).
    Further queries answer questions about the composition, the setup and the host's folders.

    The composition is loaded only when a query needs it: setXmls() reads the setup alone, and
    the first of getCompXml(), getCompName(), getVersionInfo() and getCompSize() that needs the
    composition reads "config.xml" and the composition it names, as they are at that moment.

    Nothing is reported and nothing throws: whatever is missing, refused, unreadable or malformed
    leaves the fields as they were or yields an empty or default value; what was met on the way is
    kept in getFindings(). Every file goes through XmlFile::load, with the cap of its kind. Not
    copyable; owns the elements it loads.
*/
class ResXmlParser
{
public:
    ResXmlParser();
    ResXmlParser(const ResXmlParser&) = delete;
    ResXmlParser& operator=(const ResXmlParser&) = delete;

    //==============================================================================================
    // Locating and loading

    /** The application folder of a host major version in the user's Documents folder: "Resolume
        Arena" for 7, "Resolume Arena 6" for 6, the empty path for any other. Not checked to
        exist. */
    static juce::File getAppFolder(int version);

    /** Fixes appFolder to the given version's folder; any other version than 6 or 7 clears it, so
        that the next getAppFolder() detects it. */
    void setVersion(int version);

    /** appFolder, detected first while it is empty: version 7's folder if it exists, else
        version 6's; when neither exists it stays empty and is detected again next time. */
    juce::File getAppFolder();

    /** The host's preferences folder, appFolder + "/Preferences". */
    juce::File getPrefsFolder();

    /** The host configuration file, "config.xml" in the preferences folder. */
    juce::File getConfigFile();

    /** The default advanced output setup file, "AdvancedOutput.xml" in the preferences folder. */
    juce::File getSetupFile();

    /** Where a named preset is looked for: appFolder + "/Presets/Advanced Output/" + name +
        ".xml". */
    juce::File getPresetFile(const juce::String& presetName);

    /** Whether a preset name is opened at all; a name that could lead out of the presets folder
        is not. */
    static bool isSafePresetName(const juce::String& presetName);

    /** The host configuration, "config.xml" in the preferences folder, or null. */
    std::unique_ptr<juce::XmlElement> getConfigXml();

    /** The composition path a configuration names: the "value" of its "CurrentCompositionFile"
        under "Settings" under "Application"; empty when a link is missing. */
    static juce::String getCompositionPath(const juce::XmlElement& config);

    /** setCompXml(), then setAssXml(). */
    void setXmls();

    /** Marks the composition to be loaded again when a query next needs it. Loading it then puts
        the composition that the configuration names into compXml; it is left unchanged when the
        configuration or the named file is missing or refused, and emptied when the file is
        unreadable or does not parse. */
    void setCompXml();

    /** Loads the advanced output setup element into assXml and the file in force into assFile:
        the root of "AdvancedOutput.xml", or a copy of the "ScreenSetup" of the preset named by its
        "presetFile". A missing, unsafe or malformed preset keeps the default setup element. */
    void setAssXml();

    //==============================================================================================
    // Queries on what setXmls() loaded

    /** A deep copy of the composition; an empty "Composition" element when none is held. */
    juce::XmlElement getCompXml();

    /** The setup file in force after the last setAssXml(), or the empty path. */
    juce::File getAssFile() const;

    /** The composition's texture size (x width, y height): from the setup's
        "CurrentCompositionTextureSize", else its "sizing" input "0:1", else the composition's
        "CompositionInfo", else 1920 x 1080. */
    juce::Point<int> getCompSize();

    /** The composition's name from its "CompositionInfo", or empty. */
    juce::String getCompName();

    /** Fills the outputs from the composition's "versionInfo"; leaves them untouched without it. */
    void getVersionInfo(juce::String& name, int& majorVersion, int& minorVersion, int& microVersion,
                        int& revision);

    /** The host's OSC settings, "osc.xml" in the preferences folder, or null. */
    std::unique_ptr<juce::XmlElement> getOscXml();

    /** Whether the application folders of host versions 6 and 7 both exist. */
    static bool multipleVersionsInstalled();

    /** The display name in an object's parameter list: the "value" of the first "Param" named
        "Name" in its "Params" lists; empty when there is none or the element is null. */
    static juce::String getElementName(juce::XmlElement* element);

    /** What the last setAssXml() met and, once a query loaded the composition, what that met. */
    const LocatorFindings& getFindings() const;

    //==============================================================================================
    std::unique_ptr<juce::XmlElement> compXml; ///< root of the current composition, or null
    std::unique_ptr<juce::XmlElement> assXml;  ///< the advanced output setup element, or null
    juce::File assFile;                        ///< the setup file in force, or the empty path
    juce::File appFolder;                      ///< the host's application folder, or the empty path

private:
    /** Loads the composition when setCompXml() marked it to be loaded. */
    void loadPendingComposition();

    /** Reads the preset that the setup element names and, when it holds a "ScreenSetup", makes a
        copy of that the setup element. */
    void followPreset(const juce::String& presetName);

    XmlFile::Loaded loadConfiguration();

    bool compositionPending = false;
    LocatorFindings findings;
};
