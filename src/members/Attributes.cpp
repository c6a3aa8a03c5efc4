/*
 * Supplies the fallback bodies of the property access handlers and the attributes that carry a
 * property's default value, its type and its index types. A handler subclass overrides the
 * operations that its kind of property supports; the fallbacks never touch their arguments and end
 * in an exception. The attributes do no work of their own and hand back what their constructors
 * received.
 */
#include <vlmKalidor/Attributes.h>

#include <vlmKalidor/Exceptions.h>

namespace vlmKalidor {

// Handler interfaces. The get, set and remove handlers serve several kinds of
// property, so an operation a handler does not override reports that it is
// not implemented.

PropertyGetHandler::~PropertyGetHandler() = default;

Value PropertyGetHandler::getArrayItem(const Value&, int) const
{
    throw InvokeNotImplementedException();
}

Value PropertyGetHandler::getValue(const Value&) const
{
    throw InvokeNotImplementedException();
}

Value PropertyGetHandler::getIndexedValue(const Value&, ValueList&) const
{
    throw InvokeNotImplementedException();
}

// The overloads for a modifiable instance do not fall back on the const ones. A handler that
// overrides only the const form therefore still throws when it is called through this interface
// with a non-const Value.
Value PropertyGetHandler::getArrayItem(Value&, int) const
{
    throw InvokeNotImplementedException();
}

Value PropertyGetHandler::getValue(Value&) const
{
    throw InvokeNotImplementedException();
}

Value PropertyGetHandler::getIndexedValue(Value&, ValueList&) const
{
    throw InvokeNotImplementedException();
}

PropertySetHandler::~PropertySetHandler() = default;

void PropertySetHandler::setArrayItem(Value&, int, const Value&) const
{
    throw InvokeNotImplementedException();
}

void PropertySetHandler::setValue(Value&, const Value&) const
{
    throw InvokeNotImplementedException();
}

void PropertySetHandler::setIndexedValue(Value&, ValueList&, const Value&) const
{
    throw InvokeNotImplementedException();
}

PropertyCountHandler::~PropertyCountHandler() = default;

PropertyAddHandler::~PropertyAddHandler() = default;

PropertyInsertHandler::~PropertyInsertHandler() = default;

void PropertyInsertHandler::insertItem(const Value&, int, const Value&) const
{
    throw InvokeNotImplementedException();
}

PropertyRemoveHandler::~PropertyRemoveHandler() = default;

void PropertyRemoveHandler::removeIndexedItem(Value&, ValueList&) const
{
    throw InvokeNotImplementedException();
}

void PropertyRemoveHandler::removeArrayItem(Value&, int) const
{
    throw InvokeNotImplementedException();
}

PropertyIndexHandler::~PropertyIndexHandler() = default;

// Attributes.

DefaultValueAttribute::DefaultValueAttribute(const Value& defaultValue) : defaultValue(defaultValue) {}

const Value& DefaultValueAttribute::getDefaultValue() const
{
    return defaultValue;
}

// The attribute holds no data: its presence alone is what hasDefaultAttribute looks for when a
// class is built.
NoDefaultValueAttribute::NoDefaultValueAttribute() = default;

// Only the address of the type is kept, so the Type object must outlive the attribute.
PropertyTypeAttribute::PropertyTypeAttribute(const Type& propertyType) : propertyType(&propertyType) {}

const Type& PropertyTypeAttribute::getPropertyType() const
{
    return *propertyType;
}

// The index number is stored as given, and the type is again kept by address.
IndexTypeAttribute::IndexTypeAttribute(int whichIndex, const Type& indexType)
    : whichIndex(whichIndex), indexType(&indexType)
{}

int IndexTypeAttribute::getWhichIndex() const
{
    return whichIndex;
}

const Type& IndexTypeAttribute::getIndexType() const
{
    return *indexType;
}

} // namespace vlmKalidor
