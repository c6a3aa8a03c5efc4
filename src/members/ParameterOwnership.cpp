#include <vlmKalidor/ConstructorInfo.h>

namespace vlmKalidor {
namespace detail {

ParameterOwnership::ParameterOwnership(const ParameterList& parameters) : parameters(parameters)
{
}

ParameterOwnership::~ParameterOwnership()
{
    for (const ParameterInfo* parameter : parameters)
        delete parameter;
}

} // namespace detail
} // namespace vlmKalidor
