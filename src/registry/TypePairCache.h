#ifndef VLMKALIDOR_SRC_REGISTRY_TYPEPAIRCACHE_H
#define VLMKALIDOR_SRC_REGISTRY_TYPEPAIRCACHE_H

#include "registry/RegistryChanges.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace vlmKalidor {

class Type;

namespace detail {

/// Answers remembered per ordered pair of types, valid for one registry
/// generation. Lookups read without a lock and may run on several threads
/// at once; adding an answer takes a lock.
///
/// An answer, once added, is never changed or freed until `clear`, so a
/// reader may keep using it. The first answer added after a registry change
/// starts a new table; the answers and tables of the older generations are
/// only retired, as a reader that checked the generation before the change
/// may still be probing them, and are freed by `clear` when the registry is
/// destroyed, which no lookup runs concurrently with.
template <typename Answer> class TypePairCache
{
public:
    TypePairCache() = default;
    TypePairCache(const TypePairCache&) = delete;
    TypePairCache& operator=(const TypePairCache&) = delete;

    /// The answer for (source, target) in the current generation, or null.
    const Answer* find(const Type& source, const Type& target) const
    {
        if (tableGeneration.load(std::memory_order_acquire) != registryGeneration())
            return nullptr;
        const Table* current = table.load(std::memory_order_acquire);
        for (std::size_t slot = current->slotOf(source, target);; slot = (slot + 1) & current->mask)
        {
            const Entry* entry = current->slots[slot].load(std::memory_order_acquire);
            if (entry == nullptr)
                return nullptr;
            if (entry->source == &source && entry->target == &target)
                return &entry->answer;
        }
    }

    /// The generation to pass to `add` for an answer worked out from now on.
    static std::uint64_t generationNow() { return registryGeneration(); }

    /// Files `answer` for (source, target), worked out in `generation`, and
    /// returns the answer filed: the one another thread filed first, if any.
    /// Null, with nothing filed, when the registry changed since `generation`
    /// (working out the answer may itself have registered a type).
    const Answer* add(const Type& source, const Type& target, Answer answer, std::uint64_t generation)
    {
        std::lock_guard<std::mutex> guard(adding);
        if (registryGeneration() != generation)
            return nullptr;
        if (tableGeneration.load(std::memory_order_relaxed) != generation)
        {
            startOver();
            tableGeneration.store(generation, std::memory_order_release);
        }
        else if (const Answer* filed = find(source, target))
        {
            return filed;
        }
        Table* current = tables.back().get();
        // At most half full, so that every probe meets an empty slot soon.
        if (2 * (entries.size() + 1) > current->mask + 1)
            current = grow();
        entries.push_back(std::make_unique<Entry>(Entry{&source, &target, std::move(answer)}));
        const Entry* entry = entries.back().get();
        current->slots[current->freeSlot(source, target)].store(entry, std::memory_order_release);
        return &entry->answer;
    }

    /// Frees every answer and table, retired or current; only while no
    /// lookup runs.
    void clear()
    {
        std::lock_guard<std::mutex> guard(adding);
        tableGeneration.store(0, std::memory_order_release);
        table.store(nullptr, std::memory_order_release);
        entries.clear();
        tables.clear();
        retiredEntries.clear();
        retiredTables.clear();
    }

private:
    struct Entry
    {
        const Type* source;
        const Type* target;
        Answer answer;
    };

    struct Table
    {
        explicit Table(std::size_t slotCount)
            : mask(slotCount - 1), slots(new std::atomic<const Entry*>[slotCount])
        {
            for (std::size_t i = 0; i < slotCount; ++i)
                slots[i].store(nullptr, std::memory_order_relaxed);
        }

        std::size_t slotOf(const Type& source, const Type& target) const
        {
            auto bits = [](const Type& type) {
                return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&type));
            };
            std::uint64_t hash = bits(source) * 0x9E3779B97F4A7C15ull ^ bits(target) * 0xC2B2AE3D27D4EB4Full;
            hash ^= hash >> 29;
            return static_cast<std::size_t>(hash) & mask;
        }

        std::size_t freeSlot(const Type& source, const Type& target) const
        {
            std::size_t slot = slotOf(source, target);
            while (slots[slot].load(std::memory_order_relaxed) != nullptr)
                slot = (slot + 1) & mask;
            return slot;
        }

        const std::size_t mask;
        std::unique_ptr<std::atomic<const Entry*>[]> slots;
    };

    static constexpr std::size_t initialSlotCount = 64;

    /// A new empty table; the answers and tables of the old generation are
    /// retired.
    void startOver()
    {
        std::unique_ptr<Table> fresh = std::make_unique<Table>(initialSlotCount);
        retiredEntries.reserve(retiredEntries.size() + entries.size());
        retiredTables.reserve(retiredTables.size() + tables.size());
        tables.reserve(1);
        for (std::unique_ptr<Entry>& entry : entries)
            retiredEntries.push_back(std::move(entry));
        for (std::unique_ptr<Table>& old : tables)
            retiredTables.push_back(std::move(old));
        entries.clear();
        tables.clear();
        table.store(fresh.get(), std::memory_order_release);
        tables.push_back(std::move(fresh));
    }

    /// A table of twice the size with the same answers. The smaller one is
    /// kept until the generation ends, as readers may still be probing it.
    Table* grow()
    {
        const Table& old = *tables.back();
        std::unique_ptr<Table> larger = std::make_unique<Table>(2 * (old.mask + 1));
        for (const std::unique_ptr<Entry>& entry : entries)
            larger->slots[larger->freeSlot(*entry->source, *entry->target)].store(entry.get(),
                                                                                  std::memory_order_relaxed);
        Table* published = larger.get();
        tables.push_back(std::move(larger));
        table.store(published, std::memory_order_release);
        return published;
    }

    /// The table readers probe; valid while `tableGeneration` is current.
    std::atomic<const Table*> table{nullptr};
    /// The generation of `table`; 0 while there is none, a count the
    /// registry never has.
    std::atomic<std::uint64_t> tableGeneration{0};
    std::mutex adding;
    /// What the lock guards: the answers, and the tables of this
    /// generation, the current one last.
    std::vector<std::unique_ptr<Entry>> entries;
    std::vector<std::unique_ptr<Table>> tables;
    /// The answers and tables of past generations, kept for readers.
    std::vector<std::unique_ptr<Entry>> retiredEntries;
    std::vector<std::unique_ptr<Table>> retiredTables;
};

} // namespace detail
} // namespace vlmKalidor

#endif
