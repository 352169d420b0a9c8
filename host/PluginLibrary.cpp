/*
 * Loads a plug-in library and talks to it as a host does. Apart from the log handover, requests go
 * through the library's single entry point, plugMain, as a function code, a mixed value and an
 * instance; small helpers turn the answers into strings, floats or empty optionals, while other
 * answers stay raw result codes. The functions at the top hide the differences between the
 * platforms' loaders. Log lines from all loaded libraries meet in one locked list, in which each
 * PluginLibrary remembers its starting position. Pointers from getInfo() and getExtendedInfo() are
 * the plug-in's own, so they must not be used after the PluginLibrary has ended.
 */
#include "host/PluginLibrary.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <utility>

#if defined(_WIN32)
#include "ffgl/WindowsApi.h"
#include "host/WindowsText.h"
#else
#include <dlfcn.h>
#endif

namespace
{
//==================================================================================================
// The platform's dynamic loader, and nothing else of it.

#if defined(_WIN32)
void* openLibrary(const std::string& path)
{
    // Paths are UTF-8 throughout the project; Windows wants them in UTF-16.
    return LoadLibraryW(host::utf16Of(path).c_str());
}

void* findSymbol(void* library, const char* name)
{
    return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void closeLibrary(void* library)
{
    FreeLibrary(static_cast<HMODULE>(library));
}

std::string lastLoaderError()
{
    // Read before anything else, because later system calls may replace the thread's last error.
    const DWORD error = GetLastError();
    wchar_t* message = nullptr;
    // With ALLOCATE_BUFFER the system makes the buffer and stores its address through the pointer
    // argument, hence the cast. IGNORE_INSERTS leaves placeholders alone, as no arguments are
    // given for them. On failure the length is 0 and message stays null.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    // In the system's language, which may need any characters.
    auto text = host::utf8Of(length > 0 ? std::wstring(message, length) : std::wstring())
                    .value_or(std::string());
    // The text is a copy by now, so the system's buffer can go; LocalFree accepts the null left by
    // a failed lookup.
    LocalFree(message);
    // System messages end in a line break, which would split the exception's message.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return "Windows error " + std::to_string(error) + (text.empty() ? "" : ": " + text);
}
#else
void* openLibrary(const std::string& path)
{
    // RTLD_NOW resolves every function at load, so a missing one fails here with a message and not
    // in the middle of a call. RTLD_LOCAL keeps a plug-in's symbols from serving libraries loaded
    // later, which matters as each plug-in exports the same names.
    return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* findSymbol(void* library, const char* name)
{
    return dlsym(library, name);
}

void closeLibrary(void* library)
{
    dlclose(library);
}

std::string lastLoaderError()
{
    // dlerror clears the message as it returns it, so it is asked once and the result kept.
    const char* error = dlerror();
    return error != nullptr ? error : "unknown error";
}
#endif

//==================================================================================================
// The host's log

/** Every line the plug-in libraries wrote to the host's log, in order. They may write from several
    of the host's threads at once. */
class HostLog
{
public:
    void add(std::string line)
    {
        const std::lock_guard lock(mutex);
        lines.push_back(std::move(line));
    }

    std::size_t size() const
    {
        // Readers lock too, since another thread may be growing the list at that moment.
        const std::lock_guard lock(mutex);
        return lines.size();
    }

    /** The lines from the one at index first on. */
    std::vector<std::string> linesFrom(std::size_t first) const
    {
        const std::lock_guard lock(mutex);
        // The result is copied while the lock is still held. An index beyond the end is narrowed
        // to the end and gives an empty list.
        return {lines.begin() + static_cast<std::ptrdiff_t>(std::min(first, lines.size())),
                lines.end()};
    }

private:
    mutable std::mutex mutex;
    std::vector<std::string> lines;
};

HostLog& hostLog()
{
    // Made on first use, which C++ guards against several threads arriving at once, and shared by
    // every PluginLibrary of the process.
    static HostLog log;
    return log;
}

/** The log function the host hands over. It is called from inside the plug-in, so nothing may
    be thrown back into it: a line the host has no memory for is lost. */
void FF_CALL hostLogFunction(char* text)
{
    if (text == nullptr)
        return;
    try
    {
        // The text is copied into a std::string here, so the plug-in may reuse its buffer once
        // this returns.
        hostLog().add(text);
    }
    catch (...)
    {
    }
}

//==================================================================================================
bool failed(FFMixed result)
{
    // For answers that are pointers: both null and the special fail pointer mean that there is
    // nothing to read. Answers that are numbers are compared with FF_FAIL instead.
    return result.PointerValue == nullptr || ffmixed::isFailPointer(result);
}

/** A name or display field as hosts read it: 16 bytes at most, ending at the first zero. */
std::optional<std::string> readField(FFMixed result)
{
    if (failed(result))
        return std::nullopt;

    const auto* text = static_cast<const char*>(result.PointerValue);
    // A field that uses all 16 bytes has no terminating zero, so an unbounded length search would
    // run on past it.
    return std::string(text, strnlen(text, 16));
}

/** A text call as a host makes it: into a cleared buffer one byte larger than the room it gives,
    read up to the first zero byte. */
std::optional<std::string> readText(const PluginLibrary& plugin, FFUInt32 code, FFUInt32 index,
                                    FFUInt32 room, FFInstanceID instance)
{
    // The extra byte is never offered to the plug-in, so the text ends even when all the room is
    // used: with room 4, "Gain" fills four bytes of five and the fifth is still zero.
    std::vector<char> buffer(std::size_t{room} + 1, '\0');
    GetStringStruct request{index, {buffer.data(), room}};
    if (plugin.call(code, ffmixed::fromPointer(&request), instance).UIntValue != FF_SUCCESS)
        return std::nullopt;
    return std::string(buffer.data());
}

std::optional<float> readFloat(FFMixed result)
{
    // Compared as an integer before the bits are read as a float. FF_FAIL has every bit set, which
    // as a float is a NaN, so no ordinary value is mistaken for a failure.
    if (result.UIntValue == FF_FAIL)
        return std::nullopt;
    return ffmixed::toFloat(result);
}
} // namespace

PluginLibrary::PluginLibrary(const std::string& path, LogHandover handover)
{
    handle = openLibrary(path);
    if (handle == nullptr)
        throw std::runtime_error("cannot load " + path + ": " + lastLoaderError());

    plugMain = reinterpret_cast<FF_Main_FuncPtr>(findSymbol(handle, "plugMain"));
    if (plugMain == nullptr)
    {
        // The destructor does not run for an object whose constructor throws, so the library has
        // to be closed by hand here.
        closeLibrary(handle);
        throw std::runtime_error(path + " has no plugMain");
    }

    // This export is optional: null is kept as the sign of its absence, for
    // exportsSetLogCallback() and handOverLog() to test.
    setLogCallback =
        reinterpret_cast<FF_SetLogCallback_FuncPtr>(findSymbol(handle, "SetLogCallback"));
    // Taken before the handover, so that a line written during it already counts as this
    // library's.
    firstLogLine = hostLog().size();
    handOverLog(handover);
}

PluginLibrary::~PluginLibrary()
{
    // Unloads the code behind plugMain, and nothing here ends instances first: the caller has to
    // deinstantiate them while this object lives.
    closeLibrary(handle);
}

FFMixed PluginLibrary::call(FFUInt32 functionCode, FFMixed input, FFInstanceID instance) const
{
    return plugMain(functionCode, input, instance);
}

bool PluginLibrary::exportsSetLogCallback() const
{
    return setLogCallback != nullptr;
}

void PluginLibrary::handOverLog(LogHandover handover) const
{
    if (setLogCallback == nullptr || handover == LogHandover::never)
        return;
    // LogHandover::never has returned above without a call; of the other choices, hostLog passes
    // the host's function and anything else passes null.
    setLogCallback(handover == LogHandover::hostLog ? hostLogFunction : nullptr);
}

std::vector<std::string> PluginLibrary::logLines() const
{
    // The list is shared, so lines that other loaded libraries wrote since this one was loaded
    // appear here as well.
    return hostLog().linesFrom(firstLogLine);
}

const PluginInfoStruct* PluginLibrary::getInfo() const
{
    const auto result = call(FF_GET_INFO, ffmixed::fromUInt(0));
    return failed(result) ? nullptr : static_cast<const PluginInfoStruct*>(result.PointerValue);
}

const PluginExtendedInfoStruct* PluginLibrary::getExtendedInfo() const
{
    const auto result = call(FF_GET_EXTENDED_INFO, ffmixed::fromUInt(0));
    return failed(result) ? nullptr
                          : static_cast<const PluginExtendedInfoStruct*>(result.PointerValue);
}

FFUInt32 PluginLibrary::getCapability(FFUInt32 capability) const
{
    return call(FF_GET_PLUGIN_CAPS, ffmixed::fromUInt(capability)).UIntValue;
}

FFResult PluginLibrary::initialise() const
{
    return call(FF_INITIALISE_V2, ffmixed::fromUInt(0)).UIntValue;
}

FFResult PluginLibrary::deinitialise() const
{
    return call(FF_DEINITIALISE, ffmixed::fromUInt(0)).UIntValue;
}

FFUInt32 PluginLibrary::getNumParameters() const
{
    return call(FF_GET_NUM_PARAMETERS, ffmixed::fromUInt(0)).UIntValue;
}

std::optional<std::string> PluginLibrary::getParameterName(FFUInt32 index) const
{
    return readField(call(FF_GET_PARAMETER_NAME, ffmixed::fromUInt(index)));
}

FFUInt32 PluginLibrary::getParameterType(FFUInt32 index) const
{
    return call(FF_GET_PARAMETER_TYPE, ffmixed::fromUInt(index)).UIntValue;
}

std::optional<float> PluginLibrary::getParameterDefault(FFUInt32 index) const
{
    return readFloat(call(FF_GET_PARAMETER_DEFAULT, ffmixed::fromUInt(index)));
}

std::optional<RangeStruct> PluginLibrary::getParameterRange(FFUInt32 index) const
{
    // The plug-in answers inside the request: the index goes in, the range is written next to it,
    // and the returned value only tells success.
    GetRangeStruct request{index, {}};
    if (call(FF_GET_RANGE, ffmixed::fromPointer(&request)).UIntValue != FF_SUCCESS)
        return std::nullopt;
    return request.range;
}

FFUInt32 PluginLibrary::getParameterVisibility(FFUInt32 index, FFInstanceID instance) const
{
    return call(FF_GET_PARAMETER_VISIBILITY, ffmixed::fromUInt(index), instance).UIntValue;
}

std::optional<std::vector<PluginLibrary::ParameterElement>>
PluginLibrary::getParameterElements(FFUInt32 index, FFInstanceID instance) const
{
    const auto count = call(FF_GET_NUM_PARAMETER_ELEMENTS, ffmixed::fromUInt(index), instance);
    // The upper bound keeps a nonsensical count from driving the loop below through a huge number
    // of calls. A count of 0 passes and gives an empty list, which differs from nullopt.
    if (count.UIntValue == FF_FAIL || count.UIntValue > mostElements)
        return std::nullopt;
    std::vector<ParameterElement> elements;
    for (FFUInt32 element = 0; element < count.UIntValue; ++element)
    {
        // One request serves both calls, since name and value are asked for by the same pair of
        // parameter and element number.
        GetParameterElementNameStruct request{index, element};
        const auto name =
            call(FF_GET_PARAMETER_ELEMENT_NAME, ffmixed::fromPointer(&request), instance);
        const auto value = readFloat(
            call(FF_GET_PARAMETER_ELEMENT_VALUE, ffmixed::fromPointer(&request), instance));
        // One element without a name or value fails the whole query, so a caller never gets a list
        // with gaps or shifted positions.
        if (name.PointerValue == nullptr || ffmixed::isFailPointer(name) || !value)
            return std::nullopt;
        elements.push_back({static_cast<const char*>(name.PointerValue), *value});
    }
    return elements;
}

std::optional<std::string> PluginLibrary::getParameterGroup(FFUInt32 index, FFUInt32 room) const
{
    // Asked without an instance, unlike the display name, which goes to a particular one.
    return readText(*this, FF_GET_PARAMETER_GROUP, index, room, nullptr);
}

FFInstanceID PluginLibrary::instantiate(const FFGLViewportStruct& viewport) const
{
    const auto result = call(FF_INSTANTIATE_GL, ffmixed::fromPointer(&viewport));
    // Folds the fail pointer into null, so callers have one value to test before using the
    // instance.
    return failed(result) ? nullptr : result.PointerValue;
}

FFResult PluginLibrary::deinstantiate(FFInstanceID instance) const
{
    return call(FF_DEINSTANTIATE_GL, ffmixed::fromUInt(0), instance).UIntValue;
}

FFResult PluginLibrary::enableCapability(FFInstanceID instance, FFUInt32 capability) const
{
    return call(FF_ENABLE_PLUGIN_CAP, ffmixed::fromUInt(capability), instance).UIntValue;
}

FFResult PluginLibrary::setParameter(FFInstanceID instance, FFUInt32 index, float value) const
{
    // The float travels as its bit pattern in the mixed value. The struct lives on this stack
    // frame, so its address is good only during the call.
    SetParameterStruct change{index, ffmixed::fromFloat(value)};
    return call(FF_SET_PARAMETER, ffmixed::fromPointer(&change), instance).UIntValue;
}

std::optional<float> PluginLibrary::getParameter(FFInstanceID instance, FFUInt32 index) const
{
    return readFloat(call(FF_GET_PARAMETER, ffmixed::fromUInt(index), instance));
}

std::optional<std::string> PluginLibrary::getParameterDisplay(FFInstanceID instance,
                                                              FFUInt32 index) const
{
    return readField(call(FF_GET_PARAMETER_DISPLAY, ffmixed::fromUInt(index), instance));
}

std::optional<std::string>
PluginLibrary::getParameterDisplayName(FFInstanceID instance, FFUInt32 index, FFUInt32 room) const
{
    return readText(*this, FF_GET_PARAMETER_DISPLAY_NAME, index, room, instance);
}

std::optional<FFUInt32> PluginLibrary::getNumParameterEvents(FFInstanceID instance) const
{
    // Offers room for no events, so that only the number can come back, in numEvents.
    GetParamEventsStruct request{0, nullptr};
    if (call(FF_GET_PARAMETER_EVENTS, ffmixed::fromPointer(&request), instance).UIntValue !=
        FF_SUCCESS)
        return std::nullopt;
    return request.numEvents;
}

std::optional<std::vector<ParamEventStruct>>
PluginLibrary::takeParameterEvents(FFInstanceID instance, FFUInt32 room) const
{
    std::vector<ParamEventStruct> events(room);
    GetParamEventsStruct request{room, events.data()};
    if (call(FF_GET_PARAMETER_EVENTS, ffmixed::fromPointer(&request), instance).UIntValue !=
        FF_SUCCESS)
        return std::nullopt;
    // The plug-in overwrites numEvents with its own number. Limiting it to the room keeps resize
    // from adding empty events: with room 8, an answer of 3 leaves 3 events and an answer of 12
    // leaves 8.
    events.resize(std::min(request.numEvents, room));
    return events;
}

FFResult PluginLibrary::process(FFInstanceID instance, ProcessOpenGLStruct& frame) const
{
    // Hands over the caller's own struct and not a copy, so whatever it points to must stay valid
    // until the call returns.
    return call(FF_PROCESS_OPENGL, ffmixed::fromPointer(&frame), instance).UIntValue;
}

FFResult PluginLibrary::resize(FFInstanceID instance, const FFGLViewportStruct& viewport) const
{
    return call(FF_RESIZE, ffmixed::fromPointer(&viewport), instance).UIntValue;
}
