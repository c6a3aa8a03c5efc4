#include "members/ParameterOwnership.h"

#include <vlmKalidor/ConstructorInfo.h>

#include <algorithm>

namespace vlmKalidor {
namespace detail {

ParameterOwnership::ParameterOwnership(const ParameterList& parameters) : parameters(parameters) {}

ParameterOwnership::~ParameterOwnership()
{
    deleteParameters(parameters);
}

void ParameterOwnership::deleteParameters(const ParameterList& parameters) noexcept
{
    for (auto entry = parameters.begin(); entry != parameters.end(); ++entry)
    {
        if (std::find(parameters.begin(), entry, *entry) == entry)
            delete *entry;
    }
}

} // namespace detail
} // namespace vlmKalidor
