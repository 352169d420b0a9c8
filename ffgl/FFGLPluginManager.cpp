#include "ffgl/FFGLPluginManager.h"

#include "ffgl/NameField.h"

#include <algorithm>
#include <cstring>

CFFGLPluginManager::CFFGLPluginManager() = default;

CFFGLPluginManager::~CFFGLPluginManager() = default;

FFUInt32 CFFGLPluginManager::GetNumParams() const
{
    return static_cast<FFUInt32>(paramInfos.size());
}

const CFFGLPluginManager::ParamInfo* CFFGLPluginManager::GetParamInfo(FFUInt32 index) const
{
    return index < paramInfos.size() ? &paramInfos[index] : nullptr;
}

FFUInt32 CFFGLPluginManager::GetNumParamEvents() const
{
    return static_cast<FFUInt32>(std::count_if(paramInfos.begin(), paramInfos.end(),
                                               [](const ParamInfo& info)
                                               { return info.pendingEvents != 0; }));
}

FFUInt32 CFFGLPluginManager::TakeParamEvents(ParamEventStruct* events, FFUInt32 room)
{
    FFUInt32 written = 0;
    for (FFUInt32 index = 0; index < paramInfos.size() && written < room; ++index)
    {
        auto& info = paramInfos[index];
        if (info.pendingEvents == 0)
            continue;
        events[written++] = {index, info.pendingEvents};
        info.pendingEvents = 0;
    }
    return written;
}

void CFFGLPluginManager::AddParamInfo(const std::string& name, FFUInt32 type, float defaultValue,
                                      const std::string& group)
{
    ParamInfo info{};
    ffgl::copyNameField(info.name, sizeof info.name - 1, name.c_str());
    info.type = type;
    info.defaultValue = defaultValue;
    info.range = {0.0f, 1.0f};
    info.visible = true;
    info.group = group;
    info.displayName = name;
    if (std::strlen(info.name) != name.size())
        info.pendingEvents = FF_EVENT_FLAG_DISPLAY_NAME;
    paramInfos.push_back(std::move(info));
}

void CFFGLPluginManager::ClearParamInfos()
{
    paramInfos.clear();
}
