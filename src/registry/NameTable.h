#ifndef VLMKALIDOR_SRC_REGISTRY_NAMETABLE_H
#define VLMKALIDOR_SRC_REGISTRY_NAMETABLE_H

#include "registry/OpenAddressingTable.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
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

/// The first, middle and last byte of a text of 1 to 3 bytes, which between
/// them are all of its bytes.
inline std::uint64_t load3(const char* text, std::size_t size)
{
    const auto byte = [text](std::size_t i) {
        return static_cast<std::uint64_t>(static_cast<unsigned char>(text[i]));
    };
    return (byte(0) << 16) | (byte(size / 2) << 8) | byte(size - 1);
}

/// The two halves of the 128-bit product of `a` and `b`, folded into one
/// word: every bit of the result depends on every bit of both factors.
inline std::uint64_t foldedProduct(std::uint64_t a, std::uint64_t b)
{
#if defined(__SIZEOF_INT128__)
    __extension__ using Wide = unsigned __int128;
    const Wide product = static_cast<Wide>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
#else
    const std::uint64_t aLow = a & 0xffffffffu, aHigh = a >> 32;
    const std::uint64_t bLow = b & 0xffffffffu, bHigh = b >> 32;
    const std::uint64_t lowLow = aLow * bLow, lowHigh = aLow * bHigh, highLow = aHigh * bLow;
    const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xffffffffu) + (highLow & 0xffffffffu);
    const std::uint64_t low = (middle << 32) | (lowLow & 0xffffffffu);
    const std::uint64_t high = aHigh * bHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32);
    return low ^ high;
#endif
}

} // namespace nametable

/// A hash of a name, fast on the short texts that name types and methods:
/// up to 16 bytes are read as two words that may overlap, and one wide
/// multiplication mixes them with the length. Longer texts fold in 16 bytes
/// at a time first.
inline std::uint64_t hashName(const char* text, std::size_t size)
{
    using nametable::foldedProduct;
    using nametable::load32;
    using nametable::load64;
    constexpr std::uint64_t first = 0x9e3779b97f4a7c15ull;
    constexpr std::uint64_t second = 0xc4ceb9fe1a85ec53ull;
    std::uint64_t a;
    std::uint64_t b;
    if (size <= 16)
    {
        if (size >= 8)
        {
            a = load64(text);
            b = load64(text + size - 8);
        }
        else if (size >= 4)
        {
            a = load32(text);
            b = load32(text + size - 4);
        }
        else
        {
            a = size == 0 ? 0 : nametable::load3(text, size);
            b = 0;
        }
    }
    else
    {
        std::uint64_t seed = 0;
        for (std::size_t done = 0; done + 16 < size; done += 16)
            seed = foldedProduct(load64(text + done) ^ first, load64(text + done + 8) ^ second ^ seed);
        a = load64(text + size - 16) ^ seed;
        b = load64(text + size - 8);
    }
    return foldedProduct(a ^ first, b ^ second ^ size);
}

/// Whether two texts of `size` bytes are equal; inline, since names are
/// short and a library call would cost more than the comparison. Short
/// texts are compared as a few words that may overlap.
inline bool sameText(const char* first, const char* second, std::size_t size)
{
    using nametable::load32;
    using nametable::load64;
    if (size < 8)
    {
        if (size >= 4)
            return load32(first) == load32(second) && load32(first + size - 4) == load32(second + size - 4);
        // The first, middle and last byte are all of them; compared one by
        // one, as packing them first costs more than the comparisons.
        return size == 0 || (first[0] == second[0] && first[size / 2] == second[size / 2] &&
                             first[size - 1] == second[size - 1]);
    }
    if (size <= 16)
        return load64(first) == load64(second) && load64(first + size - 8) == load64(second + size - 8);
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
///
/// The names are kept one after another in one text, and each slot holds
/// where its name starts there, its length and half of its hash, so that a
/// lookup compares the name straight from the slot; the values sit apart.
template <typename Value> class NameTable
{
public:
    /// Adds `value` under `name` unless the name is there already; returns
    /// the value the name leads to, valid until the next addition.
    /// @throws std::length_error when the names would exceed 4 GiB together
    Value& add(const std::string& name, Value value)
    {
        const std::uint64_t hash = hashName(name.data(), name.size());
        if (const std::uint32_t present = locate(name.data(), name.size(), hash))
            return values[present - 1];
        if (name.size() > maxText - texts.size())
            throw std::length_error("NameTable: the names exceed 4 GiB");
        if (!slots.fits(values.size() + 1))
            grow();
        values.push_back(std::move(value));
        const Slot added{static_cast<std::uint32_t>(values.size()), tagOf(hash),
                         static_cast<std::uint32_t>(texts.size()), static_cast<std::uint32_t>(name.size())};
        texts.append(name);
        slots.freeSlot(hash) = added;
        return values.back();
    }

    /// The value of `name`, or null.
    const Value* find(const std::string& name) const
    {
        const std::uint32_t entry = locate(name.data(), name.size(), hashName(name.data(), name.size()));
        return entry == 0 ? nullptr : &values[entry - 1];
    }

    /// A copy of the value of `name`, or `absent`: for values as cheap to
    /// copy as a pointer, which then need no address tested.
    Value valueOr(const std::string& name, Value absent) const
    {
        const std::uint32_t entry = locate(name.data(), name.size(), hashName(name.data(), name.size()));
        return entry == 0 ? absent : values[entry - 1];
    }

    bool operator==(const NameTable& other) const
    {
        if (values.size() != other.values.size())
            return false;
        for (const Slot& slot : slots)
        {
            if (slot.entry == 0)
                continue;
            const char* name = texts.data() + slot.offset;
            const std::uint32_t theirs = other.locate(name, slot.size, hashName(name, slot.size));
            if (theirs == 0 || !(other.values[theirs - 1] == values[slot.entry - 1]))
                return false;
        }
        return true;
    }

private:
    /// An entry's position in `values` plus one (0 for a free slot), the
    /// high half of its hash, and where its name lies in `texts`.
    struct Slot
    {
        std::uint32_t entry = 0;
        std::uint32_t tag = 0;
        std::uint32_t offset = 0;
        std::uint32_t size = 0;

        std::uint32_t occupant() const { return entry; }
    };

    static constexpr std::size_t maxText = 0xffffffffu;

    static std::uint32_t tagOf(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }

    // The position of `name` in `values` plus one, or 0.
    std::uint32_t locate(const char* name, std::size_t size, std::uint64_t hash) const
    {
        // No slots exactly when no array: one test, where the count needs two.
        if (slots.begin() == nullptr)
            return 0;
        const std::uint32_t tag = tagOf(hash);
        const char* const base = texts.data();
        return slots.find(hash, [base, name, size, tag](const Slot& slot, std::uint32_t) {
            return slot.tag == tag && slot.size == size && sameText(base + slot.offset, name, size);
        });
    }

    void grow()
    {
        OpenAddressingTable<Slot> larger(slots.slotCount() == 0 ? 16 : 2 * slots.slotCount());
        for (const Slot& slot : slots)
        {
            if (slot.entry != 0)
                larger.freeSlot(hashName(texts.data() + slot.offset, slot.size)) = slot;
        }
        slots = std::move(larger);
    }

    std::vector<Value> values;
    /// Every name, one after another, without separators.
    std::string texts;
    /// Empty until the first name is added.
    OpenAddressingTable<Slot> slots;
};

} // namespace detail
} // namespace vlmKalidor

#endif
