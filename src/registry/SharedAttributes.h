#ifndef VLMKALIDOR_SRC_REGISTRY_SHAREDATTRIBUTES_H
#define VLMKALIDOR_SRC_REGISTRY_SHAREDATTRIBUTES_H

#include <vlmKalidor/Attributes.h>

namespace vlmKalidor {
namespace detail {

/// The NoDefaultValueAttribute that registration attaches to the
/// properties of classes held by pointer: one object for all of them, so
/// that each property costs no attribute of its own. It lives as long as
/// the process, never destroyed, so that a provider destroyed during static
/// destruction still finds it whole.
inline const CustomAttribute& registrationNoDefault() noexcept
{
    union Holder
    {
        NoDefaultValueAttribute attribute;
        Holder() : attribute() {}
        ~Holder() {}
    };
    static Holder holder;
    return holder.attribute;
}

/// Whether `attribute` is one of those shared objects, which no provider
/// owns or deletes.
inline bool isSharedAttribute(const CustomAttribute* attribute) noexcept
{
    return attribute == &registrationNoDefault();
}

} // namespace detail
} // namespace vlmKalidor

#endif
