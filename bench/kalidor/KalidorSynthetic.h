#ifndef KALIDOR_BENCH_KALIDORSYNTHETIC_H
#define KALIDOR_BENCH_KALIDORSYNTHETIC_H

#include <vlmKalidor/Type.h>

#include <cstddef>

namespace bench {
namespace kalidor {

/// Registers one synthetic class under its synthetic name.
using SyntheticDefinition = void (*)();

/// The registration of the synthetic class First + i, for the chunk of
/// classes that starts at First; each chunk's definitions unit specialises
/// it.
template <int First> SyntheticDefinition syntheticDefinition(std::size_t i);

/// vlmKalidor's view of one synthetic class.
struct SyntheticEntry
{
    /// Registers the class under its synthetic name.
    SyntheticDefinition define;
    /// Its Type, looked up by static identity.
    const vlmKalidor::Type& (*identify)();
};

} // namespace kalidor
} // namespace bench

#endif
