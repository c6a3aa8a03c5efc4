#ifndef VLMKALIDOR_REGISTRATION_MEMBERACCESSORS_H
#define VLMKALIDOR_REGISTRATION_MEMBERACCESSORS_H

#include <climits>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace vlmKalidor {
namespace registration {
namespace detail {

// Function objects that the property registrations turn into accessor
// methods of a data member; each takes the instance as its first parameter.

template <typename C, typename M> struct DataMemberGetter
{
    M C::*member;
    const M& operator()(const C& object) const { return object.*member; }
};

template <typename C, typename M> struct DataMemberSetter
{
    M C::*member;
    void operator()(C& object, const M& value) const { object.*member = value; }
};

/// Positions into a std::vector data member, checked so that a bad position
/// raises std::out_of_range naming the property instead of reaching past
/// the items.
template <typename C, typename E> struct VectorMember
{
    std::vector<E> C::*member;
    std::string propertyName;

    std::size_t itemAt(const std::vector<E>& items, int position) const
    {
        if (position < 0 || static_cast<std::size_t>(position) >= items.size())
            throw std::out_of_range("array property `" + propertyName + "' has no item at position " +
                                    std::to_string(position) + " (size " + std::to_string(items.size()) +
                                    ")");
        return static_cast<std::size_t>(position);
    }

    std::size_t insertionAt(const std::vector<E>& items, int position) const
    {
        if (position < 0 || static_cast<std::size_t>(position) > items.size())
            throw std::out_of_range("array property `" + propertyName + "' cannot insert at position " +
                                    std::to_string(position) + " (size " + std::to_string(items.size()) +
                                    ")");
        return static_cast<std::size_t>(position);
    }
};

template <typename C, typename E> struct VectorCounter : VectorMember<C, E>
{
    int operator()(const C& object) const
    {
        const std::size_t size = (object.*this->member).size();
        if (size > static_cast<std::size_t>(INT_MAX))
            throw std::out_of_range("array property `" + this->propertyName +
                                    "' holds more items than an int counts");
        return static_cast<int>(size);
    }
};

template <typename C, typename E> struct VectorGetter : VectorMember<C, E>
{
    E operator()(const C& object, int position) const
    {
        const std::vector<E>& items = object.*this->member;
        return items[this->itemAt(items, position)];
    }
};

template <typename C, typename E> struct VectorSetter : VectorMember<C, E>
{
    void operator()(C& object, int position, const E& item) const
    {
        std::vector<E>& items = object.*this->member;
        items[this->itemAt(items, position)] = item;
    }
};

template <typename C, typename E> struct VectorAdder : VectorMember<C, E>
{
    void operator()(C& object, const E& item) const { (object.*this->member).push_back(item); }
};

template <typename C, typename E> struct VectorInserter : VectorMember<C, E>
{
    void operator()(C& object, int position, const E& item) const
    {
        std::vector<E>& items = object.*this->member;
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(this->insertionAt(items, position)), item);
    }
};

template <typename C, typename E> struct VectorRemover : VectorMember<C, E>
{
    void operator()(C& object, int position) const
    {
        std::vector<E>& items = object.*this->member;
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(this->itemAt(items, position)));
    }
};

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
