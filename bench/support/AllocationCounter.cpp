/*
 * Replaces the global operator new and delete so that allocations can be counted. Every form of
 * new ends in one of two helpers, which add to two shared totals and then take memory from the C
 * library. AllocationMeter reads the totals when it is created and again when it is destroyed, and
 * reports the difference per operation. Frees are not counted, so the totals only grow.
 */
#include "support/AllocationCounter.h"

#include <malloc.h>

#include <cstdlib>
#include <new>

namespace {

// Only the benchmark thread allocates while it is measured; the library
// spawns no threads, so plain counters are enough and cost least.
std::size_t allocationCount = 0;
std::size_t allocatedBytes = 0;

// Turns the C library's null into the exception that the throwing forms of new must raise; the
// nothrow forms turn it back into null.
void* checked(void* memory)
{
    if (memory == nullptr)
        throw std::bad_alloc();
    return memory;
}

// Counts before allocating, so a failed request is included, and a request for 0 bytes adds one
// call and no bytes.
void* allocate(std::size_t size)
{
    ++allocationCount;
    allocatedBytes += size;
    // malloc(0) may return null; operator new must not.
    return checked(std::malloc(size == 0 ? 1 : size));
}

void* allocateAligned(std::size_t size, std::align_val_t alignment)
{
    ++allocationCount;
    allocatedBytes += size;
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    // For 20 bytes aligned to 16, rounded is 35 / 16 * 16 = 32, though 20 is what was counted. A
    // size of 0 rounds to 0, so one alignment unit is requested instead.
    return checked(std::aligned_alloc(align, rounded == 0 ? align : rounded));
}

} // namespace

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
    try
    {
        return allocate(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate(size);
    }
    catch (const std::bad_alloc&)
    {
        return nullptr;
    }
}

void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}

void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return allocateAligned(size, alignment);
}

// Memory from malloc and from aligned_alloc is both released by free, so all the forms of delete
// can do the same.
void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept
{
    std::free(memory);
}

namespace bench {

AllocationTotals allocationTotals()
{
    return {allocationCount, allocatedBytes};
}

std::size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // Large blocks that malloc maps separately are missing from uordblks, so hblkhd is added.
    return info.uordblks + info.hblkhd;
}

AllocationMeter::AllocationMeter(benchmark::State& state, std::size_t operationsPerIteration)
    : state(state), operationsPerIteration(operationsPerIteration), start(allocationTotals())
{}

AllocationMeter::~AllocationMeter()
{
    // Taken first, because storing the counters below may itself allocate.
    const AllocationTotals end = allocationTotals();
    // With 1000 iterations of 8 operations, 16000 allocations give 2 per operation. If no
    // iteration ran, the product is 0 and no counters are set, which avoids a division by zero.
    const double operations =
        static_cast<double>(state.iterations()) * static_cast<double>(operationsPerIteration);
    if (operations == 0)
        return;
    state.counters["allocs/op"] = static_cast<double>(end.allocations - start.allocations) / operations;
    state.counters["bytes/op"] = static_cast<double>(end.bytes - start.bytes) / operations;
}

} // namespace bench
