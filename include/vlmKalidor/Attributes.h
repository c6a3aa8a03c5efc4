#ifndef VLMKALIDOR_ATTRIBUTES_H
#define VLMKALIDOR_ATTRIBUTES_H

#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Value.h>

#include <memory>
#include <stdexcept>

/// @file
/// The attributes that steer property access, and the handler interfaces
/// that custom property access implements.
///
/// Registration code implements the handlers; the library only calls them.
/// The attribute that carries a handler owns it. The get, set and remove
/// handlers serve several kinds of property, so each of their operations
/// defaults to throwing InvokeNotImplementedException and a handler
/// overrides those it supports.

namespace vlmKalidor {

/// Reads a property in place of its getter (CustomPropertyGetAttribute).
class VLMKALIDOR_API PropertyGetHandler
{
public:
    /// Deleted by its attribute.
    virtual ~PropertyGetHandler();
    /// Reads the item of an array property.
    /// @param instance A Value holding the instance.
    /// @param i The position of the item.
    /// @return The item.
    /// @throws InvokeNotImplementedException unless overridden.
    virtual Value getArrayItem(const Value& instance, int i) const;
    /// Reads a simple property.
    /// @param instance A Value holding the instance.
    /// @return The value.
    /// @throws InvokeNotImplementedException unless overridden.
    virtual Value getValue(const Value& instance) const;
    /// Reads an indexed property.
    /// @param instance A Value holding the instance.
    /// @param indices The index values.
    /// @return The value at the indices.
    /// @throws InvokeNotImplementedException unless overridden.
    virtual Value getIndexedValue(const Value& instance, ValueList& indices) const;
    /// @copydoc getArrayItem(const Value&, int) const
    virtual Value getArrayItem(Value& instance, int i) const;
    /// @copydoc getValue(const Value&) const
    virtual Value getValue(Value& instance) const;
    /// @copydoc getIndexedValue(const Value&, ValueList&) const
    virtual Value getIndexedValue(Value& instance, ValueList& indices) const;
};

/// Writes a property in place of its setter (CustomPropertySetAttribute).
class VLMKALIDOR_API PropertySetHandler
{
public:
    /// Deleted by its attribute.
    virtual ~PropertySetHandler();
    /// Writes the item of an array property.
    /// @param instance A Value holding the instance.
    /// @param i The position of the item.
    /// @param value The value to store.
    /// @throws InvokeNotImplementedException unless overridden.
    virtual void setArrayItem(Value& instance, int i, const Value& value) const;
    /// Writes a simple property.
    /// @param instance A Value holding the instance.
    /// @param value The value to store.
    /// @throws InvokeNotImplementedException unless overridden.
    virtual void setValue(Value& instance, const Value& value) const;
    /// Writes an indexed property.
    /// @param instance A Value holding the instance.
    /// @param indices The index values.
    /// @param value The value to store.
    /// @throws InvokeNotImplementedException unless overridden.
    virtual void setIndexedValue(Value& instance, ValueList& indices, const Value& value) const;
};

/// Counts the items of an array property (CustomPropertyCountAttribute).
class VLMKALIDOR_API PropertyCountHandler
{
public:
    /// Deleted by its attribute.
    virtual ~PropertyCountHandler();
    /// @param instance A Value holding the instance.
    /// @return The number of items.
    virtual int count(const Value& instance) const = 0;
};

/// Appends an item to an array property (CustomPropertyAddAttribute).
class VLMKALIDOR_API PropertyAddHandler
{
public:
    /// Deleted by its attribute.
    virtual ~PropertyAddHandler();
    /// @param instance A Value holding the instance.
    /// @param value The item to append.
    virtual void addItem(Value& instance, const Value& value) const = 0;
};

/// Inserts an item into an array property (CustomPropertyInsertAttribute).
class VLMKALIDOR_API PropertyInsertHandler
{
public:
    /// Deleted by its attribute.
    virtual ~PropertyInsertHandler();
    /// Never called by the library.
    /// @param instance A Value holding the instance.
    /// @param i The position the new item takes.
    /// @param value The item to insert.
    /// @throws InvokeNotImplementedException unless overridden.
    virtual void insertItem(const Value& instance, int i, const Value& value) const;
    /// @param instance A Value holding the instance.
    /// @param i The position the new item takes.
    /// @param value The item to insert.
    virtual void insertItem(Value& instance, int i, const Value& value) const = 0;
};

/// Removes an item of an array or indexed property
/// (CustomPropertyRemoveAttribute).
class VLMKALIDOR_API PropertyRemoveHandler
{
public:
    /// Deleted by its attribute.
    virtual ~PropertyRemoveHandler();
    /// @param instance A Value holding the instance.
    /// @param indices The index values of the item.
    /// @throws InvokeNotImplementedException unless overridden.
    virtual void removeIndexedItem(Value& instance, ValueList& indices) const;
    /// @param instance A Value holding the instance.
    /// @param i The position of the item.
    /// @throws InvokeNotImplementedException unless overridden.
    virtual void removeArrayItem(Value& instance, int i) const;
};

/// Gives the indices of a property and their values (CustomIndexAttribute);
/// its attribute makes any property indexed.
class VLMKALIDOR_API PropertyIndexHandler
{
public:
    /// Deleted by its attribute.
    virtual ~PropertyIndexHandler();
    /// @return The index parameters, in place of those of the accessors.
    virtual const ParameterList& getIndexParameters() const = 0;
    /// Appends every value that one index can take.
    /// @param whichIndex The position of the index.
    /// @param instance A Value holding the instance.
    /// @param values The list to append to.
    virtual void getIndexValueSet(int whichIndex, const Value& instance, ValueList& values) const = 0;
};

// The attribute classes the property code consults.

/// The default value of a property.
class VLMKALIDOR_API DefaultValueAttribute : public CustomAttribute
{
public:
    /// @param defaultValue The value PropertyInfo::getDefaultValue() gives.
    explicit DefaultValueAttribute(const Value& defaultValue);
    /// @return The default value.
    const Value& getDefaultValue() const;

private:
    Value defaultValue;
};

/// Marks a property as having no default value.
class VLMKALIDOR_API NoDefaultValueAttribute : public CustomAttribute
{
public:
    /// PropertyInfo::getDefaultValue() then gives the empty Value.
    NoDefaultValueAttribute();
};

/// Overrides the type of a property; reads are converted to it.
class VLMKALIDOR_API PropertyTypeAttribute : public CustomAttribute
{
public:
    /// @param propertyType The type the property reports and reads convert to.
    explicit PropertyTypeAttribute(const Type& propertyType);
    /// @return The property's type.
    const Type& getPropertyType() const;

private:
    const Type* propertyType;
};

/// Gives the type whose values one index takes, for
/// PropertyInfo::getIndexValueSet().
class VLMKALIDOR_API IndexTypeAttribute : public CustomAttribute
{
public:
    /// @param whichIndex The position of the index.
    /// @param indexType An enumeration type whose labels are the values.
    IndexTypeAttribute(int whichIndex, const Type& indexType);
    /// @return The position of the index.
    int getWhichIndex() const;
    /// @return The type of the index values.
    const Type& getIndexType() const;

private:
    int whichIndex;
    const Type* indexType;
};

/// An attribute carrying (and owning) one handler.
/// @tparam Handler The handler interface.
template <typename Handler> class VLMKALIDOR_TEMPLATE_API HandlerAttribute : public CustomAttribute
{
public:
    /// @param handler The handler, made with `new`; the attribute owns it.
    /// @throws std::invalid_argument for a null handler, which the property
    ///         operations steered by the attribute would call through.
    explicit HandlerAttribute(const Handler* handler) : handler(requireHandler(handler)) {}
    /// @return The handler.
    const Handler* getHandler() const { return handler.get(); }

private:
    static const Handler* requireHandler(const Handler* handler)
    {
        if (handler == nullptr)
            throw std::invalid_argument("a handler attribute needs a handler, not a null pointer");
        return handler;
    }

    std::unique_ptr<const Handler> handler;
};

/// Gives a property its indices and their values through a handler.
class VLMKALIDOR_API CustomIndexAttribute : public HandlerAttribute<PropertyIndexHandler>
{
public:
    /// Takes the handler, made with `new`, and owns it; throws
    /// std::invalid_argument for a null one.
    using HandlerAttribute<PropertyIndexHandler>::HandlerAttribute;
};

/// Reads a property through a handler in place of its getter.
class VLMKALIDOR_API CustomPropertyGetAttribute : public HandlerAttribute<PropertyGetHandler>
{
public:
    /// Takes the handler, made with `new`, and owns it; throws
    /// std::invalid_argument for a null one.
    using HandlerAttribute<PropertyGetHandler>::HandlerAttribute;
};

/// Writes a property through a handler in place of its setter.
class VLMKALIDOR_API CustomPropertySetAttribute : public HandlerAttribute<PropertySetHandler>
{
public:
    /// Takes the handler, made with `new`, and owns it; throws
    /// std::invalid_argument for a null one.
    using HandlerAttribute<PropertySetHandler>::HandlerAttribute;
};

/// Counts the items of an array property through a handler.
class VLMKALIDOR_API CustomPropertyCountAttribute : public HandlerAttribute<PropertyCountHandler>
{
public:
    /// Takes the handler, made with `new`, and owns it; throws
    /// std::invalid_argument for a null one.
    using HandlerAttribute<PropertyCountHandler>::HandlerAttribute;
};

/// Appends items to an array property through a handler.
class VLMKALIDOR_API CustomPropertyAddAttribute : public HandlerAttribute<PropertyAddHandler>
{
public:
    /// Takes the handler, made with `new`, and owns it; throws
    /// std::invalid_argument for a null one.
    using HandlerAttribute<PropertyAddHandler>::HandlerAttribute;
};

/// Inserts items into an array property through a handler.
class VLMKALIDOR_API CustomPropertyInsertAttribute : public HandlerAttribute<PropertyInsertHandler>
{
public:
    /// Takes the handler, made with `new`, and owns it; throws
    /// std::invalid_argument for a null one.
    using HandlerAttribute<PropertyInsertHandler>::HandlerAttribute;
};

/// Removes items of an array or indexed property through a handler.
class VLMKALIDOR_API CustomPropertyRemoveAttribute : public HandlerAttribute<PropertyRemoveHandler>
{
public:
    /// Takes the handler, made with `new`, and owns it; throws
    /// std::invalid_argument for a null one.
    using HandlerAttribute<PropertyRemoveHandler>::HandlerAttribute;
};

} // namespace vlmKalidor

#endif
