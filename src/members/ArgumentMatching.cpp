#include <vlmKalidor/ConstructorInfo.h>

#include "members/ParameterMatching.h"

namespace vlmKalidor {

bool areParametersCompatible(const ParameterList& first, const ParameterList& second)
{
    return detail::areSameParameters(first, second);
}

bool areArgumentsCompatible(const ValueList& arguments, const ParameterList& parameters, float& match)
{
    return detail::areArgumentsAccepted(arguments, parameters, match);
}

} // namespace vlmKalidor
