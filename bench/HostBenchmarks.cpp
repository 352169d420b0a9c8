// The built plug-in as a host drives it through plugMain: constructing plug-in objects, running
// frames, and the memory an object takes. Each figure comes with the lower bound it is measured
// against in the same run, and their ratio.

#include "bench/BenchFiles.h"
#include "bench/GLCallCounter.h"
#include "bench/Measure.h"
#include "ffgl/FFGLShader.h"
#include "geometry/Utilities.h"
#include "host/GLContext.h"
#include "host/GLImages.h"
#include "host/PluginLibrary.h"
#include "juce/Juce.h"
#include "tests/support/HeapCounter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr std::size_t kilobyte = 1024;
constexpr FFGLViewportStruct composition{0, 0, 1920, 1080};

double microseconds(double seconds)
{
    return seconds * 1e6;
}

/** Parses files with the XML library alone, keeping every document until the last is parsed. */
void parseAlone(const std::vector<std::filesystem::path>& files)
{
    std::vector<std::unique_ptr<juce::XmlElement>> documents;
    for (const auto& file : files)
        documents.push_back(juce::XmlDocument::parse(juce::File{file.string()}));
    benchmark::DoNotOptimize(documents.data());
}

//==================================================================================================
// What the host waits for at initialise and at every instantiate: the plug-in object's
// constructor, which reads the host's files.

void Construction(benchmark::State& state)
{
    const auto slices = static_cast<int>(state.range(0));
    const fixtures::TemporaryHome home;
    const auto written = benchfiles::writeHostFiles(
        home, benchfiles::faderGrid(slices), static_cast<std::size_t>(state.range(1)) * kilobyte);
    const PluginLibrary plugin{LUMADRAPE_PLUGIN_PATH};
    const auto construct = [&]
    {
        plugin.initialise();
        if (plugin.getNumParameters() != static_cast<FFUInt32>(slices))
            state.SkipWithError("the plug-in did not read every slice");
    };

    measure::Stopwatch stopwatch;
    for (auto _ : state)
    {
        stopwatch.time(construct);
        state.PauseTiming();
        plugin.deinitialise();
        state.ResumeTiming();
    }

    // The bound in turns with the construction, so that both meet the same state of the machine.
    const auto [inTurns, setupOnly] = measure::meanSecondsInTurns(
        construct, [&] { parseAlone({written.setup}); }, [&] { plugin.deinitialise(); });
    const auto allFiles = measure::meanSeconds(
        [&] {
            parseAlone({written.composition, written.configuration, written.setup});
        },
        [] {});
    state.counters["setup_kb"] =
        static_cast<double>(std::filesystem::file_size(written.setup)) / kilobyte;
    state.counters["parse_all_us"] = microseconds(allFiles);
    state.counters["x_parse_all"] = inTurns / allFiles;
    state.counters["in_turns_us"] = microseconds(inTurns);
    state.counters["parse_setup_us"] = microseconds(setupOnly);
    state.counters["x_parse_setup"] = inTurns / setupOnly;
}
BENCHMARK(Construction)
    ->ArgNames({"slices", "composition_kb"})
    ->ArgsProduct({{1, 64, 1024}, {100, 10 * 1024, 50 * 1024}})
    ->Args({50000, 100})
    ->Unit(benchmark::kMillisecond);

//==================================================================================================
// One frame through plugMain, with every slice visible.

/** The least GL work that draws the same slices: the clear, one program, one vertex array and
    the input bound, blending on, and one uniform and one indexed draw per run of slices that
    share a value. */
class BareFrame
{
public:
    BareFrame(int slices, GLuint texture) : slices(slices), texture(texture)
    {
        // The geometry helpers' own pair: the plug-in's vertex shader and a fragment shader one
        // multiplication short of the plug-in's.
        Utils::initShader(shader);
        scale = shader.FindUniform("MaxUV");

        std::vector<float> vertices;
        std::vector<GLuint> indices;
        for (const auto& slice : benchfiles::faderGrid(slices).front().slices)
        {
            const auto first = static_cast<GLuint>(vertices.size() / 4);
            for (const auto& [x, y] : slice.inputRect)
                vertices.insert(vertices.end(), {x / 960.0f - 1.0f, 1.0f - y / 540.0f, x / 1920.0f,
                                                 1.0f - y / 1080.0f});
            for (const GLuint corner : {0u, 1u, 2u, 0u, 2u, 3u})
                indices.push_back(first + corner);
        }
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(2, buffers);
        glBindVertexArray(vertexArray);
        Utils::setVbo(buffers[0], vertices, buffers[1], indices);
        glBindVertexArray(0);
    }

    ~BareFrame()
    {
        glDeleteBuffers(2, buffers);
        glDeleteVertexArrays(1, &vertexArray);
        shader.FreeGLResources();
    }

    BareFrame(const BareFrame&) = delete;
    BareFrame& operator=(const BareFrame&) = delete;

    void draw(int runs) const
    {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(shader.GetGLID());
        glBindVertexArray(vertexArray);
        glBindTexture(GL_TEXTURE_2D, texture);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        const int slicesPerRun = slices / runs;
        for (int run = 0; run < runs; ++run)
        {
            glUniform2f(scale, 1.0f, 1.0f);
            glDrawElements(GL_TRIANGLES, 6 * slicesPerRun, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(run * 6 * slicesPerRun * sizeof(GLuint)));
        }
        glDisable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindVertexArray(0);
        glUseProgram(0);
    }

private:
    int slices;
    GLuint texture;
    ffglex::FFGLShader shader;
    GLint scale = -1;
    GLuint vertexArray = 0;
    GLuint buffers[2] = {};
};

void Frame(benchmark::State& state)
{
    const int slices = static_cast<int>(state.range(0));
    const bool distinctValues = state.range(1) != 0;
    const fixtures::TemporaryHome home;
    benchfiles::writeHostFiles(home, benchfiles::faderGrid(slices), 100 * kilobyte);
    const PluginLibrary plugin{LUMADRAPE_PLUGIN_PATH};
    plugin.initialise();
    auto* instance = plugin.instantiate(composition);
    if (instance == nullptr)
        return state.SkipWithError("the plug-in made no instance");
    // The same value lets neighbouring slices go in one draw; distinct values need one each.
    for (int index = 0; index < slices; ++index)
        plugin.setParameter(instance, static_cast<FFUInt32>(index),
                            distinctValues ? 0.25f + 0.5f * static_cast<float>(index) / slices
                                           : 0.5f);
    const int runs = distinctValues ? slices : 1;

    // The output is small, so that the driver's drawing, which is not the plug-in's cost, does
    // not dwarf the calls; the geometry is the composition's whatever the output's size.
    const host::InputTexture input{host::Pixels{1920, 1080, {200, 120, 60, 255}}};
    const host::OutputFramebuffer output{480, 270};
    const host::OutputFramebuffer::DrawBinding binding{output};
    auto record = input.record();
    FFGLTextureStruct* inputs[] = {&record};
    ProcessOpenGLStruct frame{1, inputs, output.name()};
    plugin.process(instance, frame); // the driver's first-frame work is not the plug-in's
    glFinish();

    // A host finishes every frame; the driver's drawing is left out of the time of the call.
    measure::Stopwatch stopwatch;
    heap::watchLibrary(LUMADRAPE_PLUGIN_PATH);
    long allocations = 0;
    glcalls::start();
    for (auto _ : state)
    {
        const auto allocationsBefore = heap::watchedAllocations();
        stopwatch.time([&] { plugin.process(instance, frame); });
        allocations += heap::watchedAllocations() - allocationsBefore;
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    glcalls::stop();
    const auto frames = static_cast<double>(state.iterations());
    state.counters["gl_calls_per_frame"] = static_cast<double>(glcalls::calls()) / frames;
    state.counters["draws_per_frame"] = static_cast<double>(glcalls::draws()) / frames;
    state.counters["heap_allocs_per_frame"] = static_cast<double>(allocations) / frames;

    const BareFrame bare{slices, input.name()};
    glcalls::start();
    bare.draw(runs);
    glcalls::stop();
    state.counters["bare_gl_calls"] = static_cast<double>(glcalls::calls());
    glFinish();

    const auto [pluginCall, bareCall] = measure::meanSecondsInTurns(
        [&] { plugin.process(instance, frame); }, [&] { bare.draw(runs); }, [] { glFinish(); });
    state.counters["in_turns_us"] = microseconds(pluginCall);
    state.counters["bare_frame_us"] = microseconds(bareCall);
    state.counters["x_bare_frame"] = pluginCall / bareCall;

    plugin.deinstantiate(instance);
    plugin.deinitialise();
}
BENCHMARK(Frame)
    ->ArgNames({"visible_slices", "distinct_values"})
    ->ArgsProduct({{1, 16, 256}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

//==================================================================================================
// What the host waits for when it adds the effect once more, its files unchanged: a new instance
// reads the setup again, binds it to the prototype's faders and builds its GL objects.

void Instance(benchmark::State& state)
{
    const int slices = static_cast<int>(state.range(0));
    const fixtures::TemporaryHome home;
    const auto written =
        benchfiles::writeHostFiles(home, benchfiles::faderGrid(slices), 100 * kilobyte);
    const PluginLibrary plugin{LUMADRAPE_PLUGIN_PATH};
    plugin.initialise();
    FFInstanceID instance = nullptr;
    const auto create = [&]
    {
        instance = plugin.instantiate(composition);
        if (instance == nullptr)
            state.SkipWithError("the plug-in made no instance");
    };
    const auto remove = [&]
    {
        plugin.deinstantiate(instance);
        glFinish();
    };

    measure::Stopwatch stopwatch;
    for (auto _ : state)
    {
        stopwatch.time(create);
        state.PauseTiming();
        remove();
        state.ResumeTiming();
    }

    // The least the job takes: reading the setup, and the GL objects of the same geometry.
    const auto [inTurns, bound] = measure::meanSecondsInTurns(
        create,
        [&]
        {
            parseAlone({written.setup});
            const BareFrame objects{slices, 0};
        },
        remove);
    state.counters["in_turns_us"] = microseconds(inTurns);
    state.counters["parse_setup_and_gl_us"] = microseconds(bound);
    state.counters["x_parse_setup_and_gl"] = inTurns / bound;
    plugin.deinitialise();
}
BENCHMARK(Instance)->ArgName("slices")->Arg(1)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);

// The cost of any call into the plug-in: reading back one parameter.
void PlugMainCall(benchmark::State& state)
{
    const fixtures::TemporaryHome home;
    benchfiles::writeHostFiles(home, benchfiles::faderGrid(1), kilobyte);
    const PluginLibrary plugin{LUMADRAPE_PLUGIN_PATH};
    plugin.initialise();
    auto* instance = plugin.instantiate(composition);
    for (auto _ : state)
        benchmark::DoNotOptimize(plugin.getParameter(instance, 0));
    plugin.deinstantiate(instance);
    plugin.deinitialise();
}
BENCHMARK(PlugMainCall)->Unit(benchmark::kNanosecond);

//==================================================================================================
// The heap a plug-in object takes for the largest setup: at its peak while the constructor reads
// the host's files, and what it keeps afterwards.

void Memory(benchmark::State& state)
{
    const auto screens = benchfiles::faderGrid(static_cast<int>(state.range(0)));
    const fixtures::TemporaryHome home;
    const auto written = benchfiles::writeHostFiles(
        home, screens, static_cast<std::size_t>(state.range(1)) * kilobyte);
    const PluginLibrary plugin{LUMADRAPE_PLUGIN_PATH};
    plugin.initialise(); // loads what the first object needs once, such as JUCE's statics
    plugin.deinitialise();

    long peak = 0;
    long kept = 0;
    for (auto _ : state)
    {
        const auto before = heap::liveBytes();
        heap::resetPeak();
        plugin.initialise();
        peak = heap::peakBytes() - before;
        kept = heap::liveBytes() - before;
        plugin.deinitialise();
    }

    const auto parsePeak = [](const std::vector<std::filesystem::path>& files)
    {
        const auto before = heap::liveBytes();
        heap::resetPeak();
        parseAlone(files);
        return static_cast<double>(heap::peakBytes() - before);
    };
    const auto allPeak = parsePeak({written.composition, written.configuration, written.setup});
    const auto setupPeak = parsePeak({written.setup});
    const auto payload = static_cast<double>(benchfiles::payloadBytes(screens));

    state.counters["peak_bytes"] = static_cast<double>(peak);
    state.counters["parse_all_peak_bytes"] = allPeak;
    state.counters["x_parse_all_peak"] = static_cast<double>(peak) / allPeak;
    state.counters["parse_setup_peak_bytes"] = setupPeak;
    state.counters["x_parse_setup_peak"] = static_cast<double>(peak) / setupPeak;
    state.counters["kept_bytes"] = static_cast<double>(kept);
    state.counters["payload_bytes"] = payload;
    state.counters["x_payload"] = static_cast<double>(kept) / payload;
}
BENCHMARK(Memory)
    ->ArgNames({"slices", "composition_kb"})
    ->Args({1024, 100})
    ->Args({1024, 50 * 1024})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const auto uncounted = glcalls::uncountedImports(LUMADRAPE_PLUGIN_PATH);
    for (const auto& name : uncounted)
        std::fprintf(stderr, "The GL call counter does not count %s\n", name.c_str());
    if (!uncounted.empty())
        return 1;

    const host::GLContext context;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
