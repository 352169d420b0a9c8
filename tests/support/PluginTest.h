#pragma once

// A plug-in library in a test, loaded and driven as a host does, with the host's GL context.

#include "host/GLImages.h"
#include "host/PluginLibrary.h"
#include "tests/support/DocumentsTree.h"
#include "tests/support/GLTest.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace fixtures
{
/** Loads the plug-in library at a path, with a GL context current as a host has one. The
    instances a test made are removed, and the plug-in de-initialised, before the context's state
    is checked at the end of the test, so that every test leaves the library and the context as
    it found them. */
class PluginTest : public GLTest
{
public:
    /** The effect's spares, after its faders: hidden until a slice added while the host runs
        takes one. */
    static constexpr FFUInt32 spares = 16;

    /** The effect's parameters after its faders: the spares, then "Slices from", which says
        where an instance sits. */
    static constexpr FFUInt32 afterFaders = spares + 1;

protected:
    /** Loads the library, handing the host's log over as a host of FFGL 2.2 and later does,
        unless told otherwise. */
    explicit PluginTest(const std::string& libraryPath,
                        PluginLibrary::LogHandover handover = PluginLibrary::LogHandover::hostLog);
    void TearDown() override;

    /** A new instance for the viewport, or null when the plug-in refuses one. */
    FFInstanceID instantiate(const FFGLViewportStruct& viewport);

    /** One frame as a host runs it: the output bound as draw framebuffer with its viewport, the
        input's record passed as the only input. */
    FFResult process(FFInstanceID instance, const host::InputTexture& input,
                     const host::OutputFramebuffer& output) const;

    /** Runs frames as a host does, about sixty a second or one after another at the given pace,
        until done() says the last one showed what it waits for, or for a few seconds: what a host
        shows while the setup changes. False when it never came or a frame failed. */
    bool framesUntil(FFInstanceID instance, const host::InputTexture& input,
                     const host::OutputFramebuffer& output, const std::function<bool()>& done,
                     std::chrono::milliseconds pace = std::chrono::milliseconds(16)) const;

    /** Runs frames as framesUntil() does for the duration, false as soon as one fails or
        shows() says it is not what it should be. */
    bool framesFor(std::chrono::milliseconds duration, FFInstanceID instance,
                   const host::InputTexture& input, const host::OutputFramebuffer& output,
                   const std::function<bool()>& shows) const;

    /** The composition of the rendering tests: small, so that a test can check every pixel. */
    static constexpr int width = 64;
    static constexpr int height = 32;
    static constexpr FFGLViewportStruct composition{0, 0, width, height};

    /** The test pattern at the composition's size. */
    static host::Pixels pattern();

    /** The parameter names the host reads, in index order. */
    std::vector<std::string> parameterNames() const;

    /** The names the host reads of the parameters before the spares, in index order. */
    std::vector<std::string> faderNames() const;

    /** Writes a setup of two overlapping fader slices into documents, then drives the plug-in
        as a host does: initialise, instantiate for the composition, set a fader, process a
        frame, resize and de-instantiate. After each call it expects no GL error and the context
        in the host's default state; during the frame, the host's framebuffer and viewport; and
        that the instance makes GL objects and deletes every one. */
    void expectEveryHostCallHandsTheContextBack(const DocumentsTree& documents);

    PluginLibrary plugin;

private:
    std::vector<FFInstanceID> instances;
};
} // namespace fixtures
