#ifndef VLMKALIDOR_REGISTRATION_BASECONVERTERS_H
#define VLMKALIDOR_REGISTRATION_BASECONVERTERS_H

#include <vlmKalidor/Converter.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/PointerForm.h>
#include <vlmKalidor/Value.h>

#include <type_traits>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// A converter that applies one function, so that a pair of types costs the
/// registering code one function template, not a class with its own
/// virtual functions.
class VLMKALIDOR_API FunctionConverter final : public Converter
{
public:
    /// Makes the converted Value from the source Value.
    using Function = Value (*)(const Value& source);

    /// @param cast What kind of conversion `function` makes.
    /// @param function The conversion.
    FunctionConverter(CastType cast, Function function) noexcept;

    CastType castType() const override;
    Value apply(const Value& source) const override;

private:
    CastType cast;
    Function function;
};

/// A static conversion between two pointer types that only moves the
/// address: to a base class, or to the same class made const. Besides the
/// converted Value it offers the conversion of the bare address, so that a
/// path of such steps can be followed without a Value at each step.
class VLMKALIDOR_API AddressConverter final : public Converter
{
public:
    using Function = FunctionConverter::Function;
    /// The conversion of the address; a null address stays null.
    using Shift = const void* (*)(const void* address) noexcept;

    /// @param function The conversion of the Value.
    /// @param shift The same conversion of the bare address.
    AddressConverter(Function function, Shift shift) noexcept;

    /// @return CAST_STATIC.
    CastType castType() const override;
    Value apply(const Value& source) const override;

    /// @return The conversion of the bare address.
    Shift getShift() const { return shift; }

private:
    Function function;
    Shift shift;
};

/// From to To by implicit conversion; an empty Value stays empty.
template <typename From, typename To> Value staticPointerCast(const Value& source)
{
    static_assert(std::is_pointer<From>::value && std::is_pointer<To>::value &&
                      std::is_convertible<From, To>::value,
                  "staticPointerCast<From, To> needs pointer types with an implicit conversion");
    if (source.isEmpty())
        return Value();
    return Value(static_cast<To>(extract<From>(source)));
}

/// The address of a From converted as staticPointerCast converts it.
template <typename From, typename To> const void* shiftAddress(const void* address) noexcept
{
    return static_cast<To>(static_cast<From>(const_cast<void*>(address)));
}

/// The converter of From to To by implicit conversion, made with `new`.
template <typename From, typename To> Converter* newStaticPointerConverter()
{
    return new AddressConverter(&staticPointerCast<From, To>, &shiftAddress<From, To>);
}

/// A reinterpretation of one pointer type as another, as between a class's
/// pointers and `void*`: the address that extract of the source type reads,
/// held as the target type. Both types are given by their forms, so that
/// the registering code compiles nothing for the pair.
class VLMKALIDOR_API PointerReinterpreter final : public Converter
{
public:
    /// @param from The source type's form; it outlives the converter.
    /// @param to The target type's form; it outlives the converter.
    PointerReinterpreter(const vlmKalidor::detail::PointerForm& from,
                         const vlmKalidor::detail::PointerForm& to) noexcept;

    /// @return CAST_REINTERPRET.
    CastType castType() const override;
    Value apply(const Value& source) const override;

private:
    const vlmKalidor::detail::PointerForm* from;
    const vlmKalidor::detail::PointerForm* to;
};

/// From to To through dynamic_cast; an empty Value, and an object that is
/// no To, give an empty Value, a null pointer a null To.
template <typename From, typename To> Value dynamicPointerCast(const Value& source)
{
    static_assert(std::is_pointer<From>::value && std::is_pointer<To>::value &&
                      std::is_polymorphic<std::remove_pointer_t<From>>::value,
                  "dynamicPointerCast<From, To> needs pointer types to a polymorphic source class");
    if (source.isEmpty())
        return Value();
    From pointer = extract<From>(source);
    if (pointer == nullptr)
        return Value(static_cast<To>(nullptr));
    To cast = dynamic_cast<To>(pointer);
    return cast != nullptr ? Value(cast) : Value();
}

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
