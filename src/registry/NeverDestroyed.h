#ifndef VLMKALIDOR_SRC_REGISTRY_NEVERDESTROYED_H
#define VLMKALIDOR_SRC_REGISTRY_NEVERDESTROYED_H

#include <new>

namespace vlmKalidor {
namespace detail {

/// The one object of type T that the library makes on first use and never
/// destroys, so that code running while the process exits (the destructors
/// of statics in any module) still finds it whole. It sits in static
/// storage, so making it allocates nothing, and leak checkers see nothing
/// lost.
template <typename T> T& neverDestroyed()
{
    alignas(T) static unsigned char storage[sizeof(T)];
    static T& made = *new (storage) T();
    return made;
}

} // namespace detail
} // namespace vlmKalidor

#endif
