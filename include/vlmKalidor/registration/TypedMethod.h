#ifndef VLMKALIDOR_REGISTRATION_TYPEDMETHOD_H
#define VLMKALIDOR_REGISTRATION_TYPEDMETHOD_H

#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/Arguments.h>
#include <vlmKalidor/registration/Callable.h>
#include <vlmKalidor/registration/Instance.h>
#include <vlmKalidor/registration/Parameters.h>
#include <vlmKalidor/registration/RegisteredMembers.h>
#include <vlmKalidor/registration/Results.h>
#include <vlmKalidor/registration/StdTypes.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// How a callable F serves as a method of T. With `Static`, F is called
/// without an instance. Otherwise F is a member function of T (or of a base
/// class of T), or a free function whose first parameter takes the instance;
/// the method is const when the member function is const or that first
/// parameter is a const reference or a pointer to const.
template <typename T, typename F, bool Static> struct MethodBinding
{
    using Traits = Callable<F>;
    static constexpr bool supported = Traits::supported;
};

template <typename T, typename F> struct MethodBinding<T, F, true>
{
    using Traits = Callable<F>;
    static_assert(!Traits::isMember,
                  "vlmKalidor registration: staticMethod() takes a pointer to a function (a static member "
                  "function is one) or a function object; register member functions with method()");

    using Result = typename Traits::Result;
    using Parameters = typename Traits::Parameters;
    static constexpr bool isConst = false;

    template <typename... A> static decltype(auto) call(const F& function, A&&... arguments)
    {
        return std::invoke(function, std::forward<A>(arguments)...);
    }
};

template <typename T, typename F, bool IsMember = Callable<F>::isMember> struct InstanceBinding;

template <typename T, typename F> struct InstanceBinding<T, F, true>
{
    using Traits = Callable<F>;
    static_assert(std::is_base_of<typename Traits::Class, T>::value,
                  "vlmKalidor registration: the member function belongs to a class that is neither the "
                  "registered class nor one of its base classes");

    using Result = typename Traits::Result;
    using Parameters = typename Traits::Parameters;
    static constexpr bool isConst = Traits::isConst;

    template <typename Object, typename... A>
    static decltype(auto) call(const F& function, Object& object, A&&... arguments)
    {
        return std::invoke(function, object, std::forward<A>(arguments)...);
    }
};

template <typename T, typename F> struct InstanceBinding<T, F, false>
{
    using Traits = Callable<F>;
    static_assert(Traits::Parameters::size > 0,
                  "vlmKalidor registration: a free function registered with method() takes the instance as "
                  "its first parameter; register functions without an instance with staticMethod()");

    using Split = SplitFirst<typename Traits::Parameters>;
    using Instance = InstanceParameter<T, typename Split::Head>;
    static_assert(Instance::supported,
                  "vlmKalidor registration: a free function registered with method() takes the instance "
                  "first, as T&, const T&, T* or const T* (T the registered class or one of its base "
                  "classes); register functions without an instance with staticMethod()");

    using Result = typename Traits::Result;
    using Parameters = typename Split::Tail;
    static constexpr bool isConst = Instance::isConst;

    template <typename Object, typename... A>
    static decltype(auto) call(const F& function, Object& object, A&&... arguments)
    {
        if constexpr (Instance::byPointer)
            return std::invoke(function, &object, std::forward<A>(arguments)...);
        else
            return std::invoke(function, object, std::forward<A>(arguments)...);
    }
};

template <typename T, typename F> struct MethodBinding<T, F, false> : InstanceBinding<T, F>
{};

/// The method descriptor of one registered callable of T.
///
/// A const method works through both instance forms, a non-const method
/// through the modifiable form only (the const form throws
/// InvokeNotImplementedException); the instance-free form serves static
/// methods only, which ignore any instance. A call with fewer arguments than
/// parameters fills the rest from the defaults and throws
/// MethodNotFoundException when one has none.
template <typename T, typename F, bool Static>
class VLMKALIDOR_TEMPLATE_API TypedMethodInfo final : public RegisteredMethodInfo
{
    using Binding = MethodBinding<T, F, Static>;
    using Result = typename Binding::Result;

public:
    using Parameters = typename Binding::Parameters;

    TypedMethodInfo(const std::string& name, const Type& declaringType, F function,
                    const registration::Parameters& names, VirtualState virtualState)
        : RegisteredMethodInfo(name, declaringType, ResultBoxing<Result>::heldType(),
                               describeParameters(Parameters(), names, declaringType, &name), virtualState,
                               Binding::isConst, Static),
          function(std::move(function))
    {}

    using MethodInfo::invoke;

    // Each form first tries the common call inline: every parameter given
    // an argument held exactly as the function takes it, and the instance
    // a T held by value, all made in this module. Anything else takes the
    // general path, out of line, which reaches the instance through a
    // pointer, checks, converts and fills in defaults.

    Value invoke(ValueList& arguments) const override
    {
        if constexpr (Static)
        {
            if (VLMKALIDOR_LIKELY(Reader::areHeldHere(arguments)))
                return callHeldWithout(arguments);
            return callWithout(arguments);
        }
        else
            return MethodInfo::invoke(arguments);
    }

    Value invoke(Value& instance, ValueList& arguments) const override
    {
        if constexpr (Static)
            return invoke(arguments);
        else if constexpr (Binding::isConst)
            return invokeReadable(instance, arguments);
        else
        {
            if (VLMKALIDOR_LIKELY(vlmKalidor::detail::holdsHere<T>(instance)))
            {
                T& object = vlmKalidor::detail::heldKnownHere<T>(instance);
                if (VLMKALIDOR_LIKELY(Reader::areHeldHere(arguments)))
                    return callHeld(object, arguments);
                return callOnReached(object, arguments);
            }
            return invokeModifiable(instance, arguments);
        }
    }

    Value invoke(const Value& instance, ValueList& arguments) const override
    {
        if constexpr (Static)
            return invoke(arguments);
        else if constexpr (Binding::isConst)
            return invokeReadable(instance, arguments);
        else
            return MethodInfo::invoke(instance, arguments);
    }

private:
    using Reader = ArgumentReader<Parameters>;

    VLMKALIDOR_INLINE Value invokeReadable(const Value& instance, ValueList& arguments) const
    {
        if (VLMKALIDOR_LIKELY(vlmKalidor::detail::holdsHere<T>(instance)))
        {
            const T& object = vlmKalidor::detail::heldKnownHere<T>(instance);
            if (VLMKALIDOR_LIKELY(Reader::areHeldHere(arguments)))
                return callHeld(object, arguments);
            return callOnReached(object, arguments);
        }
        return invokeReadableElsewhere(instance, arguments);
    }

    template <typename Object> VLMKALIDOR_INLINE Value callHeld(Object& object, ValueList& arguments) const
    {
        return Reader::callHeld(arguments, [&](auto&&... read) {
            return ResultBoxing<Result>::box([&]() -> Result {
                return Binding::call(function, object, std::forward<decltype(read)>(read)...);
            });
        });
    }

    VLMKALIDOR_INLINE Value callHeldWithout(ValueList& arguments) const
    {
        return Reader::callHeld(arguments, [&](auto&&... read) {
            return ResultBoxing<Result>::box(
                [&]() -> Result { return Binding::call(function, std::forward<decltype(read)>(read)...); });
        });
    }

    /// Every call on a modifiable instance that does not hold a T itself,
    /// which the inline form has found, kept out of line so that the
    /// inline form stays short.
    VLMKALIDOR_NOINLINE Value invokeModifiable(Value& instance, ValueList& arguments) const
    {
        T* object;
        if (!InstanceAccess<T>::pointedHere(instance, object))
            object = &InstanceAccess<T>::modifiableElsewhere(instance);
        if (VLMKALIDOR_LIKELY(Reader::areHeldHere(arguments)))
            return callHeld(*object, arguments);
        return callOnReached(*object, arguments);
    }

    /// As invokeModifiable, for a const method, on either instance form.
    VLMKALIDOR_NOINLINE Value invokeReadableElsewhere(const Value& instance, ValueList& arguments) const
    {
        const T* object;
        if (!InstanceAccess<T>::pointedHere(instance, object) &&
            !InstanceAccess<T>::pointedToConstHere(instance, object))
            object = &InstanceAccess<T>::readableElsewhere(instance);
        if (VLMKALIDOR_LIKELY(Reader::areHeldHere(arguments)))
            return callHeld(*object, arguments);
        return callOnReached(*object, arguments);
    }

    /// The general path for arguments on a reached instance.
    template <typename Object>
    VLMKALIDOR_NOINLINE Value callOnReached(Object& object, ValueList& arguments) const
    {
        return callOn(object, arguments);
    }

    template <typename Object> Value callOn(Object& object, ValueList& arguments) const
    {
        return Reader::call(arguments, getParameters(), refusal(), [&](auto&&... read) {
            return ResultBoxing<Result>::box([&]() -> Result {
                return Binding::call(function, object, std::forward<decltype(read)>(read)...);
            });
        });
    }

    VLMKALIDOR_NOINLINE Value callWithout(ValueList& arguments) const
    {
        return Reader::call(arguments, getParameters(), refusal(), [&](auto&&... read) {
            return ResultBoxing<Result>::box(
                [&]() -> Result { return Binding::call(function, std::forward<decltype(read)>(read)...); });
        });
    }

    auto refusal() const
    {
        return [this] { throw MethodNotFoundException(getName(), getDeclaringType().getName()); };
    }

    F function;
};

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
