#ifndef VLMKALIDOR_SRC_VALUE_DECIMALTEXT_H
#define VLMKALIDOR_SRC_VALUE_DECIMALTEXT_H

#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Numbers.h>

#include <cstddef>

namespace vlmKalidor {
namespace detail {

enum class BuiltinText : unsigned char;

/// Writes the library's decimal text of the built-in integer or bool that
/// `value` holds into `digits`; its length.
using DecimalTextWriting = std::size_t (*)(const Value& value, char (&digits)[decimalTextCapacity]);

/// The DecimalTextWriting of a route from the type written by the built-in
/// writer `from` to the type read by the built-in reader `to` that converts
/// a built-in integer or bool to std::string by its decimal text; null for
/// any other route.
DecimalTextWriting decimalTextWritingOf(BuiltinText from, BuiltinText to);

} // namespace detail
} // namespace vlmKalidor

#endif
