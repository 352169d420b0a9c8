// Measuring how much of each slice's area later slices cover (AreaOverlap), for setups as shows
// hold them and for ones that make the most of its bound: each figure beside the least such a
// measure needs, one clipping by the library of every pair of areas that overlap, with their rings
// as given and nothing measured first, in the same run; and how many slices it measured.

#include "bench/Measure.h"
#include "geometry/AreaOverlap.h"
#include "geometry/RingClipping.h"

#include <benchmark/benchmark.h>
#include <polyclipping/clipper.hpp>

#include <cmath>

namespace
{
using Area = std::vector<AreaPolygon>;

Area rectangle(float left, float top, float right, float bottom)
{
    return {{{{{left, top}, {right, top}, {right, bottom}, {left, bottom}}}}};
}

/** Slices that all take the whole frame. */
std::vector<Area> wholeFrames(int slices)
{
    return std::vector<Area>(static_cast<std::size_t>(slices), rectangle(0, 0, 1920, 1080));
}

/** Rectangles of a grid over the frame, each the given times its cell: those of 1 touch their
    neighbours and overlap none, as a pixel mapping of LED strips does; those of 1.5 overlap their
    eight neighbours. */
std::vector<Area> grid(int columns, int rows, float cells)
{
    std::vector<Area> areas;
    const float width = 1920.0f / static_cast<float>(columns);
    const float height = 1080.0f / static_cast<float>(rows);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column)
        {
            const float left = width * static_cast<float>(column);
            const float top = height * static_cast<float>(row);
            areas.push_back(rectangle(left, top, left + cells * width, top + cells * height));
        }
    return areas;
}

/** Wavy circles of that many corners about the middle of the frame, all over each other. */
std::vector<Area> wavyCircles(int slices, int corners)
{
    std::vector<Area> areas;
    for (int slice = 0; slice < slices; ++slice)
    {
        Ring ring;
        for (int corner = 0; corner < corners; ++corner)
        {
            const double angle = 6.283185307179586 * corner / corners;
            const double radius = 400.0 + 20.0 * std::sin(37.0 * angle + slice);
            ring.push_back({static_cast<float>(960.0 + radius * std::cos(angle)),
                            static_cast<float>(540.0 + radius * std::sin(angle))});
        }
        areas.push_back({{{ring}}});
    }
    return areas;
}

/** Bars of a pixel, a pixel apart, across the frame: level ones, or upright ones when turned.
    Level bars and upright ones cross four times a pair, where the clipping sweep steps along the
    level edges past every upright one. */
Area stripes(int bars, bool upright)
{
    Area area;
    for (int bar = 0; bar < bars; ++bar)
    {
        const auto near = static_cast<float>(2 * bar);
        const auto far = static_cast<float>(2 * bars);
        area.push_back(upright ? rectangle(near, 0, near + 1, far)[0]
                               : rectangle(0, near, far, near + 1)[0]);
    }
    return area;
}

/** The least a measure of the areas needs: the library's intersection of every pair that
    overlaps, the rings as they are given. */
void clipOverlappingPairs(const std::vector<Area>& areas, const std::vector<AreaOverlap>& overlaps)
{
    const auto pathsOf = [](const Area& area)
    {
        ClipperLib::Paths paths;
        for (const auto& polygon : area)
            for (const auto& ring : polygon.rings)
            {
                auto& path = paths.emplace_back();
                for (const auto& corner : ring)
                    path.emplace_back(RingClipping::onGrid(corner.x),
                                      RingClipping::onGrid(corner.y));
            }
        return paths;
    };
    for (std::size_t slice = 0; slice < areas.size(); ++slice)
        for (const auto later : overlaps[slice].coveredBy)
        {
            ClipperLib::Clipper clipper;
            clipper.AddPaths(pathsOf(areas[slice]), ClipperLib::ptSubject, true);
            clipper.AddPaths(pathsOf(areas[later]), ClipperLib::ptClip, true);
            ClipperLib::Paths shared;
            clipper.Execute(ClipperLib::ctIntersection, shared, ClipperLib::pftNonZero,
                            ClipperLib::pftNonZero);
            benchmark::DoNotOptimize(shared.data());
        }
}

void measureAreas(benchmark::State& state, const std::vector<Area>& areas)
{
    std::vector<const Area*> pointers;
    for (const auto& area : areas)
        pointers.push_back(&area);
    std::vector<AreaOverlap> overlaps;
    for (auto _ : state)
        overlaps = AreaOverlap::measure(pointers);

    std::size_t measured = 0;
    std::size_t pairs = 0;
    for (const auto& overlap : overlaps)
    {
        measured += overlap.isMeasured() ? 1 : 0;
        pairs += overlap.coveredBy.size();
    }
    const auto [measuring, clipping] = measure::meanSecondsInTurns(
        [&] { benchmark::DoNotOptimize(AreaOverlap::measure(pointers).data()); },
        [&] { clipOverlappingPairs(areas, overlaps); }, [] {}, 2, 0.2);
    state.counters["slices"] = static_cast<double>(areas.size());
    state.counters["measured"] = static_cast<double>(measured);
    state.counters["overlapping_pairs"] = static_cast<double>(pairs);
    state.counters["measure_ms"] = 1e3 * measuring;
    state.counters["clip_pairs_ms"] = 1e3 * clipping;
    state.counters["x_clip_pairs"] = clipping > 0.0 ? measuring / clipping : 0.0;
}

// As shows hold them.

void WholeFrames(benchmark::State& state)
{
    measureAreas(state, wholeFrames(static_cast<int>(state.range(0))));
}
BENCHMARK(WholeFrames)->Arg(3)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

void TouchingGrid(benchmark::State& state)
{
    const auto side = static_cast<int>(state.range(0));
    measureAreas(state, grid(side, side, 1.0f));
}
BENCHMARK(TouchingGrid)->Arg(10)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

void OverlappingGrid(benchmark::State& state)
{
    const auto side = static_cast<int>(state.range(0));
    measureAreas(state, grid(side, side, 1.5f));
}
BENCHMARK(OverlappingGrid)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// Past the bound: the time is what the work allowed takes.

void WholeFramesPastTheCornersAllowed(benchmark::State& state)
{
    measureAreas(state, wholeFrames(1500));
}
BENCHMARK(WholeFramesPastTheCornersAllowed)->Iterations(1)->Unit(benchmark::kMillisecond);

void WholeFramesPastTheComparisonsAllowed(benchmark::State& state)
{
    measureAreas(state, wholeFrames(7000));
}
BENCHMARK(WholeFramesPastTheComparisonsAllowed)->Iterations(1)->Unit(benchmark::kMillisecond);

void CrossingStripesPastTheStepsAllowed(benchmark::State& state)
{
    std::vector<Area> areas;
    for (int slice = 0; slice < 200; ++slice)
        areas.push_back(stripes(25, slice % 2 == 1));
    measureAreas(state, areas);
}
BENCHMARK(CrossingStripesPastTheStepsAllowed)->Iterations(1)->Unit(benchmark::kMillisecond);

void WavyCirclesPastTheWorkAllowed(benchmark::State& state)
{
    measureAreas(state, wavyCircles(40, 20'000));
}
BENCHMARK(WavyCirclesPastTheWorkAllowed)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace
