#ifndef KALIDOR_BENCH_SYNTHETIC_H
#define KALIDOR_BENCH_SYNTHETIC_H

// Synthetic classes that fill the registries for the rows that measure cost
// as the registry grows, and the table through which each column's chunk
// sources hand over their per-class functions. The chunk sources include
// this header, so it stays small: a change here recompiles them all.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#ifndef VLMKALIDOR_BENCH_SYNTHETIC_TYPES
#  error "the build defines VLMKALIDOR_BENCH_SYNTHETIC_TYPES, the number of synthetic classes"
#endif

namespace bench {

/// One distinct class per N.
template <int N> struct Synthetic
{
    int value = N;
};

/// How many synthetic classes the build provides.
constexpr std::size_t syntheticTypeCount = VLMKALIDOR_BENCH_SYNTHETIC_TYPES;

/// The registry sizes measured, as far as the build provides the classes.
constexpr std::array<std::size_t, 3> growthSizes = {100, 1000, 10000};

/// The name every column registers Synthetic<n> under.
std::string syntheticName(std::size_t n);

/// The names of a spread of `count` of the first `size` synthetic classes,
/// so that a lookup row averages over positions in the registry.
std::vector<std::string> sampledSyntheticNames(std::size_t size, std::size_t count);
/// The indices behind sampledSyntheticNames.
std::vector<std::size_t> sampledSyntheticIndices(std::size_t size, std::size_t count);

/// How many lookups a growth row spreads over.
constexpr std::size_t growthSamples = 64;

/// The per-class entries of one column, filled by that column's chunk
/// sources while the program starts.
template <typename Entry> class SyntheticTable
{
public:
    static std::vector<Entry>& entries()
    {
        static std::vector<Entry> table(syntheticTypeCount);
        return table;
    }

    template <std::size_t Count> static bool fill(std::size_t first, const std::array<Entry, Count>& chunk)
    {
        std::vector<Entry>& table = entries();
        for (std::size_t i = 0; i < Count; ++i)
            table.at(first + i) = chunk[i];
        return true;
    }
};

} // namespace bench

#endif
