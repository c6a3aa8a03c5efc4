#include <vlmKalidor/Type.h>

#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/PropertyInfo.h>

#include "members/ParameterMatching.h"
#include "registry/TypeState.h"

#include <cstring>

// The property lookups of Type. Inherited walks take the type's own
// properties first, then each direct base type in declaration order, depth
// first.

namespace vlmKalidor {

namespace {

/// Whether two names are equal. Property names are short and mostly differ
/// in their first character, so that one is compared inline before a call
/// compares the rest.
bool sameName(const std::string& first, const std::string& second)
{
    const std::size_t size = first.size();
    if (size != second.size())
        return false;
    if (size == 0)
        return true;
    return first[0] == second[0] &&
           (size == 1 || std::memcmp(first.data() + 1, second.data() + 1, size - 1) == 0);
}

} // namespace

const Type::PropertyList& Type::getProperties() const
{
    check_defined();
    return state->properties;
}

// Types are matched by language type alone: the reference flags of their
// identities play no part. The first property of the name whose type and
// index parameters match is the answer.
const PropertyInfo* Type::getProperty(const std::string& name, const Type& propertyType,
                                      const ParameterList& indices, bool inherit) const
{
    check_defined();
    for (const PropertyInfo* property : state->properties)
    {
        if (property == nullptr || !sameName(property->getName(), name))
            continue;
        // Where attributes have no say, the registered type and index
        // parameters stand as they are, so the attribute searches are skipped.
        const bool plain = property->accessorsOnly();
        if (!detail::isSameType(plain ? *property->propertyType : property->getPropertyType(), propertyType))
            continue;
        if (detail::areSameParameters(indices,
                                      plain ? property->registeredIndices() : property->getIndexParameters()))
            return property;
    }
    if (!inherit)
        return nullptr;
    for (const Type* base : state->baseTypes)
    {
        if (const PropertyInfo* property = base->getProperty(name, propertyType, indices, true))
            return property;
    }
    return nullptr;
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
