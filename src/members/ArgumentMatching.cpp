#include <vlmKalidor/ConstructorInfo.h>

#include "members/ParameterMatching.h"

#include <cstddef>

namespace vlmKalidor {

bool areParametersCompatible(const ParameterList& first, const ParameterList& second)
{
    return detail::areSameParameters(first, second);
}

bool areArgumentsCompatible(const ValueList& arguments, const ParameterList& parameters, float& match)
{
    if (parameters.empty())
    {
        if (!arguments.empty())
            return false;
        match = 1.0f;
        return true;
    }

    std::size_t exactCount = 0;
    auto argument = arguments.begin();
    for (const ParameterInfo* parameter : parameters)
    {
        if (argument == arguments.end())
        {
            if (parameter->getDefaultValue().isEmpty())
                return false;
            continue;
        }
        if (detail::isSameType(parameter->getType(), argument->getType()))
            ++exactCount;
        else if (argument->tryConvertTo(parameter->getType()).isEmpty())
            return false;
        ++argument;
    }
    // Arguments beyond the last parameter are left to the member itself.
    match = static_cast<float>(exactCount) / static_cast<float>(parameters.size());
    return true;
}

} // namespace vlmKalidor
