// A plug-in built on the kit that reports every operation the kit calls on it, so that tests can
// see the order in which the kit drives plug-in objects. It also writes a line to the host's log
// when it is made, when it sets up GL and at every frame.

#include "ffgl/FFGLPluginInfo.h"
#include "ffgl/HostLog.h"
#include "ffgl/Plugin.h"
#include "tests/kit/ProbeHooks.h"

#include <chrono>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace
{
bool isOn(KitProbeSwitch probeSwitch)
{
    return (kitProbeSwitches() & probeSwitch) != 0;
}

void report(const std::string& event)
{
    if (!isOn(probeQuiet))
        kitProbeEvent(event.c_str());
}

void log(const std::string& line)
{
    ffgl::writeToHostLog("Kit probe: " + line);
}

/** What a plug-in must not do: write to the host's log from a thread of its own. */
void logFromOwnThread()
{
    std::thread own([] { log("from its own thread"); });
    own.join();
}

std::string number(double value)
{
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

struct ProbeParam
{
    const char* name;
    float value;
    const char* group;
};

/** Two plain parameters, then names the 16-byte field cannot show whole (one cut inside the euro
    sign) beside one that fills it exactly, in two groups. */
const ProbeParam usualParams[] = {
    {"first", 0.25f, ""},
    {"second", 0.75f, ""},
    {"A parameter with a long name", 0.5f, "Group A"},
    {"ABCDEFGHIJKLMNO\u20ac!", 1.0f, "Gr\u00fcppe"},
    {"Exactly16Bytes!!", 0.0f, "Gr\u00fcppe"},
};

const ProbeParam otherParams[] = {{"other", 0.5f, "Elsewhere"}};

/** What the first of the usual parameters registers as with probeRegisteredName. */
const char* const registeredName = "first 2";

/** Five parameters, one to two inputs. */
class ProbePlugin : public ffglqs::Plugin
{
public:
    ProbePlugin()
    {
        if (isOn(probeSlowConstructor))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        SetMinInputs(1);
        SetMaxInputs(2);
        if (isOn(probeOtherParameters))
            addParams(otherParams);
        else
            addParams(usualParams, isOn(probeRegisteredName) ? registeredName : nullptr);
        if (isOn(probeOption))
            AddParam(ffglqs::Param::CreateOption(probeOptionName, frameElements.front(),
                                                 probeOptionDefault, {0.0f, probeOptionRangeMax},
                                                 probeOptionGroup));
        report("new");
        log("new");
    }

    ~ProbePlugin() override { report("delete"); }

    /** Reports the names of the parameters the instance has once its base has followed the
        prototype, as a plug-in that binds its own state to them sees them. */
    FFResult FollowPrototype(const CFFGLPlugin& prototype) override
    {
        if (isOn(probeFollowThrows))
            throw std::runtime_error("the probe's new-instance hook throws");

        const FFResult result = isOn(probeOwnParameters) ? CFFGLPlugin::FollowPrototype(prototype)
                                                         : Plugin::FollowPrototype(prototype);
        std::string names;
        for (FFUInt32 index = 0; index < GetNumParams(); ++index)
            names += (index == 0 ? "" : ", ") + GetParam(index)->GetName();
        report("follow: " + names);
        return result;
    }

    FFResult SetFloatParameter(FFUInt32 index, float value) override
    {
        report("set " + std::to_string(index) + " " + number(value));
        return Plugin::SetFloatParameter(index, value);
    }

    FFResult Connect() override
    {
        report("Connect");
        return isOn(probeConnectFails) ? FF_FAIL : FF_SUCCESS;
    }

    FFResult Disconnect() override
    {
        report("Disconnect");
        return FF_SUCCESS;
    }

    /** Stands for a plug-in's GL set-up: what it reports here, Clean releases. */
    FFResult Init() override
    {
        const auto size =
            std::to_string(currentViewport.width) + "x" + std::to_string(currentViewport.height);
        report("Init " + size);
        log("Init " + size);
        if (isOn(probeTriesTheHostLog))
        {
            report(ffgl::hostLogIsGiven() ? "host log given" : "no host log");
            logFromOwnThread();
        }
        if (isOn(probeInitThrows))
            throw std::runtime_error("the probe's Init throws");
        return isOn(probeInitFails) ? FF_FAIL : FF_SUCCESS;
    }

    void Update() override
    {
        report("Update");
        if (isOn(probeRenamesInFrames))
            SetParamDisplayName(0, frameNames[renamingFrames++ % frameNames.size()]);
        if (isOn(probeOption) && isOn(probeChangesElementsInFrames))
            SetParamElements(GetNumParams() - 1,
                             frameElements[elementFrames++ % frameElements.size()]);
    }

    /** Reports what the host has handed over so far. */
    FFResult Render(ProcessOpenGLStruct* frame) override
    {
        log("Render");
        report("Render inputs " + std::to_string(frame->numInputTextures) + ", viewport " +
               std::to_string(currentViewport.width) + "x" +
               std::to_string(currentViewport.height) + ", time " + number(hostTime) + ", bpm " +
               number(hostBpm) + ", phase " + number(hostBarPhase) + ", host " + hostName + " " +
               hostVersion + ", rate " + std::to_string(hostSampleRate));
        return FF_SUCCESS;
    }

    void Clean() override { report("Clean"); }

private:
    /** Made beforehand, as a plug-in hands a frame its names. */
    static std::vector<std::shared_ptr<const std::string>> makeFrameNames()
    {
        std::vector<std::shared_ptr<const std::string>> names;
        for (const char* name : probeFrameNames)
            names.push_back(std::make_shared<const std::string>(name));
        return names;
    }

    /** Adds the params, the first registered as firstRegisteredAs unless that is null. */
    template <size_t count>
    void addParams(const ProbeParam (&params)[count], const char* firstRegisteredAs = nullptr)
    {
        for (const auto& param : params)
        {
            auto added = ffglqs::Param::Create(param.name, param.value, param.group);
            if (&param == params && firstRegisteredAs != nullptr)
                added = std::move(added).RegisteredAs(firstRegisteredAs);
            AddParam(std::move(added));
        }
    }

    /** Made beforehand too, as a plug-in hands a frame its lists. */
    static std::vector<ffglqs::Param::Elements> makeFrameElements()
    {
        std::vector<ffglqs::Param::Elements> lists;
        for (const auto& list : probeFrameElementLists)
        {
            std::vector<ffglqs::OptionElements::Element> elements;
            for (const auto& element : list)
                elements.push_back({element.name, element.value});
            lists.push_back(std::make_shared<const ffglqs::OptionElements>(elements));
        }
        return lists;
    }

    const std::vector<std::shared_ptr<const std::string>> frameNames = makeFrameNames();
    std::size_t renamingFrames = 0;
    const std::vector<ffglqs::Param::Elements> frameElements = makeFrameElements();
    std::size_t elementFrames = 0;
};

FFResult probeFactory(CFFGLPlugin** out)
{
    if (isOn(probeFactoryFails))
        return FF_FAIL;
    if (isOn(probeConstructorThrows))
        throw std::bad_alloc{};
    *out = new ProbePlugin();
    return FF_SUCCESS;
}

CFFGLPluginInfo registration(probeFactory, ffglqs::PluginInfo("KPRB", "Kit probe"), FF_EFFECT);
} // namespace
