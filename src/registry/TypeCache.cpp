#include <vlmKalidor/Reflection.h>

namespace vlmKalidor {

// Starts above 0, the generation of a cache that was never filled.
std::atomic<std::uint64_t> detail::typeGeneration{1};

const Type& detail::refillTypeCache(TypeCache& cache, const ExtendedTypeInfo& identity)
{
    const std::uint64_t current = typeGeneration.load(std::memory_order_acquire);
    const Type& found = Reflection::getType(identity);
    // The type first, then the generation that vouches for it: a reader that
    // sees the generation also sees the type.
    cache.type.store(&found, std::memory_order_relaxed);
    cache.generation.store(current, std::memory_order_release);
    return found;
}

} // namespace vlmKalidor
