#include "registry/TypeNameIndex.h"

#include <vlmKalidor/Type.h>

namespace vlmKalidor {
namespace detail {

// Filled in identity order and never overwritten, so the first type that
// carries a name keeps it, whether by qualified name or by alias.
TypeNameIndex::TypeNameIndex(const Reflection::TypeMap& types)
{
    for (const auto& entry : types)
    {
        const Type& type = *entry.second;
        // An undefined type has no qualified name yet; only its aliases count.
        if (type.isDefined())
            this->types.add(type.getQualifiedName(), &type);
        const int numAliases = type.getNumAliases();
        for (int i = 0; i < numAliases; ++i)
            this->types.add(type.getAlias(i), &type);
    }
}

TypeNameLookup::~TypeNameLookup()
{
    delete index.load(std::memory_order_relaxed);
}

const TypeNameIndex& TypeNameLookup::rebuild(const Reflection::TypeMap& types)
{
    std::lock_guard<std::mutex> guard(rebuilding);
    const std::uint64_t generation = registryGeneration();
    if (indexGeneration.load(std::memory_order_acquire) == generation)
        return *index.load(std::memory_order_acquire);
    const TypeNameIndex* fresh = new TypeNameIndex(types);
    // No reader holds the replaced index: readers take the index only after
    // seeing its generation current, it went stale through a registry
    // change, and changes never run concurrently with lookups.
    delete index.exchange(fresh, std::memory_order_acq_rel);
    indexGeneration.store(generation, std::memory_order_release);
    return *fresh;
}

} // namespace detail
} // namespace vlmKalidor
