#pragma once

// The built Lumadrape DLL in a Windows host program: loaded from its full path, as a host loads
// it, over the shell's Documents folder, with the host's WGL 4.1 core context current.

#include "tests/support/PluginTest.h"
#include "tests/support/WindowsDocuments.h"

#include <filesystem>
#include <string>

/** The folder of the test program, where the build puts the DLL, the tool and the examples. */
std::filesystem::path programFolder();

/** The DLL's full path; the build puts it beside the test program. */
std::string lumadrapeDllPath();

/** The plug-in over an empty host application folder in the shell's Documents folder. */
class WindowsPluginTest : public fixtures::PluginTest
{
protected:
    WindowsPluginTest();

    fixtures::WindowsDocuments documents;
};
