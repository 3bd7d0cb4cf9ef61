/*
 * Replaces the C allocation functions and the global operators new and delete so that each call
 * reports to noteEvent() before glibc does the work. Memory from either family comes from the
 * glibc heap, which lets every form of delete end in release(). Since noteEvent() runs inside the
 * allocator, it must not allocate itself, or it would recurse.
 */
#include "AllocationCounter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

// The glibc entry points behind the public names. Calling malloc() from the replacements would
// recurse, and calling it from operator new would count one allocation twice.
extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void __libc_free(void*);

namespace
{
using tundra::test::noteEvent;

void* allocate(std::size_t size)
{
    noteEvent();
    // Operator new must return a non-null pointer even for size 0, while malloc(0) may return
    // null, so one byte is requested.
    if (void* p = __libc_malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    noteEvent();
    void* p = nullptr;
    // posix_memalign() accepts only powers of two that are multiples of the pointer size. Where
    // pointers take 8 bytes, an alignment of 4 is therefore raised to 8.
    if (posix_memalign(&p, std::max(sizeof(void*), (std::size_t) alignment), size == 0 ? 1 : size) == 0)
        return p;
    throw std::bad_alloc();
}

void release(void* p)
{
    // Releasing null frees nothing, so it is not an event.
    if (p != nullptr)
        noteEvent();
    __libc_free(p);
}
} // namespace

extern "C" void* malloc(std::size_t size) noexcept
{
    noteEvent();
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) noexcept
{
    noteEvent();
    // Count and size are passed on separately, which leaves the check for an overflowing product
    // to glibc.
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* p, std::size_t size) noexcept
{
    // One event per call, whether the block grows in place, moves or is released.
    noteEvent();
    return __libc_realloc(p, size);
}

extern "C" void free(void* p) noexcept
{
    release(p);
}

// <new> declares the sized forms only where the compiler deallocates by size (clang needs
// -fsized-deallocation for that); elsewhere their replacements are declared here.
#ifndef __cpp_sized_deallocation
void operator delete(void* p, std::size_t) noexcept;
void operator delete[](void* p, std::size_t) noexcept;
void operator delete(void* p, std::size_t, std::align_val_t) noexcept;
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept;
#endif

void* operator new(std::size_t size)
{
    return allocate(size);
}

void* operator new[](std::size_t size)
{
    return allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    noteEvent();
    return __libc_malloc(size == 0 ? 1 : size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    noteEvent();
    return __libc_malloc(size == 0 ? 1 : size);
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}

void operator delete(void* p) noexcept
{
    release(p);
}

void operator delete[](void* p) noexcept
{
    release(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    release(p);
}

void operator delete[](void* p, std::size_t) noexcept
{
    release(p);
}

void operator delete(void* p, std::align_val_t) noexcept
{
    release(p);
}

void operator delete[](void* p, std::align_val_t) noexcept
{
    release(p);
}

void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    release(p);
}

void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    release(p);
}
