#include <vlmKalidor/Type.h>
#include <vlmKalidor/registration/Parameters.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace vlmKalidor {
namespace registration {
namespace detail {

// Out of line, so that each registered member instantiates only the small
// function that writes its parameters' types.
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
    std::vector<std::unique_ptr<ParameterInfo>> owned;
    owned.reserve(count);
    for (std::size_t position = 0; position < count; ++position)
    {
        if (position < given.size())
            owned.emplace_back(
                new ParameterInfo(given[position].name, *types[position], 0, given[position].defaultValue));
        else
            owned.emplace_back(new ParameterInfo("arg" + std::to_string(position), *types[position]));
    }
    // Handed over only once all are made: the caller's descriptor owns them.
    ParameterList list;
    list.reserve(count);
    for (auto& parameter : owned)
        list.push_back(parameter.release());
    return list;
}

} // namespace detail
} // namespace registration
} // namespace vlmKalidor
