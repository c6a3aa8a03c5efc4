#ifndef KALIDOR_BENCH_KALIDORSUBJECTS_H
#define KALIDOR_BENCH_KALIDORSUBJECTS_H

#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Type.h>

namespace bench {
namespace kalidor {

template <typename T>
const vlmKalidor::Type& typeOf()
{
    return vlmKalidor::Reflection::getType(vlmKalidor::extendedTypeOf<T>());
}

/// Registers Widget (held by value) and the Root..Deep hierarchy (held by
/// pointer) with vlmKalidor's typed front end.
void registerSubjects();

} // namespace kalidor
} // namespace bench

#endif
