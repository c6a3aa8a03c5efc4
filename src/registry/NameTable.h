#ifndef VLMKALIDOR_SRC_REGISTRY_NAMETABLE_H
#define VLMKALIDOR_SRC_REGISTRY_NAMETABLE_H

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
        if ((entries.size() + 1) * 2 > slots.size())
            grow();
        entries.push_back({hash, name, std::move(value)});
        place(entries.size() - 1);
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

    /// An entry's position plus one (0 for an empty slot) and the high half
    /// of its hash, so that most mismatches are told without the entry.
    struct Slot
    {
        std::uint32_t occupant;
        std::uint32_t tag;
    };

    static constexpr std::size_t absent = static_cast<std::size_t>(-1);
    static constexpr std::uint32_t empty = 0;

    static std::uint32_t tagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

    // The position of `name` in `entries`, or `absent`.
    std::size_t locate(const std::string& name, std::uint64_t hash) const
    {
        if (slots.empty())
            return absent;
        const std::size_t mask = slots.size() - 1;
        const std::uint32_t tag = tagOf(hash);
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask)
        {
            const Slot& probed = slots[slot];
            if (probed.occupant == empty)
                return absent;
            if (probed.tag != tag)
                continue;
            const Entry& entry = entries[probed.occupant - 1];
            if (entry.hash == hash && entry.name.size() == name.size() &&
                sameText(entry.name.data(), name.data(), name.size()))
                return probed.occupant - 1;
        }
    }

    // Open addressing at most half full, so that every probe soon meets an
    // empty slot.
    void grow()
    {
        slots.assign(slots.empty() ? 16 : slots.size() * 2, Slot{empty, 0});
        for (std::size_t i = 0; i < entries.size(); ++i)
            place(i);
    }

    void place(std::size_t entry)
    {
        const std::size_t mask = slots.size() - 1;
        const std::uint64_t hash = entries[entry].hash;
        std::size_t slot = hash & mask;
        while (slots[slot].occupant != empty)
            slot = (slot + 1) & mask;
        slots[slot] = Slot{static_cast<std::uint32_t>(entry + 1), tagOf(hash)};
    }

    std::vector<Entry> entries;
    std::vector<Slot> slots;
};

} // namespace detail
} // namespace vlmKalidor

#endif
