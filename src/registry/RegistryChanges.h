#ifndef VLMKALIDOR_SRC_REGISTRY_REGISTRYCHANGES_H
#define VLMKALIDOR_SRC_REGISTRY_REGISTRYCHANGES_H

#include "registry/HiddenStatic.h"

#include <atomic>
#include <cstdint>

namespace vlmKalidor {
namespace detail {

/// Counts the registry changes that can alter what a lookup answers:
/// registering or resetting a type, a reflector naming and defining one or
/// adding methods and base types, and `Reflection::uninitialize`. A cache
/// remembers the count it was built at and is rebuilt once the count moved.
/// Changes are made under the registry lock; readers only compare, and a
/// cache that a change made stale is kept for readers already in it.
VLMKALIDOR_HIDDEN extern std::atomic<std::uint64_t> registryChanges;

inline std::uint64_t registryGeneration()
{
    return registryChanges.load(std::memory_order_acquire);
}

} // namespace detail
} // namespace vlmKalidor

#endif
