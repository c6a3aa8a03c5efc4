#ifndef VLMKALIDOR_TYPE_H
#define VLMKALIDOR_TYPE_H

#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/ExtendedTypeInfo.h>
#include <vlmKalidor/Fwd.h>

#include <atomic>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace vlmKalidor {

namespace detail {
class MethodNameIndex;
} // namespace detail

/// The descriptor of one registered type.
///
/// A type is declared as soon as the registry knows its identity and defined
/// once a reflector has described it. Most queries need a defined type and
/// throw TypeNotDefinedException otherwise; identity and bookkeeping queries
/// (isDefined, isVoid, aliases, declaring file, identity, help) do not.
class VLMKALIDOR_API Type : public CustomAttributeProvider
{
public:
    /// Selects one of the two constructor lists and one of the two method
    /// lists; lookups by signature or arguments use only the primary ones.
    enum FunctionCategory : int
    {
        PRIMARY_FUNCTIONS = 0,
        SECONDARY_FUNCTIONS = 1
    };

    using TypeList = std::vector<const Type*>;
    using ConstructorList = std::vector<const ConstructorInfo*>;
    using MethodList = std::vector<const MethodInfo*>;
    using PropertyList = std::vector<const PropertyInfo*>;
    using EnumLabelMap = std::map<int, std::string>;
    using MethodsMap = std::map<const Type*, std::vector<const MethodInfo*>>;
    using PropertiesMap = std::map<const Type*, std::vector<const PropertyInfo*>>;

    using CustomAttributeProvider::isDefined;

    ~Type() override;

    /// Copies the descriptive fields; the target keeps its own members,
    /// services and attributes.
    Type& operator=(const Type& other);

    bool isDefined() const;
    const std::string& getName() const;
    const std::string& getNamespace() const;
    /// "const " for the const forms, the namespace and "::", the name, and
    /// " *" or " &" for pointer and reference types.
    std::string getQualifiedName() const;
    int getNumBaseTypes() const;
    /// @throws std::out_of_range for an index outside the base type list.
    const Type& getBaseType(int i) const;
    const TypeList& getBaseTypeList() const;
    bool isPointer() const;
    bool isReference() const;
    bool isConstPointer() const;
    bool isNonConstPointer() const;
    bool isConstReference() const;
    bool isNonConstReference() const;
    /// The pointed-to type, or the void type for a non-pointer.
    const Type& getPointedType() const;
    /// The referenced type, or the void type for a non-reference.
    const Type& getReferencedType() const;
    bool isVoid() const;
    bool isAbstract() const;
    /// True when a reader-writer is attached.
    bool isAtomic() const;
    bool isEnum() const;
    const EnumLabelMap& getEnumLabels() const;
    const ReaderWriter* getReaderWriter() const;
    const Comparator* getComparator() const;
    int getNumAliases() const;
    /// @throws std::out_of_range for an index outside the alias list.
    const std::string& getAlias(int i) const;
    bool matchesName(const std::string& name) const;
    /// True when `base` is a direct or indirect base type; a type is not a
    /// subclass of itself.
    bool isSubclassOf(const Type& base) const;
    const std::string& getDeclaringFile() const;
    const std::type_info& getStdTypeInfo() const { return identity.stdTypeInfo(); }
    ExtendedTypeInfo getExtendedTypeInfo() const;
    virtual const std::string& getBriefHelp() const;
    virtual const std::string& getDetailedHelp() const;

    /// Discards properties, methods, constructors, reader-writer and
    /// comparator; everything else stays.
    void reset();

    // Constructors and instance creation.
    const ConstructorList& getConstructors(FunctionCategory category) const;
    /// The first primary constructor with an equal parameter list, or null.
    const ConstructorInfo* getConstructor(const ParameterList& parameters) const;
    /// The best-fitting primary constructor for the arguments, or null.
    const ConstructorInfo* getCompatibleConstructor(const ValueList& arguments) const;
    /// @throws TypeIsAbstractException, ConstructorNotFoundException
    Value createInstance() const;
    Value createInstance(ValueList& arguments) const;

    // Methods.
    const MethodList& getMethods(FunctionCategory category) const;
    const MethodInfo* getMethod(const std::string& name, const ParameterList& parameters,
                                bool inherit) const;
    void getAllMethods(MethodList& methods, FunctionCategory category) const;
    void getMethodsMap(MethodsMap& methods, FunctionCategory category) const;
    const MethodInfo* getCompatibleMethod(const std::string& name, const ValueList& arguments,
                                          bool inherit) const;
    /// Invokes the best-fitting method of that name.
    /// @throws MethodNotFoundException when none accepts the arguments.
    Value invokeMethod(const std::string& name, const Value& instance, ValueList& arguments,
                       bool inherit) const;
    Value invokeMethod(const std::string& name, Value& instance, ValueList& arguments,
                       bool inherit) const;

    // Properties.
    const PropertyList& getProperties() const;
    const PropertyInfo* getProperty(const std::string& name, const Type& propertyType,
                                    const ParameterList& indices, bool inherit) const;
    void getAllProperties(PropertyList& properties) const;
    void getPropertiesMap(PropertiesMap& properties) const;

protected:
    explicit Type(const ExtendedTypeInfo& identity);

    void getInheritedProviders(ProviderList& providers) const override;
    /// @throws TypeNotDefinedException for this type's identity when it is
    /// not defined. Inline, since every guarded query starts with it.
    void check_defined() const
    {
        if (!definedFlag)
            throwNotDefined();
    }

private:
    friend class Reflection;
    template <typename T>
    friend class Reflector;

    Type(const Type&);
    /// Back to a declared type that nothing has described: members,
    /// services, naming, relations, labels, help and attributes all go.
    void forget() noexcept;

    [[noreturn]] void throwNotDefined() const;

    const ConstructorList& constructorList(FunctionCategory category) const;
    const MethodList& methodList(FunctionCategory category) const;

    ExtendedTypeInfo identity;
    std::string name;
    std::string namespaceName;
    TypeList baseTypes;
    bool constFlag;
    bool abstractFlag;
    const Type* pointedType;
    const Type* referencedType;
    ConstructorList primaryConstructors;
    ConstructorList secondaryConstructors;
    PropertyList properties;
    MethodList primaryMethods;
    MethodList secondaryMethods;
    EnumLabelMap enumLabels;
    bool definedFlag;
    const ReaderWriter* readerWriter;
    const Comparator* comparator;
    std::vector<std::string> aliases;
    std::string briefHelp;
    std::string detailedHelp;
    std::string declaringFile;
    // The hierarchy's primary methods by name, built by the first inherited
    // method search after a registry change; released by reset().
    mutable std::atomic<const detail::MethodNameIndex*> methodNameIndex{nullptr};
};

} // namespace vlmKalidor

#endif
