/*
 * Supplies the defaults that a plug-in object inherits: host values are copied into protected
 * members for the derived class to read, and connection calls simply succeed.
 */
#include "ffgl/FFGLPlugin.h"

CFFGLPlugin::CFFGLPlugin() = default;

CFFGLPlugin::~CFFGLPlugin() = default;

FFResult CFFGLPlugin::SetTime(double seconds)
{
    hostTime = seconds;
    return FF_SUCCESS;
}

FFResult CFFGLPlugin::SetBeatInfo(float bpm, float barPhase)
{
    hostBpm = bpm;
    hostBarPhase = barPhase;
    return FF_SUCCESS;
}

FFResult CFFGLPlugin::SetHostInfo(const char* name, const char* version)
{
    // Assigning a null pointer to a std::string is undefined behaviour, so null is kept as empty
    // text.
    hostName = name != nullptr ? name : "";
    hostVersion = version != nullptr ? version : "";
    return FF_SUCCESS;
}

FFResult CFFGLPlugin::SetSampleRate(FFUInt32 rate)
{
    hostSampleRate = rate;
    return FF_SUCCESS;
}

FFUInt32 CFFGLPlugin::GetInputStatus(FFUInt32 index)
{
    return index < GetMaxInputs() ? FF_INPUT_INUSE : FF_FAIL;
}

const char* CFFGLPlugin::GetShortName()
{
    return nullptr;
}

FFResult CFFGLPlugin::Connect()
{
    return FF_SUCCESS;
}

FFResult CFFGLPlugin::Disconnect()
{
    return FF_SUCCESS;
}

FFResult CFFGLPlugin::Resize(const FFGLViewportStruct* viewport)
{
    currentViewport = *viewport;
    return FF_SUCCESS;
}

FFResult CFFGLPlugin::FollowPrototype(const CFFGLPlugin& prototype)
{
    // Stops at the first refused value, leaving the earlier ones set. The index stays below the
    // prototype's count, so GetParamInfo never returns null here.
    for (FFUInt32 index = 0; index < prototype.GetNumParams(); ++index)
        if (SetFloatParameter(index, prototype.GetParamInfo(index)->defaultValue) != FF_SUCCESS)
            return FF_FAIL;
    return FF_SUCCESS;
}
