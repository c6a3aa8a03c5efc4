#ifndef VLMKALIDOR_TESTS_SUPPORT_LONGDOUBLE_H
#define VLMKALIDOR_TESTS_SUPPORT_LONGDOUBLE_H

#include <limits>

namespace testsupport {

/// Whether long double arithmetic carries all the digits of the type here.
/// Under valgrind, which computes x87 long doubles in double precision, it
/// does not, and expectations about the last digits of a long double do
/// not hold.
inline bool longDoubleArithmeticIsExact()
{
    volatile long double one = 1.0L;
    volatile long double smallest = std::numeric_limits<long double>::epsilon();
    return one + smallest != one;
}

} // namespace testsupport

#endif
