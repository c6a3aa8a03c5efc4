/*
 * Compares two parameter lists, checks arguments against a parameter list, and copies a
 * parameter's default value into a list of defaults. Both checks pass straight to the helpers in
 * ParameterMatching.h.
 */
#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/DefaultArguments.h>

#include "members/ParameterMatching.h"

#include <cstddef>

namespace vlmKalidor {

bool areParametersCompatible(const ParameterList& first, const ParameterList& second)
{
    return detail::areSameParameters(first, second);
}

bool areArgumentsCompatible(const ValueList& arguments, const ParameterList& parameters, float& match)
{
    return detail::areArgumentsAccepted(arguments, parameters, match);
}

namespace registration {
namespace detail {

Value* copyDefaultArgument(std::size_t position, const ParameterList& parameters, ValueList& defaults)
{
    const Value& defaultValue = parameters[position]->getDefaultValue();
    if (defaultValue.isEmpty())
        return nullptr;
    // Room for one value per parameter is reserved up front, because growing the list later would
    // move its values and break the pointers returned for earlier positions.
    if (defaults.capacity() < parameters.size())
        defaults.reserve(parameters.size());
    defaults.push_back(defaultValue);
    return &defaults.back();
}

} // namespace detail
} // namespace registration

} // namespace vlmKalidor
