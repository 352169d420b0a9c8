#pragma once

#include <malloc.h>

/** Sets glibc's allocator so that every piece of work pays for its own allocations and frees, and
    work timed in turns meets the same heap. */
inline void keepTheHeapSteady()
{
    // glibc keeps small freed blocks aside and merges them at some later, larger allocation, which
    // in turns is the next piece of work: it would pay for what the one before freed. Without
    // them, every piece pays for its own frees as it makes them.
    mallopt(M_MXFAST, 0);
    // Nor does glibc hand freed memory back to the system, only for the next piece of work to
    // fault it in again: a host's heap is large and long-lived and never pays that, and the
    // kernel's own reclaiming made these figures vary by half from one run to the next.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // Nor are large blocks, the software driver's buffers among them, mapped apart and unmapped
    // when freed (up to 32 MB, the most glibc allows): every new instance's buffers would fault
    // their pages in afresh.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
}
