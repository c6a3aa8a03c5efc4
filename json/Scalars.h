#ifndef VLMKALIDOR_JSON_SCALARS_H
#define VLMKALIDOR_JSON_SCALARS_H

#include "Path.h"

#include <vlmKalidor/Numbers.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

namespace vlmKalidor {
namespace json {
namespace detail {

/// The built-in types that documents hold directly.
enum class Scalar
{
    None,
#define VLMKALIDOR_JSON_SCALAR(type, name, registeredName) name,
    VLMKALIDOR_ARITHMETIC_TYPES(VLMKALIDOR_JSON_SCALAR, VLMKALIDOR_JSON_SCALAR)
        VLMKALIDOR_JSON_SCALAR(std::string, String, "std::string")
            VLMKALIDOR_JSON_SCALAR(std::wstring, WString, "std::wstring")
#undef VLMKALIDOR_JSON_SCALAR
};

/// The scalar kind of a type, None for every other type.
Scalar scalarOf(const Type& type);

/// The shortest text that reads back to the same value.
std::string shortestText(double value);
std::string shortestText(float value);
std::string shortestText(long double value);
/// The double nearest to the shortest text of a float, so that the float
/// is written with the digits it needs.
double asShortDouble(float value);
/// A long double from the whole of `text`; false when it is not a number.
bool readLongDouble(const std::string& text, long double& value);

/// UTF-8 from wide characters; throws Refusal for a character that is not one.
std::string toUtf8(const std::wstring& text);
/// Wide characters from UTF-8; throws Refusal for text that is not UTF-8.
std::wstring fromUtf8(const std::string& text);
/// Throws Refusal unless the text is UTF-8, as a document must be.
void checkUtf8(const std::string& text);

/// "type `T'", as messages name types.
std::string quoted(const Type& type);
/// "cannot convert from <what> to type `T'".
[[noreturn]] void refuseConversion(const std::string& what, const Type& target);

/// What a document value is, as conversion messages name it.
template <typename J> std::string describeJson(const J& json)
{
    if (json.is_string())
        return "type `std::string'";
    if (json.is_boolean())
        return "type `bool'";
    // The parser keeps every non-negative integer unsigned.
    if (json.is_number_unsigned() && json.template get<std::uint64_t>() >
                                         static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return "type `unsigned long long int'";
    if (json.is_number_integer())
        return "type `long long int'";
    if (json.is_number_float())
        return "type `double'";
    if (json.is_object())
        return "a JSON object";
    if (json.is_array())
        return "a JSON array";
    return "null";
}

/// The text of a document number, for messages.
template <typename J> std::string numberText(const J& json)
{
    if (json.is_number_unsigned())
        return std::to_string(json.template get<std::uint64_t>());
    if (json.is_number_integer())
        return std::to_string(json.template get<std::int64_t>());
    return shortestText(json.template get<double>());
}

template <typename T, typename J> T readInteger(const J& json, const Type& target)
{
    if (json.is_number_unsigned())
    {
        const std::uint64_t number = json.template get<std::uint64_t>();
        if (number <= static_cast<std::make_unsigned_t<T>>(std::numeric_limits<T>::max()))
            return static_cast<T>(number);
    }
    else if (json.is_number_integer())
    {
        const std::int64_t number = json.template get<std::int64_t>();
        const bool fits = std::is_signed<T>::value
                              ? number >= static_cast<std::int64_t>(std::numeric_limits<T>::min()) &&
                                    number <= static_cast<std::int64_t>(std::numeric_limits<T>::max())
                              : number >= 0 && static_cast<std::uint64_t>(number) <=
                                                   static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        if (fits)
            return static_cast<T>(number);
    }
    else if (json.is_number_float())
    {
        // An integral floating number, as a writer may give 3.0 for 3.
        const double number = json.template get<double>();
        const double low = static_cast<double>(std::numeric_limits<T>::min());
        // max() + 1 is a power of two, so exact as a double.
        const double beyond = (static_cast<double>(std::numeric_limits<T>::max() / 2 + 1)) * 2.0;
        if (std::isfinite(number) && std::trunc(number) == number && number >= low && number < beyond)
            return static_cast<T>(number);
    }
    else
    {
        refuseConversion(describeJson(json), target);
    }
    throw Refusal{"the number " + numberText(json) + " does not fit " + quoted(target)};
}

template <typename J> long double readFloating(const J& json, const Type& target)
{
    if (json.is_number_unsigned())
        return static_cast<long double>(json.template get<std::uint64_t>());
    if (json.is_number_integer())
        return static_cast<long double>(json.template get<std::int64_t>());
    if (json.is_number_float())
    {
        const double number = json.template get<double>();
        if (!std::isfinite(number))
            throw Refusal{"the number " + numberText(json) + " does not fit " + quoted(target)};
        return number;
    }
    refuseConversion(describeJson(json), target);
}

template <typename J> const std::string& readString(const J& json, const Type& target)
{
    if (!json.is_string())
        refuseConversion(describeJson(json), target);
    return json.template get_ref<const std::string&>();
}

/// A Value of a scalar type read from a document value.
template <typename J> Value readScalar(Scalar kind, const J& json, const Type& target)
{
    switch (kind)
    {
    case Scalar::Bool:
        if (!json.is_boolean())
            refuseConversion(describeJson(json), target);
        return Value(json.template get<bool>());
    case Scalar::Char:
    {
        const std::string& text = readString(json, target);
        if (text.size() != 1)
            throw Refusal{"the string \"" + text + "\" is not one character of " + quoted(target)};
        return Value(text[0]);
    }
    case Scalar::WChar:
    {
        const std::wstring text = fromUtf8(readString(json, target));
        if (text.size() != 1)
            throw Refusal{"the string \"" + json.template get<std::string>() + "\" is not one character of " +
                          quoted(target)};
        return Value(text[0]);
    }
    case Scalar::SignedChar:
        return Value(readInteger<signed char>(json, target));
    case Scalar::UnsignedChar:
        return Value(readInteger<unsigned char>(json, target));
    case Scalar::Short:
        return Value(readInteger<short>(json, target));
    case Scalar::UnsignedShort:
        return Value(readInteger<unsigned short>(json, target));
    case Scalar::Int:
        return Value(readInteger<int>(json, target));
    case Scalar::UnsignedInt:
        return Value(readInteger<unsigned int>(json, target));
    case Scalar::Long:
        return Value(readInteger<long>(json, target));
    case Scalar::UnsignedLong:
        return Value(readInteger<unsigned long>(json, target));
    case Scalar::LongLong:
        return Value(readInteger<long long>(json, target));
    case Scalar::UnsignedLongLong:
        return Value(readInteger<unsigned long long>(json, target));
    case Scalar::Float:
    {
        const long double number = readFloating(json, target);
        if (std::fabs(number) > std::numeric_limits<float>::max())
            throw Refusal{"the number " + numberText(json) + " does not fit " + quoted(target)};
        return Value(static_cast<float>(number));
    }
    case Scalar::Double:
        return Value(static_cast<double>(readFloating(json, target)));
    case Scalar::LongDouble:
    {
        // Written as text when a double cannot hold the value.
        if (!json.is_string())
            return Value(readFloating(json, target));
        long double number = 0;
        if (!readLongDouble(json.template get_ref<const std::string&>(), number))
            throw Refusal{"cannot read \"" + json.template get<std::string>() + "\" as " + quoted(target)};
        return Value(number);
    }
    case Scalar::String:
        return Value(readString(json, target));
    case Scalar::WString:
        return Value(fromUtf8(readString(json, target)));
    case Scalar::None:
        break;
    }
    refuseConversion(describeJson(json), target);
}

template <typename J, typename T> J integer(const Value& value)
{
    const T number = extract<T>(value);
    if constexpr (std::is_signed<T>::value)
        return J(static_cast<std::int64_t>(number));
    else
        return J(static_cast<std::uint64_t>(number));
}

inline double finite(double value)
{
    if (!std::isfinite(value))
        throw Refusal{"the number " + shortestText(value) + " has no JSON form"};
    return value;
}

/// The document value of a Value of a scalar type.
template <typename J> J writeScalar(Scalar kind, const Value& value)
{
    switch (kind)
    {
    case Scalar::Bool:
        return J(extract<bool>(value));
    case Scalar::Char:
    {
        const std::string text(1, extract<char>(value));
        checkUtf8(text);
        return J(text);
    }
    case Scalar::WChar:
        return J(toUtf8(std::wstring(1, extract<wchar_t>(value))));
    case Scalar::SignedChar:
        return integer<J, signed char>(value);
    case Scalar::UnsignedChar:
        return integer<J, unsigned char>(value);
    case Scalar::Short:
        return integer<J, short>(value);
    case Scalar::UnsignedShort:
        return integer<J, unsigned short>(value);
    case Scalar::Int:
        return integer<J, int>(value);
    case Scalar::UnsignedInt:
        return integer<J, unsigned int>(value);
    case Scalar::Long:
        return integer<J, long>(value);
    case Scalar::UnsignedLong:
        return integer<J, unsigned long>(value);
    case Scalar::LongLong:
        return integer<J, long long>(value);
    case Scalar::UnsignedLongLong:
        return integer<J, unsigned long long>(value);
    case Scalar::Float:
        return J(finite(asShortDouble(extract<float>(value))));
    case Scalar::Double:
        return J(finite(extract<double>(value)));
    case Scalar::LongDouble:
    {
        const long double number = extract<long double>(value);
        const double narrowed = static_cast<double>(number);
        if (static_cast<long double>(narrowed) == number)
            return J(finite(narrowed));
        if (!std::isfinite(number))
            throw Refusal{"the number " + shortestText(number) + " has no JSON form"};
        return J(shortestText(number));
    }
    case Scalar::String:
    {
        const std::string& text = extract<const std::string&>(value);
        checkUtf8(text);
        return J(text);
    }
    case Scalar::WString:
        return J(toUtf8(extract<const std::wstring&>(value)));
    case Scalar::None:
        break;
    }
    return J();
}

} // namespace detail
} // namespace json
} // namespace vlmKalidor

#endif
