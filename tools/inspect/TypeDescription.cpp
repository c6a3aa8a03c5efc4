/*
 * Turns what the reflection registry holds about types into JSON: a sorted table of many types, or
 * one nested object for a single type. The helpers build bottom up, from default values and
 * attributes through parameters to constructors, methods and properties. describeType walks the
 * properties before the methods, because the accessor methods gathered on the way decide what
 * describeMethods leaves out of the secondary methods. No state outlives a call; the sets used
 * against duplicates are local.
 */
#include "TypeDescription.h"

#include "TypeNames.h"

#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <fnmatch.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <utility>
#include <vector>

using vlmKalidor::ConstructorInfo;
using vlmKalidor::CustomAttributeProvider;
using vlmKalidor::MethodInfo;
using vlmKalidor::ParameterList;
using vlmKalidor::PropertyInfo;
using vlmKalidor::Type;
using vlmKalidor::Value;

namespace inspect {

namespace {

/// The text of a default value, or null for none.
Json defaultText(const Value& value)
{
    if (value.isEmpty())
        return nullptr;
    // A default without a text form, because its type is not atomic or because toString throws a
    // library exception, falls through to the name of its type, so one unprintable default does
    // not end the whole description. Exceptions of other classes still propagate.
    if (value.getType().isAtomic())
    {
        try
        {
            return value.toString();
        }
        catch (const vlmKalidor::Exception&)
        {
            // Shown by its type below.
        }
    }
    return typeName(value.getType());
}

Json describeAttributes(const CustomAttributeProvider& provider)
{
    // Starts as an array so that a provider without attributes gives an empty list, not null.
    Json names = Json::array();
    for (const vlmKalidor::CustomAttribute* attribute : provider.getCustomAttributes())
        names.push_back(attributeName(*attribute));
    return names;
}

Json describeParameters(const ParameterList& parameters)
{
    Json described = Json::array();
    for (const vlmKalidor::ParameterInfo* parameter : parameters)
    {
        Json entry = {{"name", parameter->getName()},
                      {"type", typeName(parameter->getType())},
                      {"default", defaultText(parameter->getDefaultValue())}};
        // The key is present only for non-zero flags, so a reader must take its absence as 0.
        if (parameter->getFlags() != 0)
            entry["flags"] = parameter->getFlags();
        described.push_back(std::move(entry));
    }
    return described;
}

Json describeConstructor(const ConstructorInfo& constructor)
{
    return {{"parameters", describeParameters(constructor.getParameters())},
            {"explicit", constructor.isExplicit()},
            {"brief", constructor.getBriefHelp()},
            {"detailed", constructor.getDetailedHelp()},
            {"attributes", describeAttributes(constructor)}};
}

Json describeConstructors(const Type::ConstructorList& constructors)
{
    Json described = Json::array();
    for (const ConstructorInfo* constructor : constructors)
        described.push_back(describeConstructor(*constructor));
    return described;
}

const char* virtualState(const MethodInfo& method)
{
    // A pure virtual method is virtual too in C++, so the narrower question has to come first.
    if (method.isPureVirtual())
        return "pure virtual";
    if (method.isVirtual())
        return "virtual";
    return "plain";
}

Json describeMethod(const MethodInfo& method)
{
    return {{"name", method.getName()},
            {"declaringType", typeName(method.getDeclaringType())},
            {"returnType", typeName(method.getReturnType())},
            {"parameters", describeParameters(method.getParameters())},
            {"const", method.isConstQualified()},
            {"static", method.isStaticMember()},
            {"virtual", virtualState(method)},
            {"brief", method.getBriefHelp()},
            {"detailed", method.getDetailedHelp()},
            {"attributes", describeAttributes(method)}};
}

const char* propertyKind(const PropertyInfo& property)
{
    // The first match wins: a property that answers yes to both questions is reported as indexed.
    if (property.isIndexed())
        return "indexed";
    if (property.isArray())
        return "array";
    return "simple";
}

/// The operations a property offers, each with the accessor method that
/// serves it, or "handler" when a custom attribute's handler does.
Json describeAccessors(const PropertyInfo& property)
{
    const std::pair<const char*, std::pair<bool, const MethodInfo*>> roles[] = {
        {"get", {property.canGet(), property.getGetMethod()}},
        {"set", {property.canSet(), property.getSetMethod()}},
        {"count", {property.canCount(), property.getCountMethod()}},
        {"add", {property.canAdd(), property.getAddMethod()}},
        {"insert", {property.canInsert(), property.getInsertMethod()}},
        {"remove", {property.canRemove(), property.getRemoveMethod()}},
    };
    Json accessors = Json::object();
    for (const auto& role : roles)
    {
        // The flag decides, not the pointer. An operation that is not offered gets no key, so a
        // property that can only be read through a method getSize gives {"get": "getSize"}; an
        // offered one with a null method gives "handler".
        if (role.second.first)
            accessors[role.first] = role.second.second != nullptr ? role.second.second->getName() : "handler";
    }
    return accessors;
}

Json describeProperty(const PropertyInfo& property)
{
    Json described = {{"name", property.getName()},
                      {"declaringType", typeName(property.getDeclaringType())},
                      {"type", typeName(property.getPropertyType())},
                      {"kind", propertyKind(property)},
                      {"indices", describeParameters(property.getIndexParameters())},
                      {"accessors", describeAccessors(property)}};
    // Read from the attribute alone: asking the property for its default can
    // create an instance of the declaring type.
    const auto* defaultValue = property.getAttribute<vlmKalidor::DefaultValueAttribute>(false);
    // Null stands both for a property without the attribute and for an attribute that holds an
    // empty Value.
    described["default"] =
        defaultValue != nullptr ? defaultText(defaultValue->getDefaultValue()) : Json(nullptr);
    described["brief"] = property.getBriefHelp();
    described["detailed"] = property.getDetailedHelp();
    described["attributes"] = describeAttributes(property);
    return described;
}

/// Whether `method`, declared in a class derived from the one that declares
/// the virtual `base`, overrides it: same name, constness and parameter types.
bool overrides(const MethodInfo& method, const MethodInfo& base)
{
    // Only the base has to be marked virtual, since C++ makes an overriding method virtual even
    // when it is not declared so. The subclass test keeps unrelated bases apart: if C derives from
    // A and B, and both declare a virtual f(), neither f() overrides the other and both stay
    // listed. Return types are not compared, because C++ lets an override return a covariant type.
    if (!base.isVirtual() || method.isStaticMember() || method.getName() != base.getName() ||
        method.isConstQualified() != base.isConstQualified() ||
        !method.getDeclaringType().isSubclassOf(base.getDeclaringType()))
        return false;
    const ParameterList& parameters = method.getParameters();
    const ParameterList& baseParameters = base.getParameters();
    // The form of std::equal with four iterators also compares lengths, so f(int) does not match
    // f(int, int) and neither list is read past its end.
    return std::equal(parameters.begin(), parameters.end(), baseParameters.begin(), baseParameters.end(),
                      [](const vlmKalidor::ParameterInfo* left, const vlmKalidor::ParameterInfo* right) {
                          // Types are compared by address, which is right only as long as the
                          // registry keeps a single Type object for each type.
                          return &left->getType() == &right->getType();
                      });
}

/// The methods of `category`, the type's own first, then its bases' depth
/// first, each once, less those in `excluded`. A base's virtual method that
/// one listed before overrides is not listed: the override names it under
/// "overrides", and shows its help when it has none of its own.
Json describeMethods(const Type& type, Type::FunctionCategory category,
                     const std::set<const MethodInfo*>& excluded)
{
    Type::MethodList methods;
    type.getAllMethods(methods, category);
    // Seeding the set with `excluded` lets the one insert test below skip both the excluded
    // methods and repeats, such as those of a base reached by two paths.
    std::set<const MethodInfo*> seen(excluded);
    std::vector<const MethodInfo*> listed;
    Json described = Json::array();
    for (const MethodInfo* method : methods)
    {
        if (!seen.insert(method).second)
            continue;
        // This relies on derived methods coming before those of their bases. The search runs over
        // listed methods only, so a whole chain gathers on one entry: where C derives from B and B
        // from A, and f() is virtual in all three, C's f() is listed and its "overrides" becomes
        // [B, A].
        const auto overrider = std::find_if(listed.begin(), listed.end(), [&](const MethodInfo* earlier) {
            return overrides(*earlier, *method);
        });
        if (overrider == listed.end())
        {
            // `listed` and `described` must grow together, since a position in one is used as the
            // index into the other.
            listed.push_back(method);
            Json entry = describeMethod(*method);
            entry["overrides"] = Json::array();
            described.push_back(std::move(entry));
            continue;
        }
        Json& entry = described[static_cast<std::size_t>(overrider - listed.begin())];
        entry["overrides"].push_back(typeName(method->getDeclaringType()));
        // Brief and detailed help are taken as a pair, so the two texts come from the same method.
        // If the overridden method has no help either, both stay empty and the next one up the
        // chain gets its turn; an entry with just one of the texts is left as it is.
        if (entry["brief"].get<std::string>().empty() && entry["detailed"].get<std::string>().empty())
        {
            entry["brief"] = method->getBriefHelp();
            entry["detailed"] = method->getDetailedHelp();
        }
    }
    return described;
}

Json optionalTypeName(bool applies, const Type& type)
{
    // Callers fetch `type` before the call even when `applies` is false; it is then ignored.
    return applies ? Json(typeName(type)) : Json(nullptr);
}

} // namespace

Json describeTypeList(const std::string& pattern)
{
    std::vector<const Type*> types;
    for (const auto& entry : vlmKalidor::Reflection::getTypes())
    {
        const Type& type = *entry.second;
        if (!type.isDefined())
            continue;
        // The pattern must match the whole name, and with no flags a `*` also runs across "::". So
        // "geo::*" finds "geo::Point *" but not "const geo::Point *". The empty pattern needs its
        // own test because fnmatch would match it against an empty name only.
        if (pattern.empty() || fnmatch(pattern.c_str(), type.getQualifiedName().c_str(), 0) == 0)
            types.push_back(&type);
    }
    // By name, the const forms beside the others: "geo::Point *" and then
    // "const geo::Point *".
    const auto sortKey = [](const Type* type) {
        std::string name = type->getQualifiedName();
        const std::string constPrefix = "const ";
        // For a name shorter than the prefix, compare looks at the characters there are, so "int"
        // is simply unequal.
        const bool isConst = name.compare(0, constPrefix.size(), constPrefix) == 0;
        if (isConst)
            name.erase(0, constPrefix.size());
        // Both "geo::Point *" and "const geo::Point *" give the name "geo::Point *", with false
        // and true as the second part; false sorts first, which puts the const form right after
        // the other.
        return std::make_pair(name, isConst);
    };
    std::sort(types.begin(), types.end(),
              [&](const Type* left, const Type* right) { return sortKey(left) < sortKey(right); });

    Json list = Json::array();
    for (const Type* type : types)
        list.push_back({{"name", type->getQualifiedName()},
                        {"kind", kindOf(*type)},
                        {"namespace", type->getNamespace()}});
    return list;
}

Json describeType(const Type& type)
{
    // The same top-level keys are set for every type; what does not apply is null, empty text or
    // an empty array, so readers need not test for them.
    Json described = {{"name", typeName(type)}, {"kind", kindOf(type)}};
    described["namespace"] = type.getNamespace();

    Json aliases = Json::array();
    for (int i = 0; i < type.getNumAliases(); ++i)
        aliases.push_back(type.getAlias(i));
    described["aliases"] = std::move(aliases);

    Json bases = Json::array();
    for (const Type* base : type.getBaseTypeList())
        bases.push_back(typeName(*base));
    described["bases"] = std::move(bases);

    described["pointedType"] = optionalTypeName(type.isPointer(), type.getPointedType());
    described["referencedType"] = optionalTypeName(type.isReference(), type.getReferencedType());
    described["declaringFile"] = type.getDeclaringFile();
    described["brief"] = type.getBriefHelp();
    described["detailed"] = type.getDetailedHelp();
    described["attributes"] = describeAttributes(type);

    Json labels = Json::array();
    for (const auto& label : type.getEnumLabels())
        labels.push_back({{"value", label.first}, {"label", label.second}});
    described["enumLabels"] = std::move(labels);

    described["constructors"] = describeConstructors(type.getConstructors(Type::PRIMARY_FUNCTIONS));
    described["secondaryConstructors"] =
        describeConstructors(type.getConstructors(Type::SECONDARY_FUNCTIONS));

    Type::PropertyList properties;
    type.getAllProperties(properties);
    std::set<const PropertyInfo*> seenProperties;
    std::set<const MethodInfo*> accessors;
    Json describedProperties = Json::array();
    for (const PropertyInfo* property : properties)
    {
        // Repeats are told by address, not by name. A property that a derived class registers
        // again under a base's name is listed beside the base's, and "declaringType" sets them
        // apart.
        if (!seenProperties.insert(property).second)
            continue;
        describedProperties.push_back(describeProperty(*property));
        for (const MethodInfo* accessor :
             {property->getGetMethod(), property->getSetMethod(), property->getCountMethod(),
              property->getAddMethod(), property->getInsertMethod(), property->getRemoveMethod()})
        {
            // A null accessor means that the operation is missing or served by a handler, so there
            // is no method to hide.
            if (accessor != nullptr)
                accessors.insert(accessor);
        }
    }

    // Nothing is excluded here, so an accessor that is itself a primary method appears both under
    // "methods" and with its property.
    described["methods"] = describeMethods(type, Type::PRIMARY_FUNCTIONS, {});
    // The accessors that property registration generated are shown with
    // their properties.
    described["secondaryMethods"] = describeMethods(type, Type::SECONDARY_FUNCTIONS, accessors);
    described["properties"] = std::move(describedProperties);
    return described;
}

} // namespace inspect
