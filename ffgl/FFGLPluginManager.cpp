/*
 * Keeps one record per parameter, which host threads read while the instance's frames change it.
 * The setters hand a new text or list to its Published value and leave a bit in pendingEvents,
 * which TakeParamEvents later collects for the host. What a reader holds up sets infoPending, and
 * ShowPendingParamInfo tries it again at the next frame.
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

void CFFGLPluginManager::ShowPendingParamInfo()
{
    if (!infoPending)
        return;
    // Cleared before the loop, because ShowPendingInfo sets it again for whatever is still held
    // up; clearing it afterwards would lose that retry.
    infoPending = false;
    for (auto& info : paramInfos)
        ShowPendingInfo(info);
}

FFUInt32 CFFGLPluginManager::GetNumParamEvents() const
{
    // Counts parameters, not bits: one whose name and value both changed counts once.
    return static_cast<FFUInt32>(std::count_if(paramInfos.begin(), paramInfos.end(),
                                               [](const ParamInfo& info)
                                               { return info.pendingEvents.load() != 0; }));
}

FFUInt32 CFFGLPluginManager::TakeParamEvents(ParamEventStruct* events, FFUInt32 room)
{
    FFUInt32 written = 0;
    // Room is checked before a record's bits are taken. With room 2 and events on parameters 0, 3
    // and 5, this call writes 0 and 3, and 5 keeps its bits for the next.
    for (FFUInt32 index = 0; index < paramInfos.size() && written < room; ++index)
    {
        // Taken whole, so that an event raised meanwhile is either handed out now or stays.
        if (const auto pending = paramInfos[index].pendingEvents.exchange(0); pending != 0)
            events[written++] = {index, pending};
    }
    return written;
}

namespace
{
/** What a float parameter lists as its elements. */
const ffglqs::Param::Elements& noElements()
{
    // One shared empty list instead of null, so that readers can ask a float's list for its size.
    static const auto none = std::make_shared<const ffglqs::OptionElements>(
        std::vector<ffglqs::OptionElements::Element>{});
    return none;
}
} // namespace

void CFFGLPluginManager::AddParamInfo(const ffglqs::Param& param)
{
    const auto& displayName = param.GetName();
    auto& info = paramInfos.emplace_back(std::make_shared<const std::string>(displayName),
                                         param.IsOption() ? param.GetElements() : noElements());
    ffgl::copyNameField(info.name, ffgl::parameterNameSize, param.GetRegisteredName().c_str());
    info.type = param.GetType();
    info.defaultValue = param.GetValue();
    info.range = param.GetRange();
    info.group = param.GetGroup();
    info.visible = param.IsVisible();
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
    // An unknown index throws std::out_of_range here, where the getters answer null.
    auto& info = paramInfos.at(index);
    info.displayName.offer(std::move(displayName));
    ShowPendingInfo(info);
}

void CFFGLPluginManager::SetParamElements(FFUInt32 index, ParamInfo::Elements elements)
{
    auto& info = paramInfos.at(index);
    if (!info.IsOption())
        return;
    info.elements.offer(std::move(elements));
    ShowPendingInfo(info);
}

void CFFGLPluginManager::SetParamVisible(FFUInt32 index, bool visible, bool tellHost)
{
    auto& info = paramInfos.at(index);
    // Only a real change raises the event, but hiding and showing again before the host asks still
    // leaves the bit set.
    if (info.visible.exchange(visible) != visible && tellHost)
        info.pendingEvents |= FF_EVENT_FLAG_VISIBILITY;
}

void CFFGLPluginManager::RaiseParamValueEvent(FFUInt32 index)
{
    paramInfos.at(index).pendingEvents |= FF_EVENT_FLAG_VALUE;
}

void CFFGLPluginManager::ShowPendingInfo(ParamInfo& info)
{
    // A new instance names every parameter again: only another text or list is an event. It is
    // raised once that is shown, so that a host which follows it reads the new one.
    if (info.displayName.showPending())
        info.pendingEvents |= FF_EVENT_FLAG_DISPLAY_NAME;
    if (info.elements.showPending())
        info.pendingEvents |= FF_EVENT_FLAG_ELEMENTS;
    // Only ever turned on here: a later parameter with nothing waiting must not cancel an earlier
    // one's retry.
    infoPending = infoPending || info.displayName.hasPending() || info.elements.hasPending();
}
