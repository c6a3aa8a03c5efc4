#ifndef VLMKALIDOR_REGISTRATION_CONTAINERATTRIBUTES_H
#define VLMKALIDOR_REGISTRATION_CONTAINERATTRIBUTES_H

#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <cstddef>
#include <string>

namespace vlmKalidor {

/// Raised by the container views: a Value that holds no container of the
/// kind asked for, or an operation that the container does not have.
class VLMKALIDOR_TEMPLATE_API ContainerViewException : public ReflectionException
{
public:
    /// @param message the whole message
    explicit ContainerViewException(const std::string& message) : ReflectionException(message) {}
};

/// Attached by the registration front end to the type of each sequence
/// container it registers (`std::vector`, `std::deque`, `std::list`,
/// `std::array`, `std::set`, `std::unordered_set`): the operations of a
/// SequenceView, on a Value holding that container or a pointer to it (a
/// null pointer raises EmptyValueException; a pointer to const refuses
/// edits with ContainerViewException). Positions count from 0
/// in the container's order; an item is a Value of the element type
/// (T* for an element held by a smart pointer).
class VLMKALIDOR_TEMPLATE_API SequenceAttribute : public CustomAttribute
{
public:
    /// @return the registered type of the Values that items are read as
    virtual const Type& getElementType() const = 0;
    /// @return true when an item can be replaced at a position
    virtual bool canSet() const = 0;
    /// @return true when an item can be appended (added, for a set)
    virtual bool canAppend() const = 0;
    /// @return true when an item can be inserted at a position
    virtual bool canInsert() const = 0;
    /// @return true when an item can be erased at a position
    virtual bool canErase() const = 0;

    /// @param container a Value holding the container
    /// @return the number of items
    virtual std::size_t size(const Value& container) const = 0;
    /// @param container a Value holding the container
    /// @param position the item's position
    /// @return a copy of the item
    /// @throws std::out_of_range for a position past the items
    virtual Value get(const Value& container, std::size_t position) const = 0;
    /// Appends a copy of every item, in the container's order, to `items`:
    /// one walk through the container, where reaching each position by
    /// itself walks a std::list or a set from its start.
    /// @param container a Value holding the container
    /// @param items the list to append to
    virtual void items(const Value& container, ValueList& items) const = 0;
    /// @param container a Value holding the container
    /// @param position the item's position
    /// @param item the new item, converted to the element type
    /// @throws std::out_of_range for a position past the items,
    ///         ContainerViewException when items cannot be set
    virtual void set(Value& container, std::size_t position, const Value& item) const = 0;
    /// @param container a Value holding the container
    /// @param item the item to append, converted to the element type
    /// @throws ContainerViewException when items cannot be appended
    virtual void append(Value& container, const Value& item) const = 0;
    /// @param container a Value holding the container
    /// @param position where the item goes; the size appends
    /// @param item the item to insert, converted to the element type
    /// @throws std::out_of_range for a position past the size,
    ///         ContainerViewException when items cannot be inserted
    virtual void insert(Value& container, std::size_t position, const Value& item) const = 0;
    /// @param container a Value holding the container
    /// @param position the item's position
    /// @throws std::out_of_range for a position past the items,
    ///         ContainerViewException when items cannot be erased
    virtual void erase(Value& container, std::size_t position) const = 0;
};

/// Attached by the registration front end to the type of each associative
/// container it registers (`std::map`, `std::unordered_map`,
/// `std::multimap`, where the first entry of a key stands for the key: it is
/// found and assigned, erasing the key erases all its entries, and each key
/// is listed once): the
/// operations of an AssociativeView, on a Value holding that container or a
/// pointer to it, as for SequenceAttribute.
/// Keys and mapped values are Values of the key and mapped types.
class VLMKALIDOR_TEMPLATE_API AssociativeAttribute : public CustomAttribute
{
public:
    /// @return the registered type of the keys
    virtual const Type& getKeyType() const = 0;
    /// @return the registered type of the Values that mapped values are read as
    virtual const Type& getMappedType() const = 0;
    /// @return true when entries can be assigned
    virtual bool canAssign() const = 0;

    /// @param container a Value holding the container
    /// @return the number of entries
    virtual std::size_t size(const Value& container) const = 0;
    /// Appends every key, in the container's order, to `keys`.
    /// @param container a Value holding the container
    /// @param keys the list to append to
    virtual void keys(const Value& container, ValueList& keys) const = 0;
    /// @param container a Value holding the container
    /// @param key the key, converted to the key type
    /// @return a copy of the mapped value, or an empty Value when the key
    ///         has no entry
    virtual Value find(const Value& container, const Value& key) const = 0;
    /// Inserts the entry, or assigns the mapped value of an existing key.
    /// @param container a Value holding the container
    /// @param key the key, converted to the key type
    /// @param mapped the mapped value, converted to the mapped type
    /// @throws ContainerViewException when entries cannot be assigned
    virtual void assign(Value& container, const Value& key, const Value& mapped) const = 0;
    /// @param container a Value holding the container
    /// @param key the key, converted to the key type
    /// @return true when an entry was erased
    virtual bool erase(Value& container, const Value& key) const = 0;
};

} // namespace vlmKalidor

#endif
