/*
 * Keeps the parameter table that the host queries and the events it collects. AddParamInfo fills
 * the table; later changes to a name, visibility or value set bits in that parameter's
 * pendingEvents, which TakeParamEvents empties. Renaming has two stages: SetParamDisplayName
 * offers a text and tries to show it at once, and if a reader is in the way,
 * ShowPendingParamDisplayNames tries again on a later frame.
 */
#include "ffgl/FFGLPluginManager.h"

#include "ffgl/NameField.h"

#include <algorithm>

CFFGLPluginManager::CFFGLPluginManager() = default;

CFFGLPluginManager::~CFFGLPluginManager() = default;

const CFFGLPluginManager::ParamInfo* CFFGLPluginManager::GetParamInfo(FFUInt32 index) const
{
    return index < paramInfos.size() ? &paramInfos[index] : nullptr;
}

std::shared_ptr<const std::string> CFFGLPluginManager::GetParamDisplayName(FFUInt32 index) const
{
    return index < paramInfos.size() ? paramInfos[index].displayName.read() : nullptr;
}

void CFFGLPluginManager::ShowPendingParamDisplayNames()
{
    if (!displayNamesPending)
        return;
    // Cleared before the loop, since ShowPendingDisplayName sets it again when a name still has to
    // wait.
    displayNamesPending = false;
    for (auto& info : paramInfos)
        ShowPendingDisplayName(info);
}

FFUInt32 CFFGLPluginManager::GetNumParamEvents() const
{
    return static_cast<FFUInt32>(std::count_if(paramInfos.begin(), paramInfos.end(),
                                               [](const ParamInfo& info)
                                               { return info.pendingEvents.load() != 0; }));
}

FFUInt32 CFFGLPluginManager::TakeParamEvents(ParamEventStruct* events, FFUInt32 room)
{
    // With three parameters pending and room for two, the first two in index order are written and
    // the third keeps its bits for the next call.
    FFUInt32 written = 0;
    for (FFUInt32 index = 0; index < paramInfos.size() && written < room; ++index)
    {
        // Taken whole, so that an event raised meanwhile is either handed out now or stays.
        if (const auto pending = paramInfos[index].pendingEvents.exchange(0); pending != 0)
            events[written++] = {index, pending};
    }
    return written;
}

void CFFGLPluginManager::AddParamInfo(const std::string& name, const std::string& displayName,
                                      FFUInt32 type, float defaultValue, const std::string& group,
                                      bool visible)
{
    auto& info = paramInfos.emplace_back(std::make_shared<const std::string>(displayName));
    ffgl::copyNameField(info.name, ffgl::parameterNameSize, name.c_str());
    info.type = type;
    info.defaultValue = defaultValue;
    info.group = group;
    info.visible = visible;
    // The field holds the cut text: a 20-byte name that is also the display name keeps at most 16
    // bytes there, so the two differ and the event is raised.
    if (displayName != info.name)
        info.pendingEvents = FF_EVENT_FLAG_DISPLAY_NAME;
}

void CFFGLPluginManager::ClearParamInfos()
{
    paramInfos.clear();
}

void CFFGLPluginManager::SetParamDisplayName(FFUInt32 index,
                                             std::shared_ptr<const std::string> displayName)
{
    auto& info = paramInfos.at(index);
    info.displayName.offer(std::move(displayName));
    ShowPendingDisplayName(info);
}

void CFFGLPluginManager::SetParamVisible(FFUInt32 index, bool visible, bool tellHost)
{
    auto& info = paramInfos.at(index);
    // The exchange returns the old value, so setting the same visibility again raises nothing.
    if (info.visible.exchange(visible) != visible && tellHost)
        info.pendingEvents |= FF_EVENT_FLAG_VISIBILITY;
}

void CFFGLPluginManager::RaiseParamValueEvent(FFUInt32 index)
{
    paramInfos.at(index).pendingEvents |= FF_EVENT_FLAG_VALUE;
}

void CFFGLPluginManager::ShowPendingDisplayName(ParamInfo& info)
{
    // A new instance names every parameter again: only another text is an event. It is raised
    // once the text is shown, so that a host which follows it reads the new text.
    if (info.displayName.showPending())
        info.pendingEvents |= FF_EVENT_FLAG_DISPLAY_NAME;
    // Only turned on here, never off, so a parameter with nothing waiting cannot hide that another
    // still has a name to show.
    displayNamesPending = displayNamesPending || info.displayName.hasPending();
}
