#pragma once

#include <memory>

namespace host
{
/** A headless OpenGL 4.1 core profile context, made current on the constructing thread for the
    object's lifetime: what a host has current when it calls an effect's GL functions.

    It uses Mesa's surfaceless EGL platform, so it needs no window system and no GPU. The
    constructor throws std::runtime_error naming the step that failed. Contexts share the one
    surfaceless display, which the destructor terminates: keep one context at a time.
*/
class GLContext
{
public:
    GLContext();
    ~GLContext();
    GLContext(const GLContext&) = delete;
    GLContext& operator=(const GLContext&) = delete;

    /** The GL_RENDERER and GL_VERSION strings, e.g. for a test log. */
    static const char* renderer();
    static const char* version();

private:
    struct Display;
    struct CurrentContext;
    std::unique_ptr<Display> display;
    std::unique_ptr<CurrentContext> context; ///< released before the display is terminated
};
} // namespace host
