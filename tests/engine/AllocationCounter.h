#pragma once

namespace tundra::test
{

// Counts heap allocations and releases made by the calling thread while a scope is armed.
// The counting replaces the global operator new and delete and the C allocation functions
// of the binary that links it.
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

} // namespace tundra::test
