/*
 * Holds one reading of the host's output setup and answers from it. Construction parses the setup
 * and keeps the screens; composition queries go back to the parser's locator, which loads the
 * composition on first need and adds to the same findings. SetupReading::read() keeps the screens
 * and findings of a short-lived HostSetup, and isComplete() judges those findings.
 */
#include "setup/HostSetup.h"

HostSetup::HostSetup()
{
    // Set before parsing, because a locator with no folder fixed detects one itself and could
    // settle on version 6's.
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
/** The name the host shows a layer or group under: the "Name" of its "Params", or "Layer 2" and
    the like when that is empty or the host's default text ("Layer #"). */
juce::String shownName(const juce::XmlElement& element, const juce::String& kind, int number)
{
    juce::String name;
    // An empty name does not end the search, so the first one with text wins.
    for (auto* params : element.getChildWithTagNameIterator("Params"))
        if (params->getStringAttribute("name") == "Params")
            for (auto* param : params->getChildWithTagNameIterator("Param"))
                if (param->getStringAttribute("name") == "Name" && name.isEmpty())
                    name = param->getStringAttribute("value");
    const auto numbered = kind + " " + juce::String(number);
    return name.isEmpty() || name == kind + " #" ? numbered : name;
}

/** The layers of a composition by the number the host shows them under, with their names. */
std::map<int, juce::String> layerNamesOf(const juce::XmlElement& composition)
{
    std::map<int, juce::String> names;
    for (auto* layer : composition.getChildWithTagNameIterator("Layer"))
    {
        // At most nine digits keep the index, and the one added to it, inside an int: "999999999"
        // gives 1000000000. A minus sign is turned away too, so numbers start at 1.
        const auto index = layer->getStringAttribute("layerIndex");
        if (index.isEmpty() || !index.containsOnly("0123456789") || index.length() > 9)
            continue;
        const int number = index.getIntValue() + 1;
        // Of two layers with the same index the first keeps its entry, as emplace does not
        // overwrite.
        names.emplace(number, shownName(*layer, "Layer", number));
    }
    return names;
}

/** The groups of a composition by their number, from 1 in the file's order, with their names. */
std::map<int, juce::String> groupNamesOf(const juce::XmlElement& composition)
{
    std::map<int, juce::String> names;
    int number = 0;
    for (auto* group : composition.getChildWithTagNameIterator("Group"))
    {
        ++number;
        names.emplace(number, shownName(*group, "Group", number));
    }
    return names;
}
} // namespace

HostSetup::Composition HostSetup::getComposition()
{
    auto& locator = parser.resXmlParser;
    Composition composition;
    // Comes before the look at compXml below: this call loads a composition that is still pending.
    composition.name = locator.getCompName();
    locator.getVersionInfo(composition.writer, composition.majorVersion, composition.minorVersion,
                           composition.microVersion, composition.revision);
    if (locator.compXml != nullptr)
    {
        composition.layerNames = layerNamesOf(*locator.compXml);
        composition.groupNames = groupNamesOf(*locator.compXml);
    }
    return composition;
}

juce::Point<int> HostSetup::getCompSize()
{
    return parser.resXmlParser.getCompSize();
}

SetupReading SetupReading::read()
{
    HostSetup setup;
    return {std::move(setup.screens), setup.getFindings()};
}

bool SetupReading::isComplete() const
{
    if (findings.setupFile.state != FileState::loaded)
        return false;
    const auto& preset = findings.preset;
    // An unsafe name counts as complete, since that preset is never opened and the setup file
    // alone decides. A missing, refused or malformed preset, or one without a "ScreenSetup", does
    // not.
    return !preset || preset->state == PresetState::inForce ||
           preset->state == PresetState::unsafeName;
}
