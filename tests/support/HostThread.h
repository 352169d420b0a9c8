#pragma once

// Calls into the code under test on a thread like a host's: with a stack of a given size, and a
// deadline after which the test fails instead of hanging the suite.

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace fixtures
{
/** The stack of a host thread that calls plug-ins: 1 MB, the default for threads on Windows. */
constexpr std::size_t hostThreadStack = 1024 * 1024;

/** Far longer than any of the calls takes, short enough that a hang shows. */
constexpr std::chrono::seconds hangDeadline{60};

/** Runs the call on a new thread with the given stack size and waits for it. A call that has not
    returned by the deadline is taken to hang: the process then reports what hung and ends with a
    failure, since a thread stuck in a call cannot be taken back. A stack overflow ends the
    process as it would a host's. */
void runOnHostThread(const std::string& what, const std::function<void()>& call,
                     std::size_t stackBytes = hostThreadStack,
                     std::chrono::seconds deadline = hangDeadline);
} // namespace fixtures
