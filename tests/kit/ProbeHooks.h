#pragma once

// How the probe plug-in talks to the test that loaded it: the test binary defines these and
// exports them, and the probe library, loaded into the same process, calls them.

#include <vector>

/** What the probe acts out, as bits of kitProbeSwitches(). */
enum KitProbeSwitch : unsigned
{
    probeFactoryFails = 1u << 0,
    probeInitFails = 1u << 1,
    probeConnectFails = 1u << 2,
    probeConstructorThrows = 1u << 3,
    probeInitThrows = 1u << 4,   ///< Init reports that it holds its resources, then throws
    probeFollowThrows = 1u << 5, ///< the new-instance hook throws
    /** The constructor makes one parameter of its own instead of the usual ones, as a plug-in
        does whose setup changed after its prototype was made. */
    probeOtherParameters = 1u << 6,
    /** The new-instance hook is the kit's default for plug-ins that manage their own parameters,
        instead of the parameter store's copy of the prototype. */
    probeOwnParameters = 1u << 7,
    probeSlowConstructor = 1u << 8, ///< the constructor takes a while, as reading files does
    probeQuiet = 1u << 9,           ///< the probe reports nothing
    /** The constructor registers the first of the usual parameters under another name, as a
        plug-in does that makes its parameters' names unique. */
    probeRegisteredName = 1u << 10,
    /** Init reports whether the host gave its log function, and writes to the host's log from a
        thread of the probe's own, which it starts and joins there. */
    probeTriesTheHostLog = 1u << 11,
    /** Each frame gives the first parameter the next of probeFrameNames as its display name,
        before it renders. */
    probeRenamesInFrames = 1u << 12,
    /** The constructor adds the option of probeOptionElements after the usual parameters. */
    probeOption = 1u << 13,
    /** With probeOption, each frame gives the option the next of probeFrameElementLists as its
        elements, before it renders. */
    probeChangesElementsInFrames = 1u << 14,
};

/** The probe's option with probeOption: its name, group, elements and default, and the range
    it registers. */
inline const char* const probeOptionName = "choice";
inline const char* const probeOptionGroup = "Options";
struct ProbeElement
{
    const char* name;
    float value;
};
inline const ProbeElement probeOptionElements[] = {{"one", 1.0f}, {"two", 2.0f}, {"three", 30.0f}};
constexpr float probeOptionDefault = 2.0f;
constexpr float probeOptionRangeMax = 100.0f;

/** The element lists that frames give the option in turn with probeChangesElementsInFrames: its
    own first, then one with an element more and one with another name for the same value. */
inline const std::vector<std::vector<ProbeElement>> probeFrameElementLists = {
    {{"one", 1.0f}, {"two", 2.0f}, {"three", 30.0f}},
    {{"one", 1.0f}, {"two", 2.0f}, {"three", 30.0f}, {"four", 4.0f}},
    {{"one", 1.0f}, {"two (none now)", 2.0f}, {"three", 30.0f}, {"four", 4.0f}},
};

/** The display names that frames give the first parameter in turn with probeRenamesInFrames: its
    own name first, then texts of other lengths, one too long for a string's own room. */
inline const char* const probeFrameNames[] = {
    "first", "x", "A display name far longer than the sixteen bytes of the name field"};

extern "C"
{
    /** Records one thing the probe was asked to do, in the order of asking; safe to call from
        several threads. */
    void kitProbeEvent(const char* event);

    /** The KitProbeSwitch bits in force. */
    unsigned kitProbeSwitches();
}
