#ifndef VLMKALIDOR_CONSTRUCTORINFO_H
#define VLMKALIDOR_CONSTRUCTORINFO_H

#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <memory>
#include <string>

namespace vlmKalidor {

/// A parameter of a constructor or method, or an index of a property. An
/// empty default value means the parameter has no default.
class VLMKALIDOR_API ParameterInfo
{
public:
    ParameterInfo(const std::string& name, const Type& type, int flags = 0,
                  const Value& defaultValue = Value());

    // Inline: argument matching reads them for every candidate.
    const std::string& getName() const { return name; }
    const Type& getType() const { return *type; }
    int getFlags() const { return flags; }
    const Value& getDefaultValue() const { return defaultValue; }

private:
    std::string name;
    const Type* type;
    int flags;
    Value defaultValue;
};

namespace detail {

/// Deletes a list of parameter descriptors once, when the last member
/// descriptor sharing them goes.
class VLMKALIDOR_API ParameterOwnership
{
public:
    explicit ParameterOwnership(const ParameterList& parameters);
    ~ParameterOwnership();

    ParameterOwnership(const ParameterOwnership&) = delete;
    ParameterOwnership& operator=(const ParameterOwnership&) = delete;

private:
    ParameterList parameters;
};

} // namespace detail

/// Describes one constructor of a type. Concrete descriptors implement
/// `instantiate`. Takes ownership of its parameters; copies share them.
class VLMKALIDOR_API ConstructorInfo : public CustomAttributeProvider
{
public:
    ConstructorInfo(const Type& declaringType, const ParameterList& parameters, std::string briefHelp,
                    std::string detailedHelp);
    ConstructorInfo(const Type& declaringType, const ParameterList& parameters, bool isExplicit,
                    std::string briefHelp, std::string detailedHelp);
    ConstructorInfo(const ConstructorInfo& other);
    ~ConstructorInfo() override;

    virtual const std::string& getBriefHelp() const;
    virtual const std::string& getDetailedHelp() const;
    /// A Value holding the new instance made from `arguments`.
    virtual Value instantiate(ValueList& arguments) const = 0;

    const Type& getDeclaringType() const;
    const ParameterList& getParameters() const { return parameters; }
    bool isExplicit() const;

protected:
    void getInheritedProviders(ProviderList& providers) const override;

private:
    const Type* declaringType;
    ParameterList parameters;
    std::shared_ptr<const detail::ParameterOwnership> parameterOwnership;
    bool explicitFlag;
    std::string briefHelp;
    std::string detailedHelp;
};

/// True when both lists have the same length and, position by position,
/// the same language type and equal flags.
VLMKALIDOR_API bool areParametersCompatible(const ParameterList& first, const ParameterList& second);

/// True when the arguments fit the parameters (exact type, convertible, or
/// left to a default); `match` is then the share of exact-type arguments.
VLMKALIDOR_API bool areArgumentsCompatible(const ValueList& arguments, const ParameterList& parameters,
                                           float& match);

} // namespace vlmKalidor

#endif
