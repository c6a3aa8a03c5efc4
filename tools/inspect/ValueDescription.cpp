#include "ValueDescription.h"

#include "TypeNames.h"

#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/ContainerViews.h>

#include <exception>
#include <set>
#include <string>
#include <utility>

using vlmKalidor::AssociativeAttribute;
using vlmKalidor::AssociativeView;
using vlmKalidor::PropertyInfo;
using vlmKalidor::SequenceAttribute;
using vlmKalidor::SequenceView;
using vlmKalidor::Type;
using vlmKalidor::Value;
using vlmKalidor::ValueList;

namespace inspect {

namespace {

// Objects nest to this depth; deeper ones show their type only, which also
// ends cycles of objects that refer to each other.
constexpr int maximumDepth = 3;

Json describe(const Value& value, int depth);

/// The type whose properties describe an object Value: for a pointer the
/// registered class of the object pointed to, else the Value's own type.
const Type& objectType(const Value& value)
{
    if (!value.getType().isPointer())
        return value.getType();
    const Type& instanceType = value.getInstanceType();
    return instanceType.isDefined() ? instanceType : value.getType().getPointedType();
}

bool isObject(const Value& value)
{
    const Type& type = value.getType();
    if (type.isPointer())
        return !value.isNullPointer() && !objectType(value).isAtomic() && !objectType(value).isVoid();
    return !type.isAtomic();
}

/// Whether the type carries an attribute of class A or of a subclass.
template <typename A> bool carries(const Type& type)
{
    for (const vlmKalidor::CustomAttribute* attribute : type.getCustomAttributes())
    {
        if (dynamic_cast<const A*>(attribute) != nullptr)
            return true;
    }
    return false;
}

/// A Value holding a container: its items, or its entries as {key, value}.
Json describeContainer(const Value& value, int depth)
{
    Json described = {{"type", typeName(value.getType())}};
    if (carries<SequenceAttribute>(value.getType()))
    {
        Json items = Json::array();
        for (const Value& item : SequenceView(value))
            items.push_back(describe(item, depth + 1));
        described["items"] = std::move(items);
        return described;
    }
    AssociativeView map(value);
    Json entries = Json::array();
    for (const Value& key : map.keys())
        entries.push_back({{"key", describe(key, depth + 1)}, {"value", describe(map.find(key), depth + 1)}});
    described["entries"] = std::move(entries);
    return described;
}

bool isContainer(const Value& value)
{
    return carries<SequenceAttribute>(value.getType()) || carries<AssociativeAttribute>(value.getType());
}

Json describeItems(const PropertyInfo& property, Value& instance, int depth)
{
    Json items = Json::array();
    const int count = property.getNumArrayItems(instance);
    for (int i = 0; i < count; ++i)
        items.push_back(describe(property.getArrayItem(instance, i), depth));
    return items;
}

/// One readable property of an object: simple ones by value, array ones by
/// their items; indexed ones are left out, having no single value.
Json describeProperty(const PropertyInfo& property, Value& instance, int depth)
{
    Json described = {{"name", property.getName()}};
    try
    {
        if (property.isArray())
            described["items"] = describeItems(property, instance, depth);
        else
            described["value"] = describe(property.getValue(instance), depth);
    }
    catch (const vlmKalidor::Exception& error)
    {
        described["error"] = error.getMessage();
    }
    catch (const std::exception& error)
    {
        described["error"] = error.what();
    }
    return described;
}

Json describeObject(const Value& value, int depth)
{
    const Type& type = objectType(value);
    Json described = {{"type", typeName(type)}};
    if (depth >= maximumDepth || !type.isDefined())
        return described;

    Type::PropertyList properties;
    type.getAllProperties(properties);
    // A property that a derived class registers again hides the base's.
    std::set<std::string> seen;
    Json describedProperties = Json::array();
    Value instance(value);
    for (const PropertyInfo* property : properties)
    {
        const bool readable = property->isArray() ? property->canCount() && property->canGet()
                                                  : property->isSimple() && property->canGet();
        if (!readable || !seen.insert(property->getName()).second)
            continue;
        describedProperties.push_back(describeProperty(*property, instance, depth + 1));
    }
    described["properties"] = std::move(describedProperties);
    return described;
}

Json describe(const Value& value, int depth)
{
    if (value.isEmpty())
        return nullptr;
    const std::string name = typeName(value.getType());
    if (!value.getType().isDefined())
        return {{"type", name}};
    if (value.getType().isPointer() && value.isNullPointer())
        return {{"type", name}, {"null", true}};
    if (isContainer(value))
        return describeContainer(value, depth);
    if (isObject(value))
        return describeObject(value, depth);
    return {{"type", name}, {"text", value.toString()}};
}

} // namespace

Json describeValue(const Value& value)
{
    return describe(value, 0);
}

Json describeArray(const PropertyInfo& property, Value& instance)
{
    return {{"items", describeItems(property, instance, 0)}};
}

Json describeEntries(const PropertyInfo& property, Value& instance)
{
    ValueList keys;
    property.getIndexValueSet(0, instance, keys);
    Json entries = Json::array();
    for (const Value& key : keys)
    {
        ValueList indices{key};
        entries.push_back(
            {{"key", describe(key, 0)}, {"value", describe(property.getIndexedValue(instance, indices), 0)}});
    }
    return {{"entries", std::move(entries)}};
}

} // namespace inspect
