#ifndef VLMKALIDOR_TESTS_ENUMTEXT_H
#define VLMKALIDOR_TESTS_ENUMTEXT_H

// What an enumeration's reader-writer makes of a text or of bytes, as one
// string that a test compares: the number read, or whether the failed read
// kept the value.

#include <vlmKalidor/vlmKalidor.h>

#include <cstring>
#include <sstream>
#include <string>
#include <type_traits>

namespace testsupport {

namespace detail {

template <typename E>
std::string outcomeOf(const std::istream& stream, const vlmKalidor::Value& value, E before)
{
    if (stream.fail())
        return vlmKalidor::extract<E>(value) == before ? "fails" : "fails and changes the value";
    return std::to_string(static_cast<long long>(vlmKalidor::extract<E>(value)));
}

} // namespace detail

/// The number read from `text` into a Value holding `before`, or "fails"
/// when the read fails and keeps the value.
template <typename E> std::string enumReadOf(const std::string& text, E before)
{
    vlmKalidor::Value value(before);
    std::istringstream stream(text);
    vlmKalidor::typeOf<E>().getReaderWriter()->readText(stream, value, nullptr);
    return detail::outcomeOf(stream, value, before);
}

/// The same for the byte form of `number` in E's underlying type.
template <typename E> std::string enumBinaryReadOf(std::underlying_type_t<E> number, E before)
{
    std::string bytes(sizeof number, '\0');
    std::memcpy(&bytes[0], &number, sizeof number);
    vlmKalidor::Value value(before);
    std::istringstream stream(bytes);
    vlmKalidor::typeOf<E>().getReaderWriter()->readBinary(stream, value, nullptr);
    return detail::outcomeOf(stream, value, before);
}

} // namespace testsupport

#endif
