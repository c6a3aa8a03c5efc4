/*
 * Wraps plain functions that turn one Value into another as converters, each reporting a cast
 * kind: FunctionConverter the one it was given, AddressConverter a fixed static cast.
 */
#include <vlmKalidor/registration/BaseConverters.h>

namespace vlmKalidor {
namespace registration {
namespace detail {

FunctionConverter::FunctionConverter(CastType cast, Function function) noexcept
    : cast(cast), function(function)
{}

CastType FunctionConverter::castType() const
{
    return cast;
}

Value FunctionConverter::apply(const Value& source) const
{
    return function(source);
}

AddressConverter::AddressConverter(Function function, Shift shift) noexcept : function(function), shift(shift)
{}

CastType AddressConverter::castType() const
{
    return CAST_STATIC;
}

Value AddressConverter::apply(const Value& source) const
{
    // The function alone makes the result here; shift does not enter into it.
    return function(source);
}

} // namespace detail
} // namespace registration
} // namespace vlmKalidor
