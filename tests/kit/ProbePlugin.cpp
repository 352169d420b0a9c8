// A plug-in built on the kit that reports every operation the kit calls on it, so that tests can
// see the order in which the kit drives plug-in objects.

#include "ffgl/FFGLPluginInfo.h"
#include "ffgl/Plugin.h"
#include "tests/kit/ProbeHooks.h"

#include <new>
#include <string>

namespace
{
void report(const std::string& event)
{
    kitProbeEvent(event.c_str());
}

bool fails(KitProbeFailure failure)
{
    return (kitProbeFailures() & failure) != 0;
}

std::string number(double value)
{
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

/** Two parameters, one to two inputs. */
class ProbePlugin : public ffglqs::Plugin
{
public:
    ProbePlugin()
    {
        SetMinInputs(1);
        SetMaxInputs(2);
        AddParam(ffglqs::Param::Create("first", 0.25f));
        AddParam(ffglqs::Param::Create("second", 0.75f));
        report("new");
    }

    ~ProbePlugin() override { report("delete"); }

    FFResult SetFloatParameter(FFUInt32 index, float value) override
    {
        report("set " + std::to_string(index) + " " + number(value));
        return Plugin::SetFloatParameter(index, value);
    }

    FFResult Connect() override
    {
        report("Connect");
        return fails(probeConnectFails) ? FF_FAIL : FF_SUCCESS;
    }

    FFResult Disconnect() override
    {
        report("Disconnect");
        return FF_SUCCESS;
    }

    FFResult Init() override
    {
        report("Init " + std::to_string(currentViewport.width) + "x" +
               std::to_string(currentViewport.height));
        return fails(probeInitFails) ? FF_FAIL : FF_SUCCESS;
    }

    void Update() override { report("Update"); }

    /** Reports what the host has handed over so far. */
    FFResult Render(ProcessOpenGLStruct* frame) override
    {
        report("Render inputs " + std::to_string(frame->numInputTextures) + ", viewport " +
               std::to_string(currentViewport.width) + "x" +
               std::to_string(currentViewport.height) + ", time " + number(hostTime) + ", bpm " +
               number(hostBpm) + ", phase " + number(hostBarPhase) + ", host " + hostName + " " +
               hostVersion + ", rate " + std::to_string(hostSampleRate));
        return FF_SUCCESS;
    }

    void Clean() override { report("Clean"); }
};

FFResult probeFactory(CFFGLPlugin** out)
{
    if (fails(probeFactoryFails))
        return FF_FAIL;
    if (fails(probeConstructorThrows))
        throw std::bad_alloc{};
    *out = new ProbePlugin();
    return FF_SUCCESS;
}

CFFGLPluginInfo registration(probeFactory, ffglqs::PluginInfo("KPRB", "Kit probe"), FF_EFFECT);
} // namespace
