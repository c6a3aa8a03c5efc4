#include <vlmKalidor/PropertyInfo.h>

#include "members/PropertyReadConversion.h"

#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/MethodInfo.h>

// The items of an array property. Positions reach the accessor methods as
// they are given: checking them against the item count is the accessors'
// affair.

namespace vlmKalidor {

int PropertyInfo::getNumArrayItems(const Value& instance) const
{
    if (const auto* customCount = getAttribute<CustomPropertyCountAttribute>(false))
        return customCount->getHandler()->count(instance);
    if (counter == nullptr)
        throw PropertyAccessException(qualifiedName(), PropertyAccessException::PO_ARRAY_COUNT);
    return extract<int>(counter->invoke(instance));
}

Value PropertyInfo::getArrayItem(const Value& instance, int i) const
{
    if (const auto* customGet = getAttribute<CustomPropertyGetAttribute>(false))
        return detail::convertPropertyRead(
            *this, [&] { return customGet->getHandler()->getArrayItem(instance, i); });
    if (getter == nullptr)
        throw PropertyAccessException(qualifiedName(), PropertyAccessException::PO_ARRAY_GET);
    ValueList arguments{Value(i)};
    return detail::convertPropertyRead(*this, [&] { return getter->invoke(instance, arguments); });
}

Value PropertyInfo::getArrayItem(Value& instance, int i) const
{
    if (const auto* customGet = getAttribute<CustomPropertyGetAttribute>(false))
        return detail::convertPropertyRead(
            *this, [&] { return customGet->getHandler()->getArrayItem(instance, i); });
    if (getter == nullptr)
        throw PropertyAccessException(qualifiedName(), PropertyAccessException::PO_ARRAY_GET);
    ValueList arguments{Value(i)};
    return detail::convertPropertyRead(*this, [&] { return getter->invoke(instance, arguments); });
}

void PropertyInfo::setArrayItem(Value& instance, int i, const Value& value) const
{
    if (const auto* customSet = getAttribute<CustomPropertySetAttribute>(false))
    {
        customSet->getHandler()->setArrayItem(instance, i, value);
        return;
    }
    if (setter == nullptr)
        throw PropertyAccessException(qualifiedName(), PropertyAccessException::PO_ARRAY_SET);
    ValueList arguments{Value(i), value};
    setter->invoke(instance, arguments);
}

void PropertyInfo::addArrayItem(Value& instance, const Value& value) const
{
    if (const auto* customAdd = getAttribute<CustomPropertyAddAttribute>(false))
    {
        customAdd->getHandler()->addItem(instance, value);
        return;
    }
    if (adder == nullptr)
        throw PropertyAccessException(qualifiedName(), PropertyAccessException::PO_ADD);
    ValueList arguments{value};
    adder->invoke(instance, arguments);
}

void PropertyInfo::insertArrayItem(Value& instance, int i, const Value& value) const
{
    if (const auto* customInsert = getAttribute<CustomPropertyInsertAttribute>(false))
    {
        customInsert->getHandler()->insertItem(instance, i, value);
        return;
    }
    if (inserter == nullptr)
        throw PropertyAccessException(qualifiedName(), PropertyAccessException::PO_INSERT);
    ValueList arguments{Value(i), value};
    inserter->invoke(instance, arguments);
}

// Shares the remover, its attribute class and its operation code with
// removeIndexedItem.
void PropertyInfo::removeArrayItem(Value& instance, int i) const
{
    if (const auto* customRemove = getAttribute<CustomPropertyRemoveAttribute>(false))
    {
        customRemove->getHandler()->removeArrayItem(instance, i);
        return;
    }
    if (remover == nullptr)
        throw PropertyAccessException(qualifiedName(), PropertyAccessException::PO_REMOVE);
    ValueList arguments{Value(i)};
    remover->invoke(instance, arguments);
}

} // namespace vlmKalidor
