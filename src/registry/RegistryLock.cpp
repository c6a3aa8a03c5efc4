/*
 * Hands out the registry's one recursive mutex; a RegistryEditGuard holds one level of it from
 * construction to destruction.
 */
#include "registry/RegistryLock.h"

#include <vlmKalidor/Reflector.h>

namespace vlmKalidor {

std::recursive_mutex& detail::registryLock()
{
    static std::recursive_mutex& lock = *new std::recursive_mutex();
    return lock;
}

detail::RegistryEditGuard::RegistryEditGuard() noexcept
{
    registryLock().lock();
}

detail::RegistryEditGuard::~RegistryEditGuard()
{
    registryLock().unlock();
}

} // namespace vlmKalidor
