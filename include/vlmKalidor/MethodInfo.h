#ifndef VLMKALIDOR_METHODINFO_H
#define VLMKALIDOR_METHODINFO_H

#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/FunctionFields.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <string>

/// @file
/// Method descriptors.

namespace vlmKalidor {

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
        VS_PLAIN = 0,       ///< Not virtual.
        VS_VIRTUAL = 1,     ///< Virtual, with an implementation.
        VS_PURE_VIRTUAL = 3 ///< Pure virtual.
    };

    /// @param qualifiedName The method's name; any namespace or class
    ///        qualification ("geo::Shape::area") is stripped.
    /// @param declaringType The type that declares the method.
    /// @param returnType The type of the result.
    /// @param parameters Its parameters, made with `new`; the descriptor
    ///        owns them.
    /// @param virtualState Whether the method is virtual or pure virtual.
    /// @param briefHelp One-line help text.
    /// @param detailedHelp Long help text.
    MethodInfo(const std::string& qualifiedName, const Type& declaringType, const Type& returnType,
               const ParameterList& parameters, VirtualState virtualState, std::string briefHelp,
               std::string detailedHelp);
    /// A method that is not virtual.
    /// @param qualifiedName The method's name; any qualification is stripped.
    /// @param declaringType The type that declares the method.
    /// @param returnType The type of the result.
    /// @param parameters Its parameters, made with `new`; the descriptor
    ///        owns them.
    /// @param briefHelp One-line help text.
    /// @param detailedHelp Long help text.
    MethodInfo(const std::string& qualifiedName, const Type& declaringType, const Type& returnType,
               const ParameterList& parameters, std::string briefHelp, std::string detailedHelp);
    /// Shares the parameters and attributes of `other`.
    /// @param other The descriptor copied.
    MethodInfo(const MethodInfo& other);
    /// Deletes the parameters when no copy shares them any more.
    ~MethodInfo() override;

    /// @return The type that declares the method.
    virtual const Type& getDeclaringType() const;
    /// @return The unqualified name.
    virtual const std::string& getName() const;
    /// @return The one-line help text.
    virtual const std::string& getBriefHelp() const;
    /// @return The long help text.
    virtual const std::string& getDetailedHelp() const;
    /// @return Whether the method may be called on a const instance.
    virtual bool isConstQualified() const = 0;
    /// @return Whether the method is static, called without an instance.
    virtual bool isStaticMember() const = 0;
    /// @return Whether the method is virtual, pure or not.
    virtual bool isVirtual() const;
    /// @return Whether the method is pure virtual.
    virtual bool isPureVirtual() const;
    /// Invocation without an instance, for a static method.
    /// @param arguments The arguments, one per parameter at most.
    /// @return The result; the empty Value for a void method.
    /// @throws InvokeNotImplementedException unless a descriptor overrides it.
    virtual Value invoke(ValueList& arguments) const;
    /// Invocation on a modifiable instance.
    /// @param instance A Value holding the instance (or a pointer to it).
    /// @param arguments The arguments, one per parameter at most.
    /// @return The result; the empty Value for a void method.
    /// @throws InvokeNotImplementedException unless a descriptor overrides it.
    virtual Value invoke(Value& instance, ValueList& arguments) const;
    /// Invocation on a const instance.
    /// @param instance A Value holding the instance (or a pointer to it).
    /// @param arguments The arguments, one per parameter at most.
    /// @return The result; the empty Value for a void method.
    /// @throws InvokeNotImplementedException unless a descriptor overrides it.
    virtual Value invoke(const Value& instance, ValueList& arguments) const;

    /// @return The type of the result.
    const Type& getReturnType() const;
    /// @return The parameters, in order.
    const ParameterList& getParameters() const { return fields.parameters; }

    /// The const-instance invoke form with an empty argument list.
    /// @param instance A Value holding the instance.
    /// @return The result.
    Value invoke(const Value& instance) const;
    /// The modifiable-instance invoke form with an empty argument list.
    /// @param instance A Value holding the instance.
    /// @return The result.
    Value invoke(Value& instance) const;
    /// The invoke form without an instance, with an empty argument list.
    /// @return The result.
    Value invoke() const;

    /// @param other Another method, or null.
    /// @return Whether both have the same constness, declaring type, return
    ///         type, name and parameter types.
    bool overrides(const MethodInfo* other) const;

protected:
    /// @return The help texts, for a subclass that sets them after
    ///         construction.
    detail::HelpTexts& helpTexts() { return fields.help; }

private:
    void getInheritedProviders(ProviderList& providers) const override;
    static std::string strip_namespace(const std::string& name);

    detail::FunctionFields fields;
    std::string name;
    const Type* returnType;
    VirtualState virtualState;
};

} // namespace vlmKalidor

#endif
