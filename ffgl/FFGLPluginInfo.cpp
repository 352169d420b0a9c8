/*
 * Fills the two structures the host reads from a plug-in's description and publishes the record
 * through one file-wide pointer, which GetRegistered hands out and the destructor withdraws.
 */
#include "ffgl/FFGLPluginInfo.h"

#include "ffgl/NameField.h"

namespace
{
// Constant-initialised, so it is null before any static record's constructor runs, in whatever
// order the translation units start.
const CFFGLPluginInfo* registeredInfo = nullptr;
}

CFFGLPluginInfo::CFFGLPluginInfo(PluginFactoryFunction factoryToUse,
                                 const ffglqs::PluginInfo& pluginInfo, FFUInt32 pluginType)
    : factory(factoryToUse), description(pluginInfo.description), about(pluginInfo.about)
{
    info.APIMajorVersion = pluginInfo.apiMajorVersion;
    info.APIMinorVersion = pluginInfo.apiMinorVersion;
    ffgl::copyNameField(info.PluginUniqueID, sizeof info.PluginUniqueID,
                        pluginInfo.identifier.c_str());
    ffgl::copyNameField(info.PluginName, sizeof info.PluginName, pluginInfo.name.c_str());
    info.PluginType = pluginType;

    extendedInfo.PluginMajorVersion = pluginInfo.pluginMajorVersion;
    extendedInfo.PluginMinorVersion = pluginInfo.pluginMinorVersion;
    // Both texts point into the record's own strings, which must stay unchanged while the host may
    // read them.
    extendedInfo.Description = description.c_str();
    extendedInfo.About = about.c_str();
    extendedInfo.FreeFrameExtendedDataSize = 0;
    extendedInfo.FreeFrameExtendedDataBlock = nullptr;

    registeredInfo = this;
}

CFFGLPluginInfo::~CFFGLPluginInfo()
{
    // A record constructed later takes the pointer over, so only its current holder may clear it.
    if (registeredInfo == this)
        registeredInfo = nullptr;
}

const CFFGLPluginInfo* CFFGLPluginInfo::GetRegistered()
{
    return registeredInfo;
}
