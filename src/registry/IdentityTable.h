#ifndef VLMKALIDOR_SRC_REGISTRY_IDENTITYTABLE_H
#define VLMKALIDOR_SRC_REGISTRY_IDENTITYTABLE_H

#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Fwd.h>

#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace vlmKalidor {
namespace detail {

/// The registry's types by the address of their language type information
/// and their reference flags: a shortcut in front of the type map, whose
/// order compares type names. The same address always means the same type,
/// so what is found here is what the map holds. An identity made from
/// another type information object for the same type (another module's
/// copy) is not found here; lookup then falls back to the map.
///
/// Filled by registration alone; lookups only read it.
class IdentityTable
{
public:
    const Type* find(const ExtendedTypeInfo& identity) const
    {
        if (slots.empty())
            return nullptr;
        const Key key = keyOf(identity);
        const std::size_t mask = slots.size() - 1;
        for (std::size_t slot = hashOf(key) & mask;; slot = (slot + 1) & mask)
        {
            const Slot& probed = slots[slot];
            if (probed.type == nullptr)
                return nullptr;
            if (probed.key.info == key.info && probed.key.flags == key.flags)
                return probed.type;
        }
    }

    /// Makes room for one more entry, so that the next `add` cannot fail.
    void reserveOneMore()
    {
        if ((count + 1) * 2 <= slots.size())
            return;
        std::vector<Slot> old(slots.empty() ? 16 : slots.size() * 2, Slot{Key{nullptr, 0}, nullptr});
        old.swap(slots);
        for (const Slot& slot : old)
        {
            if (slot.type != nullptr)
                place(slot);
        }
    }

    /// Adds a type not in the table yet, after `reserveOneMore`.
    void add(const ExtendedTypeInfo& identity, const Type* type) noexcept
    {
        place(Slot{keyOf(identity), type});
        ++count;
    }

private:
    struct Key
    {
        const std::type_info* info;
        unsigned flags;
    };

    struct Slot
    {
        Key key;
        const Type* type;
    };

    static Key keyOf(const ExtendedTypeInfo& identity)
    {
        return Key{&identity.stdTypeInfo(), (identity.isRef() ? 1u : 0u) | (identity.isConstRef() ? 2u : 0u)};
    }

    static std::size_t hashOf(const Key& key)
    {
        std::uint64_t hash = (reinterpret_cast<std::uintptr_t>(key.info) ^ key.flags) * 0x9e3779b97f4a7c15ull;
        return static_cast<std::size_t>(hash ^ (hash >> 29));
    }

    void place(const Slot& entry) noexcept
    {
        const std::size_t mask = slots.size() - 1;
        std::size_t slot = hashOf(entry.key) & mask;
        while (slots[slot].type != nullptr)
            slot = (slot + 1) & mask;
        slots[slot] = entry;
    }

    // At most half full, so that every probe soon meets an empty slot.
    std::vector<Slot> slots;
    std::size_t count = 0;
};

} // namespace detail
} // namespace vlmKalidor

#endif
