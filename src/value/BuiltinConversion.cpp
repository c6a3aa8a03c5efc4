#include "value/BuiltinText.h"
#include "value/ConversionRoute.h"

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

/// An integer or bool read as a string: its decimal text.
template <typename From> Value convertDecimalToString(const ConversionRoute&, const Value& value)
{
    const From datum = extract<From>(value);
    char digits[24];
    char* end = digits;
    if constexpr (std::is_same<From, bool>::value)
        *end++ = datum ? '1' : '0';
    else
        end = std::to_chars(digits, digits + sizeof digits, datum).ptr;
    // Written into the Value's own string, so the digits are copied once.
    Value text{std::string()};
    extract<std::string&>(text).assign(digits, static_cast<std::size_t>(end - digits));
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
} // namespace vlmKalidor
