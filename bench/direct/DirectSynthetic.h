#ifndef KALIDOR_BENCH_DIRECTSYNTHETIC_H
#define KALIDOR_BENCH_DIRECTSYNTHETIC_H

#include <typeinfo>

namespace bench {

/// The direct column's view of one synthetic class: its language identity.
struct DirectSyntheticEntry
{
    const std::type_info& (*identify)();
};

} // namespace bench

#endif
