#pragma once

// Every GL call of the project goes through this header, so that each platform can provide the
// OpenGL 4.1 core entry points its own way: Linux links the system's GL library, macOS its
// OpenGL framework, and Windows loads every function beyond OpenGL 1.1 at run time.

#if defined(__APPLE__)
#define GL_SILENCE_DEPRECATION 1 // the OpenGL framework is deprecated, yet what Mac hosts use
#include <OpenGL/gl3.h>
#elif defined(_WIN32)
#include "ffgl/WindowsApi.h"

#include <GL/gl.h>    // OpenGL 1.1, which opengl32.dll exports
#include <GL/glext.h> // the types and numbers of every later version

#include "ffgl/GLEntryPoints.h" // the later functions the project calls, loaded at run time
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
