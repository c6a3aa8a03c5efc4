#ifndef VLMKALIDOR_REGISTRATION_ARGUMENTS_H
#define VLMKALIDOR_REGISTRATION_ARGUMENTS_H

#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/DefaultArguments.h>
#include <vlmKalidor/registration/Parameters.h>
#include <vlmKalidor/registration/SmartPointerAttribute.h>
#include <vlmKalidor/registration/StdTraits.h>

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// Marks the reading of an argument that holds exactly what its parameter
/// takes, which was checked before.
struct HeldArgument
{};

/// An argument for a parameter taken by value, by const reference or by
/// rvalue reference: a copy read with `extract`, so it converts as the
/// library converts. A pointer parameter takes only pointer and smart
/// pointer arguments, so that text that reads as an address never becomes a
/// pointer. A std::optional parameter is disengaged by an empty Value and
/// engaged by anything that reads as what it holds.
template <typename P> class CopiedArgument
{
public:
    using Stored = std::decay_t<P>;
    static_assert(
        std::is_copy_constructible<Stored>::value,
        "vlmKalidor registration: a parameter taken by value, by const reference or by rvalue "
        "reference needs a copy-constructible type; take a non-copyable type by non-const reference "
        "or by pointer");

    VLMKALIDOR_INLINE explicit CopiedArgument(const Value& argument) : stored(copyOf(argument)) {}

    /// Whether the argument holds exactly the parameter's type, made in this
    /// module, so that readHeld may copy it without a check. Never for a
    /// std::optional, which the general reading engages or not.
    VLMKALIDOR_INLINE static bool isHeldHere(const Value& argument)
    {
        if constexpr (OptionalTraits<Stored>::value)
            return false;
        else
            return vlmKalidor::detail::holdsHere<Stored>(argument);
    }

    /// The argument copied as it is held; only where isHeldHere said so.
    VLMKALIDOR_INLINE CopiedArgument(HeldArgument, const Value& argument)
        : stored(vlmKalidor::detail::heldKnownHere<Stored>(argument))
    {}

    // Each argument is handed over once, so a by-value parameter may take it.
    P get() { return static_cast<P>(std::move(stored)); }

private:
    /// An argument that holds exactly the parameter's type, the common case,
    /// is copied as it is held, inline, while the general reading, which
    /// converts, stays out of line. A std::optional is always read, as an
    /// empty Value disengages it.
    VLMKALIDOR_INLINE static Stored copyOf(const Value& argument)
    {
        if constexpr (!OptionalTraits<Stored>::value)
        {
            if (vlmKalidor::detail::holdsHere<Stored>(argument))
                return vlmKalidor::detail::heldKnownHere<Stored>(argument);
        }
        return read(argument);
    }

    VLMKALIDOR_COLD static Stored read(const Value& argument)
    {
        if constexpr (OptionalTraits<Stored>::value)
        {
            if (argument.isEmpty())
                return Stored();
            return Stored(CopiedArgument<typename OptionalTraits<Stored>::Inner>(argument).get());
        }
        else
        {
            if constexpr (std::is_pointer<Stored>::value)
            {
                if (!argument.isEmpty() && !argument.getType().isPointer() &&
                    !SmartPointerAttribute::isHeldBy(argument))
                    throw TypeConversionException(argument.getType().getExtendedTypeInfo(),
                                                  extendedTypeOf<Stored>());
            }
            return extract<Stored>(argument);
        }
    }

    Stored stored;
};

/// An argument for a non-const reference parameter: the caller's own Value,
/// which must hold exactly the parameter's type, so that what the function
/// writes lands in the caller's argument.
template <typename P> class ReferencedArgument
{
public:
    explicit ReferencedArgument(Value& argument) : target(&extract<P>(argument)) {}

    /// Whether the argument holds exactly the referenced type, made in this
    /// module, so that readHeld may refer to it without a check.
    VLMKALIDOR_INLINE static bool isHeldHere(const Value& argument)
    {
        return vlmKalidor::detail::holdsHere<std::remove_reference_t<P>>(argument);
    }

    /// The caller's own object; only where isHeldHere said so.
    VLMKALIDOR_INLINE ReferencedArgument(HeldArgument, Value& argument)
        : target(&vlmKalidor::detail::heldKnownHere<std::remove_reference_t<P>>(argument))
    {}

    P get() { return *target; }

private:
    std::remove_reference_t<P>* target;
};

template <typename P> constexpr bool isSupportedParameter()
{
    static_assert(!std::is_same<std::remove_cv_t<std::remove_reference_t<P>>, Value>::value,
                  "vlmKalidor registration: parameters of type vlmKalidor::Value are not supported: argument "
                  "matching compares arguments with the parameter's own type");
    return true;
}

template <typename P>
using Argument = std::conditional_t<std::is_lvalue_reference<P>::value &&
                                        !std::is_const<std::remove_reference_t<P>>::value,
                                    ReferencedArgument<P>, CopiedArgument<P>>;

/// Reads the arguments of a call for the parameters P..., in order, and
/// hands them to a callable. An argument missing at the end of the list
/// takes the parameter's default value; a missing argument without default
/// calls `refuse`, which throws. Arguments past the parameters are ignored.
template <typename List> struct ArgumentReader;

template <typename... P> struct ArgumentReader<TypeList<P...>>
{
    static_assert((isSupportedParameter<P>() && ...), "");

    template <typename Refuse, typename Call>
    static decltype(auto) call([[maybe_unused]] ValueList& arguments,
                               [[maybe_unused]] const ParameterList& parameters,
                               [[maybe_unused]] const Refuse& refuse, Call&& call)
    {
        if constexpr (sizeof...(P) == 0)
            return std::forward<Call>(call)();
        else
            return callIndexed(arguments, parameters, refuse, std::forward<Call>(call),
                               std::index_sequence_for<P...>());
    }

    /// Whether a call can give every parameter its argument as it is held
    /// (Argument<P>::isHeldHere), with no conversion and no default.
    VLMKALIDOR_INLINE static bool areHeldHere([[maybe_unused]] const ValueList& arguments)
    {
        if constexpr (sizeof...(P) == 0)
            return true;
        else
            return VLMKALIDOR_LIKELY(arguments.size() >= sizeof...(P)) &&
                   areHeldHereIndexed(arguments.data(), std::index_sequence_for<P...>());
    }

    /// Hands the arguments as they are held to a callable; only where
    /// areHeldHere said so.
    template <typename Call>
    VLMKALIDOR_INLINE static decltype(auto) callHeld([[maybe_unused]] ValueList& arguments, Call&& call)
    {
        return callHeldIndexed(arguments.data(), std::forward<Call>(call), std::index_sequence_for<P...>());
    }

private:
    template <std::size_t... I>
    VLMKALIDOR_INLINE static bool areHeldHereIndexed(const Value* given, std::index_sequence<I...>)
    {
        return (VLMKALIDOR_LIKELY(Argument<P>::isHeldHere(given[I])) && ...);
    }

    template <typename Call, std::size_t... I>
    VLMKALIDOR_INLINE static decltype(auto) callHeldIndexed([[maybe_unused]] Value* given, Call&& call,
                                                            std::index_sequence<I...>)
    {
        // Braced initialisation reads the arguments in order.
        std::tuple<Argument<P>...> read{Argument<P>(HeldArgument(), given[I])...};
        return std::forward<Call>(call)(std::get<I>(read).get()...);
    }

    template <typename Refuse, typename Call, std::size_t... I>
    static decltype(auto) callIndexed(ValueList& arguments, const ParameterList& parameters,
                                      const Refuse& refuse, Call&& call, std::index_sequence<I...> indices)
    {
        // The common call gives every argument: read in place, without a
        // list of defaults to make and destroy around the call.
        if (VLMKALIDOR_LIKELY(arguments.size() >= sizeof...(P)))
        {
            Value* given = arguments.data();
            // Braced initialisation reads the arguments in order.
            std::tuple<Argument<P>...> read{Argument<P>(given[I])...};
            return std::forward<Call>(call)(std::get<I>(read).get()...);
        }
        return callWithDefaults(arguments, parameters, refuse, std::forward<Call>(call), indices);
    }

    template <typename Refuse, typename Call, std::size_t... I>
    VLMKALIDOR_COLD static decltype(auto)
    callWithDefaults(ValueList& arguments, const ParameterList& parameters, const Refuse& refuse, Call&& call,
                     std::index_sequence<I...>)
    {
        ValueList defaults;
        const std::size_t given = arguments.size();
        // Braced initialisation reads the arguments in order.
        std::tuple<Argument<P>...> read{
            Argument<P>(argumentAt(I, given, arguments, parameters, defaults, refuse))...};
        return std::forward<Call>(call)(std::get<I>(read).get()...);
    }

    template <typename Refuse>
    static Value& argumentAt(std::size_t position, std::size_t given, ValueList& arguments,
                             const ParameterList& parameters, ValueList& defaults, const Refuse& refuse)
    {
        if (position < given)
            return arguments[position];
        Value* defaultValue = copyDefaultArgument(position, parameters, defaults);
        if (defaultValue == nullptr)
            refuse();
        return *defaultValue;
    }
};

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
