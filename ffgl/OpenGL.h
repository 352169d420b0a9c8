#pragma once

// Every GL call of the project goes through this header, so that each platform can provide the
// OpenGL 4.1 core entry points its own way: Linux links the system's GL library, macOS its
// OpenGL framework, and Windows loads every function beyond OpenGL 1.1 at run time.

#if defined(__APPLE__)
#include <OpenGL/gl3.h>
#elif defined(_WIN32)
#error "The Windows GL loader is not part of this build yet."
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
