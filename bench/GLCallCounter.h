#pragma once

#include <string>
#include <vector>

/** Counts the GL calls a loaded plug-in makes. The benchmark binary defines and exports every GL
    function the plug-in imports, so that the plug-in's references bind to these definitions,
    which count the call and pass it on to the GL library. Only calls made while counting is on
    count; the process's own GL calls pass through the same way. */
namespace glcalls
{
/** Sets the counts to zero and counts from now on. */
void start();
void stop();

/** Calls of any counted GL function, and of glDrawElements alone, since start(). */
long calls();
long draws();

/** The GL functions that the library file imports and that are not counted here: empty unless
    the plug-in has started to call a function this counter does not know. GLU's functions are
    not GL calls. */
std::vector<std::string> uncountedImports(const std::string& libraryPath);
} // namespace glcalls
