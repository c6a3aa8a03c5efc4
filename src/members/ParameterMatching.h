#ifndef VLMKALIDOR_SRC_MEMBERS_PARAMETERMATCHING_H
#define VLMKALIDOR_SRC_MEMBERS_PARAMETERMATCHING_H

#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Type.h>

#include <cstddef>

namespace vlmKalidor {
namespace detail {

/// Members match on the language type alone: the reference flags of the
/// identities are not compared, so `const int&` and `int` are the same here.
/// The very same Type object answers without comparing type information.
inline bool isSameType(const Type& first, const Type& second)
{
    return &first == &second || first.getStdTypeInfo() == second.getStdTypeInfo();
}

/// What `areParametersCompatible` answers, inline for the member lookups
/// that compare lists on every candidate.
inline bool areSameParameters(const ParameterList& first, const ParameterList& second)
{
    if (first.size() != second.size())
        return false;
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        if (!isSameType(first[i]->getType(), second[i]->getType()) || first[i]->getFlags() != second[i]->getFlags())
            return false;
    }
    return true;
}

} // namespace detail
} // namespace vlmKalidor

#endif
