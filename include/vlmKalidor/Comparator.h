#ifndef VLMKALIDOR_COMPARATOR_H
#define VLMKALIDOR_COMPARATOR_H

#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/PointerForm.h>
#include <vlmKalidor/Value.h>

#include <type_traits>

/// @file
/// The comparators that order Values of one type.

namespace vlmKalidor {

/// Decides equality and order of two Values of one type; the comparison
/// operators of Value call it.
struct VLMKALIDOR_API Comparator
{
    /// @param left The left operand.
    /// @param right The right operand.
    /// @return Whether the two are equal.
    virtual bool equals(const Value& left, const Value& right) const = 0;
    /// @param left The left operand.
    /// @param right The right operand.
    /// @return Whether `left` orders before or equal to `right`.
    virtual bool lessOrEqual(const Value& left, const Value& right) const = 0;
    /// The type that owns the comparator deletes it through this base.
    virtual ~Comparator();
};

/// Equality through T's operator==; ordering is not supported and throws
/// ComparisonOperatorNotSupportedException. An operand of another type is
/// converted to T first.
/// @tparam T The compared type.
template <typename T> struct VLMKALIDOR_TEMPLATE_API PartialOrderComparator : Comparator
{
    bool equals(const Value& left, const Value& right) const override
    {
        // Two operands of exactly T, the common case, compare in place.
        if (detail::holdsHere<T>(left) && detail::holdsHere<T>(right))
            return detail::heldKnownHere<T>(left) == detail::heldKnownHere<T>(right);
        Value leftHolder;
        Value rightHolder;
        return detail::extractOrConvert<T>(left, leftHolder) ==
               detail::extractOrConvert<T>(right, rightHolder);
    }
    bool lessOrEqual(const Value&, const Value&) const override
    {
        throw ComparisonOperatorNotSupportedException(extendedTypeOf<T>(), "less than or equal to");
    }
};

namespace detail {

/// Equality and order of the pointer type of a PointerForm: what every
/// TotalOrderComparator does, in the library's code.
struct VLMKALIDOR_API PointerComparator : Comparator
{
    /// @param form The pointer type's form; it outlives the comparator.
    explicit PointerComparator(const PointerForm& form) : form(&form) {}

    bool equals(const Value& left, const Value& right) const override;
    bool lessOrEqual(const Value& left, const Value& right) const override;

private:
    const PointerForm* form;
};

} // namespace detail

/// Equality and order of pointers through their operator<.
/// @tparam T The pointer type.
template <typename T> struct VLMKALIDOR_TEMPLATE_API TotalOrderComparator : detail::PointerComparator
{
    static_assert(std::is_pointer<T>::value, "TotalOrderComparator<T> needs a pointer type T");

    TotalOrderComparator() : detail::PointerComparator(detail::pointerFormOf<T>) {}
};

} // namespace vlmKalidor

#endif
