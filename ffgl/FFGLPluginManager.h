#pragma once

#include "ffgl/FFGLTypes.h"
#include "ffgl/NameField.h"
#include "ffgl/Param.h"
#include "ffgl/Published.h"

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <utility>

/** What a plug-in object tells the host about itself before it draws anything: its input limits,
    the information of each of its parameters, and the events of its parameters that the host has
    not yet been told of. The kit answers the host's questions about the plug-in from the
    prototype object, and hands out the events of each instance.

    A parameter's visibility, display name, option elements and events may change while a host
    asks for them on another thread: each is read and replaced whole, never torn, and an
    instance's frame replaces them without a lock. A display name or list of elements that a host
    thread is still copying when a frame replaces it shows at the instance's next frame instead
    (see ffgl::Published). Everything else is fixed once the parameters are added.
*/
class CFFGLPluginManager
{
public:
    /** One parameter as the host sees it. */
    struct ParamInfo
    {
        using Elements = ffglqs::Param::Elements;

        /** Shows displayNameToShow and, for an option, its elements from the start. */
        ParamInfo(std::shared_ptr<const std::string> displayNameToShow, Elements elementsToShow)
            : displayName(std::move(displayNameToShow)), elements(std::move(elementsToShow))
        {
        }

        /** The 16-byte name field of the interface, plus a zero for safety. */
        char name[ffgl::parameterNameSize + 1] = {};
        FFUInt32 type = FF_TYPE_STANDARD; ///< one of the FF_TYPE_ values
        float defaultValue = 0.0f;
        RangeStruct range{0.0f, 1.0f};
        std::string group; ///< the heading the host shows it under; empty for none

        bool IsOption() const { return type == FF_TYPE_OPTION; }

        /** Whether the host shows it: the prototype's from the start, an instance's now. */
        bool IsVisible() const { return visible.load(); }

        /** An option's elements: the prototype's from the start, an instance's now; for a float,
            an empty list. Any thread, also while a frame replaces them. */
        Elements GetElements() const { return elements.read(); }

        /** The number of elements the host asks for: an option's, or 1 for a float. */
        FFUInt32 GetElementCount() const
        {
            return IsOption() ? static_cast<FFUInt32>(GetElements()->size()) : 1;
        }

    private:
        friend class CFFGLPluginManager;
        std::atomic<bool> visible{true};
        ffgl::Published<std::string> displayName;         ///< the full name, of any length
        ffgl::Published<ffglqs::OptionElements> elements; ///< empty for a float
        std::atomic<FFUInt64> pendingEvents{0}; ///< FF_EVENT_FLAG_ bits the host has not taken
    };

    CFFGLPluginManager();
    virtual ~CFFGLPluginManager();

    FFUInt32 GetMinInputs() const { return minInputs; }
    FFUInt32 GetMaxInputs() const { return maxInputs; }

    /** Whether the plug-in also draws with textures whose top image row is row 0, once a host
        enables that on an instance; false unless the plug-in says so. */
    bool IsTopLeftTextureOrientationSupported() const { return topLeftTextureOrientation; }

    FFUInt32 GetNumParams() const { return static_cast<FFUInt32>(paramInfos.size()); }

    /** The information of parameter index, or null when there is no such parameter. */
    const ParamInfo* GetParamInfo(FFUInt32 index) const;

    /** The display name of parameter index, or null when there is no such parameter. Any
        thread, also while a frame renames it. */
    std::shared_ptr<const std::string> GetParamDisplayName(FFUInt32 index) const;

    /** Shows the display names and option elements that a host thread was still reading when a
        frame gave them, with their events. The kit calls it at the start of each of the
        instance's frames, before ProcessOpenGL. */
    void ShowPendingParamInfo();

    /** The number of parameters with pending events. */
    FFUInt32 GetNumParamEvents() const;

    /** Writes the pending events of up to room parameters, in index order, into events and
        clears them; returns the number written. The others stay pending. */
    FFUInt32 TakeParamEvents(ParamEventStruct* events, FFUInt32 room);

protected:
    void SetMinInputs(FFUInt32 count) { minInputs = count; }
    void SetMaxInputs(FFUInt32 count) { maxInputs = count; }
    void SetTopLeftTextureOrientationSupported(bool supported)
    {
        topLeftTextureOrientation = supported;
    }

    /** Adds the information of the next parameter as the param says it: its type, range,
        group, elements, its value as default, shown or hidden from the start, its name field
        filled from its registered name cut to 16 bytes (never inside a UTF-8 character), and its
        full name as display name. When that field does not show the display name whole (a longer
        one cut, or another name), a display-name event is pending, so that hosts which learn
        display names through events ask for it. */
    void AddParamInfo(const ffglqs::Param& param);

    /** Removes every parameter's information and events. */
    void ClearParamInfos();

    /** Gives an existing parameter another display name; when it differs from the one it had,
        a display-name event is pending once the host can read it, so that hosts which follow
        events ask for it again. The 16-byte name and the group stay. The text is shared, not
        copied, so that a caller that made it beforehand allocates nothing here, and no lock is
        taken. The instance's frames call it, or the instance before it is live; a host thread
        reading the name meanwhile defers it to the next frame. */
    void SetParamDisplayName(FFUInt32 index, std::shared_ptr<const std::string> displayName);

    /** Gives an existing option parameter another list of elements; when it differs from the one
        it had, an elements event is pending once the host can read it, so that hosts which follow
        events ask for the elements again. As with display names, the list is shared, not copied,
        and no lock is taken: the instance's frames call it, or the instance before it is live. A
        value the option held stays its value. */
    void SetParamElements(FFUInt32 index, ParamInfo::Elements elements);

    /** Shows or hides an existing parameter; when that changes it, a visibility event is pending
        if the host is to be told, which a new instance, whose host asks from the start, need
        not. */
    void SetParamVisible(FFUInt32 index, bool visible, bool tellHost = true);

    /** Marks a value event pending: the plug-in changed the parameter's value itself. */
    void RaiseParamValueEvent(FFUInt32 index);

private:
    /** Shows the parameter's pending display name and elements if no reader is in the way of
        each, and raises their events when the host sees another. */
    void ShowPendingInfo(ParamInfo& info);

    std::deque<ParamInfo> paramInfos; // grows without moving what it holds
    /** A display name or list of elements waits for a host thread to let go of it: frames look at
        every parameter only then. The instance's alone, as its parameters' information is. */
    bool infoPending = false;
    FFUInt32 minInputs = 0;
    FFUInt32 maxInputs = 0;
    bool topLeftTextureOrientation = false;
};
