#ifndef VLMKALIDOR_ATTRIBUTES_H
#define VLMKALIDOR_ATTRIBUTES_H

#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Value.h>

#include <memory>
#include <stdexcept>

namespace vlmKalidor {

// Handler interfaces for custom property access. Registration code
// implements them; the library only calls them. The attribute that carries
// a handler owns it. The get, set and remove handlers serve several kinds of
// property, so each of their operations defaults to throwing
// InvokeNotImplementedException and a handler overrides those it supports.

class VLMKALIDOR_API PropertyGetHandler
{
public:
    virtual ~PropertyGetHandler();
    virtual Value getArrayItem(const Value& instance, int i) const;
    virtual Value getValue(const Value& instance) const;
    virtual Value getIndexedValue(const Value& instance, ValueList& indices) const;
    virtual Value getArrayItem(Value& instance, int i) const;
    virtual Value getValue(Value& instance) const;
    virtual Value getIndexedValue(Value& instance, ValueList& indices) const;
};

class VLMKALIDOR_API PropertySetHandler
{
public:
    virtual ~PropertySetHandler();
    virtual void setArrayItem(Value& instance, int i, const Value& value) const;
    virtual void setValue(Value& instance, const Value& value) const;
    virtual void setIndexedValue(Value& instance, ValueList& indices, const Value& value) const;
};

class VLMKALIDOR_API PropertyCountHandler
{
public:
    virtual ~PropertyCountHandler();
    virtual int count(const Value& instance) const = 0;
};

class VLMKALIDOR_API PropertyAddHandler
{
public:
    virtual ~PropertyAddHandler();
    virtual void addItem(Value& instance, const Value& value) const = 0;
};

class VLMKALIDOR_API PropertyInsertHandler
{
public:
    virtual ~PropertyInsertHandler();
    /// Never called by the library; throws InvokeNotImplementedException.
    virtual void insertItem(const Value& instance, int i, const Value& value) const;
    virtual void insertItem(Value& instance, int i, const Value& value) const = 0;
};

class VLMKALIDOR_API PropertyRemoveHandler
{
public:
    virtual ~PropertyRemoveHandler();
    virtual void removeIndexedItem(Value& instance, ValueList& indices) const;
    virtual void removeArrayItem(Value& instance, int i) const;
};

class VLMKALIDOR_API PropertyIndexHandler
{
public:
    virtual ~PropertyIndexHandler();
    virtual const ParameterList& getIndexParameters() const = 0;
    virtual void getIndexValueSet(int whichIndex, const Value& instance, ValueList& values) const = 0;
};

// The attribute classes the property code consults.

/// The default value of a property.
class VLMKALIDOR_API DefaultValueAttribute : public CustomAttribute
{
public:
    explicit DefaultValueAttribute(const Value& defaultValue);
    const Value& getDefaultValue() const;

private:
    Value defaultValue;
};

/// Marks a property as having no default value.
class VLMKALIDOR_API NoDefaultValueAttribute : public CustomAttribute
{
public:
    NoDefaultValueAttribute();
};

/// Overrides the type of a property; reads are converted to it.
class VLMKALIDOR_API PropertyTypeAttribute : public CustomAttribute
{
public:
    explicit PropertyTypeAttribute(const Type& propertyType);
    const Type& getPropertyType() const;

private:
    const Type* propertyType;
};

/// Gives the type whose values one index takes.
class VLMKALIDOR_API IndexTypeAttribute : public CustomAttribute
{
public:
    IndexTypeAttribute(int whichIndex, const Type& indexType);
    int getWhichIndex() const;
    const Type& getIndexType() const;

private:
    int whichIndex;
    const Type* indexType;
};

/// An attribute carrying (and owning) one handler.
template <typename Handler>
class VLMKALIDOR_TEMPLATE_API HandlerAttribute : public CustomAttribute
{
public:
    /// @throws std::invalid_argument for a null handler, which the property
    ///         operations steered by the attribute would call through.
    explicit HandlerAttribute(const Handler* handler) : handler(requireHandler(handler)) {}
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

class VLMKALIDOR_API CustomIndexAttribute : public HandlerAttribute<PropertyIndexHandler>
{
public:
    explicit CustomIndexAttribute(const PropertyIndexHandler* handler);
};

class VLMKALIDOR_API CustomPropertyGetAttribute : public HandlerAttribute<PropertyGetHandler>
{
public:
    explicit CustomPropertyGetAttribute(const PropertyGetHandler* handler);
};

class VLMKALIDOR_API CustomPropertySetAttribute : public HandlerAttribute<PropertySetHandler>
{
public:
    explicit CustomPropertySetAttribute(const PropertySetHandler* handler);
};

class VLMKALIDOR_API CustomPropertyCountAttribute : public HandlerAttribute<PropertyCountHandler>
{
public:
    explicit CustomPropertyCountAttribute(const PropertyCountHandler* handler);
};

class VLMKALIDOR_API CustomPropertyAddAttribute : public HandlerAttribute<PropertyAddHandler>
{
public:
    explicit CustomPropertyAddAttribute(const PropertyAddHandler* handler);
};

class VLMKALIDOR_API CustomPropertyInsertAttribute : public HandlerAttribute<PropertyInsertHandler>
{
public:
    explicit CustomPropertyInsertAttribute(const PropertyInsertHandler* handler);
};

class VLMKALIDOR_API CustomPropertyRemoveAttribute : public HandlerAttribute<PropertyRemoveHandler>
{
public:
    explicit CustomPropertyRemoveAttribute(const PropertyRemoveHandler* handler);
};

} // namespace vlmKalidor

#endif
