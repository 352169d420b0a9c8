#pragma once

/** Runs the benchmarks that the command line selects with a headless OpenGL 4.1 core context
    current, as a host has one around its calls; returns the exit status. */
int runBenchmarksWithGLContext(int argc, char** argv);
