#include "value/BuiltinNumbers.h"
#include "value/BuiltinText.h"
#include "value/ConversionRoute.h"

#include <vlmKalidor/Value.h>

#include <charconv>
#include <string>
#include <type_traits>

// Conversions between the library's own reader-writers that skip the text
// where the rules of the streams make it unnecessary. Each gives exactly
// what convertThroughBuiltinText gives, which gives what the streams give.

namespace vlmKalidor {
namespace detail {

Value convertThroughBuiltinText(const ConversionRoute& route, const Value& value)
{
    if (streamsUseClassicLocale())
    {
        WrittenText text;
        if (writeBuiltinText(route.from, value, text))
            return readBuiltinText(route.to, text.view());
    }
    return convertThroughStreams(route, value, nullptr);
}

namespace {

/// An integer or bool read as an integer, a bool or a floating number: the
/// reader's rule applied to the number printed. Floating readers take only
/// the plain integers they read exactly; longer numbers go through the text.
template <typename From, typename To>
Value convertDecimal(const ConversionRoute& route, const Value& value)
{
    if (!streamsUseClassicLocale())
        return convertThroughStreams(route, value, nullptr);
    const DecimalInteger number = decimalIntegerOf(extract<From>(value));
    To datum{};
    if constexpr (isDecimalNumber<To>)
    {
        return integerFrom(number, datum) ? Value(datum) : Value();
    }
    else
    {
        if (plainIntegerAs(number.negative, number.magnitude, datum))
            return Value(datum);
        return convertThroughBuiltinText(route, value);
    }
}

/// An integer or bool read as a string: its decimal text, one word.
template <typename From>
Value convertDecimalToString(const ConversionRoute& route, const Value& value)
{
    if (!streamsUseClassicLocale())
        return convertThroughStreams(route, value, nullptr);
    const From datum = extract<From>(value);
    char digits[24];
    char* end = digits;
    if constexpr (std::is_same<From, bool>::value)
        *end++ = datum ? '1' : '0';
    else
        end = std::to_chars(digits, digits + sizeof digits, datum).ptr;
    return Value(std::string(digits, end));
}

/// A string read in place: the text written is the string itself.
Value convertStringThroughBuiltinText(const ConversionRoute& route, const Value& value)
{
    if (!streamsUseClassicLocale())
        return convertThroughStreams(route, value, nullptr);
    return readBuiltinText(route.to, extract<const std::string&>(value));
}

template <typename From>
ConversionRoute::Conversion decimalConversionTo(BuiltinText to)
{
    return visitBuiltinText(to, [](auto tag) -> ConversionRoute::Conversion {
        using To = typename decltype(tag)::type;
        if constexpr (isDecimalNumber<To> || std::is_floating_point<To>::value)
            return &convertDecimal<From, To>;
        else if constexpr (std::is_same<To, std::string>::value)
            return &convertDecimalToString<From>;
        else
            return nullptr;
    });
}

} // namespace

ConversionRoute::Conversion builtinConversionOf(BuiltinText from, BuiltinText to)
{
    return visitBuiltinText(from, [&](auto tag) -> ConversionRoute::Conversion {
        using From = typename decltype(tag)::type;
        if constexpr (std::is_same<From, std::string>::value)
            return &convertStringThroughBuiltinText;
        else if constexpr (isDecimalNumber<From>)
            return decimalConversionTo<From>(to);
        else
            return nullptr;
    });
}

} // namespace detail
} // namespace vlmKalidor
