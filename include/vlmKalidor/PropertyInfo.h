#ifndef VLMKALIDOR_PROPERTYINFO_H
#define VLMKALIDOR_PROPERTYINFO_H

#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <string>

namespace vlmKalidor {

/// Describes a property of a type: simple (one value), array (items with
/// count, add, insert, remove) or indexed (a value per combination of
/// index values). Access goes through the accessor methods, or through the
/// handler of a custom attribute on the property where one is attached.
/// The accessor methods and index parameters are borrowed from the
/// declaring type.
class VLMKALIDOR_API PropertyInfo : public CustomAttributeProvider
{
public:
    /// A simple property.
    PropertyInfo(const Type& declaringType, const Type& propertyType, const std::string& name,
                 const MethodInfo* getter, const MethodInfo* setter, std::string briefHelp,
                 std::string detailedHelp);
    /// An array property.
    PropertyInfo(const Type& declaringType, const Type& propertyType, const std::string& name,
                 const MethodInfo* getter, const MethodInfo* setter, const MethodInfo* counter,
                 const MethodInfo* adder, const MethodInfo* inserter, const MethodInfo* remover,
                 std::string briefHelp, std::string detailedHelp);
    /// An indexed property; the indices are the getter's parameters, or the
    /// setter's but the last.
    /// @throws std::out_of_range for a setter-only property whose setter has no parameter.
    PropertyInfo(const Type& declaringType, const Type& propertyType, const std::string& name,
                 const MethodInfo* getter, const MethodInfo* setter, const MethodInfo* remover,
                 std::string briefHelp, std::string detailedHelp);
    PropertyInfo(const PropertyInfo& other);
    ~PropertyInfo() override;

    virtual const std::string& getName() const;
    virtual const std::string& getBriefHelp() const;
    virtual const std::string& getDetailedHelp() const;
    virtual const Type& getDeclaringType() const;

    /// The type of a PropertyTypeAttribute on the property, else the registered type.
    const Type& getPropertyType() const;
    const MethodInfo* getGetMethod() const;
    const MethodInfo* getSetMethod() const;
    const MethodInfo* getCountMethod() const;
    const MethodInfo* getAddMethod() const;
    const MethodInfo* getInsertMethod() const;
    const MethodInfo* getRemoveMethod() const;
    bool canGet() const;
    bool canSet() const;
    bool canCount() const;
    bool canAdd() const;
    bool canInsert() const;
    bool canRemove() const;
    const ParameterList& getIndexParameters() const;
    int getNumIndices() const;
    bool isIndexed() const;
    bool isArray() const;
    bool isSimple() const;

    Value getValue(const Value& instance) const;
    Value getValue(Value& instance) const;
    void setValue(Value& instance, const Value& value) const;
    Value getDefaultValue() const;

    int getNumArrayItems(const Value& instance) const;
    Value getArrayItem(const Value& instance, int i) const;
    Value getArrayItem(Value& instance, int i) const;
    void setArrayItem(Value& instance, int i, const Value& value) const;
    void addArrayItem(Value& instance, const Value& value) const;
    void insertArrayItem(Value& instance, int i, const Value& value) const;
    void removeArrayItem(Value& instance, int i) const;
    Value getIndexedValue(const Value& instance, ValueList& indices) const;
    Value getIndexedValue(Value& instance, ValueList& indices) const;
    void setIndexedValue(Value& instance, ValueList& indices, const Value& value) const;
    void removeIndexedItem(Value& instance, ValueList& indices) const;
    /// Appends to `values` every value that index `whichIndex` can take.
    /// @throws IndexValuesNotDefinedException, std::out_of_range
    void getIndexValueSet(int whichIndex, const Value& instance, ValueList& values) const;

protected:
    void getInheritedProviders(ProviderList& providers) const override;

private:
    // Type's property lookup reads the registered type and index parameters
    // of a property without attributes directly.
    friend class Type;

    /// The declaring type's qualified name, "::" and the property name.
    std::string qualifiedName() const;

    const Type* declaringType;
    const Type* propertyType;
    std::string name;
    const MethodInfo* getter;
    const MethodInfo* setter;
    const MethodInfo* counter;
    const MethodInfo* adder;
    const MethodInfo* inserter;
    const MethodInfo* remover;
    ParameterList indices;
    bool arrayFlag;
    std::string briefHelp;
    std::string detailedHelp;
};

} // namespace vlmKalidor

#endif
