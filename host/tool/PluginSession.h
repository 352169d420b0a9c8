#pragma once

#include "host/PluginLibrary.h"

#include <string>

namespace tool
{
/** A plug-in library loaded and initialised, as a host has it before asking about parameters or
    making instances; de-initialised and unloaded when the object ends. */
class PluginSession
{
public:
    /** Throws std::runtime_error when the library cannot be loaded, has no plugMain, or fails
        its initialise call. */
    explicit PluginSession(const std::string& path);
    ~PluginSession();
    PluginSession(const PluginSession&) = delete;
    PluginSession& operator=(const PluginSession&) = delete;

    const PluginLibrary& library() const { return plugin; }

private:
    PluginLibrary plugin;
};

/** One instance of the plug-in for an output, removed again when the object ends; needs the GL
    context current for its whole lifetime, as a host has it around these calls. */
class PluginInstance
{
public:
    /** Throws std::runtime_error when the plug-in refuses the instance. */
    PluginInstance(const PluginLibrary& plugin, const FFGLViewportStruct& viewport);
    ~PluginInstance();
    PluginInstance(const PluginInstance&) = delete;
    PluginInstance& operator=(const PluginInstance&) = delete;

    FFInstanceID get() const { return id; }

private:
    const PluginLibrary& plugin;
    FFInstanceID id;
};
} // namespace tool
