#include <vlmKalidor/registration/MemberHelp.h>

namespace vlmKalidor {
namespace registration {
namespace detail {

template class Documented<ConstructorInfo>;
template class Documented<MethodInfo>;
template class Documented<PropertyInfo>;

} // namespace detail
} // namespace registration
} // namespace vlmKalidor
