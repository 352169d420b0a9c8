/*
 * Loads the host's output setup at construction and answers questions about it. The parser's
 * locator finds and loads the files; the screens are kept here, while the findings and the
 * composition are asked of the locator. The composition queries can therefore read files and
 * change the findings long after construction.
 */
#include "setup/HostSetup.h"

HostSetup::HostSetup()
{
    // Must come before parse(): with no version fixed, the locator would detect a folder itself
    // and could settle on version 6's.
    parser.resXmlParser.setVersion(hostVersion);
    parser.parse();
    screens = parser.getScreens();
}

const juce::Array<Screen>& HostSetup::getScreens() const
{
    return screens;
}

HostSetup::Folders HostSetup::getFolders()
{
    Folders folders;
    folders.documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    folders.documentsFound = folders.documents.isDirectory();
    folders.application = ResXmlParser::getAppFolder(hostVersion);
    folders.applicationFound = folders.application.isDirectory();
    if (const auto version6 = ResXmlParser::getAppFolder(6); version6.exists())
        folders.unreadVersion6 = version6;
    return folders;
}

const LocatorFindings& HostSetup::getFindings() const
{
    return parser.resXmlParser.getFindings();
}

namespace
{
// What the host names a layer that has no name of its own: its "Name" holds the default text.
const juce::String unnamedLayer{"Layer #"};

/** The layers of a composition by the number the host shows them under, with their names. */
std::map<int, juce::String> layerNamesOf(const juce::XmlElement& composition)
{
    std::map<int, juce::String> names;
    for (auto* layer : composition.getChildWithTagNameIterator("Layer"))
    {
        const auto index = layer->getStringAttribute("layerIndex");
        // Digits alone rule out a sign, and at most nine of them keep the sum below within an int:
        // 999999999 gives 1000000000.
        if (index.isEmpty() || !index.containsOnly("0123456789") || index.length() > 9)
            continue;
        const int number = index.getIntValue() + 1;
        juce::String name;
        for (auto* params : layer->getChildWithTagNameIterator("Params"))
            if (params->getStringAttribute("name") == "Params")
                for (auto* param : params->getChildWithTagNameIterator("Param"))
                    if (param->getStringAttribute("name") == "Name" && name.isEmpty())
                        name = param->getStringAttribute("value");
        // When two layers claim one number, emplace() keeps the first. A "layerIndex" of 1 with
        // the name "Layer #" is stored as 2, "Layer 2".
        names.emplace(number, name.isEmpty() || name == unnamedLayer
                                  ? "Layer " + juce::String(number)
                                  : name);
    }
    return names;
}
} // namespace

HostSetup::Composition HostSetup::getComposition()
{
    auto& locator = parser.resXmlParser;
    Composition composition;
    composition.name = locator.getCompName();
    locator.getVersionInfo(composition.writer, composition.majorVersion, composition.minorVersion,
                           composition.microVersion, composition.revision);
    // getCompName() has loaded the pending composition by now; this direct look at compXml must
    // stay after it.
    if (locator.compXml != nullptr)
        composition.layerNames = layerNamesOf(*locator.compXml);
    return composition;
}

juce::Point<int> HostSetup::getCompSize()
{
    return parser.resXmlParser.getCompSize();
}

SetupReading SetupReading::read()
{
    HostSetup setup;
    // The local setup ends here, so its screens can be moved out; the findings are copied.
    return {std::move(setup.screens), setup.getFindings()};
}

bool SetupReading::isComplete() const
{
    if (findings.setupFile.state != FileState::loaded)
        return false;
    const auto& preset = findings.preset;
    // An unsafe name counts as complete because that preset is never opened, so no later state of
    // a file could change the outcome.
    return !preset || preset->state == PresetState::inForce ||
           preset->state == PresetState::unsafeName;
}
