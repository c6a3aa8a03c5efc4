#ifndef VLMKALIDOR_SRC_REGISTRY_IDENTITYTABLE_H
#define VLMKALIDOR_SRC_REGISTRY_IDENTITYTABLE_H

#include "registry/HiddenStatic.h"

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
/// The registry has one such table, and its slots are published in a
/// static of the library, so that a lookup reaches them with one load from
/// the library's own data, without going through the registry's record.
/// The slots are one array, open addressing with linear probing, at most
/// half full. Its first element is no slot but holds the mask of the
/// others, scaled to the size of a slot, so that the mask and the slots
/// come with one pointer, to the first slot, and a probe steps by bytes.
///
/// Lookups read without a lock while one writer, holding the registry lock,
/// adds entries: a slot's key is written before the type that marks it
/// taken, and an array that growth replaces is kept until the table is
/// destroyed, as a reader may still be probing it.
class IdentityTable
{
public:
    IdentityTable() = default;
    IdentityTable(const IdentityTable&) = delete;
    IdentityTable& operator=(const IdentityTable&) = delete;

    /// The type of `identity` in the published table, or null when it is
    /// not there or no registry has published one.
    static const Type* find(const ExtendedTypeInfo& identity)
    {
        const Slot* slots = published.load(std::memory_order_acquire);
        if (slots == nullptr)
            return nullptr;
        const Key key = keyOf(identity);
        const std::size_t mask = slots[-1].key;
        for (std::size_t offset = hashOf(key) & mask;; offset = (offset + sizeof(Slot)) & mask)
        {
            const Slot& slot = slotAt(slots, offset);
            const Type* type = slot.type.load(std::memory_order_acquire);
            if (type == nullptr || slot.key == key)
                return type;
        }
    }

    /// Makes room for one more entry, so that the next `add` cannot fail.
    void reserveOneMore();

    /// Adds a type not in the table yet, after `reserveOneMore`, and
    /// publishes the table that holds it.
    void add(const ExtendedTypeInfo& identity, const Type* type) noexcept;

    /// Makes lookups find nothing here until the next `add` of a table:
    /// before the registry that owns the published table goes.
    static void unpublish() noexcept { published.store(nullptr, std::memory_order_release); }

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
    };

    static_assert((sizeof(Slot) & (sizeof(Slot) - 1)) == 0,
                  "a scaled mask needs a slot of a power of two bytes");

    static_assert((ExtendedTypeInfo::referenceBit | ExtendedTypeInfo::constReferenceBit) < 4,
                  "the flags fit in the two low bits");

    static Key keyOf(const ExtendedTypeInfo& identity)
    {
        return reinterpret_cast<std::uintptr_t>(identity.stdType) | identity.flags;
    }

    /// The product's middle bits, rotated down to where the table's scaled
    /// mask takes them: each depends on the address bits below it, the
    /// flags included, and a rotation costs one instruction.
    static std::size_t hashOf(Key key)
    {
        const std::uint64_t hash = key * 0x9e3779b97f4a7c15ull;
        return static_cast<std::size_t>((hash >> 25) | (hash << 39));
    }

    /// The slot `offset` bytes after the first one; `offset` is a multiple
    /// of the slot's size.
    static const Slot& slotAt(const Slot* slots, std::size_t offset)
    {
        return *reinterpret_cast<const Slot*>(reinterpret_cast<const char*>(slots) + offset);
    }

    /// A table of `slotCount` free slots, a power of two, after its scaled
    /// mask.
    static std::unique_ptr<Slot[]> emptyTable(std::size_t slotCount);
    static std::size_t slotCountOf(const Slot* table);
    static void place(Slot* table, Key key, const Type* type) noexcept;

    /// The slots lookups probe, just after the mask: those of the last
    /// array of `tables` that `add` filled, or null.
    VLMKALIDOR_HIDDEN static std::atomic<const Slot*> published;

    /// Every array made, the one the writer fills last; the ones before it
    /// are only kept for readers still in them.
    std::vector<std::unique_ptr<Slot[]>> tables;
    std::size_t count = 0;
};

} // namespace detail
} // namespace vlmKalidor

#endif
