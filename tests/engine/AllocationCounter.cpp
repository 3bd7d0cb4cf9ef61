#include "AllocationCounter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

extern "C" void* __libc_malloc(std::size_t);
extern "C" void* __libc_calloc(std::size_t, std::size_t);
extern "C" void* __libc_realloc(void*, std::size_t);
extern "C" void __libc_free(void*);

namespace
{
// Plain thread-local data of the executable is reached without any call, so the counter
// can be read from inside the allocator itself.
thread_local bool armed = false;
std::atomic<long> events{0};

void noteEvent()
{
    if (armed)
        events.fetch_add(1, std::memory_order_relaxed);
}

void* allocate(std::size_t size)
{
    noteEvent();
    if (void* p = __libc_malloc(size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    noteEvent();
    void* p = nullptr;
    if (posix_memalign(&p, std::max(sizeof(void*), (std::size_t) alignment), size == 0 ? 1 : size) == 0)
        return p;
    throw std::bad_alloc();
}

void release(void* p)
{
    if (p != nullptr)
        noteEvent();
    __libc_free(p);
}
} // namespace

namespace tundra::test
{
ArmedAllocationScope::ArmedAllocationScope()
{
    armed = true;
}

ArmedAllocationScope::~ArmedAllocationScope()
{
    armed = false;
}

long countedAllocations()
{
    return events.load();
}

void resetAllocationCount()
{
    events.store(0);
}
} // namespace tundra::test

extern "C" void* malloc(std::size_t size) noexcept
{
    noteEvent();
    return __libc_malloc(size);
}

extern "C" void* calloc(std::size_t count, std::size_t size) noexcept
{
    noteEvent();
    return __libc_calloc(count, size);
}

extern "C" void* realloc(void* p, std::size_t size) noexcept
{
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
