#ifndef VLMKALIDOR_SRC_REGISTRY_IDENTITYTABLE_H
#define VLMKALIDOR_SRC_REGISTRY_IDENTITYTABLE_H

#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Fwd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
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
        const Table* table = current.load(std::memory_order_acquire);
        if (table == nullptr)
            return nullptr;
        const Key key = keyOf(identity);
        for (std::size_t slot = hashOf(key) & table->mask;; slot = (slot + 1) & table->mask)
        {
            const Slot& probed = table->slots[slot];
            const Type* type = probed.type.load(std::memory_order_acquire);
            if (type == nullptr)
                return nullptr;
            if (probed.key.info == key.info && probed.key.flags == key.flags)
                return type;
        }
    }

    /// Makes room for one more entry, so that the next `add` cannot fail.
    void reserveOneMore()
    {
        const std::size_t size = tables.empty() ? 0 : tables.back()->mask + 1;
        if ((count + 1) * 2 <= size)
            return;
        tables.reserve(tables.size() + 1);
        std::unique_ptr<Table> larger(new Table(size == 0 ? 16 : size * 2));
        if (!tables.empty())
        {
            const Table& old = *tables.back();
            for (std::size_t i = 0; i <= old.mask; ++i)
            {
                if (const Type* type = old.slots[i].type.load(std::memory_order_relaxed))
                    place(*larger, old.slots[i].key, type);
            }
        }
        current.store(larger.get(), std::memory_order_release);
        tables.push_back(std::move(larger));
    }

    /// Adds a type not in the table yet, after `reserveOneMore`.
    void add(const ExtendedTypeInfo& identity, const Type* type) noexcept
    {
        place(*tables.back(), keyOf(identity), type);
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
        Key key{nullptr, 0};
        /// Null while the slot is free; set last, once the key is written.
        std::atomic<const Type*> type{nullptr};
    };

    struct Table
    {
        explicit Table(std::size_t slotCount) : mask(slotCount - 1), slots(new Slot[slotCount]) {}

        const std::size_t mask;
        std::unique_ptr<Slot[]> slots;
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

    static void place(Table& table, const Key& key, const Type* type) noexcept
    {
        std::size_t slot = hashOf(key) & table.mask;
        while (table.slots[slot].type.load(std::memory_order_relaxed) != nullptr)
            slot = (slot + 1) & table.mask;
        table.slots[slot].key = key;
        table.slots[slot].type.store(type, std::memory_order_release);
    }

    /// The table readers probe: the last of `tables`.
    std::atomic<const Table*> current{nullptr};
    // Each at most half full, so that every probe soon meets an empty slot;
    // the ones before the last are only kept for readers still in them.
    std::vector<std::unique_ptr<Table>> tables;
    std::size_t count = 0;
};

} // namespace detail
} // namespace vlmKalidor

#endif
