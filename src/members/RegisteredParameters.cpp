#include <vlmKalidor/Type.h>
#include <vlmKalidor/registration/Parameters.h>

#include "members/ParameterOwnership.h"
#include "members/SharedParameters.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace vlmKalidor {
namespace registration {
namespace detail {

// Out of line, so that each registered member instantiates only the small
// function that writes its parameters' types. Parameters given neither a name
// nor a default are the shared plain ones: most members' parameters are, and
// they are alike from member to member.
ParameterList describeParameters(void (*typesOf)(const Type**), std::size_t count, const Parameters& given,
                                 const Type& declaringType, const std::string* memberName)
{
    if (given.size() > count)
    {
        std::string member = declaringType.getQualifiedName();
        if (memberName != nullptr)
            member += "::" + *memberName;
        throw std::invalid_argument("registration of `" + member + "': " + std::to_string(given.size()) +
                                    " parameter names given for " + std::to_string(count) + " parameters");
    }
    std::vector<const Type*> types(count);
    typesOf(types.data());
    ParameterList list;
    list.reserve(count);
    try
    {
        for (std::size_t position = 0; position < count; ++position)
        {
            if (position < given.size())
                list.push_back(new ParameterInfo(given[position].name, *types[position], 0,
                                                 given[position].defaultValue));
            else
                list.push_back(&vlmKalidor::detail::SharedParameters::plain(*types[position], position));
        }
    }
    catch (...)
    {
        // Handed over only once all are made: until then they are ours.
        vlmKalidor::detail::ParameterOwnership::deleteParameters(list);
        throw;
    }
    return list;
}

} // namespace detail
} // namespace registration
} // namespace vlmKalidor
