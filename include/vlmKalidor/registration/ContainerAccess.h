#ifndef VLMKALIDOR_REGISTRATION_CONTAINERACCESS_H
#define VLMKALIDOR_REGISTRATION_CONTAINERACCESS_H

#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/Arguments.h>
#include <vlmKalidor/registration/StdTraits.h>

#include <climits>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// The item operations of a sequence container X, with checked positions:
/// a position past the items raises std::out_of_range naming `subject`
/// (for instance "array property `geo::Polygon::vertices'"). What X lacks,
/// or what its element type cannot take from a Value (a non-copyable
/// element such as std::unique_ptr), is false in the flags below and must
/// not be called.
template <typename X> struct SequenceAccess
{
    using Traits = SequenceTraits<X>;
    using Element = typename Traits::Element;
    /// What reading an item gives: a reference into X, or a bool for
    /// std::vector<bool>.
    using Reading = typename X::const_reference;

    static constexpr bool fromValue = isCopyable<Element>;
    static constexpr bool canSet = Traits::canSet && fromValue && std::is_copy_assignable<Element>::value;
    static constexpr bool canAdd = Traits::canAdd && fromValue;
    static constexpr bool canInsert = Traits::canInsert && fromValue;
    static constexpr bool canRemove = Traits::canRemove;

    static std::size_t size(const X& items)
    {
        return static_cast<std::size_t>(std::distance(items.begin(), items.end()));
    }

    /// @throws std::out_of_range when an int cannot count the items.
    static int count(const X& items, const std::string& subject)
    {
        const std::size_t itemCount = size(items);
        if (itemCount > static_cast<std::size_t>(INT_MAX))
            throw std::out_of_range(subject + " holds more items than an int counts");
        return static_cast<int>(itemCount);
    }

    static Reading get(const X& items, long long position, const std::string& subject)
    {
        return *std::next(items.begin(), itemAt(items, position, subject));
    }

    static void set(X& items, long long position, Element item, const std::string& subject)
    {
        *std::next(items.begin(), itemAt(items, position, subject)) = std::move(item);
    }

    static void add(X& items, Element item)
    {
        if constexpr (Traits::isSet)
            items.insert(std::move(item));
        else
            items.push_back(std::move(item));
    }

    static void insert(X& items, long long position, Element item, const std::string& subject)
    {
        const std::size_t itemCount = size(items);
        if (position < 0 || static_cast<unsigned long long>(position) > itemCount)
            throw std::out_of_range(subject + " cannot insert at position " + std::to_string(position) +
                                    " (size " + std::to_string(itemCount) + ")");
        items.insert(std::next(items.begin(), static_cast<std::ptrdiff_t>(position)), std::move(item));
    }

    static void remove(X& items, long long position, const std::string& subject)
    {
        items.erase(std::next(items.begin(), itemAt(items, position, subject)));
    }

    /// An item read from a Value as the library converts arguments. Items
    /// held by std::shared_ptr are read as plain pointers, an empty one as a
    /// null pointer, so a null pointer stores an empty one.
    static Element read(const Value& item)
    {
        if constexpr (SmartPointerTraits<Element>::value)
        {
            if (item.getType().isPointer() && item.isNullPointer())
                return Element();
        }
        return CopiedArgument<Element>(item).get();
    }

private:
    static std::ptrdiff_t itemAt(const X& items, long long position, const std::string& subject)
    {
        const std::size_t itemCount = size(items);
        if (position < 0 || static_cast<unsigned long long>(position) >= itemCount)
            throw std::out_of_range(subject + " has no item at position " + std::to_string(position) +
                                    " (size " + std::to_string(itemCount) + ")");
        return static_cast<std::ptrdiff_t>(position);
    }
};

/// The entry operations of an associative container X. A key without
/// entry raises std::out_of_range naming `subject` and the key, when the
/// key prints. In a std::multimap the first entry of a key stands for the
/// key: it is read and assigned, removing a key removes all its entries,
/// and each key is listed once.
template <typename X> struct AssociativeAccess
{
    using Key = typename AssociativeTraits<X>::Key;
    using Mapped = typename AssociativeTraits<X>::Mapped;

    static constexpr bool canAssign = isCopyable<Key> && isCopyable<Mapped>;

    /// The entry standing for `key`, or the end.
    template <typename Entries> static auto locate(Entries& entries, const Key& key)
    {
        if constexpr (AssociativeTraits<X>::multiple)
        {
            const auto entry = entries.lower_bound(key);
            return entry != entries.end() && !entries.key_comp()(key, entry->first) ? entry : entries.end();
        }
        else
        {
            return entries.find(key);
        }
    }

    /// Calls `visit` with each key, once, in the container's order.
    template <typename Visit> static void forEachKey(const X& entries, Visit&& visit)
    {
        for (auto entry = entries.begin(); entry != entries.end();)
        {
            visit(entry->first);
            if constexpr (AssociativeTraits<X>::multiple)
                entry = entries.upper_bound(entry->first);
            else
                ++entry;
        }
    }

    static const Mapped& get(const X& entries, const Key& key, const std::string& subject)
    {
        const auto entry = locate(entries, key);
        if (entry == entries.end())
            throw std::out_of_range(subject + " has no entry for " + describe(key));
        return entry->second;
    }

    static void assign(X& entries, Key key, Mapped mapped)
    {
        if constexpr (AssociativeTraits<X>::multiple)
        {
            const auto entry = locate(entries, key);
            if (entry != entries.end())
                entry->second = std::move(mapped);
            else
                entries.emplace(std::move(key), std::move(mapped));
        }
        else
        {
            entries.insert_or_assign(std::move(key), std::move(mapped));
        }
    }

    static void remove(X& entries, const Key& key, const std::string& subject)
    {
        if (entries.erase(key) == 0)
            throw std::out_of_range(subject + " has no entry for " + describe(key));
    }

    static Key readKey(const Value& key) { return CopiedArgument<Key>(key).get(); }
    static Mapped readMapped(const Value& mapped) { return CopiedArgument<Mapped>(mapped).get(); }

private:
    static std::string describe(const Key& key)
    {
        if constexpr (isCopyable<Key>)
        {
            try
            {
                return "key `" + Value(key).toString() + "'";
            }
            catch (const Exception&)
            {
                // A key without a text form is only named by its role.
            }
        }
        return "the key given";
    }
};

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
