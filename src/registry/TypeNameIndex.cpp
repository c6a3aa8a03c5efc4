#include "registry/TypeNameIndex.h"

#include "registry/RegistryLock.h"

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
    RegistryGuard guard(registryLock());
    const std::uint64_t generation = registryGeneration();
    if (indexGeneration.load(std::memory_order_acquire) == generation)
        return *index.load(std::memory_order_acquire);
    std::unique_ptr<const TypeNameIndex> fresh(new TypeNameIndex(types));
    retired.reserve(retired.size() + 1);
    const TypeNameIndex* replaced = index.exchange(fresh.get(), std::memory_order_acq_rel);
    if (replaced != nullptr)
        retired.emplace_back(replaced);
    indexGeneration.store(generation, std::memory_order_release);
    return *fresh.release();
}

} // namespace detail
} // namespace vlmKalidor
