#pragma once

namespace tundra::test
{

// Counts heap allocations and releases made by the calling thread while a scope is armed.
// AllocationCount.cpp keeps the count; the binary links one way of seeing the allocations:
// AllocationCounter.cpp replaces the global operator new and delete and the C allocation
// functions, tests/fuzz/SanitizerAllocationCounter.cpp uses the sanitizers' allocation hooks.
class ArmedAllocationScope
{
public:
    ArmedAllocationScope();
    ~ArmedAllocationScope();
    ArmedAllocationScope(const ArmedAllocationScope&) = delete;
    ArmedAllocationScope& operator=(const ArmedAllocationScope&) = delete;
};

long countedAllocations();
void resetAllocationCount();

// Called for every allocation and release; counts it if the calling thread's scope is armed.
void noteEvent() noexcept;

} // namespace tundra::test
