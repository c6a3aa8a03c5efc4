#ifndef VLMKALIDOR_POINTERFORM_H
#define VLMKALIDOR_POINTERFORM_H

#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Value.h>

#include <type_traits>

/// @file
/// What the library's own services of a pointer type need to know of it.

namespace vlmKalidor {

namespace detail {

/// One pointer type P as the library's pointer services see it. They read,
/// write, compare and reinterpret addresses in the library's own code, so
/// that a registered class gives its module two small functions per pointer
/// type rather than its own constructor, reader-writer, comparator and
/// converters.
struct PointerForm
{
    /// typeOf<P>.
    const Type& (*type)();
    /// A Value holding `address` as a P.
    Value (*box)(const void* address);
    /// Whether P points to an object type rather than to void.
    bool pointsToObject;
};

/// A Value holding `address` as a P, as Value(P) makes it.
template <typename P> Value boxAddress(const void* address)
{
    return Value(static_cast<P>(const_cast<void*>(address)));
}

/// The form of the pointer type P.
template <typename P>
inline constexpr PointerForm pointerFormOf{&typeOf<P>, &boxAddress<P>,
                                           std::is_object<std::remove_pointer_t<P>>::value};

} // namespace detail

} // namespace vlmKalidor

#endif
