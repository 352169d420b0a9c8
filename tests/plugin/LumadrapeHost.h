#pragma once

// The built Lumadrape library in a test, loaded as a host loads it, over a fresh Documents folder.

#include "tests/support/HostFiles.h"
#include "tests/support/PluginTest.h"
#include "tests/support/TestPattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using fixtures::slice;

/** A rectangle of the composition, in pixels: where a slice lies, and where a frame shows it. */
struct Area
{
    float left, top, width, height;

    bool contains(float x, float y) const
    {
        return x > left && x < left + width && y > top && y < top + height;
    }
};

/** A switched-on slice with that name and identifier whose input is the area. */
fixtures::SliceSpec sliceIn(const std::string& name, long long id, Area area);

/** The plug-in under a fresh HOME, whose Documents folder a test fills with the host's files. */
class LumadrapeTest : public fixtures::PluginTest
{
protected:
    LumadrapeTest();

    /** The same over another build of the plug-in, such as one that follows the setup faster, or
        with the host's log handed over otherwise. */
    explicit LumadrapeTest(const std::string& libraryPath, PluginLibrary::LogHandover handover =
                                                               PluginLibrary::LogHandover::hostLog);

    using PluginTest::instantiate;

    /** A new instance for the composition with every fader and spare at 1, as a host has it when
        a test that follows the setup begins; "Slices from" on the composition. */
    FFInstanceID instanceWithEveryParameterUp();

    /** A new instance for a 1920 x 1080 output, or null when the plug-in refuses one. */
    FFInstanceID instantiate() { return PluginTest::instantiate(viewport); }

    static constexpr FFGLViewportStruct viewport{0, 0, 1920, 1080};

    /** Every pixel of a frame of the pattern whose centre lies at (x, y) should be the pattern
        times opacityAt(x, y); one step of rounding is allowed. Returns the pixels that are not,
        as "(x, y)". */
    template <typename Opacity>
    static std::vector<std::string> differences(const host::Pixels& frame, Opacity opacityAt)
    {
        const auto source = pattern();
        std::vector<std::string> wrong;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (!fixtures::nearlyEqual(
                        frame.at(x, y),
                        fixtures::scaled(source.at(x, y), opacityAt(x + 0.5f, y + 0.5f))))
                    wrong.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ")");
        return wrong;
    }

    /** Whether a frame of the pattern shows exactly the areas, the pattern at full opacity in
        them and transparent black elsewhere. */
    static bool showsOnly(const host::Pixels& frame, const std::vector<Area>& areas)
    {
        return differences(frame,
                           [&](float x, float y)
                           {
                               for (const auto& area : areas)
                                   if (area.contains(x, y))
                                       return 1.0f;
                               return 0.0f;
                           })
            .empty();
    }

    fixtures::TemporaryHome home;
};
