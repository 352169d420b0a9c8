// The library's entry points. plugMain routes every call of the host to the registration record,
// the prototype (which answers questions about the plug-in) or one of the live instances. Hosts
// may call it from several threads, each call on its own instance: the prototype and the instances
// are held so that no call waits for another instance's work. SetLogCallback takes the host's log.

#include "ffgl/FFGLPluginInfo.h"
#include "ffgl/HostLog.h"
#include "ffgl/NameField.h"
#include "ffgl/PluginObjects.h"

#include <memory>
#include <string>

#if defined(_WIN32)
#include "ffgl/OpenGL.h"
// The host finds both entry points by name, so they have to be in the library's export table.
#define FF_EXPORT __declspec(dllexport)
#else
// Keeps the entry points visible even when the library is built with its symbols hidden.
#define FF_EXPORT __attribute__((visibility("default")))
#endif

namespace
{
using ParamInfo = CFFGLPluginManager::ParamInfo;

FFMixed success()
{
    return ffmixed::fromUInt(FF_SUCCESS);
}

// The failure of calls that answer with a number or a status. instantiate and getParameterDisplay,
// whose answers are pointers, use failPointer instead.
FFMixed fail()
{
    return ffmixed::fromUInt(FF_FAIL);
}

// Passes the plug-in's own result code on unchanged, so the host also sees codes other than
// success and failure.
FFMixed fromResult(FFResult result)
{
    return ffmixed::fromUInt(result);
}

/** A new object from the registered factory; null when there is no record or the factory fails. */
std::unique_ptr<CFFGLPlugin> createPlugin()
{
    const auto* info = CFFGLPluginInfo::GetRegistered();
    if (info == nullptr)
        return nullptr;

    CFFGLPlugin* created = nullptr;
    std::unique_ptr<CFFGLPlugin> plugin;
    const FFResult result = info->CreateInstance(&created);
    // Takes ownership before the result is looked at, so an object that a failing factory still
    // handed out is deleted rather than leaked.
    plugin.reset(created);
    return result == FF_SUCCESS ? std::move(plugin) : nullptr;
}

// Both live as long as the library is loaded. The prototype gets the same factory that makes the
// instances, but nothing here calls InitGL on it, so questions about the plug-in need no GL
// context. Declared second, the registry is destroyed first.
ffgl::Prototype prototype{createPlugin};
ffgl::InstanceRegistry instances;

// Values of these types travel as a pointer to text, all others as a float. setParameter and
// getParameter both decide by this test, so a new text type has to be added here for the two to
// agree.
bool isTextType(FFUInt32 type)
{
    return type == FF_TYPE_TEXT || type == FF_TYPE_FILE;
}

/** InitGL of a new instance; when it fails or throws, DeInitGL releases what it made so far. */
bool initialiseGL(CFFGLPlugin& instance, const FFGLViewportStruct* viewport)
{
    try
    {
        if (instance.InitGL(viewport) == FF_SUCCESS)
            return true;
    }
    catch (...)
    {
    }

    // DeInitGL has to cope with an instance that is only partly set up. What it throws is
    // swallowed, because the answer is a failure either way.
    try
    {
        instance.DeInitGL();
    }
    catch (...)
    {
    }
    return false;
}

// Makes an instance in steps that can each fail: create it, let it follow the prototype, load the
// GL functions on Windows, then set up its GL objects. Until the last line the unique_ptr owns it,
// so an early return deletes it.
FFMixed instantiate(const FFGLViewportStruct* viewport)
{
    // Held to the end of the function, so the prototype stays alive while FollowPrototype reads
    // it, even if another thread de-initialises the plug-in meanwhile.
    const auto proto = prototype.get();
    if (viewport == nullptr || proto == nullptr)
        return ffmixed::failPointer();

    auto instance = createPlugin();
    if (instance == nullptr || instance->FollowPrototype(*proto) != FF_SUCCESS)
        return ffmixed::failPointer();

#if defined(_WIN32)
    // Windows' own GL stops at 1.1; the rest comes from the driver of the host's context.
    if (!ffgl::loadGLEntryPoints())
        return ffmixed::failPointer();
#endif

    // Comes after the entry points are loaded, since InitGL may already call GL functions beyond
    // 1.1.
    if (!initialiseGL(*instance, viewport))
        return ffmixed::failPointer();
    // Registered only once it is fully initialised, so no other call can find a half-made
    // instance. The registry's id is what the host passes back as instanceID.
    return ffmixed::fromPointer(instances.add(std::move(instance)));
}

FFMixed deinstantiate(FFInstanceID id)
{
    // Taken out of the registry first, so later calls with this id find nothing. A second request
    // to remove the same instance therefore fails here and does not release its GL objects twice.
    const auto live = instances.remove(id);
    if (live == nullptr)
        return fail();

    // Disconnect comes before DeInitGL, and only when a Connect has succeeded and has not been
    // undone since. Its result is ignored, because the instance goes away regardless.
    if (live->connected)
        live->plugin->Disconnect();
    live->plugin->DeInitGL();
    return success();
}

FFMixed process(FFInstanceID id, ProcessOpenGLStruct* frame)
{
    const auto live = instances.find(id);
    if (live == nullptr || frame == nullptr)
        return fail();

    if (!live->connected)
        live->connected = live->plugin->Connect() == FF_SUCCESS;
    live->plugin->ShowPendingParamInfo();
    return fromResult(live->plugin->ProcessOpenGL(frame));
}

FFMixed connect(FFInstanceID id)
{
    const auto live = instances.find(id);
    if (live == nullptr)
        return fail();

    // Calls the plug-in even when it is already connected. A failure leaves the flag as it was, so
    // process() goes on trying for an instance that never connected.
    const FFResult result = live->plugin->Connect();
    if (result == FF_SUCCESS)
        live->connected = true;
    return fromResult(result);
}

FFMixed disconnect(FFInstanceID id)
{
    const auto live = instances.find(id);
    if (live == nullptr)
        return fail();

    // The flag is cleared only on success. When Disconnect fails, the instance still counts as
    // connected, and deinstantiate calls Disconnect once more.
    const FFResult result = live->plugin->Disconnect();
    if (result == FF_SUCCESS)
        live->connected = false;
    return fromResult(result);
}

/** Answers a question about parameter index of the prototype, or failure for an unknown index or
    when there is no prototype. The prototype stays alive while the answer is made. */
template <typename Answer>
FFMixed answerParam(FFUInt32 index, Answer answer, FFMixed failure = fail())
{
    // The parameter's record belongs to the prototype, so this handle must outlive the call to
    // answer; param must not be kept beyond it.
    const auto proto = prototype.get();
    const auto* param = proto != nullptr ? proto->GetParamInfo(index) : nullptr;
    return param != nullptr ? answer(*param) : failure;
}

/** Makes a call on the live instance with this id, which stays alive while it runs; failure when
    there is no such instance. */
template <typename Call> FFMixed onInstance(FFInstanceID id, Call call, FFMixed failure = fail())
{
    // Only this handle is held while the call runs, so a slow call on one instance does not hold
    // up calls on others.
    const auto live = instances.find(id);
    return live != nullptr ? call(*live->plugin) : failure;
}

// Answers for the plug-in as a whole, before any instance need exist, so what varies is asked of
// the prototype.
FFMixed getCapability(FFUInt32 capability)
{
    switch (capability)
    {
    case FF_CAP_SET_TIME:
        return ffmixed::fromUInt(FF_SUPPORTED);
    case FF_CAP_MINIMUM_INPUT_FRAMES:
    case FF_CAP_MAXIMUM_INPUT_FRAMES:
    {
        const auto proto = prototype.get();
        // Without a prototype there is no count to give, so this fails. The orientation case below
        // answers unsupported instead, because its answer is a yes or no.
        if (proto == nullptr)
            return fail();
        return ffmixed::fromUInt(capability == FF_CAP_MINIMUM_INPUT_FRAMES ? proto->GetMinInputs()
                                                                           : proto->GetMaxInputs());
    }
    case FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION:
    {
        const auto proto = prototype.get();
        return ffmixed::fromUInt(proto != nullptr && proto->IsTopLeftTextureOrientationSupported()
                                     ? FF_SUPPORTED
                                     : FF_UNSUPPORTED);
    }
    default:
        return ffmixed::fromUInt(FF_UNSUPPORTED);
    }
}

/** Only the top-left texture orientation can be enabled, on an instance that supports it. */
FFMixed enableCapability(FFInstanceID id, FFUInt32 capability)
{
    if (capability != FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION)
        return fail();
    return onInstance(id,
                      [](CFFGLPlugin& plugin)
                      {
                          // Asks the instance itself and not the prototype, so that one without
                          // support is never switched over.
                          if (!plugin.IsTopLeftTextureOrientationSupported())
                              return fail();
                          plugin.EnableTopLeftTextureOrientation();
                          return success();
                      });
}

FFMixed setParameter(FFInstanceID id, const SetParameterStruct* change)
{
    if (change == nullptr)
        return fail();

    return onInstance(
        id,
        [change](CFFGLPlugin& plugin)
        {
            const auto index = change->ParameterNumber;
            // The parameter's type decides how the value is read; reading a float as a pointer
            // would make an address out of a number. An index without a record takes the float
            // path, where SetFloatParameter's own result is the answer.
            const auto* param = plugin.GetParamInfo(index);
            const auto value = change->NewParameterValue;
            if (param != nullptr && isTextType(param->type))
                return fromResult(
                    plugin.SetTextParameter(index, static_cast<const char*>(value.PointerValue)));
            return fromResult(plugin.SetFloatParameter(index, ffmixed::toFloat(value)));
        });
}

FFMixed getParameter(FFInstanceID id, FFUInt32 index)
{
    return onInstance(id,
                      [index](CFFGLPlugin& plugin)
                      {
                          const auto* param = plugin.GetParamInfo(index);
                          // Unlike setParameter, an unknown index fails here, because a value
                          // returned for it would look like a real one.
                          if (param == nullptr)
                              return fail();
                          // The text is handed out as a pointer that the host reads after this
                          // call has returned, so the plug-in has to keep it until then.
                          if (isTextType(param->type))
                              return ffmixed::fromPointer(plugin.GetTextParameter(index));
                          return ffmixed::fromFloat(plugin.GetFloatParameter(index));
                      });
}

FFMixed getParameterDisplay(FFInstanceID id, FFUInt32 index)
{
    return onInstance(
        id,
        [index](CFFGLPlugin& plugin)
        {
            // A null text becomes the pointer form of failure, the same answer as for an unknown
            // instance.
            const char* text = plugin.GetParameterDisplay(index);
            return text != nullptr ? ffmixed::fromPointer(text) : ffmixed::failPointer();
        },
        ffmixed::failPointer());
}

FFMixed getRange(GetRangeStruct* request)
{
    if (request == nullptr)
        return fail();

    return answerParam(request->parameterNumber,
                       [request](const ParamInfo& param)
                       {
                           // The host's structure is written only for a known parameter; on
                           // failure its range stays untouched.
                           request->range = param.range;
                           return success();
                       });
}

/** Whether a text request gives the text somewhere to go. */
bool hasRoom(const GetStringStruct* request)
{
    return request != nullptr && request->stringBuffer.address != nullptr &&
           request->stringBuffer.maxToWrite > 0;
}

/** Answers a text request with one text of a parameter's information. */
FFMixed writeText(const GetStringStruct& request, const std::string& text)
{
    // The number of bytes written is dropped, so a shortened text also counts as success. With
    // room for 3 bytes, "naïve" would be cut inside the two-byte "ï", so only the 2 bytes of "na"
    // are written.
    ffgl::copyToBuffer(request.stringBuffer.address, request.stringBuffer.maxToWrite, text);
    return success();
}

FFMixed getParameterGroup(const GetStringStruct* request)
{
    if (!hasRoom(request))
        return fail();

    return answerParam(request->parameterNumber, [request](const ParamInfo& param)
                       { return writeText(*request, param.group); });
}

FFMixed getParameterDisplayName(FFInstanceID id, const GetStringStruct* request)
{
    // Checked before the instance is looked up, so the lambda can use the buffer without testing
    // it again.
    if (!hasRoom(request))
        return fail();

    return onInstance(id,
                      [request](CFFGLPlugin& plugin)
                      {
                          // No name at all is a failure, while an empty name succeeds and writes
                          // nothing.
                          const auto name = plugin.GetParamDisplayName(request->parameterNumber);
                          return name != nullptr ? writeText(*request, *name) : fail();
                      });
}

/** With no room for events, how many are pending; otherwise as many as there is room for, which
    are then no longer pending. */
FFMixed getParameterEvents(FFInstanceID id, GetParamEventsStruct* request)
{
    if (request == nullptr)
        return fail();

    return onInstance(id,
                      [request](CFFGLPlugin& plugin)
                      {
                          // numEvents carries the room in and the count out. With 3 events
                          // pending, a request whose events is null gets 3 and takes nothing; one
                          // with an array and numEvents 2 offers room for 2.
                          request->numEvents =
                              request->events == nullptr
                                  ? plugin.GetNumParamEvents()
                                  : plugin.TakeParamEvents(request->events, request->numEvents);
                          return success();
                      });
}

/** Answers a question about parameter index as an instance sees it now, when id is one, or else
    as the prototype does from the start; failure for an unknown index. What is asked stays alive
    while the answer is made. */
template <typename Answer>
FFMixed answerParamNow(FFInstanceID id, FFUInt32 index, Answer answer, FFMixed failure = fail())
{
    const auto live = id != nullptr ? instances.find(id) : nullptr;
    if (live == nullptr)
        return answerParam(index, answer, failure);
    const auto* param = live->plugin->GetParamInfo(index);
    return param != nullptr ? answer(*param) : failure;
}

FFMixed getParameterVisibility(FFInstanceID id, FFUInt32 index)
{
    return answerParamNow(id, index,
                          [](const ParamInfo& param)
                          { return ffmixed::fromUInt(param.IsVisible() ? FF_TRUE : FF_FALSE); });
}

FFMixed getElementCount(FFInstanceID id, FFUInt32 index)
{
    return answerParamNow(id, index,
                          [](const ParamInfo& param)
                          { return ffmixed::fromUInt(param.GetElementCount()); });
}

/** The name of an option's element, zero-terminated and valid while the library is loaded; null
    for an unknown parameter or element, and for a float, whose one element has no name. */
FFMixed getElementName(FFInstanceID id, const GetParameterElementNameStruct* request)
{
    if (request == nullptr)
        return ffmixed::fromPointer(nullptr);
    return answerParamNow(
        id, request->ParameterNumber,
        [request](const ParamInfo& param)
        { return ffmixed::fromPointer(param.GetElements()->nameAt(request->ElementNumber)); },
        ffmixed::fromPointer(nullptr));
}

/** The value of an option's element; for a float's one element, its default. */
FFMixed getElementValue(FFInstanceID id, const GetParameterElementValueStruct* request)
{
    if (request == nullptr)
        return fail();
    return answerParamNow(id, request->ParameterNumber,
                          [request](const ParamInfo& param)
                          {
                              const auto element = request->ElementNumber;
                              if (!param.IsOption())
                                  return element == 0 ? ffmixed::fromFloat(param.defaultValue)
                                                      : fail();
                              const auto elements = param.GetElements();
                              return element < elements->size()
                                         ? ffmixed::fromFloat(elements->valueAt(element))
                                         : fail();
                          });
}

FFMixed getInputStatus(FFInstanceID id, FFUInt32 index)
{
    return onInstance(id, [index](CFFGLPlugin& plugin)
                      { return fromResult(plugin.GetInputStatus(index)); });
}

FFMixed setTime(FFInstanceID id, const double* seconds)
{
    // The pointer is tested before the lookup, as in the setters below, because the lambda reads
    // through it at once.
    if (seconds == nullptr)
        return fail();
    return onInstance(id, [seconds](CFFGLPlugin& plugin)
                      { return fromResult(plugin.SetTime(*seconds)); });
}

FFMixed setBeatInfo(FFInstanceID id, const SetBeatinfoStruct* beat)
{
    if (beat == nullptr)
        return fail();
    return onInstance(id, [beat](CFFGLPlugin& plugin)
                      { return fromResult(plugin.SetBeatInfo(beat->bpm, beat->barPhase)); });
}

FFMixed setHostInfo(FFInstanceID id, const SetHostinfoStruct* host)
{
    if (host == nullptr)
        return fail();
    return onInstance(id, [host](CFFGLPlugin& plugin)
                      { return fromResult(plugin.SetHostInfo(host->name, host->version)); });
}

FFMixed setSampleRate(FFInstanceID id, FFUInt32 rate)
{
    return onInstance(id, [rate](CFFGLPlugin& plugin)
                      { return fromResult(plugin.SetSampleRate(rate)); });
}

FFMixed resize(FFInstanceID id, const FFGLViewportStruct* viewport)
{
    if (viewport == nullptr)
        return fail();
    return onInstance(id, [viewport](CFFGLPlugin& plugin)
                      { return fromResult(plugin.Resize(viewport)); });
}

FFMixed dispatch(FFUInt32 code, FFMixed input, FFInstanceID id)
{
    const auto index = input.UIntValue;
    const auto* info = CFFGLPluginInfo::GetRegistered();

    switch (code)
    {
    case FF_GET_INFO:
        return info != nullptr ? ffmixed::fromPointer(info->GetPluginInfo())
                               : ffmixed::failPointer();
    case FF_GET_EXTENDED_INFO:
        return info != nullptr ? ffmixed::fromPointer(info->GetPluginExtendedInfo())
                               : ffmixed::failPointer();
    case FF_INITIALISE_V2:
        return prototype.get() != nullptr ? success() : fail();
    case FF_DEINITIALISE:
        prototype.reset();
        return success();

    case FF_GET_NUM_PARAMETERS:
    {
        const auto proto = prototype.get();
        return proto != nullptr ? ffmixed::fromUInt(proto->GetNumParams()) : fail();
    }
    case FF_GET_PARAMETER_NAME:
        return answerParam(
            index, [](const ParamInfo& p) { return ffmixed::fromPointer(p.name); },
            ffmixed::fromPointer(nullptr));
    case FF_GET_PARAMETER_DEFAULT:
        return answerParam(index,
                           [](const ParamInfo& p) { return ffmixed::fromFloat(p.defaultValue); });
    case FF_GET_PARAMETER_TYPE:
        return answerParam(index, [](const ParamInfo& p) { return ffmixed::fromUInt(p.type); });
    case FF_GET_NUM_PARAMETER_ELEMENTS:
        return getElementCount(id, index);
    case FF_GET_PARAMETER_ELEMENT_NAME:
        return getElementName(
            id, static_cast<const GetParameterElementNameStruct*>(input.PointerValue));
    case FF_GET_PARAMETER_ELEMENT_VALUE:
        return getElementValue(
            id, static_cast<const GetParameterElementValueStruct*>(input.PointerValue));
    case FF_GET_NUM_ELEMENT_SEPARATORS:
        return answerParam(index, [](const ParamInfo&) { return ffmixed::fromUInt(0); });
    case FF_GET_PARAMETER_USAGE:
        return answerParam(index,
                           [](const ParamInfo&) { return ffmixed::fromUInt(FF_USAGE_STANDARD); });
    case FF_GET_PARAMETER_VISIBILITY:
        return getParameterVisibility(id, index);
    case FF_GET_RANGE:
        return getRange(static_cast<GetRangeStruct*>(input.PointerValue));
    case FF_GET_PARAMETER_GROUP:
        return getParameterGroup(static_cast<const GetStringStruct*>(input.PointerValue));

    case FF_GET_PLUGIN_CAPS:
        return getCapability(index);
    case FF_GET_PLUGIN_SHORT_NAME:
    {
        const auto proto = prototype.get();
        return ffmixed::fromPointer(proto != nullptr ? proto->GetShortName() : nullptr);
    }
    case FF_GET_THUMBNAIL:
        return fail();

    case FF_INSTANTIATE_GL:
        return instantiate(static_cast<const FFGLViewportStruct*>(input.PointerValue));
    case FF_DEINSTANTIATE_GL:
        return deinstantiate(id);
    case FF_PROCESS_OPENGL:
        return process(id, static_cast<ProcessOpenGLStruct*>(input.PointerValue));
    case FF_CONNECT:
        return connect(id);
    case FF_DISCONNECT:
        return disconnect(id);
    case FF_RESIZE:
        return resize(id, static_cast<const FFGLViewportStruct*>(input.PointerValue));
    case FF_ENABLE_PLUGIN_CAP:
        return enableCapability(id, index);
    case FF_GET_INPUT_STATUS:
        return getInputStatus(id, index);

    case FF_SET_PARAMETER:
        return setParameter(id, static_cast<const SetParameterStruct*>(input.PointerValue));
    case FF_GET_PARAMETER:
        return getParameter(id, index);
    case FF_GET_PARAMETER_DISPLAY:
        return getParameterDisplay(id, index);
    case FF_GET_PARAMETER_DISPLAY_NAME:
        return getParameterDisplayName(id, static_cast<const GetStringStruct*>(input.PointerValue));
    case FF_GET_PARAMETER_EVENTS:
        return getParameterEvents(id, static_cast<GetParamEventsStruct*>(input.PointerValue));

    case FF_SET_TIME:
        return setTime(id, static_cast<const double*>(input.PointerValue));
    case FF_SET_BEATINFO:
        return setBeatInfo(id, static_cast<const SetBeatinfoStruct*>(input.PointerValue));
    case FF_SET_HOSTINFO:
        return setHostInfo(id, static_cast<const SetHostinfoStruct*>(input.PointerValue));
    case FF_SET_SAMPLERATE:
        return setSampleRate(id, index);

    default:
        return fail();
    }
}
} // namespace

extern "C" FF_EXPORT FFMixed FF_CALL plugMain(FFUInt32 functionCode, FFMixed inputValue,
                                              FFInstanceID instanceID)
{
    // The plug-in may write to the host's log while the host waits for this call.
    const ffgl::HostCallScope hostCall;

    // An exception must not cross into the host, which would terminate; running out of memory
    // while reading the host's files, say, fails the one call instead.
    try
    {
        // All work happens inside the try block, including the lookups and the making of objects.
        return dispatch(functionCode, inputValue, instanceID);
    }
    catch (...)
    {
        // One answer serves every code, whatever kind of value the call would have returned.
        return ffmixed::failPointer();
    }
}

extern "C" FF_EXPORT void FF_CALL SetLogCallback(PFNLog logCallback)
{
    // Only stores the pointer, which cannot throw, so no try block is needed. Lines reach the
    // function later, from calls made inside plugMain.
    ffgl::keepHostLog(logCallback);
}
