// InitGL of the plug-in class itself, compiled into this binary so that it can be timed apart
// from the constructor that precedes it in a host's instantiate call. Each figure comes with the
// lower bound it is measured against in the same run, and their ratio.

#include "bench/BenchFiles.h"
#include "bench/GLBenchmarkMain.h"
#include "bench/Measure.h"
#include "ffgl/FFGLShader.h"
#include "geometry/Utilities.h"
#include "plugin/LumadrapePlugin.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
using benchfiles::composition;

/** Uploads bytes of the given sizes into a new vertex array's buffers, as the geometry is, and
    deletes them again. */
void upload(const std::vector<char>& vertexBytes, const std::vector<char>& indexBytes)
{
    GLuint vertexArray = 0;
    GLuint buffers[2] = {};
    glGenVertexArrays(1, &vertexArray);
    glGenBuffers(2, buffers);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes.size()), vertexBytes.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes.size()),
                 indexBytes.data(), GL_STATIC_DRAW);
    for (GLuint attribute : {0u, 1u})
    {
        glEnableVertexAttribArray(attribute);
        glVertexAttribPointer(attribute, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                              reinterpret_cast<const void*>(attribute * 2 * sizeof(float)));
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(2, buffers);
    glDeleteVertexArrays(1, &vertexArray);
}

// The geometry helpers' pair: the plug-in's vertex shader and a fragment shader one
// multiplication short of the plug-in's, so a bound on what InitGL compiles.
void compile()
{
    ffglex::FFGLShader shader;
    Utils::initShader(shader);
    shader.FreeGLResources();
}

/** Triangulates every slice's outline once, as clip-space positions. */
void triangulate(const std::vector<juce::Array<juce::Point<float>>>& outlines)
{
    std::vector<unsigned int> indices;
    for (const auto& outline : outlines)
        Utils::triangulate(outline, indices, 0);
    benchmark::DoNotOptimize(indices.data());
}

std::vector<juce::Array<juce::Point<float>>>
clipSpaceOutlines(const std::vector<fixtures::ScreenSpec>& screens)
{
    std::vector<juce::Array<juce::Point<float>>> outlines;
    for (const auto& screen : screens)
    {
        for (const auto& slice : screen.slices)
        {
            juce::Array<juce::Point<float>> outline;
            for (const auto& [x, y] : slice.mask.empty() ? slice.inputRect : slice.mask)
                outline.add({x, y});
            Utils::transposePoints(
                outline,
                {static_cast<int>(composition.width), static_cast<int>(composition.height)}, false);
            outlines.push_back(outline);
        }
    }
    return outlines;
}

/** InitGL for the setup, whose geometry has the given numbers of vertices and indices. */
void initGL(benchmark::State& state, const std::vector<fixtures::ScreenSpec>& screens,
            std::size_t vertices, std::size_t indices)
{
    const fixtures::TemporaryHome home;
    benchfiles::writeHostFiles(home, screens, 1024);
    LumadrapePlugin plugin;

    measure::Stopwatch stopwatch;
    for (auto _ : state)
    {
        stopwatch.time(
            [&]
            {
                if (plugin.InitGL(&composition) != FF_SUCCESS)
                    state.SkipWithError("InitGL failed");
            });
        state.PauseTiming();
        plugin.DeInitGL();
        glFinish();
        state.ResumeTiming();
    }
    const auto perCall = stopwatch.seconds() / static_cast<double>(state.iterations());

    const std::vector<char> vertexBytes(vertices * 4 * sizeof(float));
    const std::vector<char> indexBytes(indices * sizeof(GLuint));
    const auto uploadTime =
        measure::meanSeconds([&] { upload(vertexBytes, indexBytes); }, [] { glFinish(); });
    const auto compileTime = measure::meanSeconds([] { compile(); }, [] { glFinish(); });
    const auto outlines = clipSpaceOutlines(screens);
    const auto triangulateTime = measure::meanSeconds([&] { triangulate(outlines); }, [] {});
    state.counters["triangulate_us"] = measure::microseconds(triangulateTime);
    state.counters["upload_us"] = measure::microseconds(uploadTime);
    state.counters["compile_us"] = measure::microseconds(compileTime);
    state.counters["x_bound"] = perCall / (triangulateTime + uploadTime + compileTime);
    state.counters["bytes"] = static_cast<double>(vertexBytes.size() + indexBytes.size());
}

void Rectangles(benchmark::State& state)
{
    const auto slices = static_cast<std::size_t>(state.range(0));
    initGL(state, benchfiles::faderGrid(static_cast<int>(slices)), 4 * slices, 6 * slices);
}
BENCHMARK(Rectangles)->ArgName("slices")->Arg(1)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);

// A star is a simple polygon: n points make n - 2 triangles.
void Mask(benchmark::State& state)
{
    const auto points = static_cast<std::size_t>(state.range(0));
    initGL(state, benchfiles::faderMask(static_cast<int>(points)), points, 3 * (points - 2));
}
BENCHMARK(Mask)->ArgName("points")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    return runBenchmarksWithGLContext(argc, argv);
}
