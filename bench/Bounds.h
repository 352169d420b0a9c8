#pragma once

// The least work that each benchmark's figure is measured against, shared by the benchmark
// programs.

#include "ffgl/FFGLShader.h"

#include <filesystem>
#include <vector>

namespace bounds
{
/** Parses the setup as every host file is parsed: read only as a regular file within its cap,
    checked whole by expat, then parsed by JUCE. All that parsing it needs. */
void parseChecked(const std::filesystem::path& setup);

/** Parses the setup as parseChecked does and reads its screens and slices: all that reading the
    setup into records needs. */
void readSetup(const std::filesystem::path& setup);

/** Parses files with the XML library alone, unchecked, keeping every document until the last is
    parsed. */
void parseAlone(const std::vector<std::filesystem::path>& files);

/** The least GL work that draws the slices of benchfiles::faderGrid(slices) at the composition's
    size: the clear, one program, one vertex array and the input bound, blending on, and one
    indexed draw of every slice. Its GL objects are made with the geometry helpers' shader pair (the
    plug-in's vertex shader and a fragment shader one multiplication short of the plug-in's) and an
    upload of the same geometry, which is the least an instance's GL objects take. Needs a current
    GL context for its lifetime. */
class BareFrame
{
public:
    BareFrame(int slices, GLuint texture);
    ~BareFrame();
    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;

    /** Draws every slice in one draw. */
    void draw() const;

private:
    int slices;
    GLuint texture;
    ffglex::FFGLShader shader;
    GLuint vertexArray = 0;
    GLuint buffers[2] = {};
};
} // namespace bounds
