#ifndef KALIDOR_BENCH_ALLOCATIONCOUNTER_H
#define KALIDOR_BENCH_ALLOCATIONCOUNTER_H

// Counts every call of the global operator new in this process (the
// benchmark executable replaces it), so that each benchmark can report the
// heap allocations and bytes that one operation costs.

#include <benchmark/benchmark.h>

#include <cstddef>

namespace bench {

struct AllocationTotals
{
    /// Calls of operator new.
    std::size_t allocations;
    /// Bytes requested by them.
    std::size_t bytes;
};

/// Totals since the process started.
AllocationTotals allocationTotals();

/// Bytes of heap the process holds now, as the allocator counts them
/// (malloc's own bookkeeping included); read only between measurements.
std::size_t heapInUse();

/// Measures the allocations made while it lives; on destruction it stores
/// them per operation as the counters "allocs/op" and "bytes/op", an
/// iteration running `operationsPerIteration` operations. Create it right
/// before the benchmark loop.
class AllocationMeter
{
public:
    explicit AllocationMeter(benchmark::State& state, std::size_t operationsPerIteration = 1);
    ~AllocationMeter();

    AllocationMeter(const AllocationMeter&) = delete;
    AllocationMeter& operator=(const AllocationMeter&) = delete;

private:
    benchmark::State& state;
    std::size_t operationsPerIteration;
    AllocationTotals start;
};

} // namespace bench

#endif
