#ifndef VLMKALIDOR_JSON_MEMBERS_H
#define VLMKALIDOR_JSON_MEMBERS_H

#include "Scalars.h"

#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/registration/ContainerAttributes.h>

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
    Kind kind;
    /// Writing puts it in the document.
    bool readable;
    /// Reading takes it from the document.
    bool writable;
    /// Indexed: the type of the values of each index.
    std::vector<const Type*> indexTypes;
    /// Indexed: an object keyed by the one index rather than an array of pairs.
    bool keyedObject;
    /// The scalar kind of the type (without reference), looked up once,
    /// and that type.
    Scalar scalar;
    const Type* scalarType;
    /// That type is an enumeration.
    bool enumeration = false;
    /// The declaring class, where reading and writing may hand the
    /// accessors the instance as a pointer to it (converted once per object
    /// rather than by every accessor): every accessor belongs to that class
    /// and no attribute reroutes an access. Else null.
    const Type* declaringClass = nullptr;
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
    /// The positions in `members`, in the order of their names, and those
    /// names.
    std::vector<std::size_t> nameOrder;
    std::vector<const std::string*> orderedNames;
    /// The rank in name order that the type key takes among the names, and
    /// whether a member is named so itself.
    std::size_t typeKeyRank;
    bool namesTypeKey;
    /// The members by name: their rank in `nameOrder`.
    std::unordered_map<std::string, std::size_t> byName;
    /// A standard sequence container type: its operations, else null.
    const SequenceAttribute* sequence;
    /// A standard associative container type: its operations, else null.
    const AssociativeAttribute* associative;
    /// Associative: an object keyed by the keys (std::string or an
    /// enumeration) rather than an array of [key, value] pairs.
    bool keyedObject;
};

/// Finds the members named by the keys of one object. A document keeps the
/// keys of an object in the order of their names, so the member of a key is
/// most often the one after the previous key's in name order: that one is
/// compared first, and only a key that is not it is looked up by name.
class MemberFinder
{
public:
    explicit MemberFinder(const ClassMembers& members) : members(members) {}

    /// The member of that name, or null.
    const Member* find(const std::string& name)
    {
        if (next < members.orderedNames.size() && *members.orderedNames[next] == name)
            return &members.members[members.nameOrder[next++]];
        const auto found = members.byName.find(name);
        if (found == members.byName.end())
            return nullptr;
        next = found->second + 1;
        return &members.members[members.nameOrder[found->second]];
    }

private:
    const ClassMembers& members;
    std::size_t next = 0;
};

/// The members of each class met during one call, worked out once.
class MemberCatalogue
{
public:
    const ClassMembers& of(const Type& type);

private:
    const ClassMembers& describe(const Type& type);

    std::unordered_map<const Type*, ClassMembers> classes;
    /// The first few classes met, found by comparing rather than hashing:
    /// a document most often holds objects of a handful of classes.
    std::vector<std::pair<const Type*, const ClassMembers*>> first;
};

} // namespace detail
} // namespace json
} // namespace vlmKalidor

#endif
