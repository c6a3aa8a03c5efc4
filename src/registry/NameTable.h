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

/// A hash of a name, fast on the short texts that name types and methods.
inline std::uint64_t hashName(const char* text, std::size_t size)
{
    std::uint64_t hash = 0x9e3779b97f4a7c15ull ^ size;
    for (; size >= 8; text += 8, size -= 8)
    {
        std::uint64_t word;
        std::memcpy(&word, text, 8);
        hash = (hash ^ word) * 0xff51afd7ed558ccdull;
        hash ^= hash >> 32;
    }
    std::uint64_t tail = 0;
    for (std::size_t i = 0; i < size; ++i)
        tail |= static_cast<std::uint64_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    hash = (hash ^ tail) * 0xc4ceb9fe1a85ec53ull;
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    return hash;
}

/// Whether two texts of `size` bytes are equal; inline, since names are
/// short and a library call would cost more than the comparison.
inline bool sameText(const char* first, const char* second, std::size_t size)
{
    for (; size >= 8; first += 8, second += 8, size -= 8)
    {
        std::uint64_t firstWord;
        std::uint64_t secondWord;
        std::memcpy(&firstWord, first, 8);
        std::memcpy(&secondWord, second, 8);
        if (firstWord != secondWord)
            return false;
    }
    for (; size > 0; ++first, ++second, --size)
    {
        if (*first != *second)
            return false;
    }
    return true;
}

/// A table from names to values, filled once and then only read, so that
/// any number of threads may look names up in it at the same time. The
/// first value added under a name stays.
template <typename Value>
class NameTable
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

    static constexpr std::size_t absent = static_cast<std::size_t>(-1);
    static constexpr std::uint32_t empty = 0;

    // The position of `name` in `entries`, or `absent`.
    std::size_t locate(const std::string& name, std::uint64_t hash) const
    {
        if (slots.empty())
            return absent;
        const std::size_t mask = slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask)
        {
            const std::uint32_t occupant = slots[slot];
            if (occupant == empty)
                return absent;
            const Entry& entry = entries[occupant - 1];
            if (entry.hash == hash && entry.name.size() == name.size() &&
                sameText(entry.name.data(), name.data(), name.size()))
                return occupant - 1;
        }
    }

    // Open addressing at most half full, so that every probe soon meets an
    // empty slot.
    void grow()
    {
        slots.assign(slots.empty() ? 16 : slots.size() * 2, empty);
        for (std::size_t i = 0; i < entries.size(); ++i)
            place(i);
    }

    void place(std::size_t entry)
    {
        const std::size_t mask = slots.size() - 1;
        std::size_t slot = entries[entry].hash & mask;
        while (slots[slot] != empty)
            slot = (slot + 1) & mask;
        slots[slot] = static_cast<std::uint32_t>(entry + 1);
    }

    std::vector<Entry> entries;
    // Each slot holds an index into `entries` plus one, or `empty`.
    std::vector<std::uint32_t> slots;
};

} // namespace detail
} // namespace vlmKalidor

#endif
