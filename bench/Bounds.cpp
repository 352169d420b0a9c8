/*
 * Does the bare share of the plug-in's work that a benchmark divides its own time by. The parsing
 * functions hand their results to DoNotOptimize, so that the compiler cannot drop the work, and
 * release them before returning, so a caller's timing includes the release. The frame class builds
 * its GL objects once and afterwards only binds and draws them.
 */
#include "bench/Bounds.h"

#include "bench/BenchFiles.h"
#include "geometry/Utilities.h"
#include "setup/SliceParser.h"
#include "setup/XmlFile.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace bounds
{
void parseChecked(const std::filesystem::path& setup)
{
    const auto loaded = XmlFile::load(juce::File{setup.string()}, HostFile::setupCap);
    benchmark::DoNotOptimize(loaded.root.get());
}

void readSetup(const std::filesystem::path& setup)
{
    benchmark::DoNotOptimize(SliceParser::getScreensFromFile(juce::File{setup.string()}).size());
}

void parseAlone(const std::vector<std::filesystem::path>& files)
{
    std::vector<std::unique_ptr<juce::XmlElement>> documents;
    // A file that does not parse adds a null pointer and the loop goes on.
    for (const auto& file : files)
        documents.push_back(juce::XmlDocument::parse(juce::File{file.string()}));
    benchmark::DoNotOptimize(documents.data());
}

BareFrame::BareFrame(int slicesToDraw, GLuint textureToDraw)
    : slices(slicesToDraw), texture(textureToDraw)
{
    // The geometry helpers' own pair: the plug-in's vertex shader and a fragment shader one
    // multiplication short of the plug-in's.
    Utils::initShader(shader);
    shader.Set("MaxUV", 1.0f, 1.0f);

    std::vector<float> vertices;
    std::vector<GLuint> indices;
    const auto width = static_cast<float>(benchfiles::composition.width);
    const auto height = static_cast<float>(benchfiles::composition.height);
    const auto grid = benchfiles::faderGrid(slices);
    for (const auto& slice : grid.front().slices)
    {
        // Each vertex is four floats, position then texture coordinates, so this is the slice's
        // first vertex number: 8 for the third slice.
        const auto first = static_cast<GLuint>(vertices.size() / 4);
        // Pixels count down from the top while GL counts up, so y is flipped: (960, 270) becomes
        // position (0, 0.5) and texture coordinate (0.5, 0.75).
        for (const auto& [x, y] : slice.inputRect)
            vertices.insert(vertices.end(), {2.0f * x / width - 1.0f, 1.0f - 2.0f * y / height,
                                             x / width, 1.0f - y / height});
        for (const GLuint corner : {0u, 1u, 2u, 0u, 2u, 3u})
            indices.push_back(first + corner);
    }
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(2, buffers);
    // Bound during the upload, because a vertex array records the index buffer bound while it is
    // current.
    glBindVertexArray(vertexArray);
    Utils::setVbo(buffers[0], vertices, buffers[1], indices);
    glBindVertexArray(0);
}

BareFrame::~BareFrame()
{
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vertexArray);
    shader.FreeGLResources();
}

void BareFrame::draw() const
{
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glUseProgram(shader.GetGLID());
    glBindVertexArray(vertexArray);
    glBindTexture(GL_TEXTURE_2D, texture);
    glEnable(GL_BLEND);
    // Suits colours already multiplied by their alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Two triangles a slice; the null pointer is an offset of zero into the bound index buffer.
    glDrawElements(GL_TRIANGLES, 6 * slices, GL_UNSIGNED_INT, nullptr);
    glDisable(GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glUseProgram(0);
}
} // namespace bounds
