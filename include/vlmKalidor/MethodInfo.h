#ifndef VLMKALIDOR_METHODINFO_H
#define VLMKALIDOR_METHODINFO_H

#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <memory>
#include <string>

namespace vlmKalidor {

namespace detail {
class ParameterOwnership;
}

/// Describes one method of a type. Concrete descriptors, written by
/// registration code, override the `invoke` forms that apply to their
/// function; the others throw InvokeNotImplementedException. A derived
/// class that overrides some `invoke` forms should bring the rest into
/// scope with `using MethodInfo::invoke;`.
class VLMKALIDOR_API MethodInfo : public CustomAttributeProvider
{
public:
    /// Bit 0: virtual; bit 1: pure (meaningful only with bit 0).
    enum VirtualState : int
    {
        VS_PLAIN = 0,
        VS_VIRTUAL = 1,
        VS_PURE_VIRTUAL = 3
    };

    /// The name is stored without its namespace or class qualification.
    MethodInfo(const std::string& qualifiedName, const Type& declaringType, const Type& returnType,
               const ParameterList& parameters, VirtualState virtualState, std::string briefHelp,
               std::string detailedHelp);
    MethodInfo(const std::string& qualifiedName, const Type& declaringType, const Type& returnType,
               const ParameterList& parameters, std::string briefHelp, std::string detailedHelp);
    MethodInfo(const MethodInfo& other);
    ~MethodInfo() override;

    virtual const Type& getDeclaringType() const;
    virtual const std::string& getName() const;
    virtual const std::string& getBriefHelp() const;
    virtual const std::string& getDetailedHelp() const;
    virtual bool isConstQualified() const = 0;
    virtual bool isStaticMember() const = 0;
    virtual bool isVirtual() const;
    virtual bool isPureVirtual() const;
    /// Invocation without an instance.
    virtual Value invoke(ValueList& arguments) const;
    /// Invocation on a modifiable instance.
    virtual Value invoke(Value& instance, ValueList& arguments) const;
    /// Invocation on a const instance.
    virtual Value invoke(const Value& instance, ValueList& arguments) const;

    const Type& getReturnType() const;
    const ParameterList& getParameters() const { return parameters; }

    /// The invoke forms with an empty argument list.
    Value invoke(const Value& instance) const;
    Value invoke(Value& instance) const;
    Value invoke() const;

    /// Same constness, declaring type, return type, name and parameter types.
    bool overrides(const MethodInfo* other) const;

private:
    void getInheritedProviders(ProviderList& providers) const override;
    static std::string strip_namespace(const std::string& name);

    std::string name;
    const Type* declaringType;
    const Type* returnType;
    ParameterList parameters;
    std::shared_ptr<const detail::ParameterOwnership> parameterOwnership;
    VirtualState virtualState;
    std::string briefHelp;
    std::string detailedHelp;
};

} // namespace vlmKalidor

#endif
