#include "ffgl/FFGLPluginManager.h"

#include "ffgl/NameField.h"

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

void CFFGLPluginManager::AddParamInfo(const char* name, FFUInt32 type, float defaultValue)
{
    ParamInfo info{};
    ffgl::copyNameField(info.name, sizeof info.name - 1, name);
    info.type = type;
    info.defaultValue = defaultValue;
    info.range = {0.0f, 1.0f};
    info.visible = true;
    paramInfos.push_back(info);
}
