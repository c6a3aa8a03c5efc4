#ifndef VLMKALIDOR_SRC_REGISTRY_OPENADDRESSINGTABLE_H
#define VLMKALIDOR_SRC_REGISTRY_OPENADDRESSINGTABLE_H

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vlmKalidor {
namespace detail {

/// A power-of-two array of slots in which each entry sits in the first free
/// slot on the probe path from its hash (open addressing, linear probing),
/// and is found by walking that path until it or a free slot turns up.
/// Nothing is ever removed, so there are no tombstones; the owner fills a
/// larger table before this one is more than half full, so that every probe
/// soon meets a free slot.
///
/// A `Slot` is free when default-constructed and tells what occupies it
/// through `occupant()`, whose result equals a value-initialised one exactly
/// while the slot is free. How an occupant is written (plainly, or
/// atomically for readers that take no lock) is the slot's business.
template <typename Slot> class OpenAddressingTable
{
public:
    using Occupant = decltype(std::declval<const Slot&>().occupant());

    /// A table without slots, which allocates nothing; fill a larger one
    /// before the first entry.
    OpenAddressingTable() = default;
    /// `slotCount` is a power of two.
    explicit OpenAddressingTable(std::size_t slotCount) : mask(slotCount - 1), slots(new Slot[slotCount]()) {}

    /// The occupant of the first slot on the path of `hash` that
    /// `matches(slot, occupant)` accepts, or the free occupant when the path
    /// reaches a free slot first. Only on a table with slots.
    template <typename Matches> Occupant find(std::uint64_t hash, Matches matches) const
    {
        for (std::size_t index = static_cast<std::size_t>(hash) & mask;; index = (index + 1) & mask)
        {
            const Slot& slot = slots[index];
            const Occupant occupant = slot.occupant();
            if (occupant == Occupant() || matches(slot, occupant))
                return occupant;
        }
    }

    /// The slot where an entry of `hash` that is not in the table belongs.
    Slot& freeSlot(std::uint64_t hash)
    {
        std::size_t index = static_cast<std::size_t>(hash) & mask;
        while (slots[index].occupant() != Occupant())
            index = (index + 1) & mask;
        return slots[index];
    }

    std::size_t slotCount() const { return slots == nullptr ? 0 : mask + 1; }

    /// Whether `count` entries leave the table at most half full.
    bool fits(std::size_t count) const { return 2 * count <= slotCount(); }

    const Slot* begin() const { return slots.get(); }
    const Slot* end() const { return slots.get() + slotCount(); }

private:
    std::size_t mask = 0;
    std::unique_ptr<Slot[]> slots;
};

/// An OpenAddressingTable that readers probe without a lock while one writer
/// at a time (holding the owner's lock) fills it. Its slots publish their
/// occupants atomically, the occupant written last. A table is replaced
/// whole, by a larger copy or an empty one, and every table replaced is
/// kept until `clear`, as a reader may still be probing it.
template <typename Slot> class PublishedTable
{
public:
    using Table = OpenAddressingTable<Slot>;

    /// `firstSlotCount`, a power of two, is the size of a table started
    /// empty.
    explicit PublishedTable(std::size_t firstSlotCount) : firstSlotCount(firstSlotCount) {}
    PublishedTable(const PublishedTable&) = delete;
    PublishedTable& operator=(const PublishedTable&) = delete;

    /// The table readers probe; null before the first entry's room is made.
    const Table* current() const { return published.load(std::memory_order_acquire); }

    /// The published table, for the writer to fill; there must be one.
    Table& writable() { return *tables.back(); }

    /// The writer's table, with room for `count` entries: when the current
    /// one would be more than half full, or there is none, a larger one is
    /// made, given the entries by `refill(table)`, and published.
    /// `refill` must not throw.
    template <typename Refill> Table& roomFor(std::size_t count, Refill refill)
    {
        if (!tables.empty() && tables.back()->fits(count))
            return *tables.back();
        std::size_t slotCount = tables.empty() ? firstSlotCount : 2 * tables.back()->slotCount();
        while (2 * count > slotCount)
            slotCount *= 2;
        tables.reserve(tables.size() + 1);
        std::unique_ptr<Table> larger(new Table(slotCount));
        refill(*larger);
        publish(std::move(larger));
        return *tables.back();
    }

    /// Publishes an empty table, so that readers no longer see the entries
    /// of the one it replaces.
    Table& startOver()
    {
        tables.reserve(tables.size() + 1);
        publish(std::unique_ptr<Table>(new Table(firstSlotCount)));
        return *tables.back();
    }

    /// Frees every table, current or replaced; only while no reader runs.
    void clear()
    {
        published.store(nullptr, std::memory_order_release);
        tables.clear();
    }

private:
    // After a reserve, so that nothing fails once readers may see `table`.
    void publish(std::unique_ptr<Table> table) noexcept
    {
        published.store(table.get(), std::memory_order_release);
        tables.push_back(std::move(table));
    }

    const std::size_t firstSlotCount;
    std::atomic<const Table*> published{nullptr};
    /// Every table made since `clear`, the published one last.
    std::vector<std::unique_ptr<Table>> tables;
};

} // namespace detail
} // namespace vlmKalidor

#endif
