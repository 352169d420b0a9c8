// What the host waits for when it initialises the effect and when it adds it: constructing the
// built plug-in's objects through plugMain, which reads the setup, and making instances; and the
// reading itself, with the areas of the slices it builds. They run apart from the benchmarks that
// count the heap, whose counting allocator would slow every allocation here. Each figure comes with
// the lower bound it is measured against in the same run, and their ratio.

#include "bench/BenchFiles.h"
#include "bench/Bounds.h"
#include "bench/GLBenchmarkMain.h"
#include "bench/Measure.h"
#include "bench/SteadyHeap.h"
#include "geometry/AreaTriangles.h"
#include "geometry/SliceArea.h"
#include "host/PluginLibrary.h"
#include "plugin/FaderReading.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>

namespace
{
using measure::kilobyte;

using benchfiles::composition;

// What the host waits for at initialise and at every instantiate: the plug-in object's
// constructor, which reads the host's setup.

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

    for (auto _ : state)
    {
        construct();
        state.PauseTiming();
        plugin.deinitialise();
        state.ResumeTiming();
    }

    // Each bound in turns with the construction, so that both meet the same state of the machine;
    // the old road's parse of every file beside them.
    const auto inTurnsWith = [&](auto bound)
    {
        return measure::meanSecondsInTurns(construct, bound, [&] { plugin.deinitialise(); });
    };
    const auto [inTurns, readingSetup] = inTurnsWith([&] { bounds::readSetup(written.setup); });
    const auto [inTurnsWithParse, setupOnly] =
        inTurnsWith([&] { bounds::parseChecked(written.setup); });
    const auto parsing = [](auto parse)
    {
        return measure::meanSeconds(parse, [] {});
    };
    const auto uncheckedSetup = parsing([&] { bounds::parseAlone({written.setup}); });
    const auto allFiles = parsing(
        [&] {
            bounds::parseAlone({written.composition, written.configuration, written.setup});
        });
    state.counters["setup_kb"] =
        static_cast<double>(std::filesystem::file_size(written.setup)) / kilobyte;
    state.counters["in_turns_us"] = measure::microseconds(inTurns);
    state.counters["read_setup_us"] = measure::microseconds(readingSetup);
    state.counters["x_read_setup"] = inTurns / readingSetup;
    state.counters["parse_setup_us"] = measure::microseconds(setupOnly);
    state.counters["x_parse_setup"] = inTurnsWithParse / setupOnly;
    state.counters["juce_parse_setup_us"] = measure::microseconds(uncheckedSetup);
    state.counters["x_juce_parse_setup"] = inTurns / uncheckedSetup;
    state.counters["juce_parse_all_us"] = measure::microseconds(allFiles);
    state.counters["x_juce_parse_all"] = inTurns / allFiles;
}
BENCHMARK(Construction)
    ->ArgNames({"slices", "composition_kb"})
    ->ArgsProduct({{1, 64, 1024}, {100, 10 * 1024, 50 * 1024}})
    ->Args({50000, 100})
    ->Unit(benchmark::kMillisecond);

// What the host waits for when it adds the effect once more, its files unchanged since the
// prototype read them: a new instance takes the kept reading, binds it to the prototype's faders
// and builds its GL objects, and reads no file.

/** Makes and removes instances of the plug-in, as a host adds and removes the effect. */
struct InstanceCycle
{
    const PluginLibrary& plugin;
    benchmark::State& state;
    FFInstanceID instance = nullptr;

    void create()
    {
        instance = plugin.instantiate(composition);
        if (instance == nullptr)
            state.SkipWithError("the plug-in made no instance");
    }

    void remove()
    {
        plugin.deinstantiate(instance);
        glFinish();
    }
};

void Instance(benchmark::State& state)
{
    const int slices = static_cast<int>(state.range(0));
    const fixtures::TemporaryHome home;
    benchfiles::writeHostFiles(home, benchfiles::faderGrid(slices), 100 * kilobyte);
    const PluginLibrary plugin{LUMADRAPE_PLUGIN_PATH};
    plugin.initialise();
    InstanceCycle cycle{plugin, state};

    for (auto _ : state)
    {
        cycle.create();
        state.PauseTiming();
        cycle.remove();
        state.ResumeTiming();
    }

    // The least the job takes: GL objects of the same geometry.
    const auto [inTurns, bound] =
        measure::meanSecondsInTurns([&] { cycle.create(); },
                                    [&] {
                                        const bounds::BareFrame objects{slices, 0};
                                    },
                                    [&] { cycle.remove(); });
    state.counters["in_turns_us"] = measure::microseconds(inTurns);
    state.counters["gl_objects_us"] = measure::microseconds(bound);
    state.counters["x_gl_objects"] = inTurns / bound;
    plugin.deinitialise();
}
BENCHMARK(Instance)->ArgName("slices")->Arg(1)->Arg(64)->Arg(1024)->Unit(benchmark::kMillisecond);

/** New instances of two setups, each in blocks that take turns, since the process keeps one
    reading of one setup: each block writes its setup, starts the plug-in on it and makes a run of
    instances. The mean seconds of an instance of the first setup and of the second. */
std::pair<double, double> instancesInTurns(benchmark::State& state,
                                           const std::function<void()>& writeFirst,
                                           const std::function<void()>& writeSecond)
{
    const PluginLibrary plugin{LUMADRAPE_PLUGIN_PATH};
    InstanceCycle cycle{plugin, state};
    const auto block = [&](const std::function<void()>& writeSetup, measure::Stopwatch& watch)
    {
        writeSetup();
        plugin.initialise();
        cycle.create(); // the driver's first instance of a program is not the plug-in's cost
        cycle.remove();
        constexpr int instancesPerBlock = 20;
        for (int i = 0; i < instancesPerBlock; ++i)
        {
            watch.time([&] { cycle.create(); });
            cycle.remove();
        }
        plugin.deinitialise();
        return instancesPerBlock;
    };

    measure::Stopwatch first;
    measure::Stopwatch second;
    int instances = 0;
    for (auto _ : state)
        for (int round = 0; round < 10; ++round)
        {
            instances += block(writeFirst, first);
            block(writeSecond, second);
        }
    return {first.seconds() / instances, second.seconds() / instances};
}

// A new instance of a real head mapping (38 masks, 1,064 outline points, in a preset) beside one
// of a six-slice setup.
void RealMappingInstance(benchmark::State& state)
{
    const fixtures::TemporaryHome home;
    const auto [head, six] = instancesInTurns(
        state,
        [&]
        {
            home.writePreset("Head", benchfiles::headMapping());
            home.writeSetup({}, "Head");
        },
        [&] { home.writeSetup(benchfiles::faderGrid(6)); });
    state.counters["six_slices_us"] = measure::microseconds(six);
    state.counters["head_mapping_us"] = measure::microseconds(head);
    state.counters["x_six_slices"] = head / six;
}
BENCHMARK(RealMappingInstance)->Iterations(1)->Unit(benchmark::kMillisecond);

// A new instance of 1,024 slices drawn as ellipses with holes beside one of 1,024 rectangles: an
// instance uploads the triangles the reading holds, whatever their shape, and builds none.
void EllipseInstance(benchmark::State& state)
{
    constexpr int slices = 1024;
    const fixtures::TemporaryHome home;
    const auto [ellipses, rectangles] = instancesInTurns(
        state, [&] { home.writeSetup(benchfiles::ellipsesWithHoles(slices)); },
        [&] { home.writeSetup(benchfiles::faderGrid(slices)); });
    state.counters["rectangles_us"] = measure::microseconds(rectangles);
    state.counters["ellipses_us"] = measure::microseconds(ellipses);
    state.counters["x_rectangles"] = ellipses / rectangles;
}
BENCHMARK(EllipseInstance)->Iterations(1)->Unit(benchmark::kMillisecond);

//==================================================================================================
// The reading that construction makes, and that the worker makes for a live change: the setup
// read into records, then each fader slice's area and triangles built from its record.

/** A slice whose input contour is the given number of points around the composition's centre,
    going turns times around it. The radius rises and falls in waves along the way; where a turn
    comes back, its waves lie elsewhere, so that the turns cross one another. */
Slice sliceWithOutline(int points, int turns, double wavesPerTurn)
{
    const double pi = std::acos(-1.0);
    Slice slice;
    for (int i = 0; i < points; ++i)
    {
        const double angle = 2.0 * pi * turns * i / points;
        const double radius = 400.0 + 40.0 * std::sin(wavesPerTurn * angle);
        slice.mask.add({static_cast<float>(960.0 + radius * std::cos(angle)),
                        static_cast<float>(540.0 + radius * std::sin(angle))});
    }
    return slice;
}

/** Builds the slice's area and its triangles as a reading does; the number of triangles. */
std::size_t buildTriangles(const Slice& slice)
{
    auto budget = WorkBudget::forASetup(SliceArea::pointsGiven(slice));
    std::vector<float> positions;
    std::vector<std::uint32_t> indices;
    appendAreaTriangles(SliceArea::build(slice, budget).polygons, positions, indices);
    return indices.size() / 3;
}

// The area and triangles of one slice of 100,000 points that winds five times around itself
// (its turns cross two dozen times), beside those of a simple outline of as many points.
void WindingOutline(benchmark::State& state)
{
    constexpr int points = 100'000;
    const auto winding = sliceWithOutline(points, 5, 1.2);
    const auto simple = sliceWithOutline(points, 1, 6.0);
    std::size_t windingTriangles = 0;
    std::size_t simpleTriangles = 0;
    const auto buildWinding = [&]
    {
        windingTriangles = buildTriangles(winding);
    };
    for (auto _ : state)
        buildWinding();

    const auto [inTurns, bound] = measure::meanSecondsInTurns(
        buildWinding, [&] { simpleTriangles = buildTriangles(simple); }, [] {});
    if (windingTriangles == 0 || simpleTriangles == 0)
        state.SkipWithError("an outline drew nothing");
    state.counters["in_turns_us"] = measure::microseconds(inTurns);
    state.counters["simple_us"] = measure::microseconds(bound);
    state.counters["x_simple"] = inTurns / bound;
    state.counters["triangles"] = static_cast<double>(windingTriangles);
    state.counters["simple_triangles"] = static_cast<double>(simpleTriangles);
}
BENCHMARK(WindingOutline)->Unit(benchmark::kMillisecond);

// Reading the real head mapping and building its 38 slices' triangles, beside reading it alone.
void HeadMappingReading(benchmark::State& state)
{
    const fixtures::TemporaryHome home;
    home.writePreset("Head", benchfiles::headMapping());
    home.writeSetup({}, "Head");
    const auto readAndBuild = [&]
    {
        const FaderReading reading{SetupReading::read()};
        if (reading.sliceIds.size() != 38 || reading.triangles().indices.empty())
            state.SkipWithError("the head mapping was not read whole");
    };
    for (auto _ : state)
        readAndBuild();

    const auto [inTurns, reading] = measure::meanSecondsInTurns(
        readAndBuild, [] { benchmark::DoNotOptimize(SetupReading::read().screens.size()); }, [] {});
    state.counters["in_turns_us"] = measure::microseconds(inTurns);
    state.counters["read_us"] = measure::microseconds(reading);
    state.counters["x_read"] = inTurns / reading;
}
BENCHMARK(HeadMappingReading)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    keepTheHeapSteady();
    return runBenchmarksWithGLContext(argc, argv);
}
