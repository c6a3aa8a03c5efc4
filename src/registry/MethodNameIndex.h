#ifndef VLMKALIDOR_SRC_REGISTRY_METHODNAMEINDEX_H
#define VLMKALIDOR_SRC_REGISTRY_METHODNAMEINDEX_H

#include "registry/NameTable.h"
#include "registry/RegistryChanges.h"

#include <vlmKalidor/Type.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace vlmKalidor {
namespace detail {

/// The primary methods of a type's hierarchy by name, each list in the
/// order of the flattened list that `getAllMethods` gives (the type's own
/// methods, then each base's depth first, a base reached along two paths
/// each time), as of one registry generation.
///
/// A type keeps its current index in an atomic slot. Indexes are never
/// freed while a reader may hold one: a replaced index stays behind the one
/// that replaced it until the type is reset or destroyed, and an index whose
/// content a rebuild finds unchanged is only stamped with the new
/// generation, so replacements happen only when the methods or bases of the
/// hierarchy really changed.
class MethodNameIndex
{
public:
    /// @throws TypeNotDefinedException for the first undefined type of the
    /// hierarchy, as `getAllMethods` does.
    MethodNameIndex(const Type& type, std::uint64_t generation);
    MethodNameIndex(const MethodNameIndex&) = delete;
    MethodNameIndex& operator=(const MethodNameIndex&) = delete;

    /// The methods called `name`, or null when there is none.
    const Type::MethodList* find(const std::string& name) const { return methods.find(name); }

    /// The index of `type` for the current registry generation, rebuilt
    /// under a lock when `slot` holds none or a stale one.
    static const MethodNameIndex& current(const Type& type, std::atomic<const MethodNameIndex*>& slot)
    {
        const MethodNameIndex* index = slot.load(std::memory_order_acquire);
        if (index != nullptr && index->generation.load(std::memory_order_acquire) == registryGeneration())
            return *index;
        return rebuild(type, slot);
    }
    /// Frees the index in `slot` and every one it replaced; only while no
    /// lookup runs (reset and destruction of the type).
    static void release(std::atomic<const MethodNameIndex*>& slot);

private:
    static const MethodNameIndex& rebuild(const Type& type, std::atomic<const MethodNameIndex*>& slot);

    NameTable<Type::MethodList> methods;
    mutable std::atomic<std::uint64_t> generation;
    std::unique_ptr<const MethodNameIndex> replaced;
};

} // namespace detail
} // namespace vlmKalidor

#endif
