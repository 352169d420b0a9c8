#pragma once

#include "ffgl/FFGLTypes.h"
#include "ffgl/NameField.h"
#include "ffgl/PublishedText.h"

#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <utility>

/** What a plug-in object tells the host about itself before it draws anything: its input limits,
    the information of each of its parameters, and the events of its parameters that the host has
    not yet been told of. The kit answers the host's questions about the plug-in from the
    prototype object, and hands out the events of each instance.

    A parameter's visibility, display name and events may change while a host asks for them on
    another thread: each is read and replaced whole, never torn, and an instance's frame replaces
    them without a lock. A display name that a host thread is still copying when a frame renames
    the parameter shows at the instance's next frame instead (see ffgl::PublishedText).
    Everything else is fixed once the parameters are added.
*/
class CFFGLPluginManager
{
public:
    /** One parameter as the host sees it. */
    struct ParamInfo
    {
        /** Shows displayNameToShow from the start. */
        explicit ParamInfo(std::shared_ptr<const std::string> displayNameToShow)
            : displayName(std::move(displayNameToShow))
        {
        }

        /** The 16-byte name field of the interface, plus a zero for safety. */
        char name[ffgl::parameterNameSize + 1] = {};
        FFUInt32 type = FF_TYPE_STANDARD; ///< one of the FF_TYPE_ values
        float defaultValue = 0.0f;
        RangeStruct range{0.0f, 1.0f};
        std::string group; ///< the heading the host shows it under; empty for none

        /** Whether the host shows it: the prototype's from the start, an instance's now. */
        bool IsVisible() const { return visible.load(); }

    private:
        friend class CFFGLPluginManager;
        std::atomic<bool> visible{true};
        ffgl::PublishedText displayName;        ///< the full name, of any length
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

    /** Shows the display names that a host thread was still reading when a frame gave them,
        with their events. The kit calls it at the start of each of the instance's frames, before
        ProcessOpenGL. */
    void ShowPendingParamDisplayNames();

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

    /** Adds the next parameter: with the range 0 to 1, shown or hidden from the start, its name
        field filled from name cut to 16 bytes (never inside a UTF-8 character), and displayName.
        When that field does not show the display name whole (a longer one cut, or another name),
        a display-name event is pending, so that hosts which learn display names through events
        ask for it. */
    void AddParamInfo(const std::string& name, const std::string& displayName, FFUInt32 type,
                      float defaultValue, const std::string& group, bool visible = true);

    /** Removes every parameter's information and events. */
    void ClearParamInfos();

    /** Gives an existing parameter another display name; when it differs from the one it had,
        a display-name event is pending once the host can read it, so that hosts which follow
        events ask for it again. The 16-byte name and the group stay. The text is shared, not
        copied, so that a caller that made it beforehand allocates nothing here, and no lock is
        taken. The instance's frames call it, or the instance before it is live; a host thread
        reading the name meanwhile defers it to the next frame. */
    void SetParamDisplayName(FFUInt32 index, std::shared_ptr<const std::string> displayName);

    /** Shows or hides an existing parameter; when that changes it, a visibility event is pending
        if the host is to be told, which a new instance, whose host asks from the start, need
        not. */
    void SetParamVisible(FFUInt32 index, bool visible, bool tellHost = true);

    /** Marks a value event pending: the plug-in changed the parameter's value itself. */
    void RaiseParamValueEvent(FFUInt32 index);

private:
    /** Shows the parameter's pending display name if no reader is in the way, and raises its
        event when the host sees another text. */
    void ShowPendingDisplayName(ParamInfo& info);

    std::deque<ParamInfo> paramInfos; // grows without moving what it holds
    /** A display name waits for a host thread to let go of it: frames look at every parameter
        only then. The instance's alone, as its display names are. */
    bool displayNamesPending = false;
    FFUInt32 minInputs = 0;
    FFUInt32 maxInputs = 0;
    bool topLeftTextureOrientation = false;
};
