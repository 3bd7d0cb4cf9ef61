// Sees allocations for the counter of tests/engine/AllocationCounter.h in sanitized builds: the
// sanitizers own malloc and operator new, so it uses their allocation hooks instead of replacing them.
#include "engine/AllocationCounter.h"

#include <sanitizer/allocator_interface.h>

#include <cstddef>

namespace
{
void noteAllocation(const volatile void*, std::size_t)
{
    tundra::test::noteEvent();
}

void noteRelease(const volatile void*)
{
    tundra::test::noteEvent();
}

[[maybe_unused]] const int hooksInstalled =
    __sanitizer_install_malloc_and_free_hooks(noteAllocation, noteRelease);
} // namespace
