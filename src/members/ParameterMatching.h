#ifndef VLMKALIDOR_SRC_MEMBERS_PARAMETERMATCHING_H
#define VLMKALIDOR_SRC_MEMBERS_PARAMETERMATCHING_H

#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <cstddef>
#include <typeinfo>

namespace vlmKalidor {
namespace detail {

/// Members match on the language type alone: the reference flags of the
/// identities are not compared, so `const int&` and `int` are the same here.
/// The very same Type object answers without comparing type information,
/// and names that differ in their first character without comparing the
/// rest: equal type information always has equal names.
inline bool isSameType(const Type& first, const Type& second)
{
    if (&first == &second)
        return true;
    const std::type_info& firstInfo = first.getStdTypeInfo();
    const std::type_info& secondInfo = second.getStdTypeInfo();
    return firstInfo.name()[0] == secondInfo.name()[0] && firstInfo == secondInfo;
}

/// What `areParametersCompatible` answers, inline for the member lookups
/// that compare lists on every candidate.
inline bool areSameParameters(const ParameterList& first, const ParameterList& second)
{
    if (first.size() != second.size())
        return false;
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        if (!isSameType(first[i]->getType(), second[i]->getType()) ||
            first[i]->getFlags() != second[i]->getFlags())
            return false;
    }
    return true;
}

/// What `areArgumentsCompatible` answers, inline for the searches that
/// score every candidate.
inline bool areArgumentsAccepted(const ValueList& arguments, const ParameterList& parameters, float& match)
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
        if (isSameType(parameter->getType(), argument->getType()))
            ++exactCount;
        else if (argument->tryConvertTo(parameter->getType()).isEmpty())
            return false;
        ++argument;
    }
    // Arguments beyond the last parameter are left to the member itself.
    match = static_cast<float>(exactCount) / static_cast<float>(parameters.size());
    return true;
}

} // namespace detail
} // namespace vlmKalidor

#endif
