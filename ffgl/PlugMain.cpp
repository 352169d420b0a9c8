// The library's entry point: routes every call of the host to the registration record, the
// prototype (which answers questions about the plug-in) or one of the live instances.

#include "ffgl/FFGLPluginInfo.h"

#include <algorithm>
#include <memory>
#include <vector>

#if defined(_WIN32)
#include "ffgl/OpenGL.h"
#define FF_EXPORT __declspec(dllexport)
#else
#define FF_EXPORT __attribute__((visibility("default")))
#endif

namespace
{
struct LiveInstance
{
    std::unique_ptr<CFFGLPlugin> plugin;
    bool connected = false;
};

std::unique_ptr<CFFGLPlugin> prototype;
std::vector<LiveInstance> instances;

FFMixed success()
{
    return ffmixed::fromUInt(FF_SUCCESS);
}

FFMixed fail()
{
    return ffmixed::fromUInt(FF_FAIL);
}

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
    plugin.reset(created);
    return result == FF_SUCCESS ? std::move(plugin) : nullptr;
}

/** The prototype, made on the first question that needs it; null when it cannot be made. */
CFFGLPlugin* getPrototype()
{
    if (prototype == nullptr)
        prototype = createPlugin();
    return prototype.get();
}

const CFFGLPluginManager::ParamInfo* getPrototypeParam(FFUInt32 index)
{
    const auto* plugin = getPrototype();
    return plugin != nullptr ? plugin->GetParamInfo(index) : nullptr;
}

/** The live instance with this id, or null; only compares pointers, never follows an unknown one.
 */
LiveInstance* findInstance(FFInstanceID id)
{
    const auto found =
        std::find_if(instances.begin(), instances.end(),
                     [id](const LiveInstance& live) { return live.plugin.get() == id; });
    return found != instances.end() ? &*found : nullptr;
}

CFFGLPlugin* findPlugin(FFInstanceID id)
{
    auto* live = findInstance(id);
    return live != nullptr ? live->plugin.get() : nullptr;
}

bool isTextType(FFUInt32 type)
{
    return type == FF_TYPE_TEXT || type == FF_TYPE_FILE;
}

FFMixed instantiate(const FFGLViewportStruct* viewport)
{
    const auto* proto = getPrototype();
    if (viewport == nullptr || proto == nullptr)
        return ffmixed::failPointer();

    auto instance = createPlugin();
    if (instance == nullptr)
        return ffmixed::failPointer();

    for (FFUInt32 index = 0; index < proto->GetNumParams(); ++index)
        if (instance->SetFloatParameter(index, proto->GetParamInfo(index)->defaultValue) !=
            FF_SUCCESS)
            return ffmixed::failPointer();

#if defined(_WIN32)
    // Windows' own GL stops at 1.1; the rest comes from the driver of the host's context.
    if (!ffgl::loadGLEntryPoints())
        return ffmixed::failPointer();
#endif

    if (instance->InitGL(viewport) != FF_SUCCESS)
    {
        instance->DeInitGL();
        return ffmixed::failPointer();
    }

    instances.push_back({std::move(instance), false});
    return ffmixed::fromPointer(instances.back().plugin.get());
}

FFMixed deinstantiate(FFInstanceID id)
{
    auto* live = findInstance(id);
    if (live == nullptr)
        return fail();

    if (live->connected)
        live->plugin->Disconnect();
    live->plugin->DeInitGL();
    instances.erase(instances.begin() + (live - instances.data()));
    return success();
}

FFMixed process(FFInstanceID id, ProcessOpenGLStruct* frame)
{
    auto* live = findInstance(id);
    if (live == nullptr || frame == nullptr)
        return fail();

    if (!live->connected)
        live->connected = live->plugin->Connect() == FF_SUCCESS;
    return fromResult(live->plugin->ProcessOpenGL(frame));
}

FFMixed connect(FFInstanceID id)
{
    auto* live = findInstance(id);
    if (live == nullptr)
        return fail();

    const FFResult result = live->plugin->Connect();
    if (result == FF_SUCCESS)
        live->connected = true;
    return fromResult(result);
}

FFMixed disconnect(FFInstanceID id)
{
    auto* live = findInstance(id);
    if (live == nullptr)
        return fail();

    const FFResult result = live->plugin->Disconnect();
    if (result == FF_SUCCESS)
        live->connected = false;
    return fromResult(result);
}

FFMixed getCapability(FFUInt32 capability)
{
    switch (capability)
    {
    case FF_CAP_SET_TIME:
        return ffmixed::fromUInt(FF_SUPPORTED);
    case FF_CAP_MINIMUM_INPUT_FRAMES:
    case FF_CAP_MAXIMUM_INPUT_FRAMES:
    {
        const auto* proto = getPrototype();
        if (proto == nullptr)
            return fail();
        return ffmixed::fromUInt(capability == FF_CAP_MINIMUM_INPUT_FRAMES ? proto->GetMinInputs()
                                                                           : proto->GetMaxInputs());
    }
    default:
        return ffmixed::fromUInt(FF_UNSUPPORTED);
    }
}

FFMixed enableCapability(FFInstanceID id, FFUInt32 capability)
{
    if (findPlugin(id) == nullptr || capability != FF_CAP_SET_TIME)
        return fail();
    return success();
}

FFMixed setParameter(FFInstanceID id, const SetParameterStruct* change)
{
    auto* plugin = findPlugin(id);
    if (plugin == nullptr || change == nullptr)
        return fail();

    const auto index = change->ParameterNumber;
    const auto* param = plugin->GetParamInfo(index);
    if (param != nullptr && isTextType(param->type))
        return fromResult(plugin->SetTextParameter(
            index, static_cast<const char*>(change->NewParameterValue.PointerValue)));
    return fromResult(
        plugin->SetFloatParameter(index, ffmixed::toFloat(change->NewParameterValue)));
}

FFMixed getParameter(FFInstanceID id, FFUInt32 index)
{
    auto* plugin = findPlugin(id);
    const auto* param = plugin != nullptr ? plugin->GetParamInfo(index) : nullptr;
    if (param == nullptr)
        return fail();

    if (isTextType(param->type))
        return ffmixed::fromPointer(plugin->GetTextParameter(index));
    return ffmixed::fromFloat(plugin->GetFloatParameter(index));
}

FFMixed getParameterDisplay(FFInstanceID id, FFUInt32 index)
{
    auto* plugin = findPlugin(id);
    const char* text = plugin != nullptr ? plugin->GetParameterDisplay(index) : nullptr;
    return text != nullptr ? ffmixed::fromPointer(text) : ffmixed::failPointer();
}

FFMixed getRange(GetRangeStruct* request)
{
    const auto* param = request != nullptr ? getPrototypeParam(request->parameterNumber) : nullptr;
    if (param == nullptr)
        return fail();

    request->range = param->range;
    return success();
}

FFMixed getInputStatus(FFInstanceID id, FFUInt32 index)
{
    auto* plugin = findPlugin(id);
    return plugin != nullptr ? fromResult(plugin->GetInputStatus(index)) : fail();
}

FFMixed setTime(FFInstanceID id, const double* seconds)
{
    auto* plugin = findPlugin(id);
    return plugin != nullptr && seconds != nullptr ? fromResult(plugin->SetTime(*seconds)) : fail();
}

FFMixed setBeatInfo(FFInstanceID id, const SetBeatinfoStruct* beat)
{
    auto* plugin = findPlugin(id);
    return plugin != nullptr && beat != nullptr
               ? fromResult(plugin->SetBeatInfo(beat->bpm, beat->barPhase))
               : fail();
}

FFMixed setHostInfo(FFInstanceID id, const SetHostinfoStruct* host)
{
    auto* plugin = findPlugin(id);
    return plugin != nullptr && host != nullptr
               ? fromResult(plugin->SetHostInfo(host->name, host->version))
               : fail();
}

FFMixed setSampleRate(FFInstanceID id, FFUInt32 rate)
{
    auto* plugin = findPlugin(id);
    return plugin != nullptr ? fromResult(plugin->SetSampleRate(rate)) : fail();
}

FFMixed resize(FFInstanceID id, const FFGLViewportStruct* viewport)
{
    auto* plugin = findPlugin(id);
    return plugin != nullptr && viewport != nullptr ? fromResult(plugin->Resize(viewport)) : fail();
}

/** Answers a question about parameter index of the prototype, or FF_FAIL for an unknown index. */
template <typename Answer> FFMixed answerParam(FFUInt32 index, Answer answer)
{
    const auto* param = getPrototypeParam(index);
    return param != nullptr ? answer(*param) : fail();
}

FFMixed dispatch(FFUInt32 code, FFMixed input, FFInstanceID id)
{
    const auto index = input.UIntValue;
    const auto* info = CFFGLPluginInfo::GetRegistered();
    using Param = CFFGLPluginManager::ParamInfo;

    switch (code)
    {
    case FF_GET_INFO:
        return info != nullptr ? ffmixed::fromPointer(info->GetPluginInfo())
                               : ffmixed::failPointer();
    case FF_GET_EXTENDED_INFO:
        return info != nullptr ? ffmixed::fromPointer(info->GetPluginExtendedInfo())
                               : ffmixed::failPointer();
    case FF_INITIALISE_V2:
        return getPrototype() != nullptr ? success() : fail();
    case FF_DEINITIALISE:
        prototype.reset();
        return success();

    case FF_GET_NUM_PARAMETERS:
    {
        const auto* proto = getPrototype();
        return proto != nullptr ? ffmixed::fromUInt(proto->GetNumParams()) : fail();
    }
    case FF_GET_PARAMETER_NAME:
    {
        const auto* param = getPrototypeParam(index);
        return ffmixed::fromPointer(param != nullptr ? param->name : nullptr);
    }
    case FF_GET_PARAMETER_DEFAULT:
        return answerParam(index,
                           [](const Param& p) { return ffmixed::fromFloat(p.defaultValue); });
    case FF_GET_PARAMETER_TYPE:
        return answerParam(index, [](const Param& p) { return ffmixed::fromUInt(p.type); });
    case FF_GET_NUM_PARAMETER_ELEMENTS:
        return answerParam(index, [](const Param&) { return ffmixed::fromUInt(1); });
    case FF_GET_PARAMETER_USAGE:
        return answerParam(index,
                           [](const Param&) { return ffmixed::fromUInt(FF_USAGE_STANDARD); });
    case FF_GET_PARAMETER_VISIBILITY:
        return answerParam(index, [](const Param& p)
                           { return ffmixed::fromUInt(p.visible ? FF_TRUE : FF_FALSE); });
    case FF_GET_RANGE:
        return getRange(static_cast<GetRangeStruct*>(input.PointerValue));

    case FF_GET_PLUGIN_CAPS:
        return getCapability(index);
    case FF_GET_PLUGIN_SHORT_NAME:
    {
        auto* proto = getPrototype();
        return ffmixed::fromPointer(proto != nullptr ? proto->GetShortName() : nullptr);
    }
    case FF_GET_THUMBNAIL:
        return fail();
    case FF_GET_PARAMETER_EVENTS:
        return ffmixed::fromUInt(0);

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
    // An exception must not cross into the host, which would terminate; running out of memory
    // while reading the host's files, say, fails the one call instead.
    try
    {
        return dispatch(functionCode, inputValue, instanceID);
    }
    catch (...)
    {
        return ffmixed::failPointer();
    }
}
