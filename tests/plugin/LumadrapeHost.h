#pragma once

// The built Lumadrape library in a test, loaded as a host loads it, over a fresh Documents folder.

#include "tests/support/HostFiles.h"
#include "tests/support/PluginTest.h"

#include <gtest/gtest.h>

using fixtures::slice;

/** The plug-in under a fresh HOME, whose Documents folder a test fills with the host's files. */
class LumadrapeTest : public fixtures::PluginTest
{
protected:
    LumadrapeTest();

    using PluginTest::instantiate;

    /** A new instance for a 1920 x 1080 output, or null when the plug-in refuses one. */
    FFInstanceID instantiate() { return PluginTest::instantiate(viewport); }

    static constexpr FFGLViewportStruct viewport{0, 0, 1920, 1080};

    fixtures::TemporaryHome home;
};
