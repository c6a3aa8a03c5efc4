#ifndef VLMKALIDOR_REGISTRATION_REGISTEREDMEMBERS_H
#define VLMKALIDOR_REGISTRATION_REGISTEREDMEMBERS_H

#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/registration/MemberHelp.h>

#include <string>

namespace vlmKalidor {
namespace registration {
namespace detail {

// What the member descriptors of the front end share is made in the
// library, so that each registered signature adds only its calls to the
// registering unit.

/// A method descriptor of the front end: help texts, and the const and
/// static qualification as data.
class VLMKALIDOR_API RegisteredMethodInfo : public Documented<MethodInfo>
{
public:
    /// @param name The method's name.
    /// @param declaringType The type that declares the method.
    /// @param returnType The type of the result.
    /// @param parameters Its parameters, made with `new`; the descriptor
    ///        owns them.
    /// @param virtualState Whether the method is virtual or pure virtual.
    /// @param constQualified Whether the method is const.
    /// @param staticMember Whether the method is called without an instance.
    RegisteredMethodInfo(const std::string& name, const Type& declaringType, const Type& returnType,
                         const ParameterList& parameters, VirtualState virtualState, bool constQualified,
                         bool staticMember);
    ~RegisteredMethodInfo() override;

    bool isConstQualified() const override;
    bool isStaticMember() const override;

private:
    bool constQualified;
    bool staticMember;
};

/// A constructor descriptor of the front end, with help texts.
class VLMKALIDOR_API RegisteredConstructorInfo : public Documented<ConstructorInfo>
{
public:
    /// @param declaringType The type it constructs.
    /// @param parameters Its parameters, made with `new`; the descriptor
    ///        owns them.
    RegisteredConstructorInfo(const Type& declaringType, const ParameterList& parameters);
    ~RegisteredConstructorInfo() override;
};

} // namespace detail
} // namespace registration
} // namespace vlmKalidor

#endif
