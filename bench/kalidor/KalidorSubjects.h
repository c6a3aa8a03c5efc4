#ifndef KALIDOR_BENCH_KALIDORSUBJECTS_H
#define KALIDOR_BENCH_KALIDORSUBJECTS_H

#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Type.h>

namespace bench {
namespace kalidor {

using vlmKalidor::typeOf;

/// Registers Widget (held by value) and the Root..Deep hierarchy (held by
/// pointer) with vlmKalidor's typed front end.
void registerSubjects();

} // namespace kalidor
} // namespace bench

#endif
