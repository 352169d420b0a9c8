// What building the areas of a whole setup adds to reading it, for setups that make the most of
// every limit of a slice, and for the real head mapping and the bundled examples: the reading as
// the effect makes it with every fader slice's triangles built, against reading the setup alone;
// and loading the built plug-in through plugMain (the host's initialise, which constructs the
// prototype) with the setup, against the same file with its contours and masks passed over. Each
// figure is one run of each, in turns, and their ratio.

#include "bench/BenchFiles.h"
#include "bench/GLBenchmarkMain.h"
#include "bench/Measure.h"
#include "bench/SteadyHeap.h"
#include "host/PluginLibrary.h"
#include "plugin/FaderReading.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>

namespace
{
using Screens = std::vector<fixtures::ScreenSpec>;

/** Reading the setup in the Documents folder and building every fader slice's triangles, in
    turns with reading it alone. */
void compareWithReading(benchmark::State& state, int runs)
{
    std::size_t triangles = 0;
    const auto readAndBuild = [&]
    {
        const FaderReading reading{SetupReading::read()};
        triangles = reading.triangles().indices.size() / 3;
    };
    const auto readAlone = []
    {
        benchmark::DoNotOptimize(SetupReading::read().screens.size());
    };
    readAlone(); // the heap grows to its size once, before either is timed
    const auto [built, read] = measure::meanSecondsInTurns(
        readAndBuild, readAlone, [] {}, runs, 0);
    if (triangles == 0)
        state.SkipWithError("the setup drew nothing");
    state.counters["read_ms"] = 1e3 * read;
    state.counters["read_and_build_ms"] = 1e3 * built;
    state.counters["x_read"] = built / read;
    state.counters["triangles"] = static_cast<double>(triangles);
}

/** A setup of the screens, in a preset that the setup file names, beside the same preset with
    its shapes passed over; both measured as read with and without areas, and loaded. */
void compareSetup(benchmark::State& state, const Screens& screens, int runs)
{
    const fixtures::TemporaryHome home;
    const auto text = fixtures::presetXml(screens);
    home.write(fixtures::presetFile("Shapes"), text);
    home.write(fixtures::presetFile("Ignored"), benchfiles::withShapesIgnored(text));
    home.writeSetup({}, "Shapes");
    state.counters["file_mb"] = static_cast<double>(text.size()) / (1 << 20);

    for (auto _ : state)
        compareWithReading(state, runs);

    const PluginLibrary plugin{LUMADRAPE_PLUGIN_PATH};
    bool shapesNext = false;
    const auto load = [&]
    {
        plugin.initialise();
    };
    load();
    plugin.deinitialise();
    const auto [withShapes, ignored] = measure::meanSecondsInTurns(
        load, load,
        [&]
        {
            plugin.deinitialise();
            home.writeSetup({}, shapesNext ? "Shapes" : "Ignored");
            shapesNext = !shapesNext;
        },
        runs, 0);
    state.counters["load_ms"] = 1e3 * withShapes;
    state.counters["load_ignored_ms"] = 1e3 * ignored;
    state.counters["x_ignored"] = withShapes / ignored;
}

// The four setups a careless or hostile user could write, each within every limit of a slice.

void Combs(benchmark::State& state)
{
    compareSetup(state, benchfiles::combs(500, 1000), 2);
}
BENCHMARK(Combs)->Iterations(1)->Unit(benchmark::kMillisecond);

void DenseCircles(benchmark::State& state)
{
    compareSetup(state, benchfiles::wavyCircles(20, 100'000), 2);
}
BENCHMARK(DenseCircles)->Iterations(1)->Unit(benchmark::kMillisecond);

void SwingingCurves(benchmark::State& state)
{
    compareSetup(state, benchfiles::swingingCurves(400, 25), 5);
}
BENCHMARK(SwingingCurves)->Iterations(1)->Unit(benchmark::kMillisecond);

void RectanglesWithHoles(benchmark::State& state)
{
    compareSetup(state, benchfiles::rectanglesWithHoles(2000), 5);
}
BENCHMARK(RectanglesWithHoles)->Iterations(1)->Unit(benchmark::kMillisecond);

// Real setups: the head mapping and the bundled examples.

void HeadMapping(benchmark::State& state)
{
    compareSetup(state, benchfiles::headMapping(), 100);
}
BENCHMARK(HeadMapping)->Iterations(1)->Unit(benchmark::kMillisecond);

/** An example's Documents folder, copied into a temporary home. */
void compareExample(benchmark::State& state, const std::filesystem::path& documents)
{
    const fixtures::TemporaryHome home;
    std::filesystem::copy(documents, home.documents(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
    for (auto _ : state)
        compareWithReading(state, 300);
}

void Example(benchmark::State& state)
{
    compareExample(state, LUMADRAPE_EXAMPLES_PATH "/Documents");
}
BENCHMARK(Example)->Iterations(1)->Unit(benchmark::kMillisecond);

void ShapesExample(benchmark::State& state)
{
    compareExample(state, LUMADRAPE_EXAMPLES_PATH "/Shapes/Documents");
}
BENCHMARK(ShapesExample)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    keepTheHeapSteady();
    return runBenchmarksWithGLContext(argc, argv);
}
