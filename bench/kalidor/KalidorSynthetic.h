#ifndef KALIDOR_BENCH_KALIDORSYNTHETIC_H
#define KALIDOR_BENCH_KALIDORSYNTHETIC_H

#include <vlmKalidor/Type.h>

namespace bench {
namespace kalidor {

/// vlmKalidor's view of one synthetic class.
struct SyntheticEntry
{
    /// Registers the class under its synthetic name.
    void (*define)();
    /// Its Type, looked up by static identity.
    const vlmKalidor::Type& (*identify)();
};

} // namespace kalidor
} // namespace bench

#endif
