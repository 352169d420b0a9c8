#pragma once

#include "ffgl/FFGLPlugin.h"
#include "ffgl/Param.h"

#include <deque>

namespace ffglqs
{
/** A plug-in base with a store of parameters (float faders of range 0 to 1, or options with their
    elements; shown unless hidden, in an optional group, with their full names as display names)
    and simple hooks in place of the GL operations: InitGL keeps the viewport and calls Init,
    ProcessOpenGL calls Update then Render, DeInitGL calls Clean. The base itself makes no GL
    call. */
class Plugin : public CFFGLPlugin
{
public:
    Plugin();
    ~Plugin() override;

    FFResult InitGL(const FFGLViewportStruct* viewport) override;
    FFResult DeInitGL() override;

    /** The value as printf's "%f" writes it, cut to 16 bytes; for an option whose elements hold
        the value, that element's name, cut to 16 bytes before a character that would not fit
        whole. */
    char* GetParameterDisplay(FFUInt32 index) override;

    /** Stores the value unchanged; FF_FAIL when index is not below the number of parameters. */
    FFResult SetFloatParameter(FFUInt32 index, float value) override;

    /** There are no text parameters here: always FF_FAIL. */
    FFResult SetTextParameter(FFUInt32 index, const char* value) override;

    /** The stored value; 0 for an unknown index. */
    float GetFloatParameter(FFUInt32 index) override;

    /** There are no text parameters here: always null. */
    char* GetTextParameter(FFUInt32 index) override;

    FFResult ProcessOpenGL(ProcessOpenGLStruct* frame) override;

    /** When the prototype is a Plugin, replaces this object's parameters with copies of the
        prototype's: the same count, kinds, elements, names, registered names, groups, defaults and
        visibility from the start, each at its default, with the events that adding them leaves
       pending. So a new instance has exactly the parameters the host was shown, whatever its
       constructor made. Otherwise, the base's default. */
    FFResult FollowPrototype(const CFFGLPlugin& prototype) override;

    virtual FFResult Init();
    virtual void Update();
    virtual FFResult Render(ProcessOpenGLStruct* frame);
    virtual void Clean();

protected:
    /** Adds the next parameter, whose index is the number of parameters before it. Its value and
        default are the param's value, its display name its full name, its name field its
        registered name. */
    void AddParam(Param param);

    /** Sets a parameter's value from the plug-in's side, with a value event when the host is to
        be told. */
    void SetParamValue(FFUInt32 index, float value, bool tellHost);

    /** Parameter index, or null when there is none; cheap enough for every frame. */
    const Param* GetParam(FFUInt32 index) const
    {
        return index < params.size() ? &params[index] : nullptr;
    }

private:
    /** Whether this object's parameters have the other's names, registered names, groups,
        defaults and visibility from the start. */
    bool hasTheParametersOf(const Plugin& other) const;

    std::deque<Param> params; // grows without moving what it holds
    char displayText[17] = {};
};
} // namespace ffglqs
