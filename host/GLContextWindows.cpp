// The Windows host's context: WGL on a hidden window, made through wglCreateContextAttribsARB,
// which only a current context can provide, so a plain context is made current first.

#include "host/GLContext.h"

#include <GL/wglext.h>

#include <stdexcept>
#include <string>

namespace host
{
namespace
{
// The number is the thread's last-error value when the message is built; what names the step.
[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error("hidden-window GL context: " + what + " failed with Windows error " +
                             std::to_string(GetLastError()));
}

// A class name can be registered once at a time within the module, so a second Display fails at
// RegisterClassW until the first has released it.
constexpr const wchar_t* windowClassName = L"LumadrapeHostGLWindow";

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(window, message, wParam, lParam);
}

/** A plain context of the window's pixel format, current for the object's lifetime, that hands
    out the functions of WGL extensions. */
class BootstrapContext
{
public:
    // The device context must already have its pixel format set, or wglCreateContext fails.
    explicit BootstrapContext(HDC deviceContext) : handle(wglCreateContext(deviceContext))
    {
        if (handle == nullptr)
            fail("wglCreateContext");
        if (!wglMakeCurrent(deviceContext, handle))
        {
            wglDeleteContext(handle);
            fail("wglMakeCurrent of the plain context");
        }
    }

    ~BootstrapContext()
    {
        // Detaches only itself, so a context made current in the meantime stays current.
        if (wglGetCurrentContext() == handle)
            wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(handle);
    }

    // A copy would delete the same handle twice.
    BootstrapContext(const BootstrapContext&) = delete;
    BootstrapContext& operator=(const BootstrapContext&) = delete;

private:
    HGLRC handle;
};
} // namespace

/** A window that is never shown, with an RGBA pixel format that GL can draw with. */
struct GLContext::Display
{
    Display()
    {
        instance = GetModuleHandleW(nullptr);
        WNDCLASSW windowClass{};
        // CS_OWNDC gives the window one private device context for its lifetime, so the pixel
        // format and the contexts made on it stay with the handle kept in deviceContext.
        windowClass.style = CS_OWNDC;
        windowClass.lpfnWndProc = windowProcedure;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = windowClassName;
        if (RegisterClassW(&windowClass) == 0)
            fail("RegisterClassW");

        // Without WS_VISIBLE or a ShowWindow call the window stays hidden.
        window = CreateWindowExW(0, windowClassName, L"Lumadrape host", WS_OVERLAPPEDWINDOW, 0, 0,
                                 64, 64, nullptr, nullptr, instance, nullptr);
        if (window == nullptr)
        {
            // The destructor does not run after a throw here, and a class left registered would
            // make the next attempt fail.
            UnregisterClassW(windowClassName, instance);
            fail("CreateWindowExW");
        }
        deviceContext = GetDC(window);

        PIXELFORMATDESCRIPTOR format{};
        format.nSize = sizeof(format);
        format.nVersion = 1;
        format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        format.iPixelType = PFD_TYPE_RGBA;
        format.cColorBits = 32;
        format.cAlphaBits = 8;
        format.cDepthBits = 24;
        format.cStencilBits = 8;
        format.iLayerType = PFD_MAIN_PLANE;
        // Picks the nearest format the device offers, which may differ from the request. Indices
        // start at 1, so 0 means failure.
        const int chosen = ChoosePixelFormat(deviceContext, &format);
        if (chosen == 0 || !SetPixelFormat(deviceContext, chosen, &format))
        {
            release();
            fail("choosing the window's pixel format");
        }
    }

    ~Display() { release(); }

    void release()
    {
        // The order matters: the device context belongs to the window, and a class cannot be
        // unregistered while a window of it exists.
        ReleaseDC(window, deviceContext);
        DestroyWindow(window);
        UnregisterClassW(windowClassName, instance);
    }

    HINSTANCE instance = nullptr;
    HWND window = nullptr;
    HDC deviceContext = nullptr;
};

/** A 4.1 core context on the hidden window, current on this thread for the object's lifetime. */
struct GLContext::CurrentContext
{
    explicit CurrentContext(HDC deviceContextToUse) : deviceContext(deviceContextToUse)
    {
        {
            // Lives just for this block: wglGetProcAddress needs a current context, and the core
            // context can be created while the plain one is current. Leaving the block detaches
            // and deletes the plain one, while handle lives on.
            const BootstrapContext bootstrap(deviceContext);
            const auto createContext = reinterpret_cast<PFNWGLCREATECONTEXTATTRIBSARBPROC>(
                reinterpret_cast<void (*)()>(wglGetProcAddress("wglCreateContextAttribsARB")));
            if (createContext == nullptr)
                fail("finding wglCreateContextAttribsARB");

            // Name and value pairs, ended by a single 0.
            const int attributes[] = {WGL_CONTEXT_MAJOR_VERSION_ARB,
                                      4,
                                      WGL_CONTEXT_MINOR_VERSION_ARB,
                                      1,
                                      WGL_CONTEXT_PROFILE_MASK_ARB,
                                      WGL_CONTEXT_CORE_PROFILE_BIT_ARB,
                                      0};
            // The null share context means that no GL objects are shared with another context.
            handle = createContext(deviceContext, nullptr, attributes);
            if (handle == nullptr)
                fail("wglCreateContextAttribsARB(OpenGL 4.1 core profile)");
        }

        if (!wglMakeCurrent(deviceContext, handle))
        {
            // Deleted by hand here and below, since ~CurrentContext does not run when the
            // constructor throws.
            wglDeleteContext(handle);
            fail("wglMakeCurrent of the 4.1 core context");
        }
        // Comes after wglMakeCurrent because WGL looks up entry points for the current context.
        if (!ffgl::loadGLEntryPoints())
        {
            wglMakeCurrent(nullptr, nullptr);
            wglDeleteContext(handle);
            fail("loading the GL entry points");
        }
    }

    ~CurrentContext()
    {
        // Detached before deletion, so the thread is left with no current context.
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(handle);
    }

    HDC deviceContext;
    HGLRC handle = nullptr;
};

// The display comes first, as the context is made on its device context, and members end in
// reverse order, so the window outlives the context.
GLContext::GLContext()
    : display(std::make_shared<Display>()),
      context(std::make_unique<CurrentContext>(display->deviceContext))
{
}

GLContext::~GLContext() = default;
} // namespace host
