#ifndef VLMKALIDOR_REGISTRATION_RESULTS_H
#define VLMKALIDOR_REGISTRATION_RESULTS_H

#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/StdTraits.h>
#include <vlmKalidor/registration/StdTypeOf.h>

#include <memory>
#include <type_traits>
#include <utility>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// What kind of result R is, for the choice of its boxing.
enum class ResultKind
{
    Plain,
    Optional,
    BorrowedPointer,
    OwnedPointer
};

template <typename R> constexpr ResultKind resultKindOf()
{
    using Plain = std::remove_cv_t<std::remove_reference_t<R>>;
    if constexpr (OptionalTraits<Plain>::value)
        return ResultKind::Optional;
    else if constexpr (!SmartPointerTraits<Plain>::value)
        return ResultKind::Plain;
    else if constexpr (std::is_lvalue_reference<R>::value)
        return ResultKind::BorrowedPointer;
    else
        return ResultKind::OwnedPointer;
}

template <typename R, ResultKind Kind = resultKindOf<R>()> struct ResultBoxing;

/// How the result of a registered function becomes a Value:
/// - void gives an empty Value;
/// - a value gives a Value holding it (a pointer gives a typed pointer);
/// - a reference X& or const X& gives a Value holding a copy of X, since a
///   Value never holds a reference; for a non-copyable X it gives a pointer
///   to the referenced object (X* or const X*), valid as long as that
///   object is;
/// - a std::optional<X> gives what X gives when it is engaged and an empty
///   Value when it is not;
/// - a reference to a std::unique_ptr<X> or std::shared_ptr<X> gives X*,
///   borrowed: the smart pointer keeps the object;
/// - a std::shared_ptr<X> or std::unique_ptr<X> returned by value gives a
///   Value holding a std::shared_ptr<X>, which owns the object from then on.
template <typename R> struct ResultBoxing<R, ResultKind::Plain>
{
    using Referenced = std::remove_reference_t<R>;
    static constexpr bool byPointer = std::is_lvalue_reference<R>::value && !isCopyable<Referenced>;
    /// The type of what the result Value holds.
    using Held = std::conditional_t<byPointer, Referenced*, std::remove_cv_t<Referenced>>;

    static_assert(
        byPointer || isCopyable<Held>,
        "vlmKalidor registration: a function returning a non-copyable type by value is not supported; "
        "return it by reference or by pointer");

    static const Type& heldType() { return registeredTypeOf<Held>(); }

    template <typename Call> static Value box(Call&& call)
    {
        if constexpr (byPointer)
            return Value(&std::forward<Call>(call)());
        else if constexpr (std::is_pointer<Held>::value || std::is_same<Held, Value>::value)
            return Value(static_cast<const Held&>(std::forward<Call>(call)()));
        else
            return vlmKalidor::detail::boxHere<Held>(std::forward<Call>(call)());
    }
};

template <typename R> struct ResultBoxing<R, ResultKind::Optional>
{
    using Inner = typename OptionalTraits<std::remove_cv_t<std::remove_reference_t<R>>>::Inner;
    using InnerBoxing = ResultBoxing<const Inner&>;
    using Held = typename InnerBoxing::Held;

    static const Type& heldType() { return InnerBoxing::heldType(); }

    template <typename Call> static Value box(Call&& call)
    {
        auto&& result = std::forward<Call>(call)();
        if (!result.has_value())
            return Value();
        return InnerBoxing::box([&]() -> const Inner& { return *result; });
    }
};

template <typename R> struct ResultBoxing<R, ResultKind::BorrowedPointer>
{
    using Held = typename SmartPointerTraits<std::remove_cv_t<std::remove_reference_t<R>>>::Pointee*;

    static const Type& heldType() { return registeredTypeOf<Held>(); }

    template <typename Call> static Value box(Call&& call)
    {
        return Value(static_cast<Held>(std::forward<Call>(call)().get()));
    }
};

template <typename R> struct ResultBoxing<R, ResultKind::OwnedPointer>
{
    using Pointee = typename SmartPointerTraits<std::remove_cv_t<R>>::Pointee;
    using Held = std::shared_ptr<Pointee>;

    static const Type& heldType() { return registeredTypeOf<Held>(); }

    template <typename Call> static Value box(Call&& call) { return Value(Held(std::forward<Call>(call)())); }
};

template <> struct ResultBoxing<void, ResultKind::Plain>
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
