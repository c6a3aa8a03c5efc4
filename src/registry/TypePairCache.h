#ifndef VLMKALIDOR_SRC_REGISTRY_TYPEPAIRCACHE_H
#define VLMKALIDOR_SRC_REGISTRY_TYPEPAIRCACHE_H

#include "registry/OpenAddressingTable.h"
#include "registry/RegistryChanges.h"

#include <vlmKalidor/Export.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace vlmKalidor {

class Type;

namespace detail {

/// Answers remembered per ordered pair of types, valid for one registry
/// generation. Lookups read without a lock and may run on several threads
/// at once; filing an answer takes a lock.
///
/// Each pair has one entry, `Answers` made empty when the first answer for
/// the pair is filed. Callers file their parts of it under the lock, each
/// part once, published so that a reader sees a part only once it is whole;
/// nothing filed is changed or freed until `clear`, so a reader may keep
/// using it. The first answer filed after a registry change starts a new
/// table; the entries and tables of the older generations are only retired,
/// as a reader that checked the generation before the change may still be
/// probing them, and are freed by `clear` when the registry is destroyed,
/// which no lookup runs concurrently with.
template <typename Answers> class TypePairCache
{
public:
    TypePairCache() = default;
    TypePairCache(const TypePairCache&) = delete;
    TypePairCache& operator=(const TypePairCache&) = delete;

    /// The answers for (source, target) in the current generation, or null.
    const Answers* find(const Type& source, const Type& target) const
    {
        if (tableGeneration.load(std::memory_order_acquire) != registryGeneration())
            return nullptr;
        const Entry* entry = entryIn(*tables.current(), source, target);
        return entry == nullptr ? nullptr : &entry->answers;
    }

    /// How many hint slots the hinted lookups take: enough for one per
    /// built-in arithmetic type in each of two kinds of lookup.
    static constexpr std::size_t hintCount = 40;

    /// For a caller that asks for pairs mostly the same under each `hint`
    /// (below hintCount): the answers of the pair found last under that
    /// hint by `findAndHint` when it is (source, target), in the current
    /// generation; null otherwise, and then `findAndHint` decides. Needs no
    /// cache object, as the hints are shared by the one cache of `Answers`
    /// the library keeps.
    static const Answers* hinted(std::size_t hint, const Type& source, const Type& target)
    {
        const Entry* entry = hints[hint].load(std::memory_order_acquire);
        // An entry is freed only by `clear`, which forgets the hints first.
        if (entry != nullptr && entry->source == &source && entry->target == &target &&
            entry->generation == registryGeneration())
            return &entry->answers;
        return nullptr;
    }

    /// What `find` gives; the entry found is then the one of `hint`.
    VLMKALIDOR_COLD const Answers* findAndHint(std::size_t hint, const Type& source, const Type& target) const
    {
        if (tableGeneration.load(std::memory_order_acquire) != registryGeneration())
            return nullptr;
        const Entry* entry = entryIn(*tables.current(), source, target);
        if (entry == nullptr)
            return nullptr;
        hints[hint].store(entry, std::memory_order_release);
        return &entry->answers;
    }

    /// The generation to pass to `file` for an answer worked out from now on.
    static std::uint64_t generationNow() { return registryGeneration(); }

    /// Calls `fill(answers)` on the answers for (source, target), made empty
    /// when there are none yet, under the lock, and returns them. Null, with
    /// nothing filed, when the registry changed since `generation` (working
    /// out the answer may itself have registered a type).
    template <typename Fill>
    const Answers* file(const Type& source, const Type& target, std::uint64_t generation, Fill fill)
    {
        std::lock_guard<std::mutex> guard(adding);
        if (registryGeneration() != generation)
            return nullptr;
        if (tableGeneration.load(std::memory_order_relaxed) != generation)
        {
            startOver();
            tableGeneration.store(generation, std::memory_order_release);
        }
        Entry* entry = entryOf(source, target, generation);
        fill(entry->answers);
        return &entry->answers;
    }

    /// Frees every answer and table, retired or current; only while no
    /// lookup runs.
    void clear()
    {
        std::lock_guard<std::mutex> guard(adding);
        tableGeneration.store(0, std::memory_order_release);
        for (std::atomic<const Entry*>& hint : hints)
            hint.store(nullptr, std::memory_order_relaxed);
        tables.clear();
        entries.clear();
        retiredEntries.clear();
    }

private:
    struct Entry
    {
        const Type* source;
        const Type* target;
        /// The registry generation the entry answers for.
        std::uint64_t generation;
        Answers answers;
    };

    struct Slot
    {
        /// Null while the slot is free; set once the entry is made.
        std::atomic<Entry*> entry{nullptr};

        Entry* occupant() const { return entry.load(std::memory_order_acquire); }
    };

    static constexpr std::size_t firstSlotCount = 64;

    static std::uint64_t hashOf(const Type& source, const Type& target)
    {
        auto bits = [](const Type& type) {
            return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(&type));
        };
        const std::uint64_t hash =
            bits(source) * 0x9E3779B97F4A7C15ull ^ bits(target) * 0xC2B2AE3D27D4EB4Full;
        return hash ^ (hash >> 29);
    }

    static Entry* entryIn(const OpenAddressingTable<Slot>& table, const Type& source, const Type& target)
    {
        return table.find(hashOf(source, target), [&source, &target](const Slot&, const Entry* probed) {
            return probed->source == &source && probed->target == &target;
        });
    }

    static void place(OpenAddressingTable<Slot>& table, Entry* entry) noexcept
    {
        table.freeSlot(hashOf(*entry->source, *entry->target)).entry.store(entry, std::memory_order_release);
    }

    /// The entry of (source, target) in this generation, added when there
    /// is none.
    Entry* entryOf(const Type& source, const Type& target, std::uint64_t generation)
    {
        if (Entry* found = entryIn(tables.writable(), source, target))
            return found;
        entries.reserve(entries.size() + 1);
        std::unique_ptr<Entry> added(new Entry{&source, &target, generation, {}});
        OpenAddressingTable<Slot>& table =
            tables.roomFor(entries.size() + 1, [this](OpenAddressingTable<Slot>& larger) {
                for (const std::unique_ptr<Entry>& entry : entries)
                    place(larger, entry.get());
            });
        place(table, added.get());
        entries.push_back(std::move(added));
        return entries.back().get();
    }

    /// A new empty table; the entries and tables of the old generation are
    /// retired.
    void startOver()
    {
        retiredEntries.reserve(retiredEntries.size() + entries.size());
        tables.startOver();
        for (std::unique_ptr<Entry>& entry : entries)
            retiredEntries.push_back(std::move(entry));
        entries.clear();
    }

    /// The generation of the published table; 0 while there is none, a
    /// count the registry never has.
    std::atomic<std::uint64_t> tableGeneration{0};
    std::mutex adding;
    /// What the lock guards: the tables, each at most half full, and the
    /// entries of this generation.
    PublishedTable<Slot> tables{firstSlotCount};
    std::vector<std::unique_ptr<Entry>> entries;
    /// The entries of past generations, kept for readers.
    std::vector<std::unique_ptr<Entry>> retiredEntries;
    /// The entry found last under each hint, or null.
    static inline std::atomic<const Entry*> hints[hintCount] = {};
};

} // namespace detail
} // namespace vlmKalidor

#endif
