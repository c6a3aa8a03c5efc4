#ifndef KALIDOR_BENCH_RTTRSUBJECTS_H
#define KALIDOR_BENCH_RTTRSUBJECTS_H

// RTTR learns the base classes of a class only from RTTR_ENABLE inside the
// class, so the hierarchy rows use a copy of Root..Deep that carries it.

#include <rttr/rttr_enable.h>

namespace bench {
namespace rttr_column {

struct Root
{
    virtual ~Root() = default;

    template <int K> int method(int a, int b) { return a + b + K; }

    RTTR_ENABLE()
};

struct Base : Root
{
    template <int K> int method(int a, int b) { return a + b + K; }

    RTTR_ENABLE(Root)
};

struct Mid : Base
{
    template <int K> int method(int a, int b) { return a + b + K; }

    RTTR_ENABLE(Base)
};

struct Deep : Mid
{
    template <int K> int method(int a, int b) { return a + b + K; }

    RTTR_ENABLE(Mid)
};

/// Registers Widget and the hierarchy with RTTR.
void registerSubjects();

} // namespace rttr_column
} // namespace bench

#endif
