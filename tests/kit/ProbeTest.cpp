/*
 * Defines the two hooks that the loaded probe calls, and the fixture that loads it. Reports gather
 * in one list under a mutex until takeEvents empties it.
 */
#include "tests/kit/ProbeTest.h"

#include <mutex>
#include <utility>

namespace
{
std::mutex eventsMutex;
probe::Events events;
unsigned switchesInForce = 0; ///< set only while the test runs on one thread
} // namespace

extern "C" void kitProbeEvent(const char* event)
{
    const std::lock_guard lock(eventsMutex);
    events.emplace_back(event);
}

extern "C" unsigned kitProbeSwitches()
{
    return switchesInForce;
}

namespace probe
{
Events takeEvents()
{
    const std::lock_guard lock(eventsMutex);
    return std::exchange(events, {});
}

void setSwitches(unsigned switches)
{
    switchesInForce = switches;
}

ProbeTest::ProbeTest() : plugin(KIT_PROBE_PATH)
{
    setSwitches(0);
}

ProbeTest::~ProbeTest()
{
    setSwitches(0);
    plugin.deinitialise();
    // Comes last, so that what the probe reports while de-initialising does not reach the next
    // test.
    takeEvents();
}

FFResult ProbeTest::process(FFInstanceID instance)
{
    ProcessOpenGLStruct frame{1, inputs, 0};
    return plugin.process(instance, frame);
}
} // namespace probe
