/*
 * Puts a counting wrapper in front of each GL function in one macro list, and builds a table of
 * the same names from that list. A wrapper finds the real function with dlsym, adds to the shared
 * counters while the flag is on, and forwards its arguments. start() comes before the calls to be
 * measured and stop() after them; calls() and draws() then read the totals. uncountedImports()
 * leaves the counters alone: it reads a library's ELF symbols and compares them with the table, so
 * that a gap in the list is reported instead of lowering the counts unnoticed.
 */
#include "bench/GLCallCounter.h"

#include "ffgl/OpenGL.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>

#include <dlfcn.h>
#include <elf.h>

// Every GL function the plug-in imports: return type, name, parameters, arguments.
#define LUMADRAPE_COUNTED_GL_FUNCTIONS(X)                                                          \
    X(void, glActiveTexture, (GLenum texture), (texture))                                          \
    X(void, glAttachShader, (GLuint program, GLuint shader), (program, shader))                    \
    X(void, glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))                        \
    X(void, glBindBufferBase, (GLenum target, GLuint index, GLuint buffer),                        \
      (target, index, buffer))                                                                     \
    X(void, glBindBufferRange,                                                                     \
      (GLenum target, GLuint index, GLuint buffer, GLintptr offset, GLsizeiptr size),              \
      (target, index, buffer, offset, size))                                                       \
    X(void, glBindTexture, (GLenum target, GLuint texture), (target, texture))                     \
    X(void, glBindVertexArray, (GLuint array), (array))                                            \
    X(void, glBlendFunc, (GLenum source, GLenum destination), (source, destination))               \
    X(void, glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),        \
      (target, size, data, usage))                                                                 \
    X(void, glBufferSubData, (GLenum target, GLintptr offset, GLsizeiptr size, const void* data),  \
      (target, offset, size, data))                                                                \
    X(void, glClear, (GLbitfield mask), (mask))                                                    \
    X(void, glClearBufferfv, (GLenum buffer, GLint drawBuffer, const GLfloat* value),              \
      (buffer, drawBuffer, value))                                                                 \
    X(void, glClearColor, (GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha),               \
      (red, green, blue, alpha))                                                                   \
    X(void, glCompileShader, (GLuint shader), (shader))                                            \
    X(GLuint, glCreateProgram, (), ())                                                             \
    X(GLuint, glCreateShader, (GLenum type), (type))                                               \
    X(void, glDeleteBuffers, (GLsizei count, const GLuint* buffers), (count, buffers))             \
    X(void, glDeleteProgram, (GLuint program), (program))                                          \
    X(void, glDeleteShader, (GLuint shader), (shader))                                             \
    X(void, glDeleteVertexArrays, (GLsizei count, const GLuint* arrays), (count, arrays))          \
    X(void, glDisable, (GLenum capability), (capability))                                          \
    X(void, glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* indices),        \
      (mode, count, type, indices))                                                                \
    X(void, glEnable, (GLenum capability), (capability))                                           \
    X(void, glEnableVertexAttribArray, (GLuint index), (index))                                    \
    X(void, glGenBuffers, (GLsizei count, GLuint * buffers), (count, buffers))                     \
    X(void, glGenVertexArrays, (GLsizei count, GLuint * arrays), (count, arrays))                  \
    X(void, glGetProgramInfoLog, (GLuint program, GLsizei size, GLsizei * length, GLchar * log),   \
      (program, size, length, log))                                                                \
    X(void, glGetProgramiv, (GLuint program, GLenum name, GLint * values),                         \
      (program, name, values))                                                                     \
    X(void, glGetShaderInfoLog, (GLuint shader, GLsizei size, GLsizei * length, GLchar * log),     \
      (shader, size, length, log))                                                                 \
    X(void, glGetShaderiv, (GLuint shader, GLenum name, GLint * values), (shader, name, values))   \
    X(GLuint, glGetUniformBlockIndex, (GLuint program, const GLchar* name), (program, name))       \
    X(GLint, glGetUniformLocation, (GLuint program, const GLchar* name), (program, name))          \
    X(void, glLinkProgram, (GLuint program), (program))                                            \
    X(void, glProgramUniform1i, (GLuint program, GLint location, GLint value),                     \
      (program, location, value))                                                                  \
    X(void, glProgramUniform2f, (GLuint program, GLint location, GLfloat x, GLfloat y),            \
      (program, location, x, y))                                                                   \
    X(void, glShaderSource,                                                                        \
      (GLuint shader, GLsizei count, const GLchar* const* sources, const GLint* lengths),          \
      (shader, count, sources, lengths))                                                           \
    X(void, glUniform1f, (GLint location, GLfloat value), (location, value))                       \
    X(void, glUniform1i, (GLint location, GLint value), (location, value))                         \
    X(void, glUniform2f, (GLint location, GLfloat x, GLfloat y), (location, x, y))                 \
    X(void, glUniformBlockBinding, (GLuint program, GLuint block, GLuint binding),                 \
      (program, block, binding))                                                                   \
    X(void, glUseProgram, (GLuint program), (program))                                             \
    X(void, glVertexAttribIPointer,                                                                \
      (GLuint index, GLint size, GLenum type, GLsizei stride, const void* offset),                 \
      (index, size, type, stride, offset))                                                         \
    X(void, glVertexAttribPointer,                                                                 \
      (GLuint index, GLint size, GLenum type, GLboolean normalised, GLsizei stride,                \
       const void* offset),                                                                        \
      (index, size, type, normalised, stride, offset))

namespace
{
// Read by each wrapper. These three are plain variables, neither atomic nor locked, so start(),
// stop() and the counted calls belong on one thread.
bool counting = false;
long callCount = 0;
// A subset of callCount: nine state calls and one draw give 10 there and 1 here.
long drawCount = 0;

/** The same function in the libraries loaded after this binary: the GL library's. */
template <typename Function> Function nextDefinition(const char* name)
{
    // RTLD_NEXT searches only the objects after this one in the lookup order. A search from the
    // beginning could find the wrapper itself, which would then call itself without end.
    void* function = dlsym(RTLD_NEXT, name);
    // No later library defines the name, so there is nothing to forward to; stopping here avoids a
    // call through a null pointer.
    if (function == nullptr)
        std::abort();
    // dlsym gives an untyped pointer, so nothing checks the signature: the types in the macro list
    // must match the GL library's.
    return reinterpret_cast<Function>(function);
}

// Taking the literal as an array keeps its length in the type. The size includes the terminating
// null, so "glDrawElements" arrives with size 15 and 14 characters are compared.
template <std::size_t size> constexpr bool isDraw(const char (&name)[size])
{
    // The whole name must match. Another drawing function added to the list would raise calls()
    // but not draws() until it is named here too.
    return std::string_view{name, size - 1} == "glDrawElements";
}

// The comma after the last name is allowed in a braced initialiser.
#define LUMADRAPE_NAME(returned, name, parameters, arguments) #name,
// Coming from the same list as the wrappers, a name stands here exactly when its wrapper exists.
const char* const countedNames[] = {LUMADRAPE_COUNTED_GL_FUNCTIONS(LUMADRAPE_NAME)};
#undef LUMADRAPE_NAME

// The names of the undefined symbols in an ELF file's dynamic symbol table.
std::vector<std::string> undefinedDynamicSymbols(const std::string& path)
{
    // A file that cannot be opened yields no bytes and so ends at the size check below.
    std::ifstream file{path, std::ios::binary};
    const std::vector<char> bytes{std::istreambuf_iterator<char>{file}, {}};
    if (bytes.size() < sizeof(Elf64_Ehdr))
        return {};
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
    // e_shoff counts bytes from the start of the file, so it is added to the char pointer before
    // the cast; added afterwards, it would count whole section headers.
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes.data() + header->e_shoff);

    std::vector<std::string> names;
    for (int i = 0; i < header->e_shnum; ++i)
    {
        // Only the dynamic table says what the loader must bind. The ordinary symbol table,
        // SHT_SYMTAB, can be stripped from a built library.
        if (sections[i].sh_type != SHT_DYNSYM)
            continue;
        // For a symbol table, sh_link is the index of the section with its strings, and each
        // st_name is an offset into that section.
        const char* strings = bytes.data() + sections[sections[i].sh_link].sh_offset;
        const auto* symbols =
            reinterpret_cast<const Elf64_Sym*>(bytes.data() + sections[i].sh_offset);
        // The section size gives the number of entries: 240 bytes hold 10 symbols of 24 bytes.
        // Entry 0 is a reserved, undefined symbol without a name, which the st_name test drops.
        for (std::size_t j = 0; j < sections[i].sh_size / sizeof(Elf64_Sym); ++j)
            if (symbols[j].st_shndx == SHN_UNDEF && symbols[j].st_name != 0)
                names.emplace_back(strings + symbols[j].st_name);
    }
    return names;
}
} // namespace

// extern "C" keeps the name unmangled, as the plug-in's reference spells it. The static local
// looks the function up at the first call, counted or not, and later calls reuse the pointer. A
// draw raises both counters. Returning the forwarded call also compiles where the return type is
// void, so one body serves the whole list.
#define LUMADRAPE_COUNTED(returned, name, parameters, arguments)                                   \
    extern "C" returned APIENTRY name parameters                                                   \
    {                                                                                              \
        static const auto forward = nextDefinition<returned(APIENTRY*) parameters>(#name);         \
        if (counting)                                                                              \
        {                                                                                          \
            ++callCount;                                                                           \
            if (isDraw(#name))                                                                     \
                ++drawCount;                                                                       \
        }                                                                                          \
        return forward arguments;                                                                  \
    }
// Expanded outside the unnamed namespace, which would give the wrappers internal linkage and hide
// them from the plug-in.
LUMADRAPE_COUNTED_GL_FUNCTIONS(LUMADRAPE_COUNTED)
#undef LUMADRAPE_COUNTED

namespace glcalls
{
// A second call while counting discards the totals so far and begins again.
void start()
{
    callCount = 0;
    drawCount = 0;
    counting = true;
}

// Leaves the totals in place, so they can be read until the next start().
void stop()
{
    counting = false;
}

// Includes the draws, and can also be read while counting is on.
long calls()
{
    return callCount;
}

long draws()
{
    return drawCount;
}

// Names come back in symbol table order. An unreadable file gives one message in place of names,
// so a caller that takes a non-empty result as failure covers both cases.
std::vector<std::string> uncountedImports(const std::string& libraryPath)
{
    const auto imports = undefinedDynamicSymbols(libraryPath);
    // Without this, a wrong path would look the same as a library whose GL calls are all counted.
    if (imports.empty())
        return {"(no dynamic symbols read from " + libraryPath + ")"};
    std::vector<std::string> uncounted;
    // GLU's tessellator works on the CPU, where areas are built, and makes no GL call.
    const auto isGLCall = [](const std::string& name)
    {
        // rfind with position 0 can match only at the start, which makes it a prefix test. Case
        // matters: "gluNewTess" is left out, while "glUniform1f" stays in.
        return name.rfind("gl", 0) == 0 && name.rfind("glu", 0) != 0;
    };
    // The comparison is between a std::string and C strings, so it matches text, not addresses.
    for (const auto& name : imports)
        if (isGLCall(name) && std::find(std::begin(countedNames), std::end(countedNames), name) ==
                                  std::end(countedNames))
            uncounted.push_back(name);
    return uncounted;
}
} // namespace glcalls
