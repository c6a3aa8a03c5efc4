#include "value/BuiltinText.h"
#include "value/ConversionRoute.h"
#include "value/DecimalText.h"

#include <vlmKalidor/Value.h>

#include <charconv>
#include <cstddef>
#include <string>
#include <type_traits>

// The text route between the library's own reader-writers without string
// streams: the writer's text made in a buffer and read from there. Each
// shortcut below gives exactly what convertThroughBuiltinText gives.

namespace vlmKalidor {
namespace detail {

Value convertThroughBuiltinText(const ConversionRoute& route, const Value& value)
{
    if (!readsWithoutStreams(route.to))
        return convertThroughStreams(route, value, nullptr);
    WrittenText text;
    if (!writeBuiltinText(route.from, value, text))
        return Value();
    return readBuiltinText(route.to, text.view());
}

namespace {

/// Whether T is written as a decimal integer: the integer types and bool,
/// not the character types, whose text is one character.
template <typename T>
inline constexpr bool isDecimalNumber =
    std::is_integral<T>::value && !std::is_same<T, char>::value && !std::is_same<T, signed char>::value &&
    !std::is_same<T, unsigned char>::value;

/// The decimal text of an integer or bool in `digits`; its length.
template <typename From> std::size_t writeDecimal(From datum, char (&digits)[decimalTextCapacity])
{
    if constexpr (std::is_same<From, bool>::value)
    {
        digits[0] = datum ? '1' : '0';
        return 1;
    }
    else
    {
        return static_cast<std::size_t>(std::to_chars(digits, digits + decimalTextCapacity, datum).ptr -
                                        digits);
    }
}

/// An integer or bool read as a string: its decimal text.
template <typename From> Value convertDecimalToString(const ConversionRoute&, const Value& value)
{
    char digits[decimalTextCapacity];
    const std::size_t length = writeDecimal(extract<From>(value), digits);
    // Written into the Value's own string, so the digits are copied once.
    Value text{std::string()};
    extract<std::string&>(text).assign(digits, length);
    return text;
}

/// A string read in place: the text written is the string itself.
Value convertStringThroughBuiltinText(const ConversionRoute& route, const Value& value)
{
    if (!readsWithoutStreams(route.to))
        return convertThroughStreams(route, value, nullptr);
    return readBuiltinText(route.to, extract<const std::string&>(value));
}

} // namespace

namespace {

template <typename From> std::size_t writeDecimalOf(const Value& value, char (&digits)[decimalTextCapacity])
{
    return writeDecimal(extract<From>(value), digits);
}

} // namespace

DecimalTextWriting decimalTextWritingOf(BuiltinText from, BuiltinText to)
{
    if (to != BuiltinText::String)
        return nullptr;
    return visitBuiltinText(from, [&](auto tag) -> DecimalTextWriting {
        using From = typename decltype(tag)::type;
        if constexpr (isDecimalNumber<From>)
            return &writeDecimalOf<From>;
        else
            return nullptr;
    });
}

ConversionRoute::Conversion builtinConversionOf(BuiltinText from, BuiltinText to)
{
    return visitBuiltinText(from, [&](auto tag) -> ConversionRoute::Conversion {
        using From = typename decltype(tag)::type;
        if constexpr (std::is_same<From, std::string>::value)
            return &convertStringThroughBuiltinText;
        else if constexpr (isDecimalNumber<From>)
            return to == BuiltinText::String ? &convertDecimalToString<From> : nullptr;
        else
            return nullptr;
    });
}

} // namespace detail

namespace {

bool numberAlong(const detail::ConversionRoute* route, const Value& value, unsigned char arithmetic,
                 void* number)
{
    if (route == nullptr || route->readNumber == nullptr || route->numberCode != arithmetic)
        return false;
    return route->readNumber(extract<const std::string&>(value), number);
}

/// numberFromString when the pair is not the hinted one: kept out of line,
/// so that the hinted lookup saves no registers.
VLMKALIDOR_COLD bool numberAlongUnhinted(const Value& value, const Type& target, unsigned char arithmetic,
                                         void* number)
{
    return numberAlong(
        detail::hintConversions(value.getType(), target, detail::numberFromStringHint(arithmetic)), value,
        arithmetic, number);
}

} // namespace

bool Value::numberFromString(const Type& target, unsigned char arithmetic, void* number) const
{
    const detail::PairConversion* known =
        detail::hintedConversions(getType(), target, detail::numberFromStringHint(arithmetic));
    if (known == nullptr)
        return numberAlongUnhinted(*this, target, arithmetic, number);
    return numberAlong(known->knownRoute(), *this, arithmetic, number);
}

} // namespace vlmKalidor
