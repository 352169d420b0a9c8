/*
 * Drives the probe plug-in through the calls a host makes and compares the events it reports,
 * which fixes when its objects are made, set up, connected and deleted. A prototype answers
 * questions about the plug-in, while each instance goes through "new", "follow" and "Init", then
 * "Connect" before its first frame, and at last "Disconnect", "Clean" and "delete". takeEvents
 * hands over the events and empties the list, so tests also call it to drop those of their
 * preparation. Switches make a chosen step fail and stay set until changed, so it matters whether
 * they are set before or after an object is made.
 */
#include "tests/kit/ProbeTest.h"

#include <string>
#include <vector>

namespace
{
using probe::Events;
using probe::setSwitches;
using probe::takeEvents;

// All five parameter names appear at full length. The fourth takes 19 bytes in UTF-8, because the
// euro sign needs three, so it would not fit into 16 bytes; the fifth fits exactly.
const char* const follow = "follow: first, second, A parameter with a long name, "
                           "ABCDEFGHIJKLMNO\u20ac!, Exactly16Bytes!!";
// What one instance reports when the prototype already exists. The prototype itself reports only
// "new", as it is never set up for GL.
const Events newInstance{"new", follow, "Init 640x480"};
// A frame for which the host has handed over nothing but the viewport: the numbers are zero, and
// an empty host name and version leave two spaces.
const Events frame{"Update",
                   "Render inputs 1, viewport 640x480, time 0, bpm 0, phase 0, host  , rate 0"};

using KitLifecycle = probe::ProbeTest;

TEST_F(KitLifecycle, ThePrototypeIsMadeByTheFirstQuestionThatNeedsItAndOnlyOnce)
{
    // Both records are answered without a plug-in object, so no event may appear yet.
    ASSERT_NE(plugin.getInfo(), nullptr);
    ASSERT_NE(plugin.getExtendedInfo(), nullptr);
    EXPECT_EQ(takeEvents(), Events{});

    // The count is the first question that needs an object. Initialising and asking for a name
    // then use the same prototype, so they add no events.
    EXPECT_EQ(plugin.getNumParameters(), 5u);
    EXPECT_EQ(takeEvents(), Events{"new"});
    EXPECT_EQ(plugin.initialise(), FF_SUCCESS);
    EXPECT_EQ(plugin.getParameterName(1), "second");
    EXPECT_EQ(takeEvents(), Events{});

    EXPECT_EQ(plugin.deinitialise(), FF_SUCCESS);
    EXPECT_EQ(takeEvents(), Events{"delete"});

    // Instantiating before initialising makes the prototype first.
    auto* instance = plugin.instantiate(viewport);
    ASSERT_NE(instance, nullptr);
    // Two objects are made, the prototype and then the instance, so "new" is expected twice.
    Events expected{"new"};
    expected.insert(expected.end(), newInstance.begin(), newInstance.end());
    EXPECT_EQ(takeEvents(), expected);
    EXPECT_EQ(plugin.deinstantiate(instance), FF_SUCCESS);
}

// The probe does not say it draws top-left textures, so no host may enable them on it.
TEST_F(KitLifecycle, TheTopLeftOrientationIsUnsupportedUnlessThePlugInSaysSo)
{
    EXPECT_EQ(plugin.getCapability(FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION), FF_UNSUPPORTED);
    auto* instance = plugin.instantiate(viewport);
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(plugin
                  .call(FF_ENABLE_PLUGIN_CAP,
                        ffmixed::fromUInt(FF_CAP_TOP_LEFT_TEXTURE_ORIENTATION), instance)
                  .UIntValue,
              FF_FAIL);
    plugin.deinstantiate(instance);
}

TEST_F(KitLifecycle, AnswersTheInputLimitsOfThePlugIn)
{
    EXPECT_EQ(plugin.getCapability(FF_CAP_MINIMUM_INPUT_FRAMES), 1u);
    EXPECT_EQ(plugin.getCapability(FF_CAP_MAXIMUM_INPUT_FRAMES), 2u);

    auto* instance = plugin.instantiate(viewport);
    ASSERT_NE(instance, nullptr);
    // The plug-in takes at most two inputs, so index 2 is the first to be refused; FF_FAIL serves
    // as an index far beyond the limit.
    const struct
    {
        FFUInt32 input;
        FFUInt32 status;
    } cases[] = {{0, FF_INPUT_INUSE}, {1, FF_INPUT_INUSE}, {2, FF_FAIL}, {FF_FAIL, FF_FAIL}};
    for (const auto& c : cases)
        EXPECT_EQ(plugin.call(FF_GET_INPUT_STATUS, ffmixed::fromUInt(c.input), instance).UIntValue,
                  c.status)
            << "input " << c.input;
    plugin.deinstantiate(instance);
}

TEST_F(KitLifecycle, InstantiationFailsCleanlyAtEachStep)
{
    const struct
    {
        const char* what;
        unsigned switches;
        // Shows how far each attempt got and what was cleared up. A constructor that throws leaves
        // no object to delete; a failing hook leads to "delete" without "Clean", since GL was not
        // set up yet; once "Init" has run, "Clean" comes before "delete".
        Events events;
    } cases[] = {
        {"factory", probeFactoryFails, {}},
        {"constructor throws", probeConstructorThrows, {}},
        {"hook throws", probeFollowThrows, {"new", "delete"}},
        // The kit's default hook sets each of the prototype's defaults; the second is refused.
        {"hook fails",
         probeOwnParameters | probeOtherParameters,
         {"new", "set 0 0.25", "set 1 0.75", "follow: other", "delete"}},
        {"GL initialisation fails",
         probeInitFails,
         {"new", follow, "Init 640x480", "Clean", "delete"}},
        // What InitGL made before it threw is released all the same.
        {"GL initialisation throws",
         probeInitThrows,
         {"new", follow, "Init 640x480", "Clean", "delete"}},
    };
    // The prototype is made while nothing fails and its event is dropped, so the failures below
    // hit the new instance alone.
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    takeEvents();
    for (const auto& c : cases)
    {
        setSwitches(c.switches);
        // Calls the entry point directly to see the raw failure value that a host gets.
        const auto result = plugin.call(FF_INSTANTIATE_GL, ffmixed::fromPointer(&viewport));
        EXPECT_TRUE(ffmixed::isFailPointer(result)) << c.what;
        EXPECT_EQ(takeEvents(), c.events) << c.what;
    }

    setSwitches(0);
    auto* instance = plugin.instantiate(viewport);
    ASSERT_NE(instance, nullptr) << "the plug-in stays usable";
    // A single "new" shows that the prototype outlived all the failed attempts.
    EXPECT_EQ(takeEvents(), newInstance);
    EXPECT_EQ(plugin.deinstantiate(instance), FF_SUCCESS);
}

TEST_F(KitLifecycle, AnExceptionInThePlugInFailsTheCallAndStaysInside)
{
    ASSERT_EQ(plugin.initialise(), FF_SUCCESS);
    setSwitches(probeConstructorThrows);
    EXPECT_TRUE(
        ffmixed::isFailPointer(plugin.call(FF_INSTANTIATE_GL, ffmixed::fromPointer(&viewport))));
    // Deletes the prototype, so that the next initialise has to construct one and runs into the
    // exception as well.
    plugin.deinitialise();
    EXPECT_EQ(plugin.initialise(), FF_FAIL);

    setSwitches(0);
    EXPECT_EQ(plugin.initialise(), FF_SUCCESS);
}

TEST_F(KitLifecycle, AFailingFactoryFailsEveryQuestionAboutThePlugIn)
{
    // Set before any question is asked, so there is no prototype to fall back on. Each question
    // reports the failure in its own form: FF_FAIL for numbers, no value for names and defaults.
    setSwitches(probeFactoryFails);
    EXPECT_EQ(plugin.initialise(), FF_FAIL);
    EXPECT_EQ(plugin.getNumParameters(), FF_FAIL);
    EXPECT_EQ(plugin.getCapability(FF_CAP_MAXIMUM_INPUT_FRAMES), FF_FAIL);
    EXPECT_EQ(plugin.getParameterName(0), std::nullopt);
    EXPECT_EQ(plugin.getParameterDefault(0), std::nullopt);
    EXPECT_NE(plugin.getInfo(), nullptr) << "the registration record needs no plug-in object";

    setSwitches(0);
    EXPECT_EQ(plugin.initialise(), FF_SUCCESS) << "a later initialise tries again";
}

TEST_F(KitLifecycle, ProcessingConnectsOnceFirstAndRemovalDisconnects)
{
    auto* instance = plugin.instantiate(viewport);
    ASSERT_NE(instance, nullptr);
    takeEvents();

    EXPECT_EQ(process(instance), FF_SUCCESS);
    EXPECT_EQ(process(instance), FF_SUCCESS);
    // The host never sent FF_CONNECT, so the first frame connects by itself; the second finds the
    // instance connected and goes straight to "Update".
    Events expected{"Connect"};
    expected.insert(expected.end(), frame.begin(), frame.end());
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(takeEvents(), expected);

    EXPECT_EQ(plugin.deinstantiate(instance), FF_SUCCESS);
    EXPECT_EQ(takeEvents(), (Events{"Disconnect", "Clean", "delete"}));
}

TEST_F(KitLifecycle, RemovalDisconnectsOnlyAConnectedInstance)
{
    const struct
    {
        const char* what;
        unsigned switches;
        // Sent to the instance in this order before it is removed.
        std::vector<FFUInt32> calls;
        Events removal;
    } cases[] = {
        {"never connected", 0, {}, {"Clean", "delete"}},
        {"connected by the host", 0, {FF_CONNECT}, {"Disconnect", "Clean", "delete"}},
        {"disconnected by the host", 0, {FF_CONNECT, FF_DISCONNECT}, {"Clean", "delete"}},
        {"connect failed", probeConnectFails, {FF_CONNECT, FF_PROCESS_OPENGL}, {"Clean", "delete"}},
    };
    // The host's frame structure, which hides the event list of the same name within this test.
    ProcessOpenGLStruct frame{1, inputs, 0};
    for (const auto& c : cases)
    {
        setSwitches(0);
        auto* instance = plugin.instantiate(viewport);
        ASSERT_NE(instance, nullptr) << c.what;
        // Only now, so that instantiation succeeds and the switch affects the calls alone. In the
        // last case both FF_CONNECT and the frame fail to connect, and removal therefore reports
        // no "Disconnect".
        setSwitches(c.switches);
        for (const auto code : c.calls)
            plugin.call(code, ffmixed::fromPointer(&frame), instance);
        takeEvents();
        EXPECT_EQ(plugin.deinstantiate(instance), FF_SUCCESS) << c.what;
        EXPECT_EQ(takeEvents(), c.removal) << c.what;
    }
}

TEST_F(KitLifecycle, AFailedConnectIsTriedAgainAtTheNextFrame)
{
    auto* instance = plugin.instantiate(viewport);
    ASSERT_NE(instance, nullptr);
    setSwitches(probeConnectFails);
    takeEvents();

    process(instance);
    process(instance);
    // A failed connect does not hold back the frame: "Update" and "Render" follow each attempt,
    // and as the instance is still not connected, the next frame tries again.
    Events expected{"Connect"};
    expected.insert(expected.end(), frame.begin(), frame.end());
    expected.push_back("Connect");
    expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(takeEvents(), expected);
    plugin.deinstantiate(instance);
}

TEST_F(KitLifecycle, WhatTheHostHandsOverReachesTheInstance)
{
    auto* instance = plugin.instantiate(viewport);
    ASSERT_NE(instance, nullptr);

    // Each value differs from what an untouched instance reports, so one that gets lost shows up
    // in the "Render" line.
    double seconds = 2.5;
    SetBeatinfoStruct beat{120.0f, 0.25f};
    SetHostinfoStruct host{"Arena", "7.0"};
    FFGLViewportStruct resized{0, 0, 1280, 720};
    EXPECT_EQ(plugin.call(FF_SET_TIME, ffmixed::fromPointer(&seconds), instance).UIntValue,
              FF_SUCCESS);
    EXPECT_EQ(plugin.call(FF_SET_BEATINFO, ffmixed::fromPointer(&beat), instance).UIntValue,
              FF_SUCCESS);
    EXPECT_EQ(plugin.call(FF_SET_HOSTINFO, ffmixed::fromPointer(&host), instance).UIntValue,
              FF_SUCCESS);
    EXPECT_EQ(plugin.call(FF_SET_SAMPLERATE, ffmixed::fromUInt(48000), instance).UIntValue,
              FF_SUCCESS);
    EXPECT_EQ(plugin.resize(instance, resized), FF_SUCCESS);
    takeEvents();

    process(instance);
    // The new viewport replaces the 640x480 given at instantiation. "Connect" still comes first,
    // since handing over values does not connect the instance.
    EXPECT_EQ(takeEvents(), (Events{"Connect", "Update",
                                    "Render inputs 1, viewport 1280x720, time 2.5, bpm 120, "
                                    "phase 0.25, host Arena 7.0, rate 48000"}));
    plugin.deinstantiate(instance);
}
} // namespace
