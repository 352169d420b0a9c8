/*
 * Owns the plug-in objects that host threads share: one prototype made on demand, and a list of
 * live instances found by address. Callers receive shared pointers copied or moved out under a
 * mutex, so what they hold outlives a reset or remove on another thread.
 */
#include "ffgl/PluginObjects.h"

#include <algorithm>

namespace ffgl
{
namespace
{
auto hasId(FFInstanceID id)
{
    return [id](const std::shared_ptr<LiveInstance>& live)
    {
        return live->plugin.get() == id;
    };
}
} // namespace

std::shared_ptr<CFFGLPlugin> Prototype::get()
{
    const std::lock_guard lock(mutex);
    if (prototype == nullptr)
        prototype = maker();
    return prototype;
}

void Prototype::reset()
{
    const std::lock_guard lock(mutex);
    // When no caller holds the prototype, it is destroyed here with the mutex still held, so its
    // destructor must not call back into this object.
    prototype.reset();
}

FFInstanceID InstanceRegistry::add(std::unique_ptr<CFFGLPlugin> plugin)
{
    // Read before the move below, which leaves plugin null.
    FFInstanceID id = plugin.get();
    auto live = std::make_shared<LiveInstance>();
    live->plugin = std::move(plugin);

    const std::unique_lock lock(mutex);
    instances.push_back(std::move(live));
    return id;
}

std::shared_ptr<LiveInstance> InstanceRegistry::find(FFInstanceID id) const
{
    const std::shared_lock lock(mutex);
    const auto found = std::find_if(instances.begin(), instances.end(), hasId(id));
    return found != instances.end() ? *found : nullptr;
}

std::shared_ptr<LiveInstance> InstanceRegistry::remove(FFInstanceID id)
{
    const std::unique_lock lock(mutex);
    const auto found = std::find_if(instances.begin(), instances.end(), hasId(id));
    if (found == instances.end())
        return nullptr;

    // Hands the registry's own reference to the caller, so erasing the emptied element destroys no
    // plug-in under the lock.
    auto live = std::move(*found);
    instances.erase(found);
    return live;
}
} // namespace ffgl
