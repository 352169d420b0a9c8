// Windows only. JUCE takes the process's executable for its own module unless told otherwise;
// inside a host that would make it name the host's file as its own and register its window
// classes for the host. The DLL hands it its own module handle as soon as it is loaded.

#include "ffgl/WindowsApi.h"

#include "juce/Juce.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH)
        juce::Process::setCurrentModuleInstanceHandle(module);
    return TRUE;
}
