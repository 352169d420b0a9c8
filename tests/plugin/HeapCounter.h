#pragma once

// Counts heap blocks in the whole test process, plug-in included: the binary that links this
// replaces malloc and its relatives, and operator new and delete, with counting wrappers around
// the C library's own allocator.

namespace heap
{
/** Blocks allocated and not yet freed, by anything in the process. */
long liveBlocks();

/** From now on, count the allocations of the loaded library whose file is at path. */
void watchLibrary(const char* path);

/** Allocations since watchLibrary by the watched library's code: its calls of malloc and its
    relatives, and every operator new of the process (which code in the C++ library may make on
    the watched library's behalf). Allocations of other libraries through malloc, such as a GL
    driver's, do not count. */
long watchedAllocations();
} // namespace heap
