#ifndef VLMKALIDOR_PROPERTYINFO_H
#define VLMKALIDOR_PROPERTYINFO_H

#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/CustomAttributeProvider.h>
#include <vlmKalidor/Export.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/HelpTexts.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

/// @file
/// Property descriptors.

namespace vlmKalidor {

namespace detail {
struct PropertyExtras;
} // namespace detail

/// Describes a property of a type: simple (one value), array (items with
/// count, add, insert, remove) or indexed (a value per combination of
/// index values). Access goes through the accessor methods, or through the
/// handler of a custom attribute on the property where one is attached.
/// The accessor methods and index parameters are borrowed from the
/// declaring type.
///
/// Custom attributes are looked up on the property itself, never along
/// inheritance. A missing accessor makes an access throw
/// PropertyAccessException, named by the qualified property name
/// ("geo::Scene::count"); whatever the accessors and handlers throw passes
/// through unchanged. No operation checks the property's kind or compares a
/// position with the item count: that is the accessors' affair.
class VLMKALIDOR_API PropertyInfo : public CustomAttributeProvider
{
public:
    /// A simple property.
    /// @param declaringType The type that declares the property.
    /// @param propertyType The type of its value.
    /// @param name The property's name, stored unchanged.
    /// @param getter Reads the value without arguments; null for none.
    /// @param setter Writes the value, its one argument; null for none.
    /// @param briefHelp One-line help text.
    /// @param detailedHelp Long help text.
    PropertyInfo(const Type& declaringType, const Type& propertyType, const std::string& name,
                 const MethodInfo* getter, const MethodInfo* setter, std::string briefHelp,
                 std::string detailedHelp);
    /// An array property. Each accessor may be null.
    /// @param declaringType The type that declares the property.
    /// @param propertyType The type of its items.
    /// @param name The property's name, stored unchanged.
    /// @param getter Reads the item at a position.
    /// @param setter Writes the item at a position: position, value.
    /// @param counter Counts the items.
    /// @param adder Appends an item.
    /// @param inserter Inserts an item: position, value.
    /// @param remover Removes the item at a position.
    /// @param briefHelp One-line help text.
    /// @param detailedHelp Long help text.
    PropertyInfo(const Type& declaringType, const Type& propertyType, const std::string& name,
                 const MethodInfo* getter, const MethodInfo* setter, const MethodInfo* counter,
                 const MethodInfo* adder, const MethodInfo* inserter, const MethodInfo* remover,
                 std::string briefHelp, std::string detailedHelp);
    /// An indexed property; the indices are the getter's parameters, or the
    /// setter's but the last. Each accessor may be null.
    /// @param declaringType The type that declares the property.
    /// @param propertyType The type of its values.
    /// @param name The property's name, stored unchanged.
    /// @param getter Reads the value at the indices, its parameters.
    /// @param setter Writes the value at the indices: the indices, then the
    ///        value.
    /// @param remover Removes the item at the indices.
    /// @param briefHelp One-line help text.
    /// @param detailedHelp Long help text.
    /// @throws std::out_of_range for a setter-only property whose setter has no parameter.
    PropertyInfo(const Type& declaringType, const Type& propertyType, const std::string& name,
                 const MethodInfo* getter, const MethodInfo* setter, const MethodInfo* remover,
                 std::string briefHelp, std::string detailedHelp);
    /// Shares the accessors, index parameters and attributes of `other`.
    /// @param other The descriptor copied.
    PropertyInfo(const PropertyInfo& other);
    /// Shares the accessors, index parameters and attributes of `other`.
    /// @param other The descriptor copied.
    /// @return This descriptor.
    PropertyInfo& operator=(const PropertyInfo& other);
    /// The accessors and index parameters stay with the declaring type.
    ~PropertyInfo() override;

    /// @return The property's name.
    virtual const std::string& getName() const;
    /// @return The one-line help text.
    virtual const std::string& getBriefHelp() const;
    /// @return The long help text.
    virtual const std::string& getDetailedHelp() const;
    /// @return The type that declares the property.
    virtual const Type& getDeclaringType() const;

    /// @return The type of a PropertyTypeAttribute on the property, else the
    ///         registered type.
    const Type& getPropertyType() const;
    /// @return The getter, or null; attributes play no part.
    const MethodInfo* getGetMethod() const;
    /// @return The setter, or null; attributes play no part.
    const MethodInfo* getSetMethod() const;
    /// @return The counter of an array property, or null.
    const MethodInfo* getCountMethod() const;
    /// @return The adder of an array property, or null.
    const MethodInfo* getAddMethod() const;
    /// @return The inserter of an array property, or null.
    const MethodInfo* getInsertMethod() const;
    /// @return The remover, or null.
    const MethodInfo* getRemoveMethod() const;
    /// @return Whether there is a getter or a CustomPropertyGetAttribute.
    bool canGet() const;
    /// @return Whether there is a setter or a CustomPropertySetAttribute.
    bool canSet() const;
    /// @return Whether there is a counter or a CustomPropertyCountAttribute.
    bool canCount() const;
    /// @return Whether there is an adder or a CustomPropertyAddAttribute.
    bool canAdd() const;
    /// @return Whether there is an inserter or a CustomPropertyInsertAttribute.
    bool canInsert() const;
    /// @return Whether there is a remover or a CustomPropertyRemoveAttribute.
    bool canRemove() const;
    /// @return The index parameters: those of a CustomIndexAttribute's
    ///         handler where there is one, else those taken from the
    ///         accessors; empty for a property that is not indexed.
    const ParameterList& getIndexParameters() const;
    /// @return The number of index parameters.
    int getNumIndices() const;
    /// @return Whether the property has index parameters.
    bool isIndexed() const;
    /// @return Whether the property was made as an array property.
    bool isArray() const;
    /// @return Whether the property is neither indexed nor an array.
    bool isSimple() const;

    /// Reads the value of a const instance: through the handler of a
    /// CustomPropertyGetAttribute where there is one, else by invoking the
    /// getter without arguments. With a PropertyTypeAttribute the result is
    /// converted to that attribute's type.
    /// @param instance A Value holding the instance (or a pointer to it).
    /// @return The value read.
    /// @throws PropertyAccessException (PropertyAccessException::PO_GET)
    ///         without handler and getter; TypeConversionException when the
    ///         value does not convert to the PropertyTypeAttribute's type.
    Value getValue(const Value& instance) const
    {
        if (hasGetter() && accessorsOnly())
            return readThroughGetter(instance);
        return readThroughAttributes(instance);
    }
    /// Reads the value of a modifiable instance, as the const form does; the
    /// getter or handler receives the instance in this form.
    /// @param instance A Value holding the instance (or a pointer to it).
    /// @return The value read.
    /// @throws PropertyAccessException (PropertyAccessException::PO_GET)
    ///         without handler and getter; TypeConversionException when the
    ///         value does not convert to the PropertyTypeAttribute's type.
    Value getValue(Value& instance) const
    {
        if (hasGetter() && accessorsOnly())
            return readThroughGetter(instance);
        return readThroughAttributes(instance);
    }
    /// Writes the value: through the handler of a CustomPropertySetAttribute
    /// where there is one, else by invoking the setter with a copy of the
    /// value. Nothing is converted here: the setter converts the value to its
    /// parameter type as any method converts its arguments.
    /// @param instance A Value holding the instance (or a pointer to it).
    /// @param value The value to store.
    /// @throws PropertyAccessException (PropertyAccessException::PO_SET)
    ///         without handler and setter; TypeConversionException from the
    ///         setter when the value does not convert.
    void setValue(Value& instance, const Value& value) const;
    /// Writes the value as setValue does, but may take over what `value`
    /// holds instead of copying it: a property registered for a data member,
    /// without attributes that have a say in access, given the instance as
    /// its declaring class or a pointer to exactly that class and a value of
    /// exactly the member's type, moves the value into the member, and
    /// `value` keeps a moved-from object. Anything else is written by
    /// setValue, with its conversions and exceptions.
    /// @param instance A Value holding the instance (or a pointer to it).
    /// @param value The value to store; left moved-from when it was moved.
    /// @throws what setValue throws.
    void takeValue(Value& instance, Value& value) const;
    /// The value the property has by default: empty for array and indexed
    /// properties and under a NoDefaultValueAttribute; the value of a
    /// DefaultValueAttribute; else the value a new default instance of the
    /// declaring type reports (for an abstract declaring type, a new default
    /// instance of the property's type, or empty).
    /// @return The default value, possibly empty.
    /// @throws ConstructorNotFoundException when the declaring type has no
    ///         default constructor, and what that constructor and the getter
    ///         throw.
    Value getDefaultValue() const;

    /// @param instance A Value holding the instance.
    /// @return The number of items, read as an int.
    /// @throws PropertyAccessException (PropertyAccessException::PO_ARRAY_COUNT)
    ///         without handler and counter.
    int getNumArrayItems(const Value& instance) const;
    /// @param instance A Value holding the instance.
    /// @param i The position of the item.
    /// @return The item, converted to a PropertyTypeAttribute's type if any.
    /// @throws PropertyAccessException (PropertyAccessException::PO_ARRAY_GET)
    ///         without handler and getter.
    Value getArrayItem(const Value& instance, int i) const;
    /// @param instance A Value holding the instance.
    /// @param i The position of the item.
    /// @return The item, converted to a PropertyTypeAttribute's type if any.
    /// @throws PropertyAccessException (PropertyAccessException::PO_ARRAY_GET)
    ///         without handler and getter.
    Value getArrayItem(Value& instance, int i) const;
    /// @param instance A Value holding the instance.
    /// @param i The position of the item.
    /// @param value The value to store.
    /// @throws PropertyAccessException (PropertyAccessException::PO_ARRAY_SET)
    ///         without handler and setter.
    void setArrayItem(Value& instance, int i, const Value& value) const;
    /// @param instance A Value holding the instance.
    /// @param value The item to append.
    /// @throws PropertyAccessException (PropertyAccessException::PO_ADD)
    ///         without handler and adder.
    void addArrayItem(Value& instance, const Value& value) const;
    /// Appends the item as addArrayItem does, but may hand it to the adder
    /// without an argument list: an array property registered with an
    /// adder of one parameter returning nothing, without attributes that
    /// have a say in access, given the instance as its declaring class or
    /// a pointer to exactly that class and an item of exactly the
    /// parameter's type, calls the adder with it, moving it into a
    /// parameter taken by value or by rvalue reference. Anything else is
    /// appended by addArrayItem, with its conversions and exceptions.
    /// @param instance A Value holding the instance.
    /// @param value The item to append; left moved-from when it was moved.
    /// @throws what addArrayItem throws.
    void takeArrayItem(Value& instance, Value& value) const;
    /// @param instance A Value holding the instance.
    /// @param i The position the new item takes.
    /// @param value The item to insert.
    /// @throws PropertyAccessException (PropertyAccessException::PO_INSERT)
    ///         without handler and inserter.
    void insertArrayItem(Value& instance, int i, const Value& value) const;
    /// @param instance A Value holding the instance.
    /// @param i The position of the item.
    /// @throws PropertyAccessException (PropertyAccessException::PO_REMOVE)
    ///         without handler and remover.
    void removeArrayItem(Value& instance, int i) const;
    /// @param instance A Value holding the instance.
    /// @param indices The index values, passed to the getter as they are.
    /// @return The value, converted to a PropertyTypeAttribute's type if any.
    /// @throws PropertyAccessException (PropertyAccessException::PO_INDEXED_GET)
    ///         without handler and getter.
    Value getIndexedValue(const Value& instance, ValueList& indices) const;
    /// @param instance A Value holding the instance.
    /// @param indices The index values, passed to the getter as they are.
    /// @return The value, converted to a PropertyTypeAttribute's type if any.
    /// @throws PropertyAccessException (PropertyAccessException::PO_INDEXED_GET)
    ///         without handler and getter.
    Value getIndexedValue(Value& instance, ValueList& indices) const;
    /// @param instance A Value holding the instance.
    /// @param indices The index values.
    /// @param value The value to store.
    /// @throws PropertyAccessException (PropertyAccessException::PO_INDEXED_SET)
    ///         without handler and setter.
    void setIndexedValue(Value& instance, ValueList& indices, const Value& value) const;
    /// @param instance A Value holding the instance.
    /// @param indices The index values of the item.
    /// @throws PropertyAccessException (PropertyAccessException::PO_REMOVE)
    ///         without handler and remover.
    void removeIndexedItem(Value& instance, ValueList& indices) const;
    /// Appends to `values` every value that index `whichIndex` can take: from
    /// a CustomIndexAttribute's handler, else the labels of the index's
    /// enumeration type (or of an IndexTypeAttribute's type), converted to
    /// the index type.
    /// @param whichIndex The position of the index among the index parameters.
    /// @param instance A Value holding the instance.
    /// @param values The list to append to; not cleared first.
    /// @throws IndexValuesNotDefinedException when neither type has labels;
    ///         std::out_of_range for a position outside the index parameters.
    void getIndexValueSet(int whichIndex, const Value& instance, ValueList& values) const;

protected:
    /// @return The help texts, for a subclass that sets them after
    ///         construction.
    detail::HelpTexts& helpTexts() { return help; }
    /// Reads the value through the getter, for getValue where the property
    /// has a getter and no attribute has a say in access. The plain
    /// descriptor invokes the getter without arguments; a registered one
    /// may call its accessor directly where the instance is of exactly the
    /// type the accessor takes, with the same result.
    /// @param instance A Value holding the instance (or a pointer to it).
    /// @return The value read.
    virtual Value readThroughGetter(const Value& instance) const;
    /// The form of readThroughGetter for a modifiable instance.
    /// @param instance A Value holding the instance (or a pointer to it).
    /// @return The value read.
    virtual Value readThroughGetter(Value& instance) const;
    /// Reads the item at position `i` through the getter, for getArrayItem
    /// where the property has a getter and no attribute has a say in
    /// access. The plain descriptor invokes the getter with the position; a
    /// registered one may call its accessor directly where the instance is
    /// of exactly the type the accessor takes, with the same result.
    /// @param instance A Value holding the instance (or a pointer to it).
    /// @param i The item's position.
    /// @return The item read.
    virtual Value readArrayItemThroughGetter(const Value& instance, int i) const;
    /// Writes the value through the setter, for setValue where the property
    /// has a setter and no attribute has a say in access. The plain
    /// descriptor invokes the setter with a copy of the value; a registered
    /// one may call its accessor directly where the instance is of exactly
    /// the type the accessor takes, converting the value as the setter's
    /// method does.
    /// @param instance A Value holding the instance (or a pointer to it).
    /// @param value The value to store.
    virtual void writeThroughSetter(Value& instance, const Value& value) const;
    /// Moves `value` into the member, for takeValue, where the instance and
    /// the value are of exactly the types the member takes.
    /// @param instance A Value holding the instance (or a pointer to it).
    /// @param value The value to store.
    /// @return Whether it was moved; false, having changed nothing, where
    ///         the types differ. The plain descriptor never moves.
    virtual bool moveIntoMember(Value& instance, Value& value) const;
    /// Calls the adder with `value`, for takeArrayItem, where the instance
    /// and the value are of exactly the types the adder takes.
    /// @param instance A Value holding the instance.
    /// @param value The item to append.
    /// @return Whether the adder was called; false, having changed nothing,
    ///         where the types differ. The plain descriptor never calls it.
    virtual bool appendDirectly(Value& instance, Value& value) const;
    /// Makes the getter and the setter of a property registered with its
    /// accessor methods put off, when the first of them is asked for; the
    /// declaring type owns them then. A property given its accessors never
    /// makes any.
    /// @return The getter and the setter, made with `new`.
    virtual std::pair<const MethodInfo*, const MethodInfo*> makeAccessorMethods() const;

    /// Appends the same property of each direct base type (same name,
    /// registered type and index parameters), where there is one.
    /// @param providers The list to append to.
    void getInheritedProviders(ProviderList& providers) const override;

private:
    // Type's property lookup reads the registered type and index parameters
    // of a property without attributes directly.
    friend class Type;
    friend class detail::TypeEditor;

    /// The declaring type's qualified name, "::" and the property name.
    std::string qualifiedName() const;
    /// The read of getValue where attributes have a say or there is no
    /// getter: through a handler, or the getter with the result converted.
    /// @param instance A Value holding the instance (or a pointer to it).
    /// @return The value read.
    Value readThroughAttributes(const Value& instance) const;
    /// The form of readThroughAttributes for a modifiable instance.
    /// @param instance A Value holding the instance (or a pointer to it).
    /// @return The value read.
    Value readThroughAttributes(Value& instance) const;
    /// The getter and the setter to call: those put off are made first.
    const MethodInfo* madeGetter() const
    {
        const MethodInfo* made = getter.load(std::memory_order_acquire);
        return made != nullptr || !accessorsPutOff ? made : makePutOffAccessors().first;
    }
    const MethodInfo* madeSetter() const
    {
        const MethodInfo* made = setter.load(std::memory_order_acquire);
        return made != nullptr || !accessorsPutOff ? made : makePutOffAccessors().second;
    }
    /// Whether there is a getter, without making one put off.
    bool hasGetter() const { return accessorsPutOff || getter.load(std::memory_order_relaxed) != nullptr; }
    /// Whether there is a setter, without making one put off.
    bool hasSetter() const { return accessorsPutOff || setter.load(std::memory_order_relaxed) != nullptr; }
    std::pair<const MethodInfo*, const MethodInfo*> makePutOffAccessors() const;
    /// Whether accesses go straight to the accessors: the property carries
    /// no attribute, or only a NoDefaultValueAttribute (as registration
    /// attaches), which has no say in access. Answered without a search.
    bool accessorsOnly() const
    {
        const AttributeList& attributes = getCustomAttributes();
        if (attributes.empty())
            return true;
        const CustomAttribute* only = attributes.size() == 1 ? attributes.front() : nullptr;
        return only != nullptr && typeid(*only) == typeid(NoDefaultValueAttribute);
    }

    const Type* declaringType;
    const Type* propertyType;
    std::string name;
    // Null until made where the accessors are put off; set once, under the
    // registry lock, by the declaring type.
    mutable std::atomic<const MethodInfo*> getter;
    mutable std::atomic<const MethodInfo*> setter;
    /// The accessors and index parameters that simple properties, most of
    /// them, lack: kept apart so that a simple property costs a pointer
    /// for them.
    std::unique_ptr<const detail::PropertyExtras> extras;
    /// The registered index parameters, without attribute searches.
    const ParameterList& registeredIndices() const;
    /// Whether the property has the type and index parameters that Type's
    /// lookup asks for. The common case, a simple property without
    /// attributes that have a say, registered with the very Type asked for
    /// and asked for without indices, is answered inline.
    bool hasTypeAndIndices(const Type& type, const ParameterList& indices) const
    {
        if (indices.empty() && extras == nullptr && propertyType == &type && accessorsOnly())
            return true;
        return matchesTypeAndIndices(type, indices);
    }
    /// hasTypeAndIndices for every other case: the type of a
    /// PropertyTypeAttribute and the index parameters of a
    /// CustomIndexAttribute's handler count where there are such attributes.
    bool matchesTypeAndIndices(const Type& type, const ParameterList& indices) const;
    bool arrayFlag;
    /// Set at registration where the getter and setter are made on first
    /// use; they go to the place `accessorSlot` and the next one of the
    /// declaring type's secondary methods.
    bool accessorsPutOff = false;
    std::uint32_t accessorSlot = 0;
    detail::HelpTexts help;
};

} // namespace vlmKalidor

#endif
