#pragma once

// The host's log: the function a host of FFGL 2.2 or later hands over through SetLogCallback, and
// the one way the kit and its plug-ins write lines into it.

#include "ffgl/FFGLTypes.h"

#include <string>

namespace ffgl
{
/** Keeps the host's log function for writeToHostLog; null forgets the one kept before. Called by
    SetLogCallback, on any of the host's threads; storing a pointer cannot throw. */
void keepHostLog(PFNLog log) noexcept;

/** Whether the host gave a log function, so that a plug-in need not make a line nobody reads. Any
    thread. */
bool hostLogIsGiven();

/** Writes one line (UTF-8, no line break) into the host's log, but only when the host gave a log
    function and the calling thread is inside one of the host's calls into the library; otherwise
    does nothing. The function is the host's, so a thread of the plug-in's own never calls it, and
    a line that cannot be written is lost rather than the host's call. Meant for rare events such
    as loading or a failure, never for every frame. Any thread. */
void writeToHostLog(const std::string& line) noexcept;

/** Marks the calling thread as inside one of the host's calls for the object's lifetime, which
    lets writeToHostLog through. plugMain holds one for each call, on the host's thread; they may
    nest. */
class HostCallScope
{
public:
    HostCallScope() noexcept;
    ~HostCallScope();
    HostCallScope(const HostCallScope&) = delete;
    HostCallScope& operator=(const HostCallScope&) = delete;
};
} // namespace ffgl
