#pragma once

// The built Lumadrape DLL in a Windows host program: loaded from its full path, as a host loads
// it, over the shell's Documents folder, with the host's WGL 4.1 core context current.

#include "host/GLImages.h"
#include "host/PluginLibrary.h"
#include "tests/support/GLTest.h"
#include "tests/support/WindowsDocuments.h"

#include <string>
#include <vector>

/** The DLL's full path; the build puts it beside the test program. */
std::string lumadrapeDllPath();

/** Loads the plug-in over an empty host application folder. Removes the instances it made and
    de-initialises the plug-in before the context's state is checked, so that every test leaves
    the library and the context as it found them. */
class WindowsPluginTest : public fixtures::GLTest
{
protected:
    WindowsPluginTest();
    void TearDown() override;

    /** A new instance for the viewport, or null when the plug-in refuses one. */
    FFInstanceID instantiate(const FFGLViewportStruct& viewport);

    /** One frame as a host runs it: the output bound as draw framebuffer with its viewport, the
        input's record passed as the only input. */
    FFResult process(FFInstanceID instance, const host::InputTexture& input,
                     const host::OutputFramebuffer& output) const;

    /** The parameter names the host reads, in index order. */
    std::vector<std::string> parameterNames() const;

    fixtures::WindowsDocuments documents;
    PluginLibrary plugin;

private:
    std::vector<FFInstanceID> instances;
};
