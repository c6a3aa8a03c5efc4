/*
 * Reads, writes, counts, adds, inserts and removes the items of an array property. The public
 * methods hand two callables to handlerOrAccessor, one for an attribute's handler and one for the
 * registered accessor, and it runs one of them or throws. Reads also pass through readArrayItem,
 * which decides whether the result is converted. Two shortcuts avoid that path: a const read
 * straight through the getter, and takeArrayItem's attempt to append directly.
 */
#include <vlmKalidor/PropertyInfo.h>

#include "members/PropertyReadConversion.h"
#include "members/WriteArguments.h"

#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/MethodInfo.h>

// The items of an array property. Positions reach the accessor methods as
// they are given: checking them against the item count is the accessors'
// affair.

namespace vlmKalidor {

namespace {

/// Each array operation: through the handler of its attribute when the
/// property carries one, else through its accessor, else a
/// PropertyAccessException for `operation` naming the property as
/// `qualifiedName` gives it.
/// `accessorsOnly` skips the search for the handler.
template <typename Attribute, typename ByHandler, typename ByAccessor, typename QualifiedName>
auto handlerOrAccessor(const PropertyInfo& property, bool accessorsOnly, const MethodInfo* accessor,
                       PropertyAccessException::PropertyOperation operation,
                       const QualifiedName& qualifiedName, const ByHandler& byHandler,
                       const ByAccessor& byAccessor)
{
    // When the property carries the attribute, its handler wins even if an accessor is registered
    // too. With `accessorsOnly` the attribute counts as absent, and the accessor alone decides.
    const auto* attribute = accessorsOnly ? nullptr : property.getAttribute<Attribute>(false);
    if (attribute != nullptr)
        return byHandler(*attribute->getHandler());
    // `qualifiedName` is a callable, so the string is put together only when the exception needs
    // it.
    if (accessor == nullptr)
        throw PropertyAccessException(qualifiedName(), operation);
    return byAccessor(*accessor);
}

// `Instance` is deduced as `const Value` or `Value`, so one body serves both getArrayItem
// overloads and the handler and getter receive the instance with its constness kept.
template <typename Instance, typename QualifiedName>
Value readArrayItem(const PropertyInfo& property, bool accessorsOnly, const MethodInfo* getter,
                    Instance& instance, int i, const QualifiedName& qualifiedName)
{
    return handlerOrAccessor<CustomPropertyGetAttribute>(
        property, accessorsOnly, getter, PropertyAccessException::PO_ARRAY_GET, qualifiedName,
        [&](const PropertyGetHandler& handler) {
            // The read is passed as a callable, so convertPropertyRead is what runs it and turns
            // its result into the value returned.
            return detail::convertPropertyRead(property, [&] { return handler.getArrayItem(instance, i); });
        },
        [&](const MethodInfo& accessor) {
            detail::WriteArguments arguments{Value(i)};
            // Without attributes that have a say in access there is no type to convert to, so the
            // getter's result is returned as it is.
            if (accessorsOnly)
                return accessor.invoke(instance, arguments.list());
            return detail::convertPropertyRead(property,
                                               [&] { return accessor.invoke(instance, arguments.list()); });
        });
}

} // namespace

int PropertyInfo::getNumArrayItems(const Value& instance) const
{
    // Both callables must yield the same type, because handlerOrAccessor deduces a single return
    // type from them; hence the accessor's Value is extracted to int here.
    return handlerOrAccessor<CustomPropertyCountAttribute>(
        *this, accessorsOnly(), getCountMethod(), PropertyAccessException::PO_ARRAY_COUNT,
        [this] { return qualifiedName(); },
        [&](const PropertyCountHandler& handler) { return handler.count(instance); },
        [&](const MethodInfo& accessor) { return extract<int>(accessor.invoke(instance)); });
}

// As for getValue, a property whose attributes have no say in access reads
// an item of a const instance straight through the getter.
Value PropertyInfo::getArrayItem(const Value& instance, int i) const
{
    // A missing getter is not handled by the shortcut: the call goes on to readArrayItem, which
    // throws the PropertyAccessException.
    if (accessorsOnly() && madeGetter() != nullptr)
        return readArrayItemThroughGetter(instance, i);
    return readArrayItem(*this, accessorsOnly(), madeGetter(), instance, i,
                         [this] { return qualifiedName(); });
}

Value PropertyInfo::readArrayItemThroughGetter(const Value& instance, int i) const
{
    // The getter is dereferenced unchecked, so callers must have seen that madeGetter() is not
    // null, as getArrayItem does.
    detail::WriteArguments arguments{Value(i)};
    return madeGetter()->invoke(instance, arguments.list());
}

Value PropertyInfo::getArrayItem(Value& instance, int i) const
{
    return readArrayItem(*this, accessorsOnly(), madeGetter(), instance, i,
                         [this] { return qualifiedName(); });
}

void PropertyInfo::setArrayItem(Value& instance, int i, const Value& value) const
{
    // The setter takes the position first and the value second: storing v at position 2 invokes it
    // with {2, v}. The value is passed on unconverted.
    handlerOrAccessor<CustomPropertySetAttribute>(
        *this, accessorsOnly(), madeSetter(), PropertyAccessException::PO_ARRAY_SET,
        [this] { return qualifiedName(); },
        [&](const PropertySetHandler& handler) { handler.setArrayItem(instance, i, value); },
        [&](const MethodInfo& accessor) {
            ValueList arguments{Value(i), value};
            accessor.invoke(instance, arguments);
        });
}

void PropertyInfo::addArrayItem(Value& instance, const Value& value) const
{
    handlerOrAccessor<CustomPropertyAddAttribute>(
        *this, accessorsOnly(), getAddMethod(), PropertyAccessException::PO_ADD,
        [this] { return qualifiedName(); },
        [&](const PropertyAddHandler& handler) { handler.addItem(instance, value); },
        [&](const MethodInfo& accessor) {
            detail::WriteArguments arguments(value);
            accessor.invoke(instance, arguments.list());
        });
}

void PropertyInfo::takeArrayItem(Value& instance, Value& value) const
{
    // True from appendDirectly ends the call, so it must mean that the item is stored. After false
    // the same `value` goes to addArrayItem, so it must still be intact. A property without an
    // adder also ends there, to use a handler or throw.
    if (getAddMethod() != nullptr && accessorsOnly() && appendDirectly(instance, value))
        return;
    addArrayItem(instance, value);
}

bool PropertyInfo::appendDirectly(Value&, Value&) const
{
    // Nothing has been appended, so takeArrayItem falls back on the ordinary add.
    return false;
}

void PropertyInfo::insertArrayItem(Value& instance, int i, const Value& value) const
{
    handlerOrAccessor<CustomPropertyInsertAttribute>(
        *this, accessorsOnly(), getInsertMethod(), PropertyAccessException::PO_INSERT,
        [this] { return qualifiedName(); },
        [&](const PropertyInsertHandler& handler) { handler.insertItem(instance, i, value); },
        [&](const MethodInfo& accessor) {
            // Same order as for the setter, position before value.
            ValueList arguments{Value(i), value};
            accessor.invoke(instance, arguments);
        });
}

// Shares the remover, its attribute class and its operation code with
// removeIndexedItem.
void PropertyInfo::removeArrayItem(Value& instance, int i) const
{
    handlerOrAccessor<CustomPropertyRemoveAttribute>(
        *this, accessorsOnly(), getRemoveMethod(), PropertyAccessException::PO_REMOVE,
        [this] { return qualifiedName(); },
        [&](const PropertyRemoveHandler& handler) { handler.removeArrayItem(instance, i); },
        [&](const MethodInfo& accessor) {
            // The position is the sole argument; no value is handed back from the removal.
            ValueList arguments{Value(i)};
            accessor.invoke(instance, arguments);
        });
}

} // namespace vlmKalidor
