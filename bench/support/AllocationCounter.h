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
    std::size_t allocations;
    std::size_t bytes;
};

/// Allocations and requested bytes since the process started.
AllocationTotals allocationTotals();

/// Measures the allocations made while it lives; on destruction it stores
/// them per iteration as the counters "allocs/op" and "bytes/op". Create it
/// right before the benchmark loop.
class AllocationMeter
{
public:
    explicit AllocationMeter(benchmark::State& state);
    ~AllocationMeter();

    AllocationMeter(const AllocationMeter&) = delete;
    AllocationMeter& operator=(const AllocationMeter&) = delete;

private:
    benchmark::State& state;
    AllocationTotals start;
};

} // namespace bench

#endif
