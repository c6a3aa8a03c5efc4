#ifndef VLMKALIDOR_REGISTRATION_RESULTS_H
#define VLMKALIDOR_REGISTRATION_RESULTS_H

#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <type_traits>
#include <utility>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// How the result of a registered function becomes a Value:
/// - void gives an empty Value;
/// - a value gives a Value holding it (a pointer gives a typed pointer);
/// - a reference X& or const X& gives a Value holding a copy of X, since a
///   Value never holds a reference; for a non-copyable X it gives a pointer
///   to the referenced object (X* or const X*), valid as long as that
///   object is.
template <typename R> struct ResultBoxing
{
    using Referenced = std::remove_reference_t<R>;
    static constexpr bool byPointer = std::is_lvalue_reference<R>::value &&
                                      !std::is_copy_constructible<std::remove_cv_t<Referenced>>::value;
    /// The type of what the result Value holds.
    using Held = std::conditional_t<byPointer, Referenced*, std::remove_cv_t<Referenced>>;

    static_assert(
        byPointer || std::is_copy_constructible<Held>::value,
        "vlmKalidor registration: a function returning a non-copyable type by value is not supported; "
        "return it by reference or by pointer");

    static const Type& heldType() { return typeOf<Held>(); }

    template <typename Call> static Value box(Call&& call)
    {
        if constexpr (byPointer)
            return Value(&std::forward<Call>(call)());
        else
            return Value(static_cast<const Held&>(std::forward<Call>(call)()));
    }
};

template <> struct ResultBoxing<void>
{
    static const Type& heldType() { return Reflection::type_void(); }

    template <typename Call> static Value box(Call&& call)
    {
        std::forward<Call>(call)();
        return Value();
    }
};

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
