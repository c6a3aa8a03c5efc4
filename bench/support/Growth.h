#ifndef KALIDOR_BENCH_GROWTH_H
#define KALIDOR_BENCH_GROWTH_H

// The rows that measure lookups as the registry grows, the same for every
// column: each column supplies how to register its i-th synthetic class and
// how to look one up by name and by identity.

#include "support/AllocationCounter.h"
#include "support/Measure.h"
#include "support/Rows.h"
#include "support/Synthetic.h"
#include "support/SyntheticRegistrar.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#if __has_include(<valgrind/callgrind.h>)
#  include <valgrind/callgrind.h>
#  define KALIDOR_BENCH_CALLGRIND
#endif

namespace bench {

static_assert((growthSamples & (growthSamples - 1)) == 0, "the sample count is a power of two");

/// Makes the registry hold exactly `size` synthetic classes and checks with
/// `isSynthetic(result, index)` that `lookup` finds each sampled one; on
/// failure ends the row with an error.
template <typename Lookup, typename IsSynthetic>
bool prepareGrowthRow(benchmark::State& state, std::size_t size, SyntheticRegistrar& registrar,
                      const std::vector<std::size_t>& indices, Lookup lookup, IsSynthetic isSynthetic)
{
    if (!registrar.reach(size))
    {
        state.SkipWithError(
            "the registry holds more synthetic classes already; run the growth rows in ascending size");
        return false;
    }
    for (std::size_t i = 0; i < indices.size(); ++i)
    {
        if (!isSynthetic(lookup(i), indices[i]))
        {
            state.SkipWithError("a lookup found the wrong type");
            return false;
        }
    }
    return true;
}

/// Times `lookup(i)` for the sample positions i in turn.
template <typename Lookup> void measureGrowthRow(benchmark::State& state, Lookup lookup)
{
    std::size_t next = 0;
    AllocationMeter meter(state);
    for (auto _ : state)
    {
        keep(lookup(next));
        next = (next + 1) & (growthSamples - 1);
    }
}

/// How many lookups a growth row counts the instructions of.
constexpr std::size_t growthCountedLookups = 16 * growthSamples;

/// Under callgrind, started with --collect-atstart=no, collects the
/// instructions of growthCountedLookups calls of `lookup` alone and dumps
/// them under the benchmark's `name`, where bench/growth-instructions.py reads
/// them; elsewhere does nothing. Instruction counts are what this row
/// compares across registry sizes without the noise of a shared machine.
template <typename Lookup> void countGrowthInstructions(const std::string& name, Lookup lookup)
{
#ifdef KALIDOR_BENCH_CALLGRIND
    if (RUNNING_ON_VALGRIND == 0)
        return;
    CALLGRIND_ZERO_STATS;
    CALLGRIND_TOGGLE_COLLECT;
    for (std::size_t i = 0; i < growthCountedLookups; ++i)
        keep(lookup(i & (growthSamples - 1)));
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name.c_str());
#else
    (void)name;
    (void)lookup;
#endif
}

/// BM_TypeByName_<size>/<column>: one lookup by name per iteration, spread
/// over the registered synthetic classes. `byName` takes the name;
/// `isSynthetic(result, index)` tells whether it found Synthetic<index>.
template <typename ByName, typename IsSynthetic>
void addTypeByNameGrowthRow(const char* column, std::size_t size, SyntheticRegistrar& registrar,
                            ByName byName, IsSynthetic isSynthetic)
{
    const std::string name = sizedRow(row::typeByNameGrowth, size) + "/" + column;
    benchmark::RegisterBenchmark(
        name.c_str(), [name, size, &registrar, byName, isSynthetic](benchmark::State& state) {
            const std::vector<std::size_t> indices = sampledSyntheticIndices(size, growthSamples);
            const std::vector<std::string> names = sampledSyntheticNames(size, growthSamples);
            auto lookup = [&](std::size_t i) { return byName(names[i]); };
            if (prepareGrowthRow(state, size, registrar, indices, lookup, isSynthetic))
            {
                countGrowthInstructions(name, lookup);
                measureGrowthRow(state, lookup);
            }
        });
}

/// BM_TypeByIdentity_<size>/<column>: one lookup by static identity per
/// iteration. `byIdentity` takes the index of the synthetic class.
template <typename ByIdentity, typename IsSynthetic>
void addTypeByIdentityGrowthRow(const char* column, std::size_t size, SyntheticRegistrar& registrar,
                                ByIdentity byIdentity, IsSynthetic isSynthetic)
{
    const std::string name = sizedRow(row::typeByIdentityGrowth, size) + "/" + column;
    benchmark::RegisterBenchmark(
        name.c_str(), [name, size, &registrar, byIdentity, isSynthetic](benchmark::State& state) {
            const std::vector<std::size_t> indices = sampledSyntheticIndices(size, growthSamples);
            auto lookup = [&](std::size_t i) { return byIdentity(indices[i]); };
            if (prepareGrowthRow(state, size, registrar, indices, lookup, isSynthetic))
            {
                countGrowthInstructions(name, lookup);
                measureGrowthRow(state, lookup);
            }
        });
}

/// BM_RegistryBytesPerType/<column>: no timing; the counter "bytes/type"
/// gives the heap that the registry keeps for one synthetic class, as the
/// allocator counts it, and "allocs/type" the allocations made to register
/// it, averaged over all synthetic classes of the build.
void addRegistryCostRow(const char* column, SyntheticRegistrar& registrar);

} // namespace bench

#endif
