#ifndef VLMKALIDOR_NUMBERS_H
#define VLMKALIDOR_NUMBERS_H

#include <vlmKalidor/Export.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>

// How a Value converts between the built-in arithmetic types: bool, the
// character and integer types, float, double and long double. A value that
// the target holds arrives unchanged (a floating value truncated toward
// zero for an integer target, rounded to the nearest for a floating one);
// every other value fails. Nothing wraps and nothing goes through text.

namespace vlmKalidor {
namespace detail {

template <typename... T> struct TypeList
{};

/// The built-in arithmetic types, in the order the library registers them:
/// X(type, Name, "registered name") for each one whose text is narrow,
/// W(...) for wchar_t, whose text is wide. Name spells the type as one
/// identifier. Every list of these types in the library is made from it.
#define VLMKALIDOR_ARITHMETIC_TYPES(X, W)                                                                    \
  X(char, Char, "char")                                                                                      \
  W(wchar_t, WChar, "wchar_t")                                                                               \
  X(signed char, SignedChar, "signed char")                                                                  \
  X(unsigned char, UnsignedChar, "unsigned char")                                                            \
  X(int, Int, "int")                                                                                         \
  X(unsigned int, UnsignedInt, "unsigned int")                                                               \
  X(long, Long, "long int")                                                                                  \
  X(long long, LongLong, "long long int")                                                                    \
  X(unsigned long, UnsignedLong, "unsigned long int")                                                        \
  X(unsigned long long, UnsignedLongLong, "unsigned long long int")                                          \
  X(short, Short, "short int")                                                                               \
  X(unsigned short, UnsignedShort, "unsigned short int")                                                     \
  X(bool, Bool, "bool")                                                                                      \
  X(float, Float, "float")                                                                                   \
  X(double, Double, "double")                                                                                \
  X(long double, LongDouble, "long double")

template <typename First, typename... Rest> struct WithoutFirst
{
    using type = TypeList<Rest...>;
};

/// The built-in arithmetic types, in the order of VLMKALIDOR_ARITHMETIC_TYPES.
#define VLMKALIDOR_AFTER_COMMA(type, name, registeredName) , type
using ArithmeticTypes =
    WithoutFirst<void VLMKALIDOR_ARITHMETIC_TYPES(VLMKALIDOR_AFTER_COMMA, VLMKALIDOR_AFTER_COMMA)>::type;
#undef VLMKALIDOR_AFTER_COMMA

template <typename X, typename First, typename... Rest>
constexpr std::size_t positionIn(TypeList<First, Rest...>)
{
    if constexpr (std::is_same<X, First>::value)
        return 0;
    else if constexpr (sizeof...(Rest) == 0)
        return 1;
    else
        return 1 + positionIn<X>(TypeList<Rest...>());
}

template <typename... T> constexpr std::size_t countOf(TypeList<T...>)
{
    return sizeof...(T);
}

constexpr std::size_t arithmeticCount = countOf(ArithmeticTypes());

/// One more than the position of X among the arithmetic types; 0 when X is
/// none of them.
template <typename X> constexpr unsigned char arithmeticCodeOf()
{
    constexpr std::size_t position = positionIn<X>(ArithmeticTypes());
    return position < arithmeticCount ? static_cast<unsigned char>(position + 1) : 0;
}

/// Whether the integer `number` lies within the range of the integer type To.
template <typename To, typename From> bool integerFits(From number)
{
    if constexpr (std::is_signed<From>::value)
    {
        if (number < 0)
            return std::is_signed<To>::value &&
                   static_cast<long long>(number) >= static_cast<long long>(std::numeric_limits<To>::min());
    }
    return static_cast<unsigned long long>(number) <=
           static_cast<unsigned long long>(std::numeric_limits<To>::max());
}

/// A floating number truncated toward zero into the integer type To: it
/// fits when it lies above `lowest - 1` and below `above`, both bounds
/// exact. Where `lowest - 1` rounds to `lowest`, no From value lies between
/// them. NaN fails every comparison; infinities lie beyond the bounds.
template <typename To, typename From> bool truncatedFits(From number, To& converted)
{
    constexpr From above = From(2) * From(1ull << (std::numeric_limits<To>::digits - 1));
    constexpr From lowest = std::is_signed<To>::value ? -above : From(0);
    constexpr From belowLowest = lowest - From(1);
    const bool fits = number < above && (belowLowest == lowest ? number >= lowest : number > belowLowest);
    if (!fits)
        return false;
    converted = static_cast<To>(number);
    return true;
}

/// `number` as a To, when To holds it (see the top of this file).
/// @param number the value converted
/// @param converted receives the result when there is one
/// @return false when the conversion fails
template <typename To, typename From> bool numberAs(From number, To& converted)
{
    if constexpr (std::is_same<To, bool>::value)
    {
        if constexpr (std::is_floating_point<From>::value)
        {
            if (std::isnan(number))
                return false;
        }
        converted = number != From(0);
        return true;
    }
    else if constexpr (std::is_integral<To>::value)
    {
        if constexpr (std::is_floating_point<From>::value)
        {
            return truncatedFits(number, converted);
        }
        else
        {
            if constexpr (!std::is_same<From, bool>::value)
            {
                if (!integerFits<To>(number))
                    return false;
            }
            // A signed char is a number here, converted as one.
            // NOLINTNEXTLINE(bugprone-signed-char-misuse)
            converted = static_cast<To>(number);
            return true;
        }
    }
    else
    {
        if constexpr (std::is_floating_point<From>::value && sizeof(From) > sizeof(To))
        {
            // Infinities and NaN carry over; a finite value beyond the range fails.
            if (std::isfinite(number) &&
                std::fabs(number) > static_cast<From>(std::numeric_limits<To>::max()))
                return false;
        }
        converted = static_cast<To>(number);
        return true;
    }
}

/// Room for the decimal text of a built-in integer: up to 20 digits and a sign.
constexpr std::size_t decimalTextCapacity = 24;

/// True while no converter starts at a built-in arithmetic type and the
/// built-in types are registered: a conversion between two of them is then
/// always the numeric one, and typed extraction makes it without looking up
/// a route. Cleared by the first such converter and by
/// Reflection::uninitialize, until the built-in types are registered again
/// into a registry that holds no such converter.
VLMKALIDOR_API extern std::atomic<bool> numbersConvertDirectly;

} // namespace detail
} // namespace vlmKalidor

#endif
