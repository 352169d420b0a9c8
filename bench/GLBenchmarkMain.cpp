/*
 * Parses the benchmark flags, then keeps one GL context alive while the selected benchmarks run.
 */
#include "bench/GLBenchmarkMain.h"

#include "host/GLContext.h"

#include <benchmark/benchmark.h>

int runBenchmarksWithGLContext(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const host::GLContext context;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
