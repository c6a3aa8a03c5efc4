#include <vlmKalidor/FunctionFields.h>

#include "members/ParameterOwnership.h"

#include <utility>

namespace vlmKalidor {
namespace detail {

FunctionFields::FunctionFields(const Type& declaringType, const ParameterList& parameters,
                               std::string briefHelp, std::string detailedHelp)
    : declaringType(&declaringType), parameters(parameters),
      help(std::move(briefHelp), std::move(detailedHelp))
{}

FunctionFields::FunctionFields(const FunctionFields& other)
    : declaringType(other.declaringType), parameters(other.parameters), help(other.help)
{
    if (!other.parameterOwnership && !other.parameters.empty())
        other.parameterOwnership = std::make_shared<const ParameterOwnership>(other.parameters);
    parameterOwnership = other.parameterOwnership;
}

FunctionFields& FunctionFields::operator=(const FunctionFields& other)
{
    // The copy takes this descriptor's parameters away with it.
    FunctionFields copy(other);
    std::swap(declaringType, copy.declaringType);
    parameters.swap(copy.parameters);
    parameterOwnership.swap(copy.parameterOwnership);
    std::swap(help, copy.help);
    return *this;
}

FunctionFields::~FunctionFields()
{
    if (!parameterOwnership)
        ParameterOwnership::deleteParameters(parameters);
}

} // namespace detail
} // namespace vlmKalidor
