#pragma once

// The built Lumadrape library in a test, loaded as a host loads it, over a fresh Documents folder.

#include "host/GLImages.h"
#include "host/PluginLibrary.h"
#include "tests/support/GLTest.h"
#include "tests/support/HostFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using fixtures::slice;

/** Loads the plug-in under a fresh HOME, with a GL context current as a host has one; removes the
    instances it made and de-initialises the plug-in at the end, so that every test leaves the
    library as it found it. */
class LumadrapeTest : public fixtures::GLTest
{
protected:
    LumadrapeTest();
    ~LumadrapeTest() override;

    /** A new instance for the output, or null when the plug-in refuses one. */
    FFInstanceID instantiate(const FFGLViewportStruct& output = viewport);

    /** One frame as a host runs it: the output bound as draw framebuffer with its viewport, the
        input's record passed as the only input. */
    FFResult process(FFInstanceID instance, const host::InputTexture& input,
                     const host::OutputFramebuffer& output) const;

    /** The parameter names the host reads, in index order. */
    std::vector<std::string> parameterNames() const;

    static constexpr FFGLViewportStruct viewport{0, 0, 1920, 1080};

    fixtures::TemporaryHome home;
    PluginLibrary plugin;

private:
    std::vector<FFInstanceID> instances;
};
