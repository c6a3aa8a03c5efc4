/*
 * Provides the shared parameter names for property accessors and marks the properties that say
 * nothing about a default value.
 */
#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/registration/ClassBuilding.h>
#include <vlmKalidor/registration/TypeEditor.h>

namespace vlmKalidor {
namespace registration {
namespace detail {

const Parameters& accessorParameters(AccessorParameters which)
{
    // The lists are built on the first call and live until the program ends, so callers may keep
    // the returned reference.
    static const Parameters value{"value"};
    static const Parameters position{"position"};
    static const Parameters item{"item"};
    static const Parameters positionItem{"position", "item"};
    switch (which)
    {
    case AP_VALUE:
        return value;
    case AP_POSITION:
        return position;
    case AP_ITEM:
        return item;
    case AP_POSITION_ITEM:
        break;
    }
    return positionItem;
}

namespace {

bool hasDefaultAttribute(const PropertyInfo& property)
{
    for (const CustomAttribute* attribute : property.getCustomAttributes())
    {
        // The casts also match classes derived from the two attributes, and a null entry matches
        // neither.
        if (dynamic_cast<const DefaultValueAttribute*>(attribute) != nullptr ||
            dynamic_cast<const NoDefaultValueAttribute*>(attribute) != nullptr)
            return true;
    }
    return false;
}

} // namespace

void addNoDefaultValues(const std::vector<PropertyInfo*>& properties)
{
    for (PropertyInfo* property : properties)
    {
        // A property that already carries either attribute is left alone, so an explicitly given
        // default is not overridden by the marker.
        if (!hasDefaultAttribute(*property))
            vlmKalidor::detail::TypeEditor::addNoDefaultValue(*property);
    }
}

} // namespace detail
} // namespace registration
} // namespace vlmKalidor
