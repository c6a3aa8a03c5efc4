#include "Members.h"

#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Json.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/Reflection.h>

#include <algorithm>
#include <utility>

namespace vlmKalidor {
namespace json {
namespace detail {

namespace {

/// How many classes the catalogue finds by comparison before hashing.
constexpr std::size_t firstCount = 8;

/// The type whose values index `which` takes, as getIndexValueSet gives
/// them: an IndexTypeAttribute's type (the last one for that index), else
/// the parameter's own.
const Type& indexType(const PropertyInfo& property, int which)
{
    const Type* type = &property.getIndexParameters()[static_cast<std::size_t>(which)]->getType();
    for (const CustomAttribute* attribute : property.getCustomAttributes())
    {
        const auto* indexAttribute = dynamic_cast<const IndexTypeAttribute*>(attribute);
        if (indexAttribute != nullptr && indexAttribute->getWhichIndex() == which)
            type = &indexAttribute->getIndexType();
    }
    if (type->isReference())
        type = &type->getReferencedType();
    return *type;
}

/// Whether getIndexValueSet lists the values of every index, by the rules
/// it follows: a custom index handler, or enumeration labels on the index
/// parameter's type or on the type an IndexTypeAttribute names.
bool hasIndexValueSet(const PropertyInfo& property)
{
    if (property.getAttribute<CustomIndexAttribute>(false) != nullptr)
        return true;
    const ParameterList& indices = property.getIndexParameters();
    for (std::size_t i = 0; i < indices.size(); ++i)
    {
        if (indices[i]->getType().getEnumLabels().empty() &&
            indexType(property, static_cast<int>(i)).getEnumLabels().empty())
            return false;
    }
    return true;
}

/// The attribute of class A (a base of what the front end attaches) that
/// a type carries, or null.
template <typename A> const A* operationsOf(const Type& type)
{
    for (const CustomAttribute* attribute : type.getCustomAttributes())
    {
        if (const auto* operations = dynamic_cast<const A*>(attribute))
            return operations;
    }
    return nullptr;
}

/// Whether keys of this type are written as the keys of an object.
bool keysObject(const Type& key)
{
    return &key == &typeOf<std::string>() || key.isEnum();
}

/// Whether the accessors of `property` take the instance as a pointer to
/// its declaring class: see Member::declaringClass.
bool takesDeclaringPointer(const PropertyInfo& property)
{
    for (const CustomAttribute* attribute : property.getCustomAttributes())
    {
        if (dynamic_cast<const NoDefaultValueAttribute*>(attribute) == nullptr)
            return false;
    }
    const Type& declaring = property.getDeclaringType();
    for (const MethodInfo* accessor :
         {property.getGetMethod(), property.getSetMethod(), property.getCountMethod(),
          property.getAddMethod(), property.getInsertMethod(), property.getRemoveMethod()})
    {
        if (accessor != nullptr && &accessor->getDeclaringType() != &declaring)
            return false;
    }
    return true;
}

Member describe(const PropertyInfo& property)
{
    const Type& type = property.getPropertyType();
    const Type& plain = type.isReference() ? type.getReferencedType() : type;
    Member member{&property, &type,           Member::Simple, property.canGet(), property.canSet(), {},
                  false,     scalarOf(plain), &plain};
    if (property.isArray())
    {
        member.kind = Member::Array;
        member.readable = property.canGet() && property.canCount();
        member.writable = property.canAdd() || property.canInsert() || property.canSet();
    }
    else if (property.isIndexed())
    {
        member.kind = Member::Indexed;
        const bool valueSet = hasIndexValueSet(property);
        member.readable = property.canGet() && valueSet;
        for (int i = 0; i < property.getNumIndices(); ++i)
            member.indexTypes.push_back(&indexType(property, i));
        const Type& first = *member.indexTypes.front();
        member.keyedObject = member.indexTypes.size() == 1 && keysObject(first);
    }
    member.enumeration = plain.isEnum();
    if (takesDeclaringPointer(property))
        member.declaringClass = &property.getDeclaringType();
    return member;
}

void collect(const Type& type, std::vector<const Type*>& visited, std::vector<Member>& members)
{
    if (std::find(visited.begin(), visited.end(), &type) != visited.end())
        return;
    visited.push_back(&type);
    for (const Type* base : type.getBaseTypeList())
        collect(*base, visited, members);
    for (const PropertyInfo* property : type.getProperties())
    {
        Member member = describe(*property);
        auto same = std::find_if(members.begin(), members.end(), [&](const Member& known) {
            return known.property->getName() == property->getName();
        });
        if (same != members.end())
            *same = std::move(member);
        else
            members.push_back(std::move(member));
    }
}

} // namespace

const ClassMembers& MemberCatalogue::of(const Type& type)
{
    for (const auto& entry : first)
    {
        if (entry.first == &type)
            return *entry.second;
    }
    auto known = classes.find(&type);
    if (known != classes.end())
        return known->second;
    const ClassMembers& described = describe(type);
    // The map's elements stay where they are as it grows.
    if (first.size() < firstCount)
        first.emplace_back(&type, &described);
    return described;
}

const ClassMembers& MemberCatalogue::describe(const Type& type)
{
    ClassMembers described{{}, false, {}, {}, 0, false, {}, nullptr, nullptr, false};
    described.sequence = operationsOf<SequenceAttribute>(type);
    described.associative = operationsOf<AssociativeAttribute>(type);
    if (described.associative != nullptr)
        described.keyedObject = keysObject(described.associative->getKeyType());
    std::vector<const Type*> visited;
    collect(type, visited, described.members);
    described.anyReadable = std::any_of(described.members.begin(), described.members.end(),
                                        [](const Member& member) { return member.readable; });
    for (std::size_t i = 0; i < described.members.size(); ++i)
        described.nameOrder.push_back(i);
    const std::vector<Member>& members = described.members;
    std::sort(described.nameOrder.begin(), described.nameOrder.end(), [&](std::size_t a, std::size_t b) {
        return members[a].property->getName() < members[b].property->getName();
    });
    for (std::size_t rank = 0; rank < described.nameOrder.size(); ++rank)
    {
        const std::string& name = members[described.nameOrder[rank]].property->getName();
        described.orderedNames.push_back(&name);
        described.byName.emplace(name, rank);
    }
    const std::string key(typeKey);
    const auto keyAt =
        std::lower_bound(described.orderedNames.begin(), described.orderedNames.end(), key,
                         [](const std::string* name, const std::string& k) { return *name < k; });
    described.typeKeyRank = static_cast<std::size_t>(keyAt - described.orderedNames.begin());
    described.namesTypeKey = keyAt != described.orderedNames.end() && **keyAt == key;
    return classes.emplace(&type, std::move(described)).first->second;
}

} // namespace detail
} // namespace json
} // namespace vlmKalidor
