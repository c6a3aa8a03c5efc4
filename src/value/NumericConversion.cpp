#include "value/NumericConversion.h"
#include "value/ConversionRoute.h"

#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Numbers.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <atomic>
#include <cstddef>
#include <typeinfo>

// Conversions between the built-in arithmetic types along a route, made on
// the numbers themselves with the rules of numberAs.

namespace vlmKalidor {
namespace detail {

std::atomic<bool> numbersConvertDirectly{true};

namespace {

/// Whether a converter from a built-in arithmetic type was registered since
/// the built-in types were last released, or since the load.
std::atomic<bool> converterFromNumber{false};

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

void noteConverterFrom(const Type& source)
{
    if (arithmeticIndexOf(source, ArithmeticTypes()) != arithmeticCount)
    {
        converterFromNumber.store(true, std::memory_order_relaxed);
        numbersConvertDirectly.store(false, std::memory_order_release);
    }
}

void noteBuiltinTypesReleased()
{
    converterFromNumber.store(false, std::memory_order_relaxed);
    numbersConvertDirectly.store(false, std::memory_order_release);
}

void noteBuiltinTypesRegistered()
{
    if (!converterFromNumber.load(std::memory_order_relaxed))
        numbersConvertDirectly.store(true, std::memory_order_release);
}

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
