#pragma once

#include "ffgl/FFGLPlugin.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace ffgl
{
/** The prototype: the one plug-in object that answers the host's questions about the plug-in.
    Safe to use from several threads: it is made once, by the first caller that needs it, while
    any other caller waits for it; a caller's pointer keeps it alive even when the host
    de-initialises meanwhile. */
class Prototype
{
public:
    /** How the prototype is made: a new object, or null when none can be made. */
    using Maker = std::unique_ptr<CFFGLPlugin> (*)();

    explicit Prototype(Maker makerToUse) : maker(makerToUse) {}

    /** The prototype, made now if there is none; null when it cannot be made. An exception of the
        maker reaches the caller, and the next call tries again. */
    std::shared_ptr<CFFGLPlugin> get();

    /** Lets the prototype go; the next get makes a new one. */
    void reset();

private:
    Maker maker;
    std::mutex mutex; ///< held while the prototype is made, so that it is made once
    std::shared_ptr<CFFGLPlugin> prototype;
};

/** An instance the host has made, with what the kit remembers of it. */
struct LiveInstance
{
    std::unique_ptr<CFFGLPlugin> plugin;
    bool connected = false; ///< Connect succeeded and no Disconnect followed
};

/** The instances the host has made and not yet removed. Safe to use from several threads: a
    lookup holds a lock only to copy a pointer, so the calls on an instance run without one and
    the pointer keeps the instance alive for them. A lookup allocates nothing. */
class InstanceRegistry
{
public:
    /** Makes an instance live; its id is the plug-in object's address. */
    FFInstanceID add(std::unique_ptr<CFFGLPlugin> plugin);

    /** The live instance with this id, or null. Only compares ids, never follows an unknown one. */
    std::shared_ptr<LiveInstance> find(FFInstanceID id) const;

    /** Takes the live instance with this id out of the registry, or null when there is none. */
    std::shared_ptr<LiveInstance> remove(FFInstanceID id);

private:
    mutable std::shared_mutex mutex;
    std::vector<std::shared_ptr<LiveInstance>> instances;
};
} // namespace ffgl
