#include "AllocationCounter.h"

#include <atomic>

namespace
{
// Plain thread-local data of this file is reached without any call, so the counter can be
// read from inside the allocator itself.
thread_local bool armed = false;
std::atomic<long> events{0};
} // namespace

namespace tundra::test
{
void noteEvent() noexcept
{
    if (armed)
        events.fetch_add(1, std::memory_order_relaxed);
}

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
