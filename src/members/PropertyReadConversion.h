#ifndef VLMKALIDOR_SRC_MEMBERS_PROPERTYREADCONVERSION_H
#define VLMKALIDOR_SRC_MEMBERS_PROPERTYREADCONVERSION_H

#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Value.h>

namespace vlmKalidor {
namespace detail {

/// What a property read returns: `result` converted to the type of the
/// property's PropertyTypeAttribute, or `result` itself without one.
/// @throws TypeConversionException when the result does not convert.
Value convertPropertyRead(const PropertyInfo& property, const Value& result);

} // namespace detail
} // namespace vlmKalidor

#endif
