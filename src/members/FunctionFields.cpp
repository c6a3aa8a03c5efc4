#include <vlmKalidor/FunctionFields.h>

#include "members/ParameterOwnership.h"

#include <utility>

namespace vlmKalidor {
namespace detail {

FunctionFields::FunctionFields(const Type& declaringType, const ParameterList& parameters,
                               std::string briefHelp, std::string detailedHelp)
    : declaringType(&declaringType), parameters(parameters),
      parameterOwnership(parameters.empty() ? nullptr
                                            : std::make_shared<const ParameterOwnership>(parameters)),
      help(std::move(briefHelp), std::move(detailedHelp))
{}

} // namespace detail
} // namespace vlmKalidor
