/*
 * Sets up windowless OpenGL through EGL in two layers: an initialised display, and a context on it
 * that is made current on the calling thread. Each GLContext holds the display by shared pointer
 * while sharedDisplay remembers it only weakly, so the display ends with its last user and a later
 * context initialises it anew. Setup steps run in a fixed order, extension checks before the calls
 * that rely on them, and a failing one throws with its name.
 */
#include "host/GLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>

namespace host
{
namespace
{
[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error("headless GL context: " + what);
}

// eglGetError reports on the latest EGL call of the thread, so the default fits only directly
// after the failure; a caller that must clean up first passes the error it saved.
[[noreturn]] void failEglCall(const char* call, EGLint error = eglGetError())
{
    char code[16];
    std::snprintf(code, sizeof(code), "0x%04X", static_cast<unsigned>(error));
    fail(std::string(call) + " failed with EGL error " + code);
}

bool hasExtension(const char* list, const char* name)
{
    const auto length = std::strlen(name);
    // Looks for the name as a whole word: a search for EGL_KHR_image passes over
    // EGL_KHR_image_base and goes on behind it. A null list, which eglQueryString returns on
    // failure, counts as lacking the extension.
    for (const char* at = list; at != nullptr && (at = std::strstr(at, name)) != nullptr;
         at += length)
    {
        const bool startsWord = at == list || at[-1] == ' ';
        const bool endsWord = at[length] == ' ' || at[length] == '\0';
        if (startsWord && endsWord)
            return true;
    }
    return false;
}
} // namespace

/** Mesa's surfaceless display, initialised for the object's lifetime. */
struct GLContext::Display
{
    Display()
    {
        // Asking without a display yields the client extensions, which can be read before any
        // display exists.
        if (!hasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS),
                          "EGL_MESA_platform_surfaceless"))
            fail("EGL lacks EGL_MESA_platform_surfaceless (is Mesa's EGL installed?)");

        // eglGetProcAddress may return a pointer even for an unsupported function, so the
        // extension check above is the one that decides.
        const auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay == nullptr)
            fail("EGL lacks eglGetPlatformDisplayEXT");

        handle = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (handle == EGL_NO_DISPLAY)
            failEglCall("eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA)");
        if (eglInitialize(handle, nullptr, nullptr) != EGL_TRUE)
            failEglCall("eglInitialize");
    }

    ~Display() { eglTerminate(handle); }

    EGLDisplay handle = EGL_NO_DISPLAY;
};

/** A 4.1 core context without a surface, current on this thread for the object's lifetime. */
struct GLContext::CurrentContext
{
    explicit CurrentContext(EGLDisplay displayHandle) : display(displayHandle)
    {
        const char* extensions = eglQueryString(display, EGL_EXTENSIONS);
        // The first allows EGL_NO_CONFIG_KHR at creation, the second making the context current
        // with EGL_NO_SURFACE.
        for (const char* needed : {"EGL_KHR_no_config_context", "EGL_KHR_surfaceless_context"})
            if (!hasExtension(extensions, needed))
                fail(std::string("the display lacks ") + needed);

        // The API is chosen per thread and starts as OpenGL ES, so without this eglCreateContext
        // would not make a desktop context.
        if (eglBindAPI(EGL_OPENGL_API) != EGL_TRUE)
            failEglCall("eglBindAPI(EGL_OPENGL_API)");

        const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     4,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     1,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
        handle = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
        if (handle == EGL_NO_CONTEXT)
            failEglCall("eglCreateContext(OpenGL 4.1 core profile)");

        if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, handle) != EGL_TRUE)
        {
            // Saved first because eglDestroyContext replaces the error. The context is destroyed
            // by hand, as a constructor that throws gets no destructor call.
            const EGLint error = eglGetError();
            eglDestroyContext(display, handle);
            failEglCall("eglMakeCurrent without a surface", error);
        }
    }

    ~CurrentContext()
    {
        // A context that is still current is only marked for deletion, so it is detached first.
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, handle);
    }

    EGLDisplay display;
    EGLContext handle = EGL_NO_CONTEXT;
};

// EGL initialises a display once for all its users, and terminating it ends the contexts of
// every user.
std::shared_ptr<GLContext::Display> GLContext::sharedDisplay()
{
    static std::mutex mutex;
    static std::weak_ptr<GLContext::Display> shared;
    // Held across both the check and the creation, so that two threads making the first contexts
    // end up with one display.
    const std::lock_guard lock{mutex};
    auto display = shared.lock();
    if (display == nullptr)
    {
        display = std::make_shared<GLContext::Display>();
        shared = display;
    }
    return display;
}

// Members are initialised in order of declaration, so display is ready when context reads its
// handle.
GLContext::GLContext()
    : display(sharedDisplay()), context(std::make_unique<CurrentContext>(display->handle))
{
}

// Defaulted here, where CurrentContext is complete, as unique_ptr needs to delete it.
GLContext::~GLContext() = default;
} // namespace host
