#ifndef VLMKALIDOR_REGISTRATION_CALLABLE_H
#define VLMKALIDOR_REGISTRATION_CALLABLE_H

#include <vlmKalidor/registration/Parameters.h>

#include <type_traits>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// What registration can call: pointers to non-static member functions
/// (plain or const, optionally noexcept), pointers to functions, and
/// function objects (captureless or capturing lambdas) with one const,
/// non-template call operator.
template <typename F, typename = void> struct Callable
{
    static constexpr bool supported = false;
};

template <typename R, typename... P> struct FunctionSignature
{
    static constexpr bool supported = true;
    using Result = R;
    using Parameters = TypeList<P...>;
};

template <typename R, typename... P> struct FreeSignature : FunctionSignature<R, P...>
{
    static constexpr bool isMember = false;
};

template <typename C, bool Const, typename R, typename... P>
struct MemberSignature : FunctionSignature<R, P...>
{
    static constexpr bool isMember = true;
    static constexpr bool isConst = Const;
    using Class = C;
};

template <typename R, typename C, typename... P>
struct Callable<R (C::*)(P...)> : MemberSignature<C, false, R, P...>
{};
template <typename R, typename C, typename... P>
struct Callable<R (C::*)(P...) const> : MemberSignature<C, true, R, P...>
{};
template <typename R, typename C, typename... P>
struct Callable<R (C::*)(P...) noexcept> : MemberSignature<C, false, R, P...>
{};
template <typename R, typename C, typename... P>
struct Callable<R (C::*)(P...) const noexcept> : MemberSignature<C, true, R, P...>
{};
template <typename R, typename... P> struct Callable<R (*)(P...)> : FreeSignature<R, P...>
{};
template <typename R, typename... P> struct Callable<R (*)(P...) noexcept> : FreeSignature<R, P...>
{};

/// The call operator of a function object, seen as a free function.
template <typename Operator> struct CallOperator
{
    static constexpr bool supported = false;
};
template <typename R, typename C, typename... P>
struct CallOperator<R (C::*)(P...) const> : FreeSignature<R, P...>
{};
template <typename R, typename C, typename... P>
struct CallOperator<R (C::*)(P...) const noexcept> : FreeSignature<R, P...>
{};

template <typename F>
struct Callable<F, std::void_t<decltype(&F::operator())>> : CallOperator<decltype(&F::operator())>
{};

template <typename F> constexpr void checkCallable()
{
    static_assert(
        Callable<F>::supported,
        "vlmKalidor registration supports pointers to member functions (plain or const, optionally "
        "noexcept), pointers to functions and function objects with one const, non-template call "
        "operator; volatile, reference-qualified and C-variadic functions, generic lambdas, mutable "
        "lambdas and overloaded names (pick one with vlmKalidor::overload) are not supported");
}

/// The first type of a list and the list of the others; void and the empty
/// list for an empty list.
template <typename List> struct SplitFirst
{
    using Head = void;
    using Tail = TypeList<>;
};
template <typename First, typename... Rest> struct SplitFirst<TypeList<First, Rest...>>
{
    using Head = First;
    using Tail = TypeList<Rest...>;
};

/// How a free function's first parameter receives the instance of T: by
/// (const) reference or (const) pointer to T or to a base class of T.
template <typename T, typename P> struct InstanceParameter
{
    static constexpr bool byReference = std::is_lvalue_reference<P>::value;
    static constexpr bool byPointer = std::is_pointer<P>::value;
    using Target = std::conditional_t<byReference, std::remove_reference_t<P>, std::remove_pointer_t<P>>;
    static constexpr bool supported = (byReference || byPointer) && !std::is_volatile<Target>::value &&
                                      std::is_base_of<std::remove_cv_t<Target>, T>::value;
    static constexpr bool isConst = std::is_const<Target>::value;
};

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
