#ifndef VLMKALIDOR_SRC_REGISTRY_REGISTRYLOCK_H
#define VLMKALIDOR_SRC_REGISTRY_REGISTRYLOCK_H

#include <mutex>

namespace vlmKalidor {
namespace detail {

/// Held by everything that changes the registry (registration, declaring
/// an unknown identity, converters) and by the lookups that read what those
/// change rather than a published cache (the type map, the converter table,
/// rebuilding the name index). Recursive, since a registration looks types
/// up and declares them while it holds it. Made once and never destroyed,
/// so that lookups made while the process exits still find it.
std::recursive_mutex& registryLock();

using RegistryGuard = std::lock_guard<std::recursive_mutex>;

} // namespace detail
} // namespace vlmKalidor

#endif
