// Windows only. JUCE takes the process's executable for its own module unless told otherwise;
// inside a host that would make it name the host's file as its own and register its window
// classes for the host. The DLL hands it its own module handle as soon as it is loaded.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN 1
#endif
#ifndef NOMINMAX
#define NOMINMAX 1
#endif
#include <windows.h>

#include "juce/Juce.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        juce::Process::setCurrentModuleInstanceHandle(module);
    return TRUE;
}
