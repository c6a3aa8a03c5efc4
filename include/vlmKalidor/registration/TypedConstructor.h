#ifndef VLMKALIDOR_REGISTRATION_TYPEDCONSTRUCTOR_H
#define VLMKALIDOR_REGISTRATION_TYPEDCONSTRUCTOR_H

#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/Arguments.h>
#include <vlmKalidor/registration/Parameters.h>
#include <vlmKalidor/registration/RegisteredMembers.h>
#include <vlmKalidor/registration/StdTypes.h>

#include <type_traits>
#include <utility>

namespace vlmKalidor {
namespace registration {
namespace detail {

/// A constructor of T from parameters P...; `Holding` makes the instance
/// (a Value holding T, or T* to a new object). A call with fewer arguments
/// than parameters fills the rest from the defaults and throws
/// ConstructorNotFoundException when one has none.
template <typename T, typename Holding, typename... P>
class VLMKALIDOR_TEMPLATE_API TypedConstructorInfo final : public RegisteredConstructorInfo
{
public:
    explicit TypedConstructorInfo(const registration::Parameters& names)
        : RegisteredConstructorInfo(typeOf<T>(),
                                    describeParameters(TypeList<P...>(), names, typeOf<T>(), nullptr))
    {}

    Value instantiate(ValueList& arguments) const override
    {
        return ArgumentReader<TypeList<P...>>::call(
            arguments, getParameters(),
            [this] { throw ConstructorNotFoundException(getDeclaringType().getExtendedTypeInfo()); },
            [](auto&&... read) { return Holding::make(std::forward<decltype(read)>(read)...); });
    }

    Value instantiateWithoutArguments() const override
    {
        // Without parameters nothing is read from a list, so none is made.
        if constexpr (sizeof...(P) == 0)
            return Holding::make();
        else
            return RegisteredConstructorInfo::instantiateWithoutArguments();
    }
};

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
