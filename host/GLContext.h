#pragma once

#include "ffgl/OpenGL.h"

#include <memory>

namespace host
{
/** A headless OpenGL 4.1 core profile context, made current on the constructing thread for the
    object's lifetime: what a host has current when it calls an effect's GL functions.

    On Linux it uses Mesa's surfaceless EGL platform, so it needs no window system and no GPU;
    contexts share the one surfaceless display, which the last of them to end terminates, so that
    several may live at once, each current on the thread that made it. On Windows it draws nothing
    on screen: the context belongs to a hidden window, and the host's copy of the GL entry points
    is loaded once it is current; keep one at a time there. The constructor throws
    std::runtime_error naming the step that failed.
*/
class GLContext
{
public:
    GLContext();
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    /** The GL_RENDERER and GL_VERSION strings, e.g. for a test log. */
    static const char* renderer() { return text(GL_RENDERER); }
    static const char* version() { return text(GL_VERSION); }

private:
    static const char* text(GLenum name)
    {
        return reinterpret_cast<const char*>(glGetString(name));
    }

    struct Display;
    /** The display every context shares while any lives; made by the first. */
    static std::shared_ptr<Display> sharedDisplay();

    struct CurrentContext;
    std::shared_ptr<Display> display;
    std::unique_ptr<CurrentContext> context; ///< released before the display is terminated
};
} // namespace host
