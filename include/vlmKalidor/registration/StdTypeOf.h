#ifndef VLMKALIDOR_REGISTRATION_STDTYPEOF_H
#define VLMKALIDOR_REGISTRATION_STDTYPEOF_H

#include <vlmKalidor/Fwd.h>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// The registered `Type` of X, as `typeOf<X>()` gives it; a standard
/// container or smart pointer that is not defined yet (X itself, or what X
/// points or refers to) is registered first, with its element types.
/// Defined in StdTypes.h, which every header that instantiates it includes.
template <typename X> const Type& registeredTypeOf();

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
