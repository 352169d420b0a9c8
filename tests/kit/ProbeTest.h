#pragma once

// The probe plug-in in a test: loaded as a host loads it, with what it reports and the switches
// that decide what it acts out.

#include "host/PluginLibrary.h"
#include "tests/kit/ProbeHooks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace probe
{
using Events = std::vector<std::string>;

/** What the probe reported since the last call. */
Events takeEvents();

/** Sets the KitProbeSwitch bits in force from now on; only while no other thread runs. */
void setSwitches(unsigned switches);

/** The probe loaded, with no switch on; de-initialised at the end of the test. No test leaves an
    instance behind. */
class ProbeTest : public ::testing::Test
{
protected:
    ProbeTest();
    ~ProbeTest() override;

    /** One frame with one input, as a host processes it. */
    FFResult process(FFInstanceID instance);

    PluginLibrary plugin;
    FFGLViewportStruct viewport{0, 0, 640, 480};
    FFGLTextureStruct input{640, 480, 640, 480, 0};
    FFGLTextureStruct* inputs[1] = {&input};
};
} // namespace probe
