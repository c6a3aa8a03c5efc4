#ifndef VLMKALIDOR_SRC_MEMBERS_PROPERTYREADCONVERSION_H
#define VLMKALIDOR_SRC_MEMBERS_PROPERTYREADCONVERSION_H

#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Value.h>

namespace vlmKalidor {
namespace detail {

/// What a property read returns: the Value that `read()` gives, converted
/// to the type of the property's PropertyTypeAttribute, or without one the
/// Value itself, handed on without a copy.
/// @throws TypeConversionException when the result does not convert.
template <typename Read> Value convertPropertyRead(const PropertyInfo& property, Read read)
{
    const auto* typeAttribute = property.getAttribute<PropertyTypeAttribute>(false);
    if (typeAttribute == nullptr)
        return read();
    return read().convertTo(typeAttribute->getPropertyType());
}

} // namespace detail
} // namespace vlmKalidor

#endif
