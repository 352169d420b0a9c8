#include "tests/plugin/HeapCounter.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>

#include <malloc.h>

// The C library's own allocator, which its malloc forwards to as well.
extern "C"
{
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
std::atomic<long> blocks{0};

void* counted(void* block)
{
    if (block != nullptr)
        ++blocks;
    return block;
}
} // namespace

namespace heap
{
long liveBlocks()
{
    return blocks.load();
}
} // namespace heap

extern "C"
{
    void* malloc(std::size_t size) noexcept
    {
        return counted(__libc_malloc(size));
    }

    void* calloc(std::size_t count, std::size_t size) noexcept
    {
        return counted(__libc_calloc(count, size));
    }

    void* realloc(void* block, std::size_t size) noexcept
    {
        void* moved = __libc_realloc(block, size);
        if (block == nullptr)
            counted(moved);
        else if (moved == nullptr && size == 0)
            --blocks; // the C library freed the block
        return moved;
    }

    void* memalign(std::size_t alignment, std::size_t size) noexcept
    {
        return counted(__libc_memalign(alignment, size));
    }

    void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept
    {
        return counted(__libc_memalign(alignment, size));
    }

    int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept
    {
        if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
            return EINVAL;
        *out = counted(__libc_memalign(alignment, size));
        return *out != nullptr || size == 0 ? 0 : ENOMEM;
    }

    void* valloc(std::size_t size) noexcept
    {
        return counted(__libc_valloc(size));
    }

    void* pvalloc(std::size_t size) noexcept
    {
        return counted(__libc_pvalloc(size));
    }

    void free(void* block) noexcept
    {
        if (block != nullptr)
            --blocks;
        __libc_free(block);
    }
}
