#include "setup/HostSetup.h"

HostSetup::HostSetup()
{
    auto& locator = parser.resXmlParser;
    locator.setVersion(hostVersion);
    parser.parse();
    screens = parser.getScreens();

    folders.documents = juce::File::getSpecialLocation(juce::File::userDocumentsDirectory);
    folders.documentsFound = folders.documents.isDirectory();
    folders.application = locator.getAppFolder();
    folders.applicationFound = folders.application.isDirectory();
    if (const auto version6 = ResXmlParser::getAppFolder(6); version6.exists())
        folders.unreadVersion6 = version6;
}

const juce::Array<Screen>& HostSetup::getScreens() const
{
    return screens;
}

const HostSetup::Folders& HostSetup::getFolders() const
{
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
