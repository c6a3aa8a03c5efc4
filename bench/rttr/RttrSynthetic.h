#ifndef KALIDOR_BENCH_RTTRSYNTHETIC_H
#define KALIDOR_BENCH_RTTRSYNTHETIC_H

#include <rttr/type.h>

namespace bench {
namespace rttr_column {

/// RTTR's synthetic classes: a class nested in a template rather than a
/// template specialisation, because RTTR cannot describe class templates
/// with non-type arguments.
template <int N> struct SyntheticHolder
{
    struct Type
    {
        int value = N;
    };
};

template <int N> using Synthetic = typename SyntheticHolder<N>::Type;

/// RTTR's view of one synthetic class.
struct SyntheticEntry
{
    void (*define)();
    rttr::type (*identify)();
};

} // namespace rttr_column
} // namespace bench

#endif
