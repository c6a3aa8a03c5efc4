/*
 * Builds the descriptors of registered methods and constructors: both hand their signature to a
 * Documented base, and the method one also keeps two flags, which its queries return as given.
 */
#include <vlmKalidor/registration/RegisteredMembers.h>

namespace vlmKalidor {
namespace registration {
namespace detail {

// The two flags stay here because the base constructor is not passed them; inside each
// initialiser's parentheses the name means the parameter, not the member.
RegisteredMethodInfo::RegisteredMethodInfo(const std::string& name, const Type& declaringType,
                                           const Type& returnType, const ParameterList& parameters,
                                           VirtualState virtualState, bool constQualified, bool staticMember)
    : Documented<MethodInfo>(name, declaringType, returnType, parameters, virtualState, "", ""),
      constQualified(constQualified), staticMember(staticMember)
{}

RegisteredMethodInfo::~RegisteredMethodInfo() = default;

bool RegisteredMethodInfo::isConstQualified() const
{
    return constQualified;
}

bool RegisteredMethodInfo::isStaticMember() const
{
    return staticMember;
}

RegisteredConstructorInfo::RegisteredConstructorInfo(const Type& declaringType,
                                                     const ParameterList& parameters)
    : Documented<ConstructorInfo>(declaringType, parameters, "", "")
{}

// Defaulted out of line, so this translation unit holds the destructor's definition.
RegisteredConstructorInfo::~RegisteredConstructorInfo() = default;

} // namespace detail
} // namespace registration
} // namespace vlmKalidor
