#ifndef VLMKALIDOR_CONSTRUCTORINFO_H
#define VLMKALIDOR_CONSTRUCTORINFO_H

#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/FunctionFields.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <string>

/// @file
/// Parameters, constructor descriptors and argument matching.

namespace vlmKalidor {

namespace detail {
class SharedParameters;
}

/// A parameter of a constructor or method, or an index of a property. An
/// empty default value means the parameter has no default.
///
/// The registration front end gives the members it registers one shared
/// descriptor for each plain parameter ("arg0", "arg1", ... with no flags and
/// no default) of a type at a position; those live as long as the process
/// and no member deletes them. A copy of any descriptor is an ordinary one.
class VLMKALIDOR_API ParameterInfo
{
public:
    /// @param name The parameter's name.
    /// @param type The parameter's type.
    /// @param flags Free for registration code; parameter lists compare them.
    /// @param defaultValue The value used when an argument is left out, or
    ///        the empty Value for none.
    ParameterInfo(const std::string& name, const Type& type, int flags = 0,
                  const Value& defaultValue = Value());
    /// A descriptor of its own, which its member deletes, even where `other`
    /// is shared.
    /// @param other The descriptor copied.
    ParameterInfo(const ParameterInfo& other);
    /// Takes the name, type, flags and default of `other`; whether this one
    /// is shared stays as it was.
    /// @param other The descriptor copied.
    /// @return This descriptor.
    ParameterInfo& operator=(const ParameterInfo& other);

    // Inline: argument matching reads them for every candidate.
    /// @return The parameter's name.
    const std::string& getName() const { return name; }
    /// @return The parameter's type.
    const Type& getType() const { return *type; }
    /// @return The flags given at construction.
    int getFlags() const { return flags; }
    /// @return The default value, empty for none.
    const Value& getDefaultValue() const { return defaultValue; }

private:
    friend class detail::SharedParameters;

    std::string name;
    const Type* type;
    int flags;
    // Set only by the table of shared descriptors; in the padding after
    // `flags`, so it costs no space.
    bool shared = false;
    Value defaultValue;
};

/// Describes one constructor of a type. Concrete descriptors implement
/// `instantiate`. Takes ownership of its parameters; copies share them.
class VLMKALIDOR_API ConstructorInfo : public CustomAttributeProvider
{
public:
    /// A constructor that is not explicit.
    /// @param declaringType The type it constructs.
    /// @param parameters Its parameters, made with `new`; the descriptor
    ///        owns them.
    /// @param briefHelp One-line help text.
    /// @param detailedHelp Long help text.
    ConstructorInfo(const Type& declaringType, const ParameterList& parameters, std::string briefHelp,
                    std::string detailedHelp);
    /// @param declaringType The type it constructs.
    /// @param parameters Its parameters, made with `new`; the descriptor
    ///        owns them.
    /// @param isExplicit Whether the constructor is declared explicit.
    /// @param briefHelp One-line help text.
    /// @param detailedHelp Long help text.
    ConstructorInfo(const Type& declaringType, const ParameterList& parameters, bool isExplicit,
                    std::string briefHelp, std::string detailedHelp);
    /// Shares the parameters and attributes of `other`.
    /// @param other The descriptor copied.
    ConstructorInfo(const ConstructorInfo& other);
    /// Deletes the parameters when no copy shares them any more.
    ~ConstructorInfo() override;

    /// @return The one-line help text.
    virtual const std::string& getBriefHelp() const;
    /// @return The long help text.
    virtual const std::string& getDetailedHelp() const;
    /// Makes a new instance; called by Type::createInstance once this
    /// constructor was chosen for the arguments.
    /// @param arguments The arguments, one per parameter at most; those left
    ///        out take the parameters' defaults.
    /// @return A Value holding the new instance.
    virtual Value instantiate(ValueList& arguments) const = 0;
    /// Makes a new instance as instantiate does given no arguments; called
    /// by Type::createInstance() once this constructor was chosen. By
    /// default it passes instantiate an empty list; a constructor that
    /// needs no list overrides it to skip making one.
    /// @return A Value holding the new instance.
    virtual Value instantiateWithoutArguments() const;

    /// @return The type this constructor constructs.
    const Type& getDeclaringType() const;
    /// @return The parameters, in order.
    const ParameterList& getParameters() const { return fields.parameters; }
    /// @return Whether the constructor is declared explicit.
    bool isExplicit() const;

protected:
    /// @return The help texts, for a subclass that sets them after
    ///         construction.
    detail::HelpTexts& helpTexts() { return fields.help; }
    /// Appends the constructor of each direct base type that has the same
    /// parameter list, where there is one.
    /// @param providers The list to append to.
    void getInheritedProviders(ProviderList& providers) const override;

private:
    detail::FunctionFields fields;
    bool explicitFlag;
};

/// @param first A parameter list.
/// @param second Another parameter list.
/// @return Whether both lists have the same length and, position by
///         position, the same language type and equal flags.
VLMKALIDOR_API bool areParametersCompatible(const ParameterList& first, const ParameterList& second);

/// Scores arguments against parameters, as constructor and overload
/// selection does.
/// @param arguments The arguments, in order.
/// @param parameters The parameters, in order.
/// @param match Set to the share of arguments whose type is exactly the
///        parameter's, from 0 to 1, when the arguments fit.
/// @return Whether the arguments fit the parameters: each of exactly the
///         parameter's type or convertible to it, and every parameter past
///         the arguments with a default.
VLMKALIDOR_API bool areArgumentsCompatible(const ValueList& arguments, const ParameterList& parameters,
                                           float& match);

} // namespace vlmKalidor

#endif
