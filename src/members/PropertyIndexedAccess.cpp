/*
 * Reads, writes and removes the value an indexed property holds at a list of index values. The
 * methods share one order of choice: the attribute's handler, unless accessorsOnly() rules
 * attributes out, then the registered accessor, then a PropertyAccessException. Results of reads
 * go through convertPropertyRead on both routes, while values to write are passed on unconverted.
 */
#include <vlmKalidor/PropertyInfo.h>

#include "members/PropertyReadConversion.h"

#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/MethodInfo.h>

// The values of an indexed property at given index values. Reads and
// removals hand the caller's index list on as it is; a write needs the value
// appended, so it builds a list of its own.

namespace vlmKalidor {

Value PropertyInfo::getIndexedValue(const Value& instance, ValueList& indices) const
{
    if (const auto* customGet = accessorsOnly() ? nullptr : getAttribute<CustomPropertyGetAttribute>(false))
        return detail::convertPropertyRead(
            *this, [&] { return customGet->getHandler()->getIndexedValue(instance, indices); });
    // Asked for only once no handler applies, since accessors that were put off are made on
    // demand.
    const MethodInfo* get = madeGetter();
    if (get == nullptr)
        throw PropertyAccessException(qualifiedName(), PropertyAccessException::PO_INDEXED_GET);
    return detail::convertPropertyRead(*this, [&] { return get->invoke(instance, indices); });
}

Value PropertyInfo::getIndexedValue(Value& instance, ValueList& indices) const
{
    if (const auto* customGet = accessorsOnly() ? nullptr : getAttribute<CustomPropertyGetAttribute>(false))
        return detail::convertPropertyRead(
            *this, [&] { return customGet->getHandler()->getIndexedValue(instance, indices); });
    const MethodInfo* get = madeGetter();
    if (get == nullptr)
        throw PropertyAccessException(qualifiedName(), PropertyAccessException::PO_INDEXED_GET);
    // The instance is passed on as modifiable, so the getter is invoked in the form for such
    // instances.
    return detail::convertPropertyRead(*this, [&] { return get->invoke(instance, indices); });
}

void PropertyInfo::setIndexedValue(Value& instance, ValueList& indices, const Value& value) const
{
    if (const auto* customSet = accessorsOnly() ? nullptr : getAttribute<CustomPropertySetAttribute>(false))
    {
        customSet->getHandler()->setIndexedValue(instance, indices, value);
        return;
    }
    const MethodInfo* set = madeSetter();
    if (set == nullptr)
        throw PropertyAccessException(qualifiedName(), PropertyAccessException::PO_INDEXED_SET);
    // Working on a copy keeps the caller's list free of the value. The value goes last, where the
    // setter of an indexed property expects it: indices {1, 2} and value v give {1, 2, v}.
    ValueList arguments(indices);
    arguments.push_back(value);
    set->invoke(instance, arguments);
}

void PropertyInfo::removeIndexedItem(Value& instance, ValueList& indices) const
{
    if (const auto* customRemove =
            accessorsOnly() ? nullptr : getAttribute<CustomPropertyRemoveAttribute>(false))
    {
        customRemove->getHandler()->removeIndexedItem(instance, indices);
        return;
    }
    const MethodInfo* remover = getRemoveMethod();
    if (remover == nullptr)
        throw PropertyAccessException(qualifiedName(), PropertyAccessException::PO_REMOVE);
    // The remover gets the indices alone, with nothing appended, so the caller's list serves
    // directly.
    remover->invoke(instance, indices);
}

} // namespace vlmKalidor
