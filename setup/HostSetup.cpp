#include "setup/HostSetup.h"

HostSetup::HostSetup()
{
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

HostSetup::Composition HostSetup::getComposition()
{
    auto& locator = parser.resXmlParser;
    Composition composition;
    composition.name = locator.getCompName();
    locator.getVersionInfo(composition.writer, composition.majorVersion, composition.minorVersion,
                           composition.microVersion, composition.revision);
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
    return !preset || preset->state == PresetState::inForce ||
           preset->state == PresetState::unsafeName;
}
