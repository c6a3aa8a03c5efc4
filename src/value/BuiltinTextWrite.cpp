#include "value/BuiltinText.h"

#include <vlmKalidor/Value.h>

#include <charconv>
#include <string>
#include <system_error>
#include <type_traits>
#include <typeinfo>

namespace vlmKalidor {
namespace detail {

namespace {

template <typename T> bool isTypeOf(const Type& type)
{
    const ExtendedTypeInfo identity = type.getExtendedTypeInfo();
    return identity.stdTypeInfo() == typeid(T) && !identity.isRef();
}

/// True when `value` holds a T itself, so the writer reads it without
/// converting. Only a Value holding a T has T's Type.
template <typename T> bool holdsExactly(const Value& value)
{
    return &value.getType() == &typeOf<T>();
}

void writeCharacter(char character, WrittenText& text)
{
    text.buffer()[0] = character;
    text.set(std::string_view(text.buffer(), 1));
}

template <typename Number> bool writeNumber(Number number, WrittenText& text)
{
    char* begin = text.buffer();
    const std::to_chars_result written = std::to_chars(begin, begin + WrittenText::capacity, number);
    if (written.ec != std::errc())
        return false;
    text.set(std::string_view(begin, static_cast<std::size_t>(written.ptr - begin)));
    return true;
}

template <typename T> bool writeHeld(const Value& value, WrittenText& text)
{
    if (!holdsExactly<T>(value))
        return false;
    // A number is read by value, a string in place.
    using Datum = std::conditional_t<std::is_same<T, std::string>::value, const T&, T>;
    Datum datum = extract<Datum>(value);
    if constexpr (std::is_same<T, std::string>::value)
    {
        text.set(datum);
        return true;
    }
    else if constexpr (std::is_same<T, char>::value || std::is_same<T, signed char>::value ||
                       std::is_same<T, unsigned char>::value)
    {
        writeCharacter(static_cast<char>(datum), text);
        return true;
    }
    else if constexpr (std::is_same<T, bool>::value)
    {
        // No alphabetic form on a fresh stream.
        writeCharacter(datum ? '1' : '0', text);
        return true;
    }
    else
    {
        // Integers in decimal; floating numbers in the shortest form that
        // reads back to the same value, whatever the rounding mode.
        return writeNumber(datum, text);
    }
}

} // namespace

bool writeBuiltinText(BuiltinText writer, const Value& value, WrittenText& text)
{
    return visitBuiltinText(writer,
                            [&](auto tag) { return writeHeld<typename decltype(tag)::type>(value, text); });
}

bool isWrittenBy(BuiltinText writer, const Type& type)
{
    return visitBuiltinText(writer, [&](auto tag) { return isTypeOf<typename decltype(tag)::type>(type); });
}

} // namespace detail
} // namespace vlmKalidor
