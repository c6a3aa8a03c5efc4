#ifndef VLMKALIDOR_SRC_REGISTRY_IDENTITYTABLE_H
#define VLMKALIDOR_SRC_REGISTRY_IDENTITYTABLE_H

#include "registry/OpenAddressingTable.h"

#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Fwd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

namespace vlmKalidor {
namespace detail {

/// The registry's types by the address of their language type information
/// and their reference flags: a shortcut in front of the type map, whose
/// order compares type names. The same address always means the same type,
/// so what is found here is what the map holds. An identity made from
/// another type information object for the same type (another module's
/// copy) is not found here; lookup then falls back to the map.
///
/// Lookups read without a lock while one writer, holding the registry lock,
/// adds entries: a slot's key is written before the type that marks it
/// taken, and a table that growth replaces is kept until the registry is
/// destroyed, as a reader may still be probing it.
class IdentityTable
{
public:
    IdentityTable() = default;
    IdentityTable(const IdentityTable&) = delete;
    IdentityTable& operator=(const IdentityTable&) = delete;

    const Type* find(const ExtendedTypeInfo& identity) const
    {
        const Table* table = tables.current();
        if (table == nullptr)
            return nullptr;
        const Key key = keyOf(identity);
        return table->find(hashOf(key), [key](const Slot& slot, const Type*) { return slot.key == key; });
    }

    /// Makes room for one more entry, so that the next `add` cannot fail.
    void reserveOneMore()
    {
        tables.roomFor(count + 1, [this](Table& larger) {
            if (const Table* old = tables.current())
            {
                for (const Slot& slot : *old)
                {
                    if (const Type* type = slot.type.load(std::memory_order_relaxed))
                        place(larger, slot.key, type);
                }
            }
        });
    }

    /// Adds a type not in the table yet, after `reserveOneMore`.
    void add(const ExtendedTypeInfo& identity, const Type* type) noexcept
    {
        place(tables.writable(), keyOf(identity), type);
        ++count;
    }

private:
    /// The address of the type information with the reference flags in its
    /// low bits, which the alignment of type information leaves free: one
    /// word, so that a slot takes two.
    using Key = std::uintptr_t;

    static_assert(alignof(std::type_info) >= 4, "two low address bits hold the reference flags");

    struct Slot
    {
        Key key = 0;
        /// Null while the slot is free; set last, once the key is written.
        std::atomic<const Type*> type{nullptr};

        const Type* occupant() const { return type.load(std::memory_order_acquire); }
    };

    using Table = OpenAddressingTable<Slot>;

    static Key keyOf(const ExtendedTypeInfo& identity)
    {
        return reinterpret_cast<std::uintptr_t>(&identity.stdTypeInfo()) | (identity.isRef() ? 1u : 0u) |
               (identity.isConstRef() ? 2u : 0u);
    }

    /// The product's middle bits, rotated down to where the table's mask
    /// takes them: each depends on the address bits below it, the flags
    /// included, and a rotation costs one instruction.
    static std::uint64_t hashOf(Key key)
    {
        const std::uint64_t hash = key * 0x9e3779b97f4a7c15ull;
        return (hash >> 29) | (hash << 35);
    }

    static void place(Table& table, Key key, const Type* type) noexcept
    {
        Slot& slot = table.freeSlot(hashOf(key));
        slot.key = key;
        slot.type.store(type, std::memory_order_release);
    }

    // Each at most half full; the ones before the current are only kept for
    // readers still in them.
    PublishedTable<Slot> tables{16};
    std::size_t count = 0;
};

} // namespace detail
} // namespace vlmKalidor

#endif
