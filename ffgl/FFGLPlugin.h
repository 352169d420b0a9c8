#pragma once

#include "ffgl/FFGLPluginManager.h"

#include <atomic>
#include <string>

/** The base of every plug-in object: the operations the kit calls on an instance for the host.
    Their declaration order is the virtual table layout plug-ins on this kit are written against;
    keep it. The parameter operations and the three GL operations are the plug-in's to provide;
    the others keep what the host hands over and succeed. Viewport, time, beat and host values
    are never null when the kit calls. */
class CFFGLPlugin : public CFFGLPluginManager
{
public:
    CFFGLPlugin();
    ~CFFGLPlugin() override;

    /** Called once, with the host's GL context current, before the first frame. */
    virtual FFResult InitGL(const FFGLViewportStruct* viewport) = 0;

    /** Releases what InitGL made; called at de-instantiation and after a failed InitGL. */
    virtual FFResult DeInitGL() = 0;

    /** A text of at most 16 bytes showing the current value, or null for an unknown index. */
    virtual char* GetParameterDisplay(FFUInt32 index) = 0;
    virtual FFResult SetFloatParameter(FFUInt32 index, float value) = 0;
    virtual FFResult SetTextParameter(FFUInt32 index, const char* value) = 0;
    virtual float GetFloatParameter(FFUInt32 index) = 0;
    virtual char* GetTextParameter(FFUInt32 index) = 0;

    /** Draws one frame into the framebuffer the host has bound. */
    virtual FFResult ProcessOpenGL(ProcessOpenGLStruct* frame) = 0;

    virtual FFResult SetTime(double seconds);
    virtual FFResult SetBeatInfo(float bpm, float barPhase);
    virtual FFResult SetHostInfo(const char* name, const char* version);
    virtual FFResult SetSampleRate(FFUInt32 rate);

    /** FF_INPUT_INUSE for an input below the maximum number of inputs, FF_FAIL beyond. */
    virtual FFUInt32 GetInputStatus(FFUInt32 index);

    /** The plug-in's short name, or null when it has none. */
    virtual const char* GetShortName();

    virtual FFResult Connect();
    virtual FFResult Disconnect();

    /** Keeps the host's new output size in currentViewport. */
    virtual FFResult Resize(const FFGLViewportStruct* viewport);

    /** Makes a new instance take on the parameters the host was shown: called by the kit on every
        new instance, after construction and before InitGL, with the prototype (an object of the
        same class) that answered the host's questions. On FF_FAIL the instance is deleted and
        instantiation fails.

        This default suits a plug-in that manages its own parameters: it sets each of the
        prototype's parameters to the prototype's default with SetFloatParameter and fails when
        one is refused. ffglqs::Plugin copies the prototype's parameters instead. A plug-in that
        keeps state of its own for each parameter overrides this, calls its base first and then
        binds its state to the parameters the instance now has. */
    virtual FFResult FollowPrototype(const CFFGLPlugin& prototype);

    /** From now on the host hands over input textures, and reads the output, with the top image
        row at row 0; the content part of a larger input texture starts at texel (0, 0). Only for
        a plug-in that supports it; never undone. The kit calls it when the host enables the
        capability, also between frames. */
    void EnableTopLeftTextureOrientation() { topLeftTextures = true; }

    /** Whether the host enabled the top-left orientation on this instance. */
    bool UsesTopLeftTextureOrientation() const { return topLeftTextures; }

protected:
    FFGLViewportStruct currentViewport{}; ///< the host's output area, as InitGL or Resize gave it
    double hostTime = 0.0;
    float hostBpm = 0.0f;
    float hostBarPhase = 0.0f;
    std::string hostName;
    std::string hostVersion;
    FFUInt32 hostSampleRate = 0;

private:
    std::atomic<bool> topLeftTextures{false}; ///< a host may enable it from another thread
};
