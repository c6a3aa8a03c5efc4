#ifndef VLMKALIDOR_TYPE_H
#define VLMKALIDOR_TYPE_H

#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Fwd.h>

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

/// @file
/// The type descriptor.

namespace vlmKalidor {

namespace detail {
class MethodNameIndex;
class TypeEditor;
struct TypeState;
} // namespace detail

/// The descriptor of one registered type.
///
/// A type is declared as soon as the registry knows its identity and defined
/// once a reflector has described it. Most queries need a defined type and
/// throw TypeNotDefinedException otherwise; identity and bookkeeping queries
/// (isDefined, isVoid, aliases, declaring file, identity, help) do not.
///
/// The searches that take an `inherit` flag look at this type's own members
/// first; with `inherit` true they then walk the direct base types in
/// declaration order, depth first, and take the first hit; with `inherit`
/// false they look at this type alone. An inherited search that reaches a
/// base type that is not defined throws TypeNotDefinedException for it.
class VLMKALIDOR_API Type : public CustomAttributeProvider
{
public:
    /// Selects one of the two constructor lists and one of the two method
    /// lists; lookups by signature or arguments use only the primary ones.
    enum FunctionCategory : int
    {
        PRIMARY_FUNCTIONS = 0,  ///< The members that lookups and creation use.
        SECONDARY_FUNCTIONS = 1 ///< Further members, such as generated accessors.
    };

    /// Base types, in declaration order.
    using TypeList = std::vector<const Type*>;
    /// Constructors, in registration order.
    using ConstructorList = std::vector<const ConstructorInfo*>;
    /// Methods, in registration order.
    using MethodList = std::vector<const MethodInfo*>;
    /// Properties, in registration order.
    using PropertyList = std::vector<const PropertyInfo*>;
    /// Enumeration labels by value.
    using EnumLabelMap = std::map<int, std::string>;
    /// Each type's own methods, by type.
    using MethodsMap = std::map<const Type*, std::vector<const MethodInfo*>>;
    /// Each type's own properties, by type.
    using PropertiesMap = std::map<const Type*, std::vector<const PropertyInfo*>>;

    using CustomAttributeProvider::isDefined;

    /// Deletes the members, services and attributes the type owns.
    ~Type() override;

    /// Copies the descriptive fields; the target keeps its own members,
    /// services and attributes.
    /// @param other The type copied from.
    /// @return This type.
    Type& operator=(const Type& other);

    /// @return Whether a reflector has described the type.
    bool isDefined() const;
    /// @return The name without namespace, such as "Point" or "Point *".
    /// @throws TypeNotDefinedException when the type is not defined.
    const std::string& getName() const;
    /// @return The namespace, such as "geo"; empty for none.
    /// @throws TypeNotDefinedException when the type is not defined.
    const std::string& getNamespace() const;
    /// @return "const " for the const forms, the namespace and "::", the
    ///         name, and " *" or " &" for pointer and reference types, such
    ///         as "const geo::Point *".
    /// @throws TypeNotDefinedException when the type is not defined.
    std::string getQualifiedName() const;
    /// @return The number of direct base types.
    /// @throws TypeNotDefinedException when the type is not defined.
    int getNumBaseTypes() const;
    /// @param i The position among the direct base types.
    /// @return The base type.
    /// @throws std::out_of_range for an index outside the base type list;
    ///         TypeNotDefinedException when the type is not defined.
    const Type& getBaseType(int i) const;
    /// @return The direct base types, in declaration order.
    /// @throws TypeNotDefinedException when the type is not defined.
    const TypeList& getBaseTypeList() const;
    /// @return Whether this is a pointer type.
    /// @throws TypeNotDefinedException when the type is not defined.
    bool isPointer() const;
    /// @return Whether this is a reference type.
    /// @throws TypeNotDefinedException when the type is not defined.
    bool isReference() const;
    /// @return Whether this is a pointer to const.
    /// @throws TypeNotDefinedException when the type is not defined.
    bool isConstPointer() const;
    /// @return Whether this is a pointer to non-const.
    /// @throws TypeNotDefinedException when the type is not defined.
    bool isNonConstPointer() const;
    /// @return Whether this is a reference to const.
    /// @throws TypeNotDefinedException when the type is not defined.
    bool isConstReference() const;
    /// @return Whether this is a reference to non-const.
    /// @throws TypeNotDefinedException when the type is not defined.
    bool isNonConstReference() const;
    /// @return The pointed-to type, or the void type for a non-pointer.
    /// @throws TypeNotDefinedException when the type is not defined.
    const Type& getPointedType() const;
    /// @return The referenced type, or the void type for a non-reference.
    /// @throws TypeNotDefinedException when the type is not defined.
    const Type& getReferencedType() const;
    /// @return Whether this is the type of `void`, by identity alone.
    bool isVoid() const;
    /// @return Whether the type was registered as abstract.
    /// @throws TypeNotDefinedException when the type is not defined.
    bool isAbstract() const;
    /// @return True when a reader-writer is attached.
    /// @throws TypeNotDefinedException when the type is not defined.
    bool isAtomic() const;
    /// @return Whether the type has enumeration labels.
    /// @throws TypeNotDefinedException when the type is not defined.
    bool isEnum() const;
    /// @return The enumeration labels by value; empty for other types.
    /// @throws TypeNotDefinedException when the type is not defined.
    const EnumLabelMap& getEnumLabels() const;
    /// @return The reader-writer, or null.
    /// @throws TypeNotDefinedException when the type is not defined.
    const ReaderWriter* getReaderWriter() const;
    /// @return The comparator, or null.
    /// @throws TypeNotDefinedException when the type is not defined.
    const Comparator* getComparator() const;
    /// @return The number of aliases.
    int getNumAliases() const;
    /// @param i The position among the aliases.
    /// @return The alias.
    /// @throws std::out_of_range for an index outside the alias list.
    const std::string& getAlias(int i) const;
    /// @param name A name to compare, byte for byte.
    /// @return Whether the qualified name or an alias equals `name`.
    /// @throws TypeNotDefinedException when the type is not defined.
    bool matchesName(const std::string& name) const;
    /// @param base The presumed base type.
    /// @return True when `base` is a direct or indirect base type; a type is
    ///         not a subclass of itself.
    /// @throws TypeNotDefinedException when the type, or a base type the
    ///         search reaches, is not defined.
    bool isSubclassOf(const Type& base) const;
    /// @return The file the registration names as the type's declaration;
    ///         empty for none.
    const std::string& getDeclaringFile() const;
    /// @return The language type information.
    const std::type_info& getStdTypeInfo() const { return identity.stdTypeInfo(); }
    /// @return The identity the registry files the type under.
    ExtendedTypeInfo getExtendedTypeInfo() const;
    /// @return The one-line help text.
    virtual const std::string& getBriefHelp() const;
    /// @return The long help text.
    virtual const std::string& getDetailedHelp() const;

    /// Discards properties, methods, constructors, reader-writer and
    /// comparator; everything else stays.
    void reset();

    // Constructors and instance creation.
    /// @param category Which of the two lists.
    /// @return The constructors of that list.
    /// @throws TypeNotDefinedException when the type is not defined.
    const ConstructorList& getConstructors(FunctionCategory category) const;
    /// @param parameters The parameter list to look for.
    /// @return The first primary constructor with an equal parameter list
    ///         (see areParametersCompatible()), or null.
    /// @throws TypeNotDefinedException when the type is not defined.
    const ConstructorInfo* getConstructor(const ParameterList& parameters) const;
    /// Scores each primary constructor with areArgumentsCompatible(); the
    /// highest share of exact-type arguments wins, then the earliest
    /// registered.
    /// @param arguments The arguments.
    /// @return The best-fitting primary constructor, or null.
    /// @throws TypeNotDefinedException when the type is not defined.
    const ConstructorInfo* getCompatibleConstructor(const ValueList& arguments) const;
    /// Creates an instance through the best constructor for no arguments:
    /// one without parameters, or one whose parameters all have defaults.
    /// @return A Value holding the instance; classes held by pointer hold a
    ///         pointer that the caller deletes (see destroyInstance()).
    /// @throws TypeNotDefinedException, TypeIsAbstractException,
    ///         ConstructorNotFoundException
    Value createInstance() const;
    /// Creates an instance through the best-fitting constructor.
    /// @param arguments The arguments, converted to the parameters' types as
    ///        needed.
    /// @return A Value holding the instance; classes held by pointer hold a
    ///         pointer that the caller deletes (see destroyInstance()).
    /// @throws TypeNotDefinedException, TypeIsAbstractException,
    ///         ConstructorNotFoundException
    Value createInstance(ValueList& arguments) const;

    // Methods.
    /// @param category Which of the two lists.
    /// @return This type's own methods of that list.
    /// @throws TypeNotDefinedException when the type is not defined.
    const MethodList& getMethods(FunctionCategory category) const;
    /// @param name The unqualified method name.
    /// @param parameters The parameter list, compared with
    ///        areParametersCompatible().
    /// @param inherit Whether to search the base types too (see above).
    /// @return The first primary method with that name and parameter list,
    ///         or null.
    /// @throws TypeNotDefinedException when the type, or a base type the
    ///         search reaches, is not defined.
    const MethodInfo* getMethod(const std::string& name, const ParameterList& parameters, bool inherit) const;
    /// Appends this type's methods of that list, then each direct base
    /// type's, depth first; a base reached along two paths comes twice.
    /// @param methods The list to append to; not cleared first.
    /// @param category Which of the two lists.
    /// @throws TypeNotDefinedException when the type, or a base type, is not
    ///         defined.
    void getAllMethods(MethodList& methods, FunctionCategory category) const;
    /// Sets the entry of this type and of each base type to its own methods
    /// of that list; other entries stay.
    /// @param methods The map to fill.
    /// @param category Which of the two lists.
    /// @throws TypeNotDefinedException when the type, or a base type, is not
    ///         defined.
    void getMethodsMap(MethodsMap& methods, FunctionCategory category) const;
    /// Scores each primary method of that name with areArgumentsCompatible();
    /// the highest share of exact-type arguments wins, then the earliest
    /// found.
    /// @param name The unqualified method name.
    /// @param arguments The arguments.
    /// @param inherit Whether to search the base types too (see above).
    /// @return The best-fitting method, or null.
    /// @throws TypeNotDefinedException when the type, or a base type the
    ///         search reaches, is not defined.
    const MethodInfo* getCompatibleMethod(const std::string& name, const ValueList& arguments,
                                          bool inherit) const;
    /// Invokes the best-fitting method of that name, as getCompatibleMethod()
    /// chooses it, on a const instance.
    /// @param name The unqualified method name.
    /// @param instance A Value holding the instance (or a pointer to it);
    ///        ignored by a static method.
    /// @param arguments The arguments.
    /// @param inherit Whether to search the base types too (see above).
    /// @return The method's result; the empty Value for a void method.
    /// @throws MethodNotFoundException when none accepts the arguments;
    ///         TypeNotDefinedException as getCompatibleMethod().
    Value invokeMethod(const std::string& name, const Value& instance, ValueList& arguments,
                       bool inherit) const;
    /// Invokes the best-fitting method of that name on a modifiable instance.
    /// @param name The unqualified method name.
    /// @param instance A Value holding the instance (or a pointer to it);
    ///        ignored by a static method.
    /// @param arguments The arguments.
    /// @param inherit Whether to search the base types too (see above).
    /// @return The method's result; the empty Value for a void method.
    /// @throws MethodNotFoundException when none accepts the arguments;
    ///         TypeNotDefinedException as getCompatibleMethod().
    Value invokeMethod(const std::string& name, Value& instance, ValueList& arguments, bool inherit) const;

    // Properties.
    /// @return This type's own properties.
    /// @throws TypeNotDefinedException when the type is not defined.
    const PropertyList& getProperties() const;
    /// @param name The property name.
    /// @param propertyType The property's type (PropertyInfo::getPropertyType()),
    ///        compared by language type.
    /// @param indices The index parameters, compared with
    ///        areParametersCompatible(); empty for a simple or array property.
    /// @param inherit Whether to search the base types too (see above).
    /// @return The first property that matches all three, or null.
    /// @throws TypeNotDefinedException when the type, or a base type the
    ///         search reaches, is not defined.
    const PropertyInfo* getProperty(const std::string& name, const Type& propertyType,
                                    const ParameterList& indices, bool inherit) const;
    /// Appends this type's properties, then each direct base type's, depth
    /// first; a base reached along two paths comes twice.
    /// @param properties The list to append to; not cleared first.
    /// @throws TypeNotDefinedException when the type, or a base type, is not
    ///         defined.
    void getAllProperties(PropertyList& properties) const;
    /// Sets the entry of this type and of each base type to its own
    /// properties; other entries stay.
    /// @param properties The map to fill.
    /// @throws TypeNotDefinedException when the type, or a base type, is not
    ///         defined.
    void getPropertiesMap(PropertiesMap& properties) const;

protected:
    /// A declared type; the registry makes them.
    /// @param identity The identity the type is filed under.
    explicit Type(const ExtendedTypeInfo& identity);

    /// Fills `providers` with the direct base types.
    /// @param providers Replaced by the direct base types, in order.
    void getInheritedProviders(ProviderList& providers) const override;
    /// @throws TypeNotDefinedException for this type's identity when it is
    /// not defined. Inline, since every guarded query starts with it.
    void check_defined() const
    {
        if (!definedFlag)
            throwNotDefined();
    }

private:
    // Every change to a type goes through the registry's editor.
    friend class detail::TypeEditor;

    Type(const Type&);
    /// Back to a declared type that nothing has described: members,
    /// services, naming, relations, labels, help and attributes all go.
    void forget() noexcept;

    [[noreturn]] void throwNotDefined() const;

    const ConstructorList& constructorList(FunctionCategory category) const;
    const MethodList& methodList(FunctionCategory category) const;

    ExtendedTypeInfo identity;
    bool definedFlag;
    /// Everything else the type knows and owns; never null.
    detail::TypeState* state;
};

} // namespace vlmKalidor

#endif
