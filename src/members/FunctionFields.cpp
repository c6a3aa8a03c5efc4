/*
 * Holds what method and constructor descriptors have in common and decides who deletes the
 * parameter objects. A descriptor that was never copied owns them directly; copying moves that
 * duty to a ParameterOwnership record shared by the copies.
 */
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
    // The first copy creates the record and also stores it in the source, although that is const.
    // Otherwise the source's destructor would still delete the parameters directly while the copy
    // uses them.
    if (other.parameterOwnership == nullptr && !other.parameters.empty())
        other.parameterOwnership = new ParameterOwnership(other.parameters);
    parameterOwnership = other.parameterOwnership;
    if (parameterOwnership != nullptr)
        parameterOwnership->share();
}

FunctionFields& FunctionFields::operator=(const FunctionFields& other)
{
    // The copy takes this descriptor's parameters away with it.
    FunctionFields copy(other);
    std::swap(declaringType, copy.declaringType);
    parameters.swap(copy.parameters);
    std::swap(parameterOwnership, copy.parameterOwnership);
    std::swap(help, copy.help);
    return *this;
}

FunctionFields::~FunctionFields()
{
    // No record means that the parameters were never shared or that the list is empty.
    if (parameterOwnership == nullptr)
        ParameterOwnership::deleteParameters(parameters);
    else
        ParameterOwnership::release(parameterOwnership);
}

} // namespace detail
} // namespace vlmKalidor
