#pragma once

#include "ffgl/FFGLPlugin.h"

#include <string>
#include <utility>

namespace ffglqs
{
/** What a plug-in says about itself when it registers. Only the identifier and the name need
    giving; the rest describe an FFGL 2.1 plug-in of version 1.0 with no texts. */
struct PluginInfo
{
    PluginInfo(std::string identifierToUse, std::string nameToUse)
        : identifier(std::move(identifierToUse)), name(std::move(nameToUse))
    {
    }

    std::string identifier; ///< four characters, unique among the host's plug-ins
    std::string name;       ///< shown by the host; at most 16 bytes reach it
    FFUInt32 apiMajorVersion = 2;
    FFUInt32 apiMinorVersion = 1;
    FFUInt32 pluginMajorVersion = 1;
    FFUInt32 pluginMinorVersion = 0;
    std::string description;
    std::string about;
};
} // namespace ffglqs

/** Makes a new plug-in object into out; FF_SUCCESS, or FF_FAIL with no object. */
using PluginFactoryFunction = FFResult (*)(CFFGLPlugin** out);

/** The factory of plug-in class T: a new T made with its default constructor. */
template <typename T> FFResult PluginFactory(CFFGLPlugin** out)
{
    *out = new T();
    return FF_SUCCESS;
}

/** A library's registration record: the information and extended information structures that
    the host reads, and the factory of the plug-in's objects. Constructing one registers it with
    the kit, so a plug-in defines exactly one, as a static object; it stays where it was built. */
class CFFGLPluginInfo
{
public:
    CFFGLPluginInfo(PluginFactoryFunction factory, const ffglqs::PluginInfo& info,
                    FFUInt32 pluginType);
    ~CFFGLPluginInfo();
    CFFGLPluginInfo(const CFFGLPluginInfo&) = delete;
    CFFGLPluginInfo& operator=(const CFFGLPluginInfo&) = delete;

    const PluginInfoStruct* GetPluginInfo() const { return &info; }
    const PluginExtendedInfoStruct* GetPluginExtendedInfo() const { return &extendedInfo; }

    /** A new plug-in object from the factory, or FF_FAIL. */
    FFResult CreateInstance(CFFGLPlugin** out) const { return factory(out); }

    /** The record of this library, or null while none is registered. */
    static const CFFGLPluginInfo* GetRegistered();

private:
    PluginFactoryFunction factory;
    std::string description;
    std::string about;
    PluginInfoStruct info{};
    PluginExtendedInfoStruct extendedInfo{};
};
