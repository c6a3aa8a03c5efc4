#ifndef KALIDOR_BENCH_CAMPSYNTHETIC_H
#define KALIDOR_BENCH_CAMPSYNTHETIC_H

#include "support/Synthetic.h"

#include <camp/camptype.hpp>
#include <camp/class.hpp>

#include <cstddef>

namespace bench {
namespace camp_column {

/// CAMP's view of one synthetic class.
struct SyntheticEntry
{
    void (*define)();
    const camp::Class& (*identify)();
};

/// The CAMP identifier of Synthetic<n>, its synthetic name, in storage that
/// lives as long as the program.
const char* syntheticId(std::size_t n);

} // namespace camp_column
} // namespace bench

// What CAMP_TYPE declares, for all synthetic classes at once.
namespace camp {
namespace detail {

template <int N> struct StaticTypeId<bench::Synthetic<N>>
{
    static const char* get(bool = true)
    {
        return bench::camp_column::syntheticId(static_cast<std::size_t>(N));
    }
    enum
    {
        defined = true,
        copyable = true
    };
};

} // namespace detail
} // namespace camp

#endif
