#include <vlmKalidor/PropertyInfo.h>

#include "members/ParameterMatching.h"
#include "members/PropertyReadConversion.h"
#include "members/WriteArguments.h"

#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/registration/TypeEditor.h>

#include <stdexcept>
#include <utility>

namespace vlmKalidor {

namespace detail {

/// What a property has beyond its getter and setter: the accessors of an
/// array property and the remover and index parameters of an indexed one.
struct PropertyExtras
{
    const MethodInfo* counter;
    const MethodInfo* adder;
    const MethodInfo* inserter;
    const MethodInfo* remover;
    ParameterList indices;
};

} // namespace detail

namespace {

using Extras = std::unique_ptr<const detail::PropertyExtras>;

const ParameterList noIndices;

/// The index parameters of an indexed property: the getter's parameters, or
/// the setter's without the last one, which takes the value to store.
ParameterList indexParametersOf(const MethodInfo* getter, const MethodInfo* setter)
{
    if (getter != nullptr)
        return getter->getParameters();
    if (setter == nullptr)
        return ParameterList();
    const ParameterList& setterParameters = setter->getParameters();
    if (setterParameters.empty())
        throw std::out_of_range("the setter of an indexed property needs a parameter for the value to store");
    return ParameterList(setterParameters.begin(), setterParameters.end() - 1);
}

/// The record of the extra accessors, or null where there are none.
Extras makeExtras(const MethodInfo* counter, const MethodInfo* adder, const MethodInfo* inserter,
                  const MethodInfo* remover, ParameterList indices)
{
    if (counter == nullptr && adder == nullptr && inserter == nullptr && remover == nullptr &&
        indices.empty())
        return nullptr;
    return std::make_unique<const detail::PropertyExtras>(
        detail::PropertyExtras{counter, adder, inserter, remover, std::move(indices)});
}

Extras copyExtras(const Extras& extras)
{
    return extras == nullptr ? nullptr : std::make_unique<const detail::PropertyExtras>(*extras);
}

} // namespace

PropertyInfo::PropertyInfo(const Type& declaringType, const Type& propertyType, const std::string& name,
                           const MethodInfo* getter, const MethodInfo* setter, std::string briefHelp,
                           std::string detailedHelp)
    : declaringType(&declaringType), propertyType(&propertyType), name(name), getter(getter), setter(setter),
      arrayFlag(false), help(std::move(briefHelp), std::move(detailedHelp))
{}

PropertyInfo::PropertyInfo(const Type& declaringType, const Type& propertyType, const std::string& name,
                           const MethodInfo* getter, const MethodInfo* setter, const MethodInfo* counter,
                           const MethodInfo* adder, const MethodInfo* inserter, const MethodInfo* remover,
                           std::string briefHelp, std::string detailedHelp)
    : declaringType(&declaringType), propertyType(&propertyType), name(name), getter(getter), setter(setter),
      extras(makeExtras(counter, adder, inserter, remover, ParameterList())), arrayFlag(true),
      help(std::move(briefHelp), std::move(detailedHelp))
{}

PropertyInfo::PropertyInfo(const Type& declaringType, const Type& propertyType, const std::string& name,
                           const MethodInfo* getter, const MethodInfo* setter, const MethodInfo* remover,
                           std::string briefHelp, std::string detailedHelp)
    : declaringType(&declaringType), propertyType(&propertyType), name(name), getter(getter), setter(setter),
      extras(makeExtras(nullptr, nullptr, nullptr, remover, indexParametersOf(getter, setter))),
      arrayFlag(false), help(std::move(briefHelp), std::move(detailedHelp))
{}

// A copy is given the accessors, made if put off; the original's type owns them.
PropertyInfo::PropertyInfo(const PropertyInfo& other)
    : CustomAttributeProvider(other), declaringType(other.declaringType), propertyType(other.propertyType),
      name(other.name), getter(other.madeGetter()), setter(other.madeSetter()),
      extras(copyExtras(other.extras)), arrayFlag(other.arrayFlag), help(other.help)
{}

PropertyInfo& PropertyInfo::operator=(const PropertyInfo& other)
{
    if (this == &other)
        return *this;
    const MethodInfo* otherGetter = other.madeGetter();
    const MethodInfo* otherSetter = other.madeSetter();
    CustomAttributeProvider::operator=(other);
    declaringType = other.declaringType;
    propertyType = other.propertyType;
    name = other.name;
    getter.store(otherGetter, std::memory_order_release);
    setter.store(otherSetter, std::memory_order_release);
    extras = copyExtras(other.extras);
    arrayFlag = other.arrayFlag;
    accessorsPutOff = false;
    accessorSlot = 0;
    help = other.help;
    return *this;
}

// The index parameters belong to the accessor methods.
PropertyInfo::~PropertyInfo() = default;

const std::string& PropertyInfo::getName() const
{
    return name;
}

const std::string& PropertyInfo::getBriefHelp() const
{
    return help.brief();
}

const std::string& PropertyInfo::getDetailedHelp() const
{
    return help.detailed();
}

const Type& PropertyInfo::getDeclaringType() const
{
    return *declaringType;
}

const Type& PropertyInfo::getPropertyType() const
{
    if (const auto* typeAttribute = getAttribute<PropertyTypeAttribute>(false))
        return typeAttribute->getPropertyType();
    return *propertyType;
}

const MethodInfo* PropertyInfo::getGetMethod() const
{
    return madeGetter();
}

const MethodInfo* PropertyInfo::getSetMethod() const
{
    return madeSetter();
}

std::pair<const MethodInfo*, const MethodInfo*> PropertyInfo::makePutOffAccessors() const
{
    detail::TypeEditor::makeAccessorMethods(*declaringType);
    return {getter.load(std::memory_order_acquire), setter.load(std::memory_order_acquire)};
}

std::pair<const MethodInfo*, const MethodInfo*> PropertyInfo::makeAccessorMethods() const
{
    return {getter.load(std::memory_order_acquire), setter.load(std::memory_order_acquire)};
}

const MethodInfo* PropertyInfo::getCountMethod() const
{
    return extras != nullptr ? extras->counter : nullptr;
}

const MethodInfo* PropertyInfo::getAddMethod() const
{
    return extras != nullptr ? extras->adder : nullptr;
}

const MethodInfo* PropertyInfo::getInsertMethod() const
{
    return extras != nullptr ? extras->inserter : nullptr;
}

const MethodInfo* PropertyInfo::getRemoveMethod() const
{
    return extras != nullptr ? extras->remover : nullptr;
}

bool PropertyInfo::canGet() const
{
    return hasGetter() || isDefined<CustomPropertyGetAttribute>(false);
}

bool PropertyInfo::canSet() const
{
    return hasSetter() || isDefined<CustomPropertySetAttribute>(false);
}

bool PropertyInfo::canCount() const
{
    return getCountMethod() != nullptr || isDefined<CustomPropertyCountAttribute>(false);
}

bool PropertyInfo::canAdd() const
{
    return getAddMethod() != nullptr || isDefined<CustomPropertyAddAttribute>(false);
}

bool PropertyInfo::canInsert() const
{
    return getInsertMethod() != nullptr || isDefined<CustomPropertyInsertAttribute>(false);
}

bool PropertyInfo::canRemove() const
{
    return getRemoveMethod() != nullptr || isDefined<CustomPropertyRemoveAttribute>(false);
}

const ParameterList& PropertyInfo::getIndexParameters() const
{
    if (const auto* indexAttribute = getAttribute<CustomIndexAttribute>(false))
        return indexAttribute->getHandler()->getIndexParameters();
    return registeredIndices();
}

const ParameterList& PropertyInfo::registeredIndices() const
{
    return extras != nullptr ? extras->indices : noIndices;
}

// Where attributes have no say, the registered type and index parameters
// stand as they are, so the attribute searches are skipped.
bool PropertyInfo::matchesTypeAndIndices(const Type& type, const ParameterList& indices) const
{
    const bool plain = accessorsOnly();
    return detail::isSameType(plain ? *propertyType : getPropertyType(), type) &&
           detail::areSameParameters(indices, plain ? registeredIndices() : getIndexParameters());
}

int PropertyInfo::getNumIndices() const
{
    return static_cast<int>(getIndexParameters().size());
}

bool PropertyInfo::isIndexed() const
{
    return getNumIndices() > 0;
}

bool PropertyInfo::isArray() const
{
    return arrayFlag;
}

bool PropertyInfo::isSimple() const
{
    return !isIndexed() && !isArray();
}

std::string PropertyInfo::qualifiedName() const
{
    return declaringType->getQualifiedName() + "::" + name;
}

namespace {

// The read of a property whose attributes have a say in access, or that has
// no getter: through a handler, or the getter with the result converted to
// the attribute's type, kept out of the common read. The same for a const and
// a modifiable instance, each reaching the getter's matching form.
template <typename Instance, typename QualifiedName>
VLMKALIDOR_COLD Value readProperty(const PropertyInfo& property, const MethodInfo* getter, Instance& instance,
                                   const QualifiedName& qualifiedName)
{
    if (const auto* customGet = property.getAttribute<CustomPropertyGetAttribute>(false))
        return detail::convertPropertyRead(property,
                                           [&] { return customGet->getHandler()->getValue(instance); });
    if (getter == nullptr)
        throw PropertyAccessException(qualifiedName(), PropertyAccessException::PO_GET);
    return detail::convertPropertyRead(property, [&] { return getter->invoke(instance); });
}

} // namespace

// A property whose attributes have no say in access (`accessorsOnly`) has
// neither a handler nor a type to convert to, so getValue goes straight to
// the getter; every other read comes here.
Value PropertyInfo::readThroughAttributes(const Value& instance) const
{
    return readProperty(*this, madeGetter(), instance, [this] { return qualifiedName(); });
}

Value PropertyInfo::readThroughAttributes(Value& instance) const
{
    return readProperty(*this, madeGetter(), instance, [this] { return qualifiedName(); });
}

Value PropertyInfo::readThroughGetter(const Value& instance) const
{
    ValueList noArguments;
    return madeGetter()->invoke(instance, noArguments);
}

Value PropertyInfo::readThroughGetter(Value& instance) const
{
    ValueList noArguments;
    return madeGetter()->invoke(instance, noArguments);
}

// Writes are not converted: fitting the value to the setter's parameter is
// the setter's affair.
void PropertyInfo::setValue(Value& instance, const Value& value) const
{
    const auto* customSet = accessorsOnly() ? nullptr : getAttribute<CustomPropertySetAttribute>(false);
    if (customSet != nullptr)
    {
        customSet->getHandler()->setValue(instance, value);
        return;
    }
    if (!hasSetter())
        throw PropertyAccessException(qualifiedName(), PropertyAccessException::PO_SET);
    writeThroughSetter(instance, value);
}

void PropertyInfo::writeThroughSetter(Value& instance, const Value& value) const
{
    detail::WriteArguments arguments(value);
    madeSetter()->invoke(instance, arguments.list());
}

// The move goes past the setter, which the descriptor of a data member made
// itself, so it is taken only where no attribute could reroute the write.
void PropertyInfo::takeValue(Value& instance, Value& value) const
{
    if (hasSetter() && accessorsOnly() && moveIntoMember(instance, value))
        return;
    setValue(instance, value);
}

bool PropertyInfo::moveIntoMember(Value&, Value&) const
{
    return false;
}

Value PropertyInfo::getDefaultValue() const
{
    if (isArray() || isIndexed())
        return Value();

    // Subclasses of the two attribute classes count too, so each attribute is
    // tested by downcast rather than by exact class.
    for (const CustomAttribute* attribute : getCustomAttributes())
    {
        if (dynamic_cast<const NoDefaultValueAttribute*>(attribute) != nullptr)
            return Value();
        if (const auto* defaultAttribute = dynamic_cast<const DefaultValueAttribute*>(attribute))
            return defaultAttribute->getDefaultValue();
    }

    // No instance of an abstract declaring type can be made to read from, so
    // a fresh value of the property's own type stands in for it.
    if (declaringType->isAbstract())
    {
        if (!propertyType->isDefined() || propertyType->isAbstract())
            return Value();
        return propertyType->createInstance();
    }

    Value instance = declaringType->createInstance();
    return getValue(instance);
}

// Bases are asked with the registered property type, whatever a
// PropertyTypeAttribute on this property says.
void PropertyInfo::getInheritedProviders(ProviderList& providers) const
{
    const int numBaseTypes = declaringType->getNumBaseTypes();
    for (int i = 0; i < numBaseTypes; ++i)
    {
        const PropertyInfo* inherited =
            declaringType->getBaseType(i).getProperty(name, *propertyType, getIndexParameters(), false);
        if (inherited != nullptr)
            providers.push_back(inherited);
    }
}

} // namespace vlmKalidor
