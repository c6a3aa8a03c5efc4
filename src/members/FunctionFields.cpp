#include <vlmKalidor/FunctionFields.h>

#include "members/ParameterOwnership.h"

#include <utility>

namespace vlmKalidor {
namespace detail {

FunctionFields::FunctionFields(const Type& declaringType, const ParameterList& parameters,
                               std::string briefHelp, std::string detailedHelp)
    : declaringType(&declaringType), parameters(parameters),
      parameterOwnership(std::make_shared<const ParameterOwnership>(parameters)),
      briefHelp(std::move(briefHelp)), detailedHelp(std::move(detailedHelp))
{}

} // namespace detail
} // namespace vlmKalidor
