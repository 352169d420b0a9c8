/*
 * Sends FFGL function codes straight through plugin.call, as a host would, and checks the
 * plug-in's refusals. The fixture keeps one live instance, the id of a removed one and a set of
 * well-formed request structures. Tables of calls then each spoil one thing: the index, the
 * structure, the instance, the code or the capability. A row names the form its failure takes,
 * isAnswer compares the reply with that form, and describe prints the reply when they differ.
 */
#include "tests/plugin/LumadrapeHost.h"

#include <functional>

namespace
{
// FFMixed is a union without a tag, so what counts as failure depends on which member the host
// reads for that call. Calls that reply with a number, a pointer or a name therefore need separate
// expectations.
enum class Answer
{
    failCode,    ///< UIntValue reads FF_FAIL
    failPointer, ///< the pointer whose value is FF_FAIL
    null,
};

// Prints both readings of the reply, since the union does not tell which one the plug-in wrote.
std::string describe(FFMixed result)
{
    return "UIntValue " + std::to_string(result.UIntValue) + ", pointer " +
           std::to_string(reinterpret_cast<std::uintptr_t>(result.PointerValue));
}

bool isAnswer(FFMixed result, Answer expected)
{
    switch (expected)
    {
    case Answer::failCode:
        // Looks at the 32 bits of UIntValue only, whatever the rest of a 64-bit reply holds.
        return result.UIntValue == FF_FAIL;
    case Answer::failPointer:
        return ffmixed::isFailPointer(result);
    case Answer::null:
        return result.PointerValue == nullptr;
    }
    // Only a value outside the enumeration gets here. With no default label in the switch, a
    // compiler can warn when a new enumerator lacks its case.
    return false;
}

/** The plug-in with two parameters, prototype made, one live instance. */
class HostCalls : public LumadrapeTest
{
protected:
    void SetUp() override
    {
        // Written before initialise, because the two slices are what give the plug-in the two
        // faders that count relies on.
        home.writeSetup({{"Fader", {slice("a"), slice("b")}}});
        ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
        live = instantiate();
        ASSERT_NE(live, nullptr);
        // The removed instance is made while the live one exists. Were it made and removed first,
        // the live instance could be given the same address, and stale would then be a valid id.
        stale = plugin.instantiate(viewport);
        ASSERT_NE(stale, nullptr);
        ASSERT_EQ(plugin.deinstantiate(stale), FF_SUCCESS);
    }

    // Well-formed inputs, so that a failure can only come from what a row changes.
    SetParameterStruct change{0, ffmixed::fromFloat(0.5f)};
    // The two faders, the spares and "Slices from".
    static constexpr FFUInt32 count = 2 + afterFaders;
    // Index count is one past the last parameter, so it is the smallest index that must be refused
    // and catches a bounds check that is off by one. The range starts zeroed, which lets a test
    // see whether a refused call wrote to it.
    GetRangeStruct rangeAtCount{count, {}};
    GetParameterElementNameStruct elementAtCount{count, 0};
    char text[64] = {};
    // Both text requests write to the same 64-byte buffer, so a text has to be read before the
    // next request is made.
    GetStringStruct textRequest{0, {text, sizeof text}};
    GetStringStruct textAtCount{count, {text, sizeof text}};
    // Has room for no events and no array to put them in, yet it is a valid request: a live
    // instance must not answer it with a failure.
    GetParamEventsStruct eventCount{0, nullptr};
    FFGLViewportStruct size{0, 0, 800, 600};
    // The picture takes 1920 of the texture's 2048 columns. Handle 0 stands for GL's default
    // texture, so none has to be created.
    FFGLTextureStruct input{1920, 1080, 2048, 1080, 0};
    // The frame points to this array and the array to input, all members of the fixture, so the
    // pointers hold for the whole test.
    FFGLTextureStruct* inputs[1] = {&input};
    ProcessOpenGLStruct frame{1, inputs, 0};
    double seconds = 1.5;
    SetBeatinfoStruct beat{120.0f, 0.25f};
    SetHostinfoStruct host{"Arena", "7.0"};
    int notAnInstance = 0;

    // The framebuffer a host binds around its calls, so that a frame of the live instance draws.
    host::OutputFramebuffer output{64, 64};
    // Declared after output, so that it is constructed once output exists and destroyed before it.
    host::OutputFramebuffer::DrawBinding outputBinding{output};

    FFInstanceID live = nullptr;
    FFInstanceID stale = nullptr;
};

TEST_F(HostCalls, UnknownParameterIndicesGiveEachCallsFailure)
{
    SetParameterStruct changeAtCount{count, ffmixed::fromFloat(0.5f)};
    const struct
    {
        const char* what;
        FFUInt32 code;
        // FF_FAIL as an index is the largest 32-bit value: a check that adds one to it wraps round
        // to 0 and would let it pass, which count alone does not reveal.
        FFMixed input;
        // Null where the call concerns the plug-in as a whole, live where it needs an instance, so
        // that the index is the only thing wrong. Element counts and visibility are asked both
        // ways.
        FFInstanceID instance;
        Answer answer;
    } cases[] = {
        {"name", FF_GET_PARAMETER_NAME, ffmixed::fromUInt(count), nullptr, Answer::null},
        {"name, last index", FF_GET_PARAMETER_NAME, ffmixed::fromUInt(FF_FAIL), nullptr,
         Answer::null},
        {"default", FF_GET_PARAMETER_DEFAULT, ffmixed::fromUInt(count), nullptr, Answer::failCode},
        {"type", FF_GET_PARAMETER_TYPE, ffmixed::fromUInt(count), nullptr, Answer::failCode},
        {"elements", FF_GET_NUM_PARAMETER_ELEMENTS, ffmixed::fromUInt(count), nullptr,
         Answer::failCode},
        {"elements on an instance", FF_GET_NUM_PARAMETER_ELEMENTS, ffmixed::fromUInt(count), live,
         Answer::failCode},
        {"element name", FF_GET_PARAMETER_ELEMENT_NAME, ffmixed::fromPointer(&elementAtCount), live,
         Answer::null},
        {"element value", FF_GET_PARAMETER_ELEMENT_VALUE, ffmixed::fromPointer(&elementAtCount),
         nullptr, Answer::failCode},
        {"usage", FF_GET_PARAMETER_USAGE, ffmixed::fromUInt(count), nullptr, Answer::failCode},
        {"visibility", FF_GET_PARAMETER_VISIBILITY, ffmixed::fromUInt(count), nullptr,
         Answer::failCode},
        {"visibility on an instance", FF_GET_PARAMETER_VISIBILITY, ffmixed::fromUInt(count), live,
         Answer::failCode},
        {"range", FF_GET_RANGE, ffmixed::fromPointer(&rangeAtCount), nullptr, Answer::failCode},
        {"range, no struct", FF_GET_RANGE, ffmixed::fromPointer(nullptr), nullptr,
         Answer::failCode},
        {"group", FF_GET_PARAMETER_GROUP, ffmixed::fromPointer(&textAtCount), nullptr,
         Answer::failCode},
        {"display name", FF_GET_PARAMETER_DISPLAY_NAME, ffmixed::fromPointer(&textAtCount), live,
         Answer::failCode},
        {"display", FF_GET_PARAMETER_DISPLAY, ffmixed::fromUInt(count), live, Answer::failPointer},
        {"set", FF_SET_PARAMETER, ffmixed::fromPointer(&changeAtCount), live, Answer::failCode},
        {"get", FF_GET_PARAMETER, ffmixed::fromUInt(count), live, Answer::failCode},
        {"get, last index", FF_GET_PARAMETER, ffmixed::fromUInt(FF_FAIL), live, Answer::failCode},
        {"input status", FF_GET_INPUT_STATUS, ffmixed::fromUInt(1), live, Answer::failCode},
    };
    for (const auto& c : cases)
    {
        const auto result = plugin.call(c.code, c.input, c.instance);
        EXPECT_TRUE(isAnswer(result, c.answer)) << c.what << ": " << describe(result);
    }
    // The maximum started at 0, so another value here was written by the refused call.
    EXPECT_EQ(rangeAtCount.range.max, 0.0f) << "a refused range request is left alone";
}

TEST_F(HostCalls, MissingStructuresGiveEachCallsFailure)
{
    const struct
    {
        const char* what;
        FFUInt32 code;
        Answer answer;
    } cases[] = {
        {"instantiate", FF_INSTANTIATE_GL, Answer::failPointer},
        {"set", FF_SET_PARAMETER, Answer::failCode},
        {"process", FF_PROCESS_OPENGL, Answer::failCode},
        {"set time", FF_SET_TIME, Answer::failCode},
        {"resize", FF_RESIZE, Answer::failCode},
        {"beat info", FF_SET_BEATINFO, Answer::failCode},
        {"host info", FF_SET_HOSTINFO, Answer::failCode},
        {"group", FF_GET_PARAMETER_GROUP, Answer::failCode},
        {"display name", FF_GET_PARAMETER_DISPLAY_NAME, Answer::failCode},
        {"parameter events", FF_GET_PARAMETER_EVENTS, Answer::failCode},
        {"element name", FF_GET_PARAMETER_ELEMENT_NAME, Answer::null},
        {"element value", FF_GET_PARAMETER_ELEMENT_VALUE, Answer::failCode},
        {"set element value", FF_SET_PARAMETER_ELEMENT_VALUE, Answer::failCode},
    };
    for (const auto& c : cases)
    {
        // Passing the live instance leaves the null structure as the only reason to fail.
        const auto result = plugin.call(c.code, ffmixed::fromPointer(nullptr), live);
        EXPECT_TRUE(isAnswer(result, c.answer)) << c.what << ": " << describe(result);
    }
}

TEST_F(HostCalls, InstanceCallsFailForUnknownInstancesAndSucceedForALiveOne)
{
    // De-instantiate has to stay the last row. Its call on the live instance removes that
    // instance, so a row placed after it would get its failure there too.
    const struct
    {
        const char* what;
        FFUInt32 code;
        FFMixed input;
        Answer answer;
    } cases[] = {
        {"display", FF_GET_PARAMETER_DISPLAY, ffmixed::fromUInt(0), Answer::failPointer},
        {"set", FF_SET_PARAMETER, ffmixed::fromPointer(&change), Answer::failCode},
        {"get", FF_GET_PARAMETER, ffmixed::fromUInt(0), Answer::failCode},
        {"input status", FF_GET_INPUT_STATUS, ffmixed::fromUInt(0), Answer::failCode},
        {"process", FF_PROCESS_OPENGL, ffmixed::fromPointer(&frame), Answer::failCode},
        {"set time", FF_SET_TIME, ffmixed::fromPointer(&seconds), Answer::failCode},
        {"connect", FF_CONNECT, ffmixed::fromUInt(0), Answer::failCode},
        {"disconnect", FF_DISCONNECT, ffmixed::fromUInt(0), Answer::failCode},
        {"resize", FF_RESIZE, ffmixed::fromPointer(&size), Answer::failCode},
        {"beat info", FF_SET_BEATINFO, ffmixed::fromPointer(&beat), Answer::failCode},
        {"host info", FF_SET_HOSTINFO, ffmixed::fromPointer(&host), Answer::failCode},
        {"sample rate", FF_SET_SAMPLERATE, ffmixed::fromUInt(48000), Answer::failCode},
        {"enable capability", FF_ENABLE_PLUGIN_CAP,
         ffmixed::fromUInt(FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION), Answer::failCode},
        {"display name", FF_GET_PARAMETER_DISPLAY_NAME, ffmixed::fromPointer(&textRequest),
         Answer::failCode},
        {"parameter events", FF_GET_PARAMETER_EVENTS, ffmixed::fromPointer(&eventCount),
         Answer::failCode},
        {"de-instantiate", FF_DEINSTANTIATE_GL, ffmixed::fromUInt(0), Answer::failCode},
    };
    // Three ways for an id to be unknown: no pointer, a pointer that was an instance until SetUp
    // removed it, and a valid address the plug-in never handed out. The last two are not null, so
    // a null check alone does not refuse them.
    const struct
    {
        const char* what;
        FFInstanceID id;
    } unknown[] = {{"null", nullptr}, {"removed", stale}, {"foreign", &notAnInstance}};

    for (const auto& c : cases)
    {
        for (const auto& target : unknown)
        {
            const auto result = plugin.call(c.code, c.input, target.id);
            EXPECT_TRUE(isAnswer(result, c.answer))
                << c.what << " on a " << target.what << " instance: " << describe(result);
        }
        // The same well-formed call is answered for a live instance.
        const auto result = plugin.call(c.code, c.input, live);
        // Successful replies differ from call to call, so this checks only that the row's failure
        // is absent, not what came instead.
        EXPECT_FALSE(isAnswer(result, c.answer)) << c.what << " on the live instance";
    }
}

TEST_F(HostCalls, UnknownFunctionCodesFail)
{
    // Each code is sent without an instance and with the live one, so a missing instance cannot be
    // the only reason for the refusal.
    for (const FFUInt32 code : {1u, 3u, 11u, 12u, 14u, 24u, 30u, 52u, 1000u, FF_FAIL})
    {
        EXPECT_EQ(plugin.call(code, ffmixed::fromUInt(0), nullptr).UIntValue, FF_FAIL) << code;
        EXPECT_EQ(plugin.call(code, ffmixed::fromUInt(0), live).UIntValue, FF_FAIL) << code;
    }
}

TEST_F(HostCalls, OnlyTheTopLeftOrientationCanBeEnabled)
{
    for (const FFUInt32 capability :
         {FF_CAP_SET_TIME, FF_CAP_MINIMUM_INPUT_FRAMES, FF_CAP_MAXIMUM_INPUT_FRAMES, 0u, 999u})
        EXPECT_EQ(plugin.call(FF_ENABLE_PLUGIN_CAP, ffmixed::fromUInt(capability), live).UIntValue,
                  FF_FAIL)
            << capability;
    // Enabling it again changes nothing and is answered alike.
    for (int time = 0; time < 2; ++time)
        EXPECT_EQ(plugin
                      .call(FF_ENABLE_PLUGIN_CAP,
                            ffmixed::fromUInt(FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION), live)
                      .UIntValue,
                  FF_SUCCESS);
}
} // namespace
