#ifndef VLMKALIDOR_REGISTRATION_CONTAINERVIEWS_H
#define VLMKALIDOR_REGISTRATION_CONTAINERVIEWS_H

#include <vlmKalidor/Export.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/ContainerAttributes.h>

#include <cstddef>
#include <iterator>
#include <string>

namespace vlmKalidor {

namespace detail {

/// The operations A (an attribute class of which the front end attaches a
/// subclass) of the type of a Value, or ContainerViewException naming the
/// type and `kind` when it has none.
template <typename A> const A& containerOperations(const Value& container, const char* kind)
{
    const Type& type = container.getType();
    if (type.isDefined())
    {
        const Type& held = type.isPointer() ? type.getPointedType() : type;
        for (const CustomAttribute* attribute : held.getCustomAttributes())
        {
            if (const auto* operations = dynamic_cast<const A*>(attribute))
                return *operations;
        }
    }
    const std::string name =
        type.isDefined() ? type.getQualifiedName() : type.getExtendedTypeInfo().displayName();
    throw ContainerViewException("a value of type `" + name + "' is not " + kind);
}

} // namespace detail

/// The items of a sequence container held in a Value, for a caller that
/// does not know the container's type: `std::vector`, `std::deque`,
/// `std::list`, `std::array`, `std::set` and `std::unordered_set` of the
/// types that the registration front end met (or registerStdType named).
///
/// Lifetime: a view owns the container it was made from (a copy, or the
/// content of a temporary Value it took over), never a reference to the
/// caller's Value, so it stays valid when that Value goes away or changes;
/// the edits of a view change its own container, which `value()` gives
/// back. A Value holding a pointer to a container (as a method returning a
/// reference to a container that cannot be copied gives) makes a view of
/// the container pointed to: like the pointer, it is valid as long as that
/// container is, and its edits change it. Every item it hands out is a copy, valid after the view is
/// gone. Reaching an item by position walks a std::list or a set from its
/// start.
///
///     SequenceView items(type.invokeMethod("primes", instance, arguments, true));
///     for (const Value& item : items)
///         std::cout << item.toString() << '\n';
class VLMKALIDOR_TEMPLATE_API SequenceView
{
public:
    /// Reads the items of a view in order, each as a Value.
    class const_iterator
    {
    public:
        /// Items are read once each, in order.
        using iterator_category = std::input_iterator_tag;
        /// What an item is read as.
        using value_type = Value;
        /// The distance between two positions.
        using difference_type = std::ptrdiff_t;
        /// None: an item is a copy, not an object in the view.
        using pointer = void;
        /// An item is handed out as a copy.
        using reference = Value;

        /// @param view the view read
        /// @param position the position of the item reached
        const_iterator(const SequenceView& view, std::size_t position) : view(&view), position(position) {}

        /// @return a copy of the item reached
        Value operator*() const { return view->at(position); }
        /// @return this iterator, moved to the next item
        const_iterator& operator++()
        {
            ++position;
            return *this;
        }
        /// @param other an iterator of the same view
        /// @return true when both reach the same position
        bool operator==(const const_iterator& other) const { return position == other.position; }
        /// @param other an iterator of the same view
        /// @return true when they reach different positions
        bool operator!=(const const_iterator& other) const { return position != other.position; }

    private:
        const SequenceView* view;
        std::size_t position;
    };

    /// @param container a Value holding a registered sequence container, or a pointer to one; it is copied
    /// @throws ContainerViewException when it holds something else
    explicit SequenceView(const Value& container)
        : container(container),
          operations(&detail::containerOperations<SequenceAttribute>(container, "a sequence container"))
    {}
    /// Takes the container over without copying it, as from a method's result.
    /// @param container a Value holding a registered sequence container; it is left empty
    /// @throws ContainerViewException when it holds something else, and leaves it as it was
    explicit SequenceView(Value&& container)
        : operations(&detail::containerOperations<SequenceAttribute>(container, "a sequence container"))
    {
        this->container.swap(container);
    }

    /// @return the registered type of the container
    const Type& getContainerType() const { return container.getType(); }
    /// @return the registered type of the items as read
    const Type& getElementType() const { return operations->getElementType(); }

    /// @return the number of items
    std::size_t size() const { return operations->size(container); }
    /// @return true when there is no item
    bool empty() const { return size() == 0; }
    /// @param position the item's position, from 0
    /// @return a copy of the item
    /// @throws std::out_of_range for a position past the items
    Value at(std::size_t position) const { return operations->get(container, position); }

    /// @return true when set() replaces items (not for sets)
    bool canSet() const { return operations->canSet(); }
    /// @return true when append() adds items (not for std::array)
    bool canAppend() const { return operations->canAppend(); }
    /// @return true when insert() places items (not for sets and std::array)
    bool canInsert() const { return operations->canInsert(); }
    /// @return true when erase() removes items (not for std::array)
    bool canErase() const { return operations->canErase(); }

    /// Replaces the item at a position.
    /// @param position the item's position
    /// @param item the new item, converted to the element type
    /// @throws std::out_of_range, ContainerViewException, TypeConversionException
    void set(std::size_t position, const Value& item) { operations->set(container, position, item); }
    /// Appends an item; a set adds it in its own place.
    /// @param item the item, converted to the element type
    /// @throws ContainerViewException, TypeConversionException
    void append(const Value& item) { operations->append(container, item); }
    /// Inserts an item before a position; the size appends.
    /// @param position where the item goes
    /// @param item the item, converted to the element type
    /// @throws std::out_of_range, ContainerViewException, TypeConversionException
    void insert(std::size_t position, const Value& item) { operations->insert(container, position, item); }
    /// Removes the item at a position.
    /// @param position the item's position
    /// @throws std::out_of_range, ContainerViewException
    void erase(std::size_t position) { operations->erase(container, position); }

    /// @return the view's own container, with its edits
    const Value& value() const { return container; }

    /// @return an iterator at the first item
    const_iterator begin() const { return const_iterator(*this, 0); }
    /// @return an iterator past the last item
    const_iterator end() const { return const_iterator(*this, size()); }

private:
    Value container;
    const SequenceAttribute* operations;
};

/// The entries of an associative container held in a Value, for a caller
/// that does not know the container's type: `std::map` and
/// `std::unordered_map` (and `std::multimap`, see AssociativeAttribute) of
/// the types that the registration front end met
/// (or registerStdType named). Keys are converted to the key type, mapped
/// values to the mapped type, as arguments are.
///
/// Lifetime: as for SequenceView, the view owns its container;
/// `value()` gives it back with the view's edits, and every key and mapped
/// value it hands out is a copy.
class VLMKALIDOR_TEMPLATE_API AssociativeView
{
public:
    /// @param container a Value holding a registered associative container, or a pointer to one; it is copied
    /// @throws ContainerViewException when it holds something else
    explicit AssociativeView(const Value& container)
        : container(container), operations(&detail::containerOperations<AssociativeAttribute>(
                                    container, "an associative container"))
    {}
    /// Takes the container over without copying it, as from a method's result.
    /// @param container a Value holding a registered associative container; it is left empty
    /// @throws ContainerViewException when it holds something else, and leaves it as it was
    explicit AssociativeView(Value&& container)
        : operations(
              &detail::containerOperations<AssociativeAttribute>(container, "an associative container"))
    {
        this->container.swap(container);
    }

    /// @return the registered type of the container
    const Type& getContainerType() const { return container.getType(); }
    /// @return the registered type of the keys
    const Type& getKeyType() const { return operations->getKeyType(); }
    /// @return the registered type of the mapped values as read
    const Type& getMappedType() const { return operations->getMappedType(); }

    /// @return the number of entries
    std::size_t size() const { return operations->size(container); }
    /// @return true when there is no entry
    bool empty() const { return size() == 0; }
    /// @return copies of the keys, in the container's order
    ValueList keys() const
    {
        ValueList all;
        operations->keys(container, all);
        return all;
    }
    /// @param key the key, converted to the key type
    /// @return a copy of the key's mapped value, or an empty Value when it has no entry
    /// @throws TypeConversionException when the key does not convert
    Value find(const Value& key) const { return operations->find(container, key); }
    /// @param key the key, converted to the key type
    /// @return true when the key has an entry
    /// @throws TypeConversionException when the key does not convert
    bool contains(const Value& key) const { return !find(key).isEmpty(); }

    /// @return true when assign() writes entries
    bool canAssign() const { return operations->canAssign(); }
    /// Inserts an entry, or assigns the mapped value of an existing key.
    /// @param key the key, converted to the key type
    /// @param mapped the mapped value, converted to the mapped type
    /// @throws ContainerViewException, TypeConversionException
    void assign(const Value& key, const Value& mapped) { operations->assign(container, key, mapped); }
    /// @param key the key, converted to the key type
    /// @return true when an entry was erased
    /// @throws TypeConversionException when the key does not convert
    bool erase(const Value& key) { return operations->erase(container, key); }

    /// @return the view's own container, with its edits
    const Value& value() const { return container; }

private:
    Value container;
    const AssociativeAttribute* operations;
};

} // namespace vlmKalidor

#endif
