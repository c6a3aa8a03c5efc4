#ifndef KALIDOR_BENCH_CAMPSUBJECTS_H
#define KALIDOR_BENCH_CAMPSUBJECTS_H

// CAMP knows a class only through a CAMP_TYPE declaration at global scope.

#include "support/Subjects.h"

#include <camp/camptype.hpp>

CAMP_TYPE(bench::Widget)
CAMP_TYPE(bench::Root)
CAMP_TYPE(bench::Base)
CAMP_TYPE(bench::Mid)
CAMP_TYPE(bench::Deep)

namespace bench {
namespace camp_column {

/// Registers Widget and the Root..Deep hierarchy with CAMP.
void registerSubjects();

} // namespace camp_column
} // namespace bench

#endif
