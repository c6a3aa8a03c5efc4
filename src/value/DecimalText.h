#ifndef VLMKALIDOR_SRC_VALUE_DECIMALTEXT_H
#define VLMKALIDOR_SRC_VALUE_DECIMALTEXT_H

#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Numbers.h>

#include <cstddef>

namespace vlmKalidor {
namespace detail {

struct ConversionRoute;

/// On a route that converts a built-in integer or bool to std::string by
/// the library's own decimal text, that text of `value` written into
/// `digits`; its length, or 0 on any other route.
std::size_t decimalTextOf(const ConversionRoute& route, const Value& value,
                          char (&digits)[decimalTextCapacity]);

} // namespace detail
} // namespace vlmKalidor

#endif
