#ifndef VLMKALIDOR_SRC_REGISTRY_TYPENAMEINDEX_H
#define VLMKALIDOR_SRC_REGISTRY_TYPENAMEINDEX_H

#include "registry/NameTable.h"
#include "registry/RegistryChanges.h"

#include <vlmKalidor/Reflection.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vlmKalidor {
namespace detail {

/// What lookup by name answers for every name in `types` as they are now:
/// each name maps to the first type in identity order whose qualified name
/// (defined types only) or one of whose aliases it is.
class TypeNameIndex
{
public:
    explicit TypeNameIndex(const Reflection::TypeMap& types);

    /// The type found by `name`, or null.
    const Type* find(const std::string& name) const { return types.valueOr(name, nullptr); }

private:
    NameTable<const Type*> types;
};

/// Lookup by name through a TypeNameIndex that is rebuilt on first use after
/// a registry change. Lookups may run on several threads at once, and while
/// types are registered: the current index is read without a lock, and
/// rebuilding takes the registry lock, so that it reads the types as a
/// registration left them.
///
/// The generation of the published index is kept beside it, so that a
/// reader learns whether the index is current before it touches it. A
/// reader that checked just before a change may still be reading the index
/// that the next rebuild replaces, so replaced indexes are kept until the
/// registry is destroyed.
class TypeNameLookup
{
public:
    TypeNameLookup() = default;
    TypeNameLookup(const TypeNameLookup&) = delete;
    TypeNameLookup& operator=(const TypeNameLookup&) = delete;
    ~TypeNameLookup();

    /// The index, when it is current; null when the next `find` rebuilds it.
    const TypeNameIndex* current() const
    {
        if (indexGeneration.load(std::memory_order_acquire) == registryGeneration())
            return index.load(std::memory_order_acquire);
        return nullptr;
    }

    /// The type of `types` found by `name`, or null.
    const Type* find(const Reflection::TypeMap& types, const std::string& name)
    {
        if (indexGeneration.load(std::memory_order_acquire) == registryGeneration())
            return index.load(std::memory_order_acquire)->find(name);
        return rebuild(types).find(name);
    }

private:
    const TypeNameIndex& rebuild(const Reflection::TypeMap& types);

    std::atomic<const TypeNameIndex*> index{nullptr};
    /// The generation `index` was built at; 0 while there is none, a count
    /// the registry never has.
    std::atomic<std::uint64_t> indexGeneration{0};
    /// The indexes `index` replaced.
    std::vector<std::unique_ptr<const TypeNameIndex>> retired;
};

} // namespace detail
} // namespace vlmKalidor

#endif
