#include "tests/windows/WindowsHost.h"

#include <filesystem>

std::string lumadrapeDllPath()
{
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    return (std::filesystem::path(program).parent_path() / LUMADRAPE_DLL_NAME).u8string();
}

WindowsPluginTest::WindowsPluginTest() : PluginTest(lumadrapeDllPath())
{
}
