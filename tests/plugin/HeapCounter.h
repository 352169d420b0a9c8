#pragma once

// Counts the heap blocks of the whole test process, plug-in included: the binary that links this
// replaces malloc and its relatives with counting wrappers around the C library's own.

namespace heap
{
/** Blocks allocated and not yet freed, by anything in the process. */
long liveBlocks();
} // namespace heap
