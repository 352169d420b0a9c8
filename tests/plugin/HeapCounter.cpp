/*
 * Defines the C allocation functions and the global operator new and delete over the C library's
 * internal entry points, and keeps two counts as blocks pass through. One goes up with a new block
 * and down when it is freed; the other counts allocations whose caller's return address lies in
 * the watched range, plus the calls of operator new. watchLibrary sets that range from the
 * loader's list of segments and starts the second count again from zero. Both counts are
 * process-wide atomics, as any thread may allocate.
 */
#include "tests/plugin/HeapCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include <link.h>
#include <malloc.h>

// The C library's own allocator, which its malloc forwards to as well.
extern "C"
{
    // The wrappers must call these names: calling malloc or free from inside them would come
    // straight back to the wrapper and recurse without end.
    void* __libc_malloc(std::size_t size);
    void* __libc_calloc(std::size_t count, std::size_t size);
    void* __libc_realloc(void* block, std::size_t size);
    void* __libc_memalign(std::size_t alignment, std::size_t size);
    void* __libc_valloc(std::size_t size);
    void* __libc_pvalloc(std::size_t size);
    void __libc_free(void* block);
}

namespace
{
// Constant-initialised, so the counters are usable by allocations made before the dynamic
// initialisers run.
std::atomic<long> blocks{0};
std::atomic<long> watched{0};
std::atomic<std::uintptr_t> watchedBegin{0};
std::atomic<std::uintptr_t> watchedEnd{0};

bool isWatched(const void* caller)
{
    const auto address = reinterpret_cast<std::uintptr_t>(caller);
    return address >= watchedBegin.load() && address < watchedEnd.load();
}

// The caller is passed in because a return address taken here would point into the wrapper, not
// into the code that asked for memory. A null block is a failed call and changes neither count.
void* counted(void* block, const void* caller)
{
    if (block != nullptr)
    {
        ++blocks;
        if (isWatched(caller))
            ++watched;
    }
    return block;
}

void* newBlock(std::size_t size)
{
    // Counted here because the malloc below returns into this function, so its caller's address
    // does not tell who used operator new.
    ++watched;
    // malloc may return null for size 0, which would look like a failure, while operator new has
    // to give a non-null pointer.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc{};
    return block;
}

void* newAlignedBlock(std::size_t size, std::align_val_t alignment)
{
    ++watched;
    void* block = nullptr;
    if (posix_memalign(&block, static_cast<std::size_t>(alignment), size == 0 ? 1 : size) != 0)
        throw std::bad_alloc{};
    return block;
}

struct Segments
{
    const char* path;
    std::uintptr_t begin;
    std::uintptr_t end;
};

// Returning 0 lets dl_iterate_phdr go on to the next object, 1 stops it. The path must equal the
// loader's name for the library exactly; without a match the range stays 0 to 0 and holds no
// address.
int findSegments(dl_phdr_info* info, std::size_t, void* data)
{
    auto& segments = *static_cast<Segments*>(data);
    if (info->dlpi_name == nullptr || std::strcmp(info->dlpi_name, segments.path) != 0)
        return 0;
    for (int i = 0; i < info->dlpi_phnum; ++i)
    {
        const auto& header = info->dlpi_phdr[i];
        if (header.p_type != PT_LOAD)
            continue;
        // The range spans from the lowest start to the highest end, gaps included: a base of
        // 0x10000 with segments at 0 (size 0x500) and 0x2000 (size 0x300) gives 0x10000 to
        // 0x12300.
        const auto begin = info->dlpi_addr + header.p_vaddr;
        if (segments.begin == 0 || begin < segments.begin)
            segments.begin = begin;
        if (begin + header.p_memsz > segments.end)
            segments.end = begin + header.p_memsz;
    }
    return 1;
}
} // namespace

namespace heap
{
long liveBlocks()
{
    return blocks.load();
}

void watchLibrary(const char* path)
{
    Segments segments{path, 0, 0};
    dl_iterate_phdr(findSegments, &segments);
    watchedBegin = segments.begin;
    watchedEnd = segments.end;
    // Reset last, so that nothing counted before the new range was in place remains.
    watched = 0;
}

long watchedAllocations()
{
    return watched.load();
}
} // namespace heap

extern "C"
{
    void* malloc(std::size_t size) noexcept
    {
        return counted(__libc_malloc(size), __builtin_return_address(0));
    }

    void* calloc(std::size_t count, std::size_t size) noexcept
    {
        return counted(__libc_calloc(count, size), __builtin_return_address(0));
    }

    void* realloc(void* block, std::size_t size) noexcept
    {
        void* moved = __libc_realloc(block, size);
        // Only a null block makes this a new live block. A resize leaves the live count alone, as
        // does a failed one, where the old block survives.
        if (block == nullptr)
            counted(moved, __builtin_return_address(0));
        else if (moved != nullptr && isWatched(__builtin_return_address(0)))
            ++watched; // a block that grows is allocated anew, as far as a frame is concerned
        else if (moved == nullptr && size == 0)
            --blocks; // the C library freed the block
        return moved;
    }

    void* memalign(std::size_t alignment, std::size_t size) noexcept
    {
        return counted(__libc_memalign(alignment, size), __builtin_return_address(0));
    }

    void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
    {
        return counted(__libc_memalign(alignment, size), __builtin_return_address(0));
    }

    int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept
    {
        // An alignment of 24 passes the first test with 8-byte pointers but fails the second, as
        // 24 & 23 is 16.
        if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
            return EINVAL;
        *out = counted(__libc_memalign(alignment, size), __builtin_return_address(0));
        return *out != nullptr || size == 0 ? 0 : ENOMEM;
    }

    void* valloc(std::size_t size) noexcept
    {
        return counted(__libc_valloc(size), __builtin_return_address(0));
    }

    void* pvalloc(std::size_t size) noexcept
    {
        return counted(__libc_pvalloc(size), __builtin_return_address(0));
    }

    void free(void* block) noexcept
    {
        // Null was never counted as a block, so freeing it must not lower the count.
        if (block != nullptr)
            --blocks;
        __libc_free(block);
    }
}

// Every operator new of the process, the plug-in's included, comes here through the binary's
// exports; the blocks come from malloc above and go back through free.
void* operator new(std::size_t size)
{
    return newBlock(size);
}

void* operator new[](std::size_t size)
{
    return newBlock(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // The exception has to be caught here, since one leaving a noexcept function ends the process.
    try
    {
        return newBlock(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept
{
    return operator new(size, tag);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return newAlignedBlock(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return newAlignedBlock(size, alignment);
}

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete[](void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    std::free(block);
}

// Aligned blocks come from posix_memalign, whose memory free accepts, so the alignment is not
// needed.
void operator delete(void* block, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}

void operator delete[](void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}
