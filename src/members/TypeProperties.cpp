#include <vlmKalidor/Type.h>

#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/PropertyInfo.h>

#include "registry/NameTable.h"
#include "registry/TypeState.h"

#include <string>

// The property lookups of Type. Inherited walks take the type's own
// properties first, then each direct base type in declaration order, depth
// first.

namespace vlmKalidor {

namespace {

/// The first property of the bases' hierarchies, in declaration order and
/// depth first, that has the name, type and index parameters; or null.
VLMKALIDOR_NOINLINE const PropertyInfo* inheritedProperty(const Type::TypeList& baseTypes,
                                                          const std::string& name, const Type& propertyType,
                                                          const ParameterList& indices)
{
    for (const Type* base : baseTypes)
    {
        if (const PropertyInfo* property = base->getProperty(name, propertyType, indices, true))
            return property;
    }
    return nullptr;
}

} // namespace

const Type::PropertyList& Type::getProperties() const
{
    check_defined();
    return state->properties;
}

// Types are matched by language type alone: the reference flags of their
// identities play no part. The first property of the name whose type and
// index parameters match is the answer. Names are compared in place, a few
// words at a time, as the registry's name tables compare them.
const PropertyInfo* Type::getProperty(const std::string& name, const Type& propertyType,
                                      const ParameterList& indices, bool inherit) const
{
    check_defined();
    const char* const text = name.data();
    const std::size_t size = name.size();
    for (const PropertyInfo* property : state->properties)
    {
        if (property == nullptr)
            continue;
        const std::string& candidate = property->getName();
        if (candidate.size() == size && detail::sameText(candidate.data(), text, size) &&
            property->hasTypeAndIndices(propertyType, indices))
            return property;
    }
    return inherit ? inheritedProperty(state->baseTypes, name, propertyType, indices) : nullptr;
}

// A base reached along two paths contributes its properties twice.
void Type::getAllProperties(PropertyList& properties) const
{
    check_defined();
    properties.insert(properties.end(), state->properties.begin(), state->properties.end());
    for (const Type* base : state->baseTypes)
        base->getAllProperties(properties);
}

void Type::getPropertiesMap(PropertiesMap& properties) const
{
    check_defined();
    properties[this] = state->properties;
    for (const Type* base : state->baseTypes)
        base->getPropertiesMap(properties);
}

} // namespace vlmKalidor
