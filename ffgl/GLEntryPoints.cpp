#include "ffgl/OpenGL.h"

#include <cstdint>
#include <mutex>

#define LUMADRAPE_DEFINE_GL_ENTRY_POINT(type, name) type name = nullptr;
LUMADRAPE_GL_ENTRY_POINTS(LUMADRAPE_DEFINE_GL_ENTRY_POINT)
#undef LUMADRAPE_DEFINE_GL_ENTRY_POINT

namespace ffgl
{
namespace
{
using AnyFunction = void (*)(); // converts to and from every function pointer type

/** The driver's function, or null; some drivers answer a small number in place of null. */
AnyFunction findFunction(const char* name)
{
    const auto function = reinterpret_cast<AnyFunction>(wglGetProcAddress(name));
    const auto value = reinterpret_cast<std::intptr_t>(function);
    return value >= -1 && value <= 3 ? nullptr : function;
}

template <typename Pointer> bool load(Pointer& pointer, const char* name)
{
    pointer = reinterpret_cast<Pointer>(findFunction(name));
    return pointer != nullptr;
}

bool loadAll()
{
    bool complete = true;
#define LUMADRAPE_LOAD_GL_ENTRY_POINT(type, name) complete = load(name, #name) && complete;
    LUMADRAPE_GL_ENTRY_POINTS(LUMADRAPE_LOAD_GL_ENTRY_POINT)
#undef LUMADRAPE_LOAD_GL_ENTRY_POINT
    return complete;
}
} // namespace

bool loadGLEntryPoints()
{
    static std::mutex mutex;
    static bool loaded = false;

    const std::lock_guard<std::mutex> lock(mutex);
    if (!loaded)
        loaded = loadAll();
    return loaded;
}
} // namespace ffgl
