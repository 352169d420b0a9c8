/*
 * Locates the host's files under the Documents folder and holds two parsed trees, the composition
 * and the output setup. The setup is loaded at once by setAssXml(), which may swap its root for a
 * part of the preset it names. The composition is only marked by setCompXml() and is read by the
 * first query that needs it. Each of these loads records what it met in the shared findings, so a
 * later query can change them. Paths build on appFolder, which should be fixed or detected before
 * anything is loaded.
 */
#include "setup/ResXmlParser.h"

namespace
{
constexpr int defaultWidth = 1920;
constexpr int defaultHeight = 1080;

// The host's files are named by appending fixed text to a folder's full path.
juce::File appendToPath(const juce::File& folder, const juce::String& text)
{
    return juce::File{folder.getFullPathName() + text};
}

juce::Point<int> readSize(const juce::XmlElement& element)
{
    // Each side falls back on its own: an element with only a width of 1280 gives 1280 x 1080.
    return {element.getIntAttribute("width", defaultWidth),
            element.getIntAttribute("height", defaultHeight)};
}

// The first element named "0:1" among the children of the "inputs" lists of "sizing".
const juce::XmlElement* findFirstInputSize(const juce::XmlElement& sizing)
{
    // A list without such a child does not end the search; the next "inputs" list is tried.
    for (auto* inputs : sizing.getChildWithTagNameIterator("inputs"))
        if (auto* input = inputs->getChildByAttribute("name", "0:1"))
            return input;
    return nullptr;
}
} // namespace

const char* presetStateName(PresetState state)
{
    // There is no default label, so a compiler can warn when a new state has no case;
    // noScreenSetup leaves the switch for the return at the end.
    switch (state)
    {
    case PresetState::inForce:
        return "inForce";
    case PresetState::unsafeName:
        return "unsafeName";
    case PresetState::refused:
        return "refused";
    case PresetState::missing:
        return "missing";
    case PresetState::malformed:
        return "malformed";
    case PresetState::noScreenSetup:
        break;
    }
    return "noScreenSetup";
}

ResXmlParser::ResXmlParser() = default;

juce::File ResXmlParser::getAppFolder(int version)
{
    const auto documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    switch (version)
    {
    case 7:
        return documents.getChildFile("Resolume Arena");
    case 6:
        return documents.getChildFile("Resolume Arena 6");
    default:
        return {};
    }
}

void ResXmlParser::setVersion(int version)
{
    // Changes the folder alone: trees and findings loaded from an earlier folder stay until they
    // are loaded again.
    appFolder = getAppFolder(version);
}

juce::File ResXmlParser::getAppFolder()
{
    // A detected folder is kept, so once version 6's is chosen, a version 7 folder that appears
    // later goes unnoticed until setVersion() changes or clears it.
    if (appFolder == juce::File{})
    {
        const auto version6 = getAppFolder(6);
        const auto version7 = getAppFolder(7);
        if (version7.exists())
            appFolder = version7;
        else if (version6.exists())
            appFolder = version6;
    }
    return appFolder;
}

juce::File ResXmlParser::getPrefsFolder()
{
    return appendToPath(getAppFolder(), "/Preferences");
}

juce::File ResXmlParser::getConfigFile()
{
    return appendToPath(getPrefsFolder(), "/config.xml");
}

juce::File ResXmlParser::getSetupFile()
{
    return appendToPath(getPrefsFolder(), "/AdvancedOutput.xml");
}

juce::File ResXmlParser::getPresetFile(const juce::String& presetName)
{
    // The name is joined unchecked, so call isSafePresetName() before opening the result.
    return appendToPath(getAppFolder(), "/Presets/Advanced Output/" + presetName + ".xml");
}

// A preset name is joined into a path inside the presets folder; a name that could lead out of
// that folder is never opened.
bool ResXmlParser::isSafePresetName(const juce::String& presetName)
{
    // Refuses separators of both kinds on every platform, even where the path would stay inside:
    // "Show/Main" is refused as well as "../Main".
    return !presetName.containsAnyOf("/\\") && presetName != "." && presetName != ".." &&
           !juce::File::isAbsolutePath(presetName);
}

XmlFile::Loaded ResXmlParser::loadConfiguration()
{
    return XmlFile::load(getConfigFile(), HostFile::configurationCap);
}

std::unique_ptr<juce::XmlElement> ResXmlParser::getConfigXml()
{
    return loadConfiguration().root;
}

juce::String ResXmlParser::getCompositionPath(const juce::XmlElement& config)
{
    if (auto* application = config.getChildByAttribute("name", "Application"))
        if (auto* settings = application->getChildByAttribute("name", "Settings"))
            if (auto* current = settings->getChildByAttribute("name", "CurrentCompositionFile"))
                return current->getStringAttribute("value");
    return {};
}

void ResXmlParser::setXmls()
{
    setCompXml();
    setAssXml();
}

void ResXmlParser::setCompXml()
{
    compositionPending = true;
}

void ResXmlParser::loadPendingComposition()
{
    if (!compositionPending)
        return;
    // Cleared before loading, so a failed load is not repeated by every query; setCompXml() has to
    // mark it again.
    compositionPending = false;

    const auto config = loadConfiguration();
    findings.configuration = config.finding;
    // The old findings go even though compXml may stay. After a failed reload, the findings can
    // thus report a missing file while compXml still holds the earlier composition.
    findings.compositionNamed.reset();
    findings.composition = {};
    if (config.root == nullptr)
        return;

    const auto compositionPath = getCompositionPath(*config.root);
    if (compositionPath.isEmpty())
        return;
    findings.compositionNamed = compositionPath;
    auto composition = XmlFile::load(juce::File{compositionPath}, HostFile::compositionCap);
    findings.composition = composition.finding;
    // A file that counts as missing leaves the held tree alone; otherwise the root is taken over
    // even when it is null, which empties compXml.
    if (!composition.finding.countsAsMissing())
        compXml = std::move(composition.root);
}

void ResXmlParser::setAssXml()
{
    const auto defaultSetupFile = getSetupFile();
    auto setup = XmlFile::load(defaultSetupFile, HostFile::setupCap);
    findings.setupFile = setup.finding;
    // Leaves the setup element, assFile and the preset's findings from the previous load in place;
    // only the finding for the setup file is new.
    if (setup.finding.countsAsMissing())
        return;

    assXml = std::move(setup.root);
    findings.preset.reset();
    findings.screensReadFrom.reset();
    if (assXml == nullptr)
        return;

    // Set to the default first; followPreset() replaces it only on success, so each of its early
    // returns leaves the default file named here.
    findings.screensReadFrom = defaultSetupFile;
    // Held as a copy, because followPreset() may replace the element that the attribute belongs
    // to.
    const auto presetName = assXml->getStringAttribute("presetFile");
    if (presetName.isEmpty())
    {
        assFile = defaultSetupFile;
        return;
    }
    // Names the preset even if it turns out to be unusable. With a missing preset "Show", assFile
    // ends in "Show.xml" while screensReadFrom still names "AdvancedOutput.xml".
    assFile = getPresetFile(presetName);
    followPreset(presetName);
}

void ResXmlParser::followPreset(const juce::String& presetName)
{
    // A reference into findings, so the states set below are recorded there directly, whichever
    // return is taken.
    auto& preset = findings.preset.emplace(PresetFinding{presetName, {assFile}});
    if (!isSafePresetName(presetName))
    {
        preset.state = PresetState::unsafeName;
        return;
    }

    const auto loaded = XmlFile::load(assFile, HostFile::setupCap);
    preset.file = loaded.finding;
    switch (loaded.finding.state)
    {
    case FileState::loaded:
        break;
    case FileState::missing:
        preset.state = PresetState::missing;
        return;
    case FileState::malformed:
        preset.state = PresetState::malformed;
        return;
    case FileState::notRegularFile:
    case FileState::tooLarge:
    case FileState::unreadable:
        preset.state = PresetState::refused;
        return;
    }

    // Only the loaded state gets this far, and root is used without a null check: this relies on
    // that state coming with a root.
    auto* screenSetup = loaded.root->getChildByName("ScreenSetup");
    if (screenSetup == nullptr)
    {
        preset.state = PresetState::noScreenSetup;
        return;
    }
    // Copied because screenSetup belongs to the tree in loaded, which is destroyed on return. From
    // here on assXml is the "ScreenSetup" itself, so getCompSize() looks for its size elements
    // among the children of that element, not of the setup file's root.
    assXml = std::make_unique<juce::XmlElement>(*screenSetup);
    preset.state = PresetState::inForce;
    findings.screensReadFrom = assFile;
}

juce::XmlElement ResXmlParser::getCompXml()
{
    loadPendingComposition();
    return compXml != nullptr ? *compXml : juce::XmlElement{"Composition"};
}

juce::File ResXmlParser::getAssFile() const
{
    return assFile;
}

juce::Point<int> ResXmlParser::getCompSize()
{
    // The setup wins as soon as it holds a size element, even one without attributes, which gives
    // 1920 x 1080. Only when it holds none is the composition loaded, which may read files.
    if (assXml != nullptr)
    {
        if (auto* textureSize = assXml->getChildByName("CurrentCompositionTextureSize"))
            return readSize(*textureSize);
        if (auto* sizing = assXml->getChildByName("sizing"))
            if (auto* input = findFirstInputSize(*sizing))
                return readSize(*input);
    }
    loadPendingComposition();
    if (compXml != nullptr)
        if (auto* info = compXml->getChildByName("CompositionInfo"))
            return readSize(*info);
    return {defaultWidth, defaultHeight};
}

juce::String ResXmlParser::getCompName()
{
    loadPendingComposition();
    if (compXml != nullptr)
        if (auto* info = compXml->getChildByName("CompositionInfo"))
            return info->getStringAttribute("name");
    return {};
}

void ResXmlParser::getVersionInfo(juce::String& name, int& majorVersion, int& minorVersion,
                                  int& microVersion, int& revision)
{
    loadPendingComposition();
    if (compXml == nullptr)
        return;
    auto* info = compXml->getChildByName("versionInfo");
    if (info == nullptr)
        return;
    // Once "versionInfo" exists, every output is overwritten: an absent attribute gives an empty
    // name or 0, not the caller's value.
    name = info->getStringAttribute("name");
    majorVersion = info->getIntAttribute("majorVersion");
    minorVersion = info->getIntAttribute("minorVersion");
    microVersion = info->getIntAttribute("microVersion");
    revision = info->getIntAttribute("revision");
}

std::unique_ptr<juce::XmlElement> ResXmlParser::getOscXml()
{
    // Read afresh on each call; the finding is dropped, so a failure shows only as null.
    return XmlFile::load(appendToPath(getPrefsFolder(), "/osc.xml"), HostFile::configurationCap)
        .root;
}

bool ResXmlParser::multipleVersionsInstalled()
{
    return getAppFolder(6).exists() && getAppFolder(7).exists();
}

const FileFinding* LocatorFindings::presetLookedFor() const
{
    // Points into preset, so the result lasts no longer than that finding: the next setAssXml()
    // may reset it.
    return preset && preset->state != PresetState::unsafeName ? &preset->file : nullptr;
}

const LocatorFindings& ResXmlParser::getFindings() const
{
    // A live reference, not a snapshot: later loads show through it.
    return findings;
}

juce::String ResXmlParser::getElementName(juce::XmlElement* element)
{
    if (element == nullptr)
        return {};
    // Takes "Params" lists of any name and stops at the first "Name" even if its value is empty,
    // unlike the search for layer names in HostSetup.cpp.
    for (auto* params : element->getChildWithTagNameIterator("Params"))
        for (auto* param : params->getChildWithTagNameIterator("Param"))
            if (param->getStringAttribute("name") == "Name")
                return param->getStringAttribute("value");
    return {};
}
