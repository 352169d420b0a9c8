#pragma once

// How the probe plug-in talks to the test that loaded it: the test binary defines these and
// exports them, and the probe library, loaded into the same process, calls them.

/** Failures the probe acts out, as bits of kitProbeFailures(). */
enum KitProbeFailure : unsigned
{
    probeFactoryFails = 1u << 0,
    probeInitFails = 1u << 1,
    probeConnectFails = 1u << 2,
    probeConstructorThrows = 1u << 3,
};

extern "C"
{
    /** Records one thing the probe was asked to do, in the order of asking. */
    void kitProbeEvent(const char* event);

    /** The KitProbeFailure bits in force. */
    unsigned kitProbeFailures();
}
