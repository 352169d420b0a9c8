/*
 * Keeps one list of GL functions, each row a pointer type and a name, and lets the macro passed as
 * X decide what a row becomes. Here the rows turn into declarations; GLEntryPoints.cpp expands the
 * same list into the definitions, which start as null, and into the lookups that loadAll runs. A
 * new row therefore reaches all three places with no other edit. The pointers are one set of
 * globals for the whole process, so loadGLEntryPoints must have returned true before code such as
 * FFGLShader::Compile or the constructor of a BufferObject calls through them; until then a
 * pointer may still be null.
 */
#pragma once

// Windows only: the GL functions beyond OpenGL 1.1 that the project calls, as pointers that
// loadGLEntryPoints fills from the driver of the current context. Included by ffgl/OpenGL.h.
// A function missing from this list fails to compile for Windows; add it here.

#define LUMADRAPE_GL_ENTRY_POINTS(X)                                                               \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                                     \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                                       \
    X(PFNGLBEGINTRANSFORMFEEDBACKPROC, glBeginTransformFeedback)                                   \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                           \
    X(PFNGLBINDBUFFERBASEPROC, glBindBufferBase)                                                   \
    X(PFNGLBINDBUFFERRANGEPROC, glBindBufferRange)                                                 \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                                 \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                                 \
    X(PFNGLBLENDEQUATIONPROC, glBlendEquation)                                                     \
    X(PFNGLBLENDEQUATIONSEPARATEPROC, glBlendEquationSeparate)                                     \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                                             \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                                           \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                                     \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)                                   \
    X(PFNGLCLEARBUFFERFVPROC, glClearBufferfv)                                                     \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                                     \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                                     \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                                       \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                                     \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                                           \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                                     \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                                       \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                                           \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                                 \
    X(PFNGLENDTRANSFORMFEEDBACKPROC, glEndTransformFeedback)                                       \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                                       \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                           \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                                                 \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                                 \
    X(PFNGLGETATTACHEDSHADERSPROC, glGetAttachedShaders)                                           \
    X(PFNGLGETBUFFERPARAMETERIVPROC, glGetBufferParameteriv)                                       \
    X(PFNGLGETBUFFERSUBDATAPROC, glGetBufferSubData)                                               \
    X(PFNGLGETINTEGERI_VPROC, glGetIntegeri_v)                                                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                             \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                                       \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                               \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                         \
    X(PFNGLGETUNIFORMBLOCKINDEXPROC, glGetUniformBlockIndex)                                       \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                           \
    X(PFNGLGETUNIFORMFVPROC, glGetUniformfv)                                                       \
    X(PFNGLGETUNIFORMIVPROC, glGetUniformiv)                                                       \
    X(PFNGLGETVERTEXATTRIBIVPROC, glGetVertexAttribiv)                                             \
    X(PFNGLISBUFFERPROC, glIsBuffer)                                                               \
    X(PFNGLISPROGRAMPROC, glIsProgram)                                                             \
    X(PFNGLISSHADERPROC, glIsShader)                                                               \
    X(PFNGLISVERTEXARRAYPROC, glIsVertexArray)                                                     \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                         \
    X(PFNGLPROGRAMUNIFORM1IPROC, glProgramUniform1i)                                               \
    X(PFNGLPROGRAMUNIFORM2FPROC, glProgramUniform2f)                                               \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                                       \
    X(PFNGLTRANSFORMFEEDBACKVARYINGSPROC, glTransformFeedbackVaryings)                             \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                                             \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                                             \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                                             \
    X(PFNGLUNIFORMBLOCKBINDINGPROC, glUniformBlockBinding)                                         \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                           \
    X(PFNGLVERTEXATTRIBIPOINTERPROC, glVertexAttribIPointer)                                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)

// Turns one row into a declaration: the row for glCreateShader becomes an extern variable of that
// name with type PFNGLCREATESHADERPROC. Without extern, each source that includes this header
// would define the pointer itself and the link would fail on duplicates; the single definition
// stands in GLEntryPoints.cpp. The type in a row must be the one that belongs to the name, because
// load casts the address from the driver to whatever type the row gives, and that cast accepts any
// function pointer type. The name must be spelled exactly as GL spells it, since the loader makes
// its lookup string from it.
#define LUMADRAPE_DECLARE_GL_ENTRY_POINT(type, name) extern type name;
// Expands at global scope, outside the namespace, so that a plain glCreateShader(stage) inside
// ffglex finds the pointer and calls through it. The order of the rows carries no meaning, but
// each row is a requirement: loadAll tries them all, and with one function missing
// loadGLEntryPoints returns false although the other pointers are filled. OpenGL 1.1 functions
// such as glGenTextures, which GLObjects.h calls, stay off the list: the Windows GL library
// exports them directly, so a row would clash with the function that the GL header declares, and
// wglGetProcAddress generally gives null for them.
LUMADRAPE_GL_ENTRY_POINTS(LUMADRAPE_DECLARE_GL_ENTRY_POINT)
#undef LUMADRAPE_DECLARE_GL_ENTRY_POINT

namespace ffgl
{
/** Fills every pointer above from the driver of the GL context current on this thread. Runs
    once per process: after one call has found every function, later calls return true at once.
    False, leaving the next call to try again, when a function is missing or no context is
    current. */
bool loadGLEntryPoints();
} // namespace ffgl
