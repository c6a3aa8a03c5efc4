#ifndef VLMKALIDOR_JSON_MEMBERS_H
#define VLMKALIDOR_JSON_MEMBERS_H

#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vlmKalidor {
namespace json {
namespace detail {

/// How one property appears in a document.
struct Member
{
    enum Kind
    {
        Simple,
        Array,
        Indexed
    };

    const PropertyInfo* property;
    /// The property's type (getPropertyType, looked up once).
    const Type* type;
    /// The class that declares the property.
    const Type* declaring;
    Kind kind;
    /// Writing puts it in the document.
    bool readable;
    /// Reading takes it from the document.
    bool writable;
    /// Indexed: the type of the values of each index.
    std::vector<const Type*> indexTypes;
    /// Indexed: an object keyed by the one index rather than an array of pairs.
    bool keyedObject;
};

/// The properties of a class as documents show them: those of its bases
/// first, depth first in the order the bases were declared, then its own,
/// each class's in registration order. A property that a derived class
/// registers again under the same name takes the base's place.
struct ClassMembers
{
    std::vector<Member> members;
    /// Some member is readable, so the class is written as an object.
    bool anyReadable;
    /// The members by name.
    std::unordered_map<std::string, std::size_t> byName;

    /// The member of that name, or null.
    const Member* find(const std::string& name) const;
};

/// The members of each class met during one call, worked out once.
class MemberCatalogue
{
public:
    const ClassMembers& of(const Type& type);

private:
    std::unordered_map<const Type*, ClassMembers> classes;
};

/// The pointer types of classes, found by name once per call: the registry
/// offers no other way from a class to its pointer type.
class PointerTypes
{
public:
    /// The type of pointers (to const, if `constant`) to `object`, or null.
    const Type* of(const Type& object, bool constant);

private:
    std::map<std::pair<const Type*, bool>, const Type*> known;
};

/// An instance as each of its properties wants it: a Value holding a
/// pointer is converted, once per class, to a pointer of the class that
/// declares the property, so that the property's accessors take it without
/// a conversion of their own; an object held by value serves as it is.
class InstanceViews
{
public:
    InstanceViews(const Value& instance, PointerTypes& pointerTypes)
        : instance(instance), pointerTypes(pointerTypes)
    {}

    /// Valid until the next call.
    const Value& forClass(const Type& declaring);

private:
    using View = std::pair<const Type*, Value>;

    const Value& instance;
    PointerTypes& pointerTypes;
    /// The first views in place, as most hierarchies need one or two.
    View nearViews[2];
    std::size_t nearCount = 0;
    std::vector<View> farViews;
};

} // namespace detail
} // namespace json
} // namespace vlmKalidor

#endif
