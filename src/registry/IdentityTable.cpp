/*
 * Fills and grows the arrays that lookups probe. The work that can throw, allocating a larger
 * array and copying the entries over, is done in reserveOneMore, so add only has to fill a free
 * slot and publish. Each add therefore relies on a reserveOneMore before it.
 */
#include "registry/IdentityTable.h"

#include <utility>

namespace vlmKalidor {
namespace detail {

namespace {

/// The slots of the first table.
constexpr std::size_t firstSlotCount = 16;

} // namespace

std::atomic<const IdentityTable::Slot*> IdentityTable::published{nullptr};

std::unique_ptr<IdentityTable::Slot[]> IdentityTable::emptyTable(std::size_t slotCount)
{
    std::unique_ptr<Slot[]> table(new Slot[slotCount + 1]());
    // With 16 slots of 16 bytes the mask is 240, and slotCountOf gets 240 / 16 + 1 = 16 back.
    table[0].key = (slotCount - 1) * sizeof(Slot);
    return table;
}

std::size_t IdentityTable::slotCountOf(const Slot* table)
{
    return table[0].key / sizeof(Slot) + 1;
}

void IdentityTable::place(Slot* table, Key key, const Type* type) noexcept
{
    const std::size_t last = slotCountOf(table) - 1;
    Slot* slots = table + 1;
    // The masked hash is a byte offset; dividing makes it an index. The probe ends because a free
    // slot always remains.
    std::size_t index = (hashOf(key) & table[0].key) / sizeof(Slot);
    while (slots[index].type.load(std::memory_order_relaxed) != nullptr)
        index = (index + 1) & last;
    slots[index].key = key;
    slots[index].type.store(type, std::memory_order_release);
}

void IdentityTable::reserveOneMore()
{
    // With 16 slots, the eighth entry needs 16 and fits; the ninth needs 18 and doubles the array.
    const std::size_t needed = 2 * (count + 1);
    const std::size_t slotCount = tables.empty() ? 0 : slotCountOf(tables.back().get());
    if (needed <= slotCount)
        return;
    std::size_t larger = slotCount == 0 ? firstSlotCount : 2 * slotCount;
    while (needed > larger)
        larger *= 2;
    tables.reserve(tables.size() + 1);
    std::unique_ptr<Slot[]> table = emptyTable(larger);
    if (!tables.empty())
    {
        const Slot* old = tables.back().get();
        for (std::size_t i = 1; i <= slotCount; ++i)
        {
            if (const Type* type = old[i].type.load(std::memory_order_relaxed))
                place(table.get(), old[i].key, type);
        }
    }
    // Published by the next add, which fills it: until then readers keep
    // the table they have, which holds the same entries.
    tables.push_back(std::move(table));
}

void IdentityTable::add(const ExtendedTypeInfo& identity, const Type* type) noexcept
{
    Slot* table = tables.back().get();
    place(table, keyOf(identity), type);
    ++count;
    // Release order lets a reader that loads this pointer see the mask and the copied entries too.
    published.store(table + 1, std::memory_order_release);
}

} // namespace detail
} // namespace vlmKalidor
