#ifndef VLMKALIDOR_SRC_VALUE_BUILTINNUMBERS_H
#define VLMKALIDOR_SRC_VALUE_BUILTINNUMBERS_H

#include <limits>
#include <type_traits>

// How the standard extraction reads a decimal integer into the built-in
// number types, taken apart from the text: the text route reads a number
// from its characters with these rules.

namespace vlmKalidor {
namespace detail {

/// An integer as its decimal text shows it: a sign and the digits.
struct DecimalInteger
{
    bool negative;
    unsigned long long magnitude;
};

/// A decimal integer read into a V (num_get's integer rule): a magnitude
/// beyond the range of V fails. A '-' is accepted by unsigned types too and
/// negates modulo 2^N.
template <typename V> bool integerAs(DecimalInteger number, V& datum)
{
    using Unsigned = std::make_unsigned_t<V>;
    const Unsigned limit =
        number.negative && std::is_signed<V>::value
            ? static_cast<Unsigned>(Unsigned(0) - static_cast<Unsigned>(std::numeric_limits<V>::min()))
            : static_cast<Unsigned>(std::numeric_limits<V>::max());
    if (number.magnitude > limit)
        return false;
    const auto magnitude = static_cast<Unsigned>(number.magnitude);
    datum = static_cast<V>(number.negative ? static_cast<Unsigned>(Unsigned(0) - magnitude) : magnitude);
    return true;
}

/// short and int are read as a long and then checked against their own
/// range; bool as a long that must be 0 or 1.
template <typename T> bool integerThroughLongAs(DecimalInteger number, T& datum)
{
    long wide = 0;
    if (!integerAs(number, wide))
        return false;
    if constexpr (std::is_same<T, bool>::value)
    {
        if (wide != 0 && wide != 1)
            return false;
    }
    else
    {
        if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max())
            return false;
    }
    datum = static_cast<T>(wide);
    return true;
}

/// A decimal integer read into an integer type or bool.
template <typename T> bool integerFrom(DecimalInteger number, T& datum)
{
    if constexpr (std::is_same<T, bool>::value || std::is_same<T, short>::value ||
                  std::is_same<T, int>::value)
        return integerThroughLongAs(number, datum);
    else
        return integerAs(number, datum);
}

/// A plain integer of at most fifteen digits is below 2^53, exact in double
/// and long double; for float it is taken only up to 2^24, where it is exact
/// too, so no rounding mode can matter. False for any other magnitude.
template <typename F> bool plainIntegerAs(bool negative, unsigned long long magnitude, F& datum)
{
    if (magnitude >= 1000000000000000ull)
        return false;
    if constexpr (std::is_same<F, float>::value)
    {
        if (magnitude > (1ull << std::numeric_limits<float>::digits))
            return false;
    }
    // Converted from a signed integer: some compilers convert an unsigned
    // 64-bit one with a subtraction that gives -0 for 0 when rounding downward.
    const F converted = static_cast<F>(static_cast<long long>(magnitude));
    datum = negative ? -converted : converted;
    return true;
}

} // namespace detail
} // namespace vlmKalidor

#endif
