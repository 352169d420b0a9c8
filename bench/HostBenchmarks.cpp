// The built plug-in as a host drives it through plugMain: running frames, and the memory an
// object takes, counted by this binary's allocator and GL call wrappers. Each figure comes with
// the lower bound it is measured against in the same run, and their ratio.

#include "bench/BenchFiles.h"
#include "bench/Bounds.h"
#include "bench/GLBenchmarkMain.h"
#include "bench/GLCallCounter.h"
#include "bench/Measure.h"
#include "host/GLImages.h"
#include "host/PluginLibrary.h"
#include "tests/support/HeapCounter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using measure::kilobyte;
using measure::microseconds;

using benchfiles::composition;

//==================================================================================================
// One frame through plugMain, with every slice visible.

/** Sets every parameter of the instance: all to one value, or each to a value of its own. */
void setFaders(const PluginLibrary& plugin, FFInstanceID instance, int slices, bool distinctValues)
{
    for (int index = 0; index < slices; ++index)
        plugin.setParameter(instance, static_cast<FFUInt32>(index),
                            distinctValues ? 0.25f + 0.5f * static_cast<float>(index) / slices
                                           : 0.5f);
}

void Frame(benchmark::State& state)
{
    const int slices = static_cast<int>(state.range(0));
    const bool distinctValues = state.range(1) != 0;
    const fixtures::TemporaryHome home;
    benchfiles::writeHostFiles(home, benchfiles::faderGrid(slices), 100 * kilobyte);
    const PluginLibrary plugin{LUMADRAPE_PLUGIN_PATH};
    plugin.initialise();
    auto* instance = plugin.instantiate(composition);
    auto* atOneValue = plugin.instantiate(composition);
    if (instance == nullptr || atOneValue == nullptr)
        return state.SkipWithError("the plug-in made no instance");
    setFaders(plugin, instance, slices, distinctValues);
    setFaders(plugin, atOneValue, slices, false);

    // The output is small, so that the driver's drawing, which is not the plug-in's cost, does
    // not dwarf the calls; the geometry is the composition's whatever the output's size.
    const host::InputTexture input{host::Pixels{1920, 1080, {200, 120, 60, 255}}};
    const host::OutputFramebuffer output{480, 270};
    const host::OutputFramebuffer::DrawBinding binding{output};
    auto record = input.record();
    FFGLTextureStruct* inputs[] = {&record};
    ProcessOpenGLStruct frame{1, inputs, output.name()};
    // The driver's first-frame work and the first upload of the values are not a frame's cost.
    plugin.process(instance, frame);
    plugin.process(atOneValue, frame);
    glFinish();

    // A host finishes every frame; the driver's drawing is left out of the time of the call.
    heap::watchLibrary(LUMADRAPE_PLUGIN_PATH);
    long allocations = 0;
    glcalls::start();
    for (auto _ : state)
    {
        const auto allocationsBefore = heap::watchedAllocations();
        plugin.process(instance, frame);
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

    const bounds::BareFrame bare{slices, input.name()};
    glcalls::start();
    bare.draw();
    glcalls::stop();
    state.counters["bare_gl_calls"] = static_cast<double>(glcalls::calls());
    glFinish();

    const auto [pluginCall, bareCall] = measure::meanSecondsInTurns(
        [&] { plugin.process(instance, frame); }, [&] { bare.draw(); }, [] { glFinish(); });
    state.counters["in_turns_us"] = microseconds(pluginCall);
    state.counters["bare_frame_us"] = microseconds(bareCall);
    state.counters["x_bare_frame"] = pluginCall / bareCall;

    // What distinct values cost beyond one value for all, with the same pixels to fill.
    const auto [thisCall, oneValueCall] =
        measure::meanSecondsInTurns([&] { plugin.process(instance, frame); },
                                    [&] { plugin.process(atOneValue, frame); }, [] { glFinish(); });
    state.counters["one_value_us"] = microseconds(oneValueCall);
    state.counters["x_one_value"] = thisCall / oneValueCall;

    plugin.deinstantiate(atOneValue);
    plugin.deinstantiate(instance);
    plugin.deinitialise();
}
BENCHMARK(Frame)
    ->ArgNames({"visible_slices", "distinct_values"})
    ->ArgsProduct({{1, 16, 256, 1024}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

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

    const auto parsePeak = [](auto parse)
    {
        const auto before = heap::liveBytes();
        heap::resetPeak();
        parse();
        return static_cast<double>(heap::peakBytes() - before);
    };
    const auto allPeak = parsePeak(
        [&] {
            bounds::parseAlone({written.composition, written.configuration, written.setup});
        });
    const auto setupPeak = parsePeak([&] { bounds::parseChecked(written.setup); });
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
    const auto uncounted = glcalls::uncountedImports(LUMADRAPE_PLUGIN_PATH);
    for (const auto& name : uncounted)
        std::fprintf(stderr, "The GL call counter does not count %s\n", name.c_str());
    if (!uncounted.empty())
        return 1;
    return runBenchmarksWithGLContext(argc, argv);
}
