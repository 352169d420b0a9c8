/*
 * Finds the DLL beside the running executable and gives the plug-in fixture its path.
 */
#include "tests/windows/WindowsHost.h"

std::filesystem::path programFolder()
{
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return std::filesystem::path(program).parent_path();
}

std::string lumadrapeDllPath()
{
    // UTF-8 text, whatever the system's code page.
    return (programFolder() / LUMADRAPE_DLL_NAME).u8string();
}

WindowsPluginTest::WindowsPluginTest() : PluginTest(lumadrapeDllPath())
{
}
