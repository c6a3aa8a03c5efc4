#include "value/ConversionRoute.h"

#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <type_traits>
#include <typeinfo>

// Conversions between the built-in arithmetic types, made on the numbers
// themselves: a value that the target holds arrives unchanged (a floating
// value truncated toward zero for an integer target, rounded to the
// target's precision for a floating one), every other value fails. Nothing
// wraps and nothing goes through text.

namespace vlmKalidor {
namespace detail {

namespace {

template <typename... T> struct TypeList
{};

using ArithmeticTypes =
    TypeList<bool, char, wchar_t, signed char, unsigned char, short, unsigned short, int, unsigned int, long,
             unsigned long, long long, unsigned long long, float, double, long double>;

template <typename... T> constexpr std::size_t countOf(TypeList<T...>)
{
    return sizeof...(T);
}

constexpr std::size_t arithmeticCount = countOf(ArithmeticTypes());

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

/// A floating number truncated toward zero into the integer type To. The
/// bounds are powers of two, exact in every floating type, so the range
/// check itself never rounds.
template <typename To, typename From> bool truncatedFits(From number, To& converted)
{
    if (!std::isfinite(number))
        return false;
    const From whole = std::trunc(number);
    constexpr From above = From(2) * From(1ull << (std::numeric_limits<To>::digits - 1));
    const From lowest = std::is_signed<To>::value ? -above : From(0);
    if (whole >= above || whole < lowest)
        return false;
    converted = static_cast<To>(whole);
    return true;
}

/// `number` as a To, when To holds it; see the rules at the top.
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
            return truncatedFits(number, converted);
        else if constexpr (std::is_same<From, bool>::value)
            converted = static_cast<To>(number);
        else if (!integerFits<To>(number))
            return false;
        else
            converted = static_cast<To>(number);
        return true;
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

template <typename From, typename To> Value convertNumber(const ConversionRoute&, const Value& value)
{
    To converted;
    return numberAs(extract<From>(value), converted) ? Value(converted) : Value();
}

/// The position of `type` in ArithmeticTypes, or arithmeticCount when it is
/// none of them (a reference type included).
template <typename... T> std::size_t arithmeticIndexOf(const Type& type, TypeList<T...>)
{
    const ExtendedTypeInfo identity = type.getExtendedTypeInfo();
    if (identity.isRef())
        return arithmeticCount;
    const std::type_info& held = identity.stdTypeInfo();
    const std::type_info* const types[] = {&typeid(T)...};
    std::size_t index = 0;
    while (index < sizeof...(T) && *types[index] != held)
        ++index;
    return index;
}

template <typename From, typename... To>
ConversionRoute::Conversion conversionFrom(std::size_t target, TypeList<To...>)
{
    const ConversionRoute::Conversion conversions[] = {&convertNumber<From, To>...};
    return conversions[target];
}

template <typename... From>
ConversionRoute::Conversion conversionBetween(std::size_t source, std::size_t target, TypeList<From...>)
{
    using Choice = ConversionRoute::Conversion (*)(std::size_t, ArithmeticTypes);
    const Choice choices[] = {&conversionFrom<From>...};
    return choices[source](target, ArithmeticTypes());
}

} // namespace

ConversionRoute::Conversion numericConversionOf(const Type& source, const Type& target)
{
    const std::size_t from = arithmeticIndexOf(source, ArithmeticTypes());
    if (from == arithmeticCount)
        return nullptr;
    const std::size_t to = arithmeticIndexOf(target, ArithmeticTypes());
    if (to == arithmeticCount)
        return nullptr;
    return conversionBetween(from, to, ArithmeticTypes());
}

} // namespace detail
} // namespace vlmKalidor
