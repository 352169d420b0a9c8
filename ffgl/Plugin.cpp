/*
 * Keeps a plug-in's parameters and turns the host's GL calls into overridable hooks that do
 * nothing or report success by default. Values live in params, while defaults and other
 * descriptions live in the base's parameter infos; both are addressed by the same index, so
 * entries are added and cleared in step. FollowPrototype brings a new instance's parameters in
 * line with the prototype's and leaves them at their defaults.
 */
#include "ffgl/Plugin.h"

#include "ffgl/NameField.h"

#include <cstdio>

namespace ffglqs
{
Plugin::Plugin() = default;

Plugin::~Plugin() = default;

FFResult Plugin::InitGL(const FFGLViewportStruct* viewport)
{
    // Stored first, so that the viewport is already in place when an override of Init runs.
    currentViewport = *viewport;
    return Init();
}

FFResult Plugin::DeInitGL()
{
    Clean();
    return FF_SUCCESS;
}

char* Plugin::GetParameterDisplay(FFUInt32 index)
{
    if (index >= params.size())
        return nullptr;

    const auto value = params[index].GetValue();
    const auto* info = GetParamInfo(index);
    // An option whose value matches no element falls through to the number, so 0.5 would read
    // "0.500000".
    if (info->IsOption())
        if (const char* name = info->GetElements()->nameOf(value))
        {
            // Leaves the 17th byte alone: it is zero from the start and ends a name that fills all
            // 16. The next call overwrites the returned buffer.
            ffgl::copyNameField(displayText, sizeof displayText - 1, name);
            return displayText;
        }
    std::snprintf(displayText, sizeof displayText, "%f", static_cast<double>(value));
    return displayText;
}

FFResult Plugin::SetFloatParameter(FFUInt32 index, float value)
{
    if (index >= params.size())
        return FF_FAIL;

    params[index].SetValue(value);
    return FF_SUCCESS;
}

FFResult Plugin::SetTextParameter(FFUInt32, const char*)
{
    return FF_FAIL;
}

float Plugin::GetFloatParameter(FFUInt32 index)
{
    return index < params.size() ? params[index].GetValue() : 0.0f;
}

char* Plugin::GetTextParameter(FFUInt32)
{
    return nullptr;
}

FFResult Plugin::ProcessOpenGL(ProcessOpenGLStruct* frame)
{
    Update();
    return Render(frame);
}

FFResult Plugin::FollowPrototype(const CFFGLPlugin& prototype)
{
    const auto* source = dynamic_cast<const Plugin*>(&prototype);
    if (source == nullptr)
        return CFFGLPlugin::FollowPrototype(prototype);

    // Most often the constructor made the very parameters the prototype has; they are kept, at
    // their defaults, rather than made again.
    if (!hasTheParametersOf(*source))
    {
        params.clear();
        ClearParamInfos();
        for (FFUInt32 index = 0; index < source->params.size(); ++index)
        {
            auto param = source->params[index];
            // The source may have moved off its default, and AddParam takes the default from the
            // param's current value.
            param.SetValue(source->GetParamInfo(index)->defaultValue);
            AddParam(std::move(param));
        }
    }
    for (FFUInt32 index = 0; index < params.size(); ++index)
        params[index].SetValue(GetParamInfo(index)->defaultValue);
    return FF_SUCCESS;
}

bool Plugin::hasTheParametersOf(const Plugin& other) const
{
    // Equal counts keep the index below valid in both stores.
    if (params.size() != other.params.size())
        return false;
    for (FFUInt32 index = 0; index < params.size(); ++index)
    {
        const auto& mine = params[index];
        const auto& theirs = other.params[index];
        // Types are compared first, so the other's elements are dereferenced only when both are of
        // the same type. Current values play no part, only defaults.
        if (mine.GetType() != theirs.GetType() ||
            (mine.IsOption() && *mine.GetElements() != *theirs.GetElements()) ||
            mine.GetName() != theirs.GetName() ||
            mine.GetRegisteredName() != theirs.GetRegisteredName() ||
            mine.GetGroup() != theirs.GetGroup() || mine.IsVisible() != theirs.IsVisible() ||
            GetParamInfo(index)->defaultValue != other.GetParamInfo(index)->defaultValue)
            return false;
    }
    return true;
}

FFResult Plugin::Init()
{
    return FF_SUCCESS;
}

void Plugin::Update()
{
}

FFResult Plugin::Render(ProcessOpenGLStruct*)
{
    return FF_SUCCESS;
}

void Plugin::Clean()
{
}

void Plugin::AddParam(Param param)
{
    // Must precede the push, which moves param's contents away.
    AddParamInfo(param);
    params.push_back(std::move(param));
}

void Plugin::SetParamValue(FFUInt32 index, float value, bool tellHost)
{
    // An index out of range throws std::out_of_range here, before an event is raised.
    params.at(index).SetValue(value);
    if (tellHost)
        RaiseParamValueEvent(index);
}

} // namespace ffglqs
