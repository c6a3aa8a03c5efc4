#ifndef VLMKALIDOR_COMPARATOR_H
#define VLMKALIDOR_COMPARATOR_H

#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/Value.h>

#include <type_traits>

namespace vlmKalidor {

/// Decides equality and order of two Values of one type.
struct VLMKALIDOR_API Comparator
{
    virtual bool equals(const Value& left, const Value& right) const = 0;
    virtual bool lessOrEqual(const Value& left, const Value& right) const = 0;
    virtual ~Comparator();
};

/// Equality through T's operator==; ordering is not supported and throws
/// ComparisonOperatorNotSupportedException. An operand of another type is
/// converted to T first.
template <typename T>
struct VLMKALIDOR_TEMPLATE_API PartialOrderComparator : Comparator
{
    bool equals(const Value& left, const Value& right) const override
    {
        Value leftHolder;
        Value rightHolder;
        return detail::extractOrConvert<T>(left, leftHolder) == detail::extractOrConvert<T>(right, rightHolder);
    }
    bool lessOrEqual(const Value&, const Value&) const override
    {
        throw ComparisonOperatorNotSupportedException(extendedTypeOf<T>(), "less than or equal to");
    }
};

/// Equality and order of pointers through their operator<.
template <typename T>
struct VLMKALIDOR_TEMPLATE_API TotalOrderComparator : Comparator
{
    static_assert(std::is_pointer<T>::value, "TotalOrderComparator<T> needs a pointer type T");

    bool equals(const Value& left, const Value& right) const override
    {
        Value leftHolder;
        Value rightHolder;
        const T& l = detail::extractOrConvert<T>(left, leftHolder);
        const T& r = detail::extractOrConvert<T>(right, rightHolder);
        return !(l < r) && !(r < l);
    }
    bool lessOrEqual(const Value& left, const Value& right) const override
    {
        Value leftHolder;
        Value rightHolder;
        const T& l = detail::extractOrConvert<T>(left, leftHolder);
        const T& r = detail::extractOrConvert<T>(right, rightHolder);
        return !(r < l);
    }
};

} // namespace vlmKalidor

#endif
