#include <vlmKalidor/registration/MemberHelp.h>

#include <utility>

namespace vlmKalidor {
namespace registration {
namespace detail {

MemberHelp::MemberHelp() = default;

MemberHelp::~MemberHelp() = default;

void MemberHelp::setHelp(std::string brief, std::string detailed)
{
    texts.set(std::move(brief), std::move(detailed));
}

template class Documented<ConstructorInfo>;
template class Documented<MethodInfo>;
template class Documented<PropertyInfo>;

} // namespace detail
} // namespace registration
} // namespace vlmKalidor
