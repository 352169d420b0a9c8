#pragma once

#include "ffgl/FFGLTypes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

/** A plug-in library loaded as an FFGL host loads it, with one typed call per function code of
    plugMain. The calls pass the host's values through unchanged and read the answers as the
    interface defines them; a failure answer reads as nullopt, null or FF_FAIL. Unloads the
    library when destroyed.

    The host keeps a log the plug-in may write to, handed over through SetLogCallback. Its log
    function has no way to tell libraries apart, so the lines of all the libraries loaded at once
    go into one log; it takes lines from any thread.
*/
class PluginLibrary
{
public:
    /** What the host passes to the library's SetLogCallback. */
    enum class LogHandover
    {
        hostLog, ///< the host's log function, as hosts of FFGL 2.2 and later do once at loading
        null,    ///< null: the host keeps no log for the plug-in
        never,   ///< SetLogCallback is not called, as by hosts older than FFGL 2.2
    };

    /** Loads the library at path, finds its plugMain and hands the host's log over as handover
        says, where the library exports SetLogCallback; throws std::runtime_error saying whether
        loading or finding plugMain failed. */
    explicit PluginLibrary(const std::string& path, LogHandover handover = LogHandover::hostLog);
    ~PluginLibrary();
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    /** plugMain itself, for inputs no typed call makes. */
    FFMixed call(FFUInt32 functionCode, FFMixed input, FFInstanceID instance = nullptr) const;

    //==============================================================================================
    // The host's log

    /** Whether the library exports SetLogCallback, as libraries for FFGL 2.2 and later do. */
    bool exportsSetLogCallback() const;

    /** Calls SetLogCallback again as handover says (never: not at all), as a host may to change
        the plug-in's log; nothing when the library does not export it. */
    void handOverLog(LogHandover handover) const;

    /** The lines written to the host's log since this object loaded the library, in order. */
    std::vector<std::string> logLines() const;

    //==============================================================================================
    // The plug-in

    /** The information structure, or null when the plug-in fails the call. */
    const PluginInfoStruct* getInfo() const;
    const PluginExtendedInfoStruct* getExtendedInfo() const;
    FFUInt32 getCapability(FFUInt32 capability) const;
    FFResult initialise() const;
    FFResult deinitialise() const;

    //==============================================================================================
    // Parameters, as the plug-in describes them

    FFUInt32 getNumParameters() const;

    /** The name as a host reads it: at most 16 bytes, up to the first zero byte. */
    std::optional<std::string> getParameterName(FFUInt32 index) const;
    FFUInt32 getParameterType(FFUInt32 index) const;
    std::optional<float> getParameterDefault(FFUInt32 index) const;
    std::optional<RangeStruct> getParameterRange(FFUInt32 index) const;
    /** Whether the host shows the parameter: without an instance, from the start; on one, now.
        FF_TRUE, FF_FALSE or FF_FAIL. */
    FFUInt32 getParameterVisibility(FFUInt32 index, FFInstanceID instance = nullptr) const;

    /** One element of an option parameter: the name a host lists, the value it sets. */
    struct ParameterElement
    {
        std::string name;
        float value = 0.0f;

        bool operator==(const ParameterElement& other) const
        {
            return name == other.name && value == other.value;
        }
    };

    /** The most elements a host reads of one option. */
    static constexpr FFUInt32 mostElements = 100000;

    /** An option's elements as a host reads them: without an instance, from the start; on one,
        now. None when the count fails or passes mostElements, or an element has no name or no
        value, as for a float. */
    std::optional<std::vector<ParameterElement>>
    getParameterElements(FFUInt32 index, FFInstanceID instance = nullptr) const;

    /** The room the text calls give by default: more than any name a host's setup holds. */
    static constexpr FFUInt32 defaultTextRoom = 4096;

    /** The group the parameter is shown under (empty for none), read as a host reads it into a
        cleared buffer with room for that many bytes: up to the first zero byte. */
    std::optional<std::string> getParameterGroup(FFUInt32 index,
                                                 FFUInt32 room = defaultTextRoom) const;

    //==============================================================================================
    // Instances

    /** A new instance for the viewport, or null when the plug-in fails to make one. */
    FFInstanceID instantiate(const FFGLViewportStruct& viewport) const;
    FFResult deinstantiate(FFInstanceID instance) const;

    /** Asks the instance to use a capability from now on, e.g. the top-left texture orientation. */
    FFResult enableCapability(FFInstanceID instance, FFUInt32 capability) const;

    FFResult setParameter(FFInstanceID instance, FFUInt32 index, float value) const;
    std::optional<float> getParameter(FFInstanceID instance, FFUInt32 index) const;

    /** The display text of the current value, at most 16 bytes, up to the first zero byte. */
    std::optional<std::string> getParameterDisplay(FFInstanceID instance, FFUInt32 index) const;

    /** The instance's display name of the parameter, read as getParameterGroup reads a group. */
    std::optional<std::string> getParameterDisplayName(FFInstanceID instance, FFUInt32 index,
                                                       FFUInt32 room = defaultTextRoom) const;

    /** The number of the instance's parameters that have pending events. */
    std::optional<FFUInt32> getNumParameterEvents(FFInstanceID instance) const;

    /** Takes the pending events of up to room of the instance's parameters; those are no longer
        pending afterwards. */
    std::optional<std::vector<ParamEventStruct>> takeParameterEvents(FFInstanceID instance,
                                                                     FFUInt32 room) const;

    FFResult process(FFInstanceID instance, ProcessOpenGLStruct& frame) const;
    FFResult resize(FFInstanceID instance, const FFGLViewportStruct& viewport) const;

private:
    void* handle = nullptr;
    FF_Main_FuncPtr plugMain = nullptr;
    FF_SetLogCallback_FuncPtr setLogCallback = nullptr; ///< null when the library has none
    std::size_t firstLogLine = 0; ///< where this library's lines begin in the host's log
};
