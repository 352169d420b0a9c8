#pragma once

#include "ffgl/FFGLPluginInfo.h"

namespace ffglqs
{
/** Registration of an effect plug-in (one that processes input frames). */
class Effect
{
public:
    /** The registration record of effect class T, built from info with PluginFactory<T>, e.g.
        CFFGLPluginInfo record = ffglqs::Effect::CreatePlugin<MyEffect>({"ABCD", "Mine"}); */
    template <typename T> static CFFGLPluginInfo CreatePlugin(const PluginInfo& info)
    {
        return CFFGLPluginInfo(PluginFactory<T>, info, FF_EFFECT);
    }

    Effect() = delete;
};
} // namespace ffglqs
