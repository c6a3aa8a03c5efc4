#ifndef VLMKALIDOR_SRC_REGISTRY_NAMETABLE_H
#define VLMKALIDOR_SRC_REGISTRY_NAMETABLE_H

#include "registry/OpenAddressingTable.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace vlmKalidor {
namespace detail {

namespace nametable {

inline std::uint64_t load64(const char* text)
{
    std::uint64_t word;
    std::memcpy(&word, text, 8);
    return word;
}

inline std::uint64_t load32(const char* text)
{
    std::uint32_t word;
    std::memcpy(&word, text, 4);
    return word;
}

} // namespace nametable

/// A hash of a name, fast on the short texts that name types and methods:
/// whole words, with the last bytes read as one word that may overlap the
/// one before.
inline std::uint64_t hashName(const char* text, std::size_t size)
{
    using nametable::load32;
    using nametable::load64;
    std::uint64_t hash = 0x9e3779b97f4a7c15ull ^ (size * 0xc4ceb9fe1a85ec53ull);
    std::uint64_t last;
    if (size >= 8)
    {
        for (std::size_t done = 0; done + 8 < size; done += 8)
        {
            hash = (hash ^ load64(text + done)) * 0xff51afd7ed558ccdull;
            hash ^= hash >> 32;
        }
        last = load64(text + size - 8);
    }
    else if (size >= 4)
    {
        last = (load32(text) << 32) | load32(text + size - 4);
    }
    else if (size > 0)
    {
        const auto byte = [text](std::size_t i) {
            return static_cast<std::uint64_t>(static_cast<unsigned char>(text[i]));
        };
        last = (byte(0) << 16) | (byte(size / 2) << 8) | byte(size - 1);
    }
    else
    {
        last = 0;
    }
    hash = (hash ^ last) * 0xc4ceb9fe1a85ec53ull;
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    return hash;
}

/// Whether two texts of `size` bytes are equal; inline, since names are
/// short and a library call would cost more than the comparison.
inline bool sameText(const char* first, const char* second, std::size_t size)
{
    using nametable::load64;
    if (size < 8)
    {
        for (std::size_t i = 0; i < size; ++i)
        {
            if (first[i] != second[i])
                return false;
        }
        return true;
    }
    for (std::size_t done = 0; done + 8 < size; done += 8)
    {
        if (load64(first + done) != load64(second + done))
            return false;
    }
    return load64(first + size - 8) == load64(second + size - 8);
}

/// A table from names to values, filled once and then only read, so that
/// any number of threads may look names up in it at the same time. The
/// first value added under a name stays.
template <typename Value> class NameTable
{
public:
    /// Adds `value` under `name` unless the name is there already; returns
    /// the value the name leads to, valid until the next addition.
    Value& add(const std::string& name, Value value)
    {
        const std::uint64_t hash = hashName(name.data(), name.size());
        const std::size_t present = locate(name, hash);
        if (present != absent)
            return entries[present].value;
        if (!slots.fits(entries.size() + 1))
            grow();
        entries.push_back({hash, name, std::move(value)});
        place(slots, entries.size() - 1);
        return entries.back().value;
    }

    /// The value of `name`, or null.
    const Value* find(const std::string& name) const
    {
        const std::size_t entry = locate(name, hashName(name.data(), name.size()));
        return entry == absent ? nullptr : &entries[entry].value;
    }

    bool operator==(const NameTable& other) const
    {
        if (entries.size() != other.entries.size())
            return false;
        for (const Entry& entry : entries)
        {
            const Value* theirs = other.find(entry.name);
            if (theirs == nullptr || !(*theirs == entry.value))
                return false;
        }
        return true;
    }

private:
    struct Entry
    {
        std::uint64_t hash;
        std::string name;
        Value value;
    };

    /// An entry's position plus one (0 for a free slot) and the high half
    /// of its hash, so that most mismatches are told without the entry.
    struct Slot
    {
        std::uint32_t entry = 0;
        std::uint32_t tag = 0;

        std::uint32_t occupant() const { return entry; }
    };

    static constexpr std::size_t absent = static_cast<std::size_t>(-1);

    static std::uint32_t tagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

    // The position of `name` in `entries`, or `absent`.
    std::size_t locate(const std::string& name, std::uint64_t hash) const
    {
        if (slots.slotCount() == 0)
            return absent;
        const std::uint32_t tag = tagOf(hash);
        const std::uint32_t found =
            slots.find(hash, [this, &name, hash, tag](const Slot& slot, std::uint32_t entry) {
                if (slot.tag != tag)
                    return false;
                const Entry& candidate = entries[entry - 1];
                return candidate.hash == hash && candidate.name.size() == name.size() &&
                       sameText(candidate.name.data(), name.data(), name.size());
            });
        return found == 0 ? absent : found - 1;
    }

    void grow()
    {
        OpenAddressingTable<Slot> larger(slots.slotCount() == 0 ? 16 : 2 * slots.slotCount());
        for (std::size_t i = 0; i < entries.size(); ++i)
            place(larger, i);
        slots = std::move(larger);
    }

    void place(OpenAddressingTable<Slot>& table, std::size_t entry) const
    {
        const std::uint64_t hash = entries[entry].hash;
        table.freeSlot(hash) = Slot{static_cast<std::uint32_t>(entry + 1), tagOf(hash)};
    }

    std::vector<Entry> entries;
    /// Empty until the first name is added.
    OpenAddressingTable<Slot> slots;
};

} // namespace detail
} // namespace vlmKalidor

#endif
