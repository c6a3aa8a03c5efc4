#ifndef VLMKALIDOR_SRC_REGISTRY_SHAREDATTRIBUTES_H
#define VLMKALIDOR_SRC_REGISTRY_SHAREDATTRIBUTES_H

#include "registry/NeverDestroyed.h"

#include <vlmKalidor/Attributes.h>

namespace vlmKalidor {
namespace detail {

/// The NoDefaultValueAttribute that registration attaches to the
/// properties of classes held by pointer: one object for all of them, so
/// that each property costs no attribute of its own.
inline const CustomAttribute& registrationNoDefault()
{
    return neverDestroyed<NoDefaultValueAttribute>();
}

/// Whether `attribute` is one of those shared objects, which no provider
/// owns or deletes.
inline bool isSharedAttribute(const CustomAttribute* attribute)
{
    return attribute == &registrationNoDefault();
}

} // namespace detail
} // namespace vlmKalidor

#endif
