#ifndef VLMKALIDOR_JSON_MEMBERS_H
#define VLMKALIDOR_JSON_MEMBERS_H

#include "Scalars.h"

#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/registration/ContainerAttributes.h>

#include <string>
#include <unordered_map>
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
    /// A standard sequence container type: its operations, else null.
    const SequenceAttribute* sequence;
    /// A standard associative container type: its operations, else null.
    const AssociativeAttribute* associative;
    /// Associative: an object keyed by the keys (std::string or an
    /// enumeration) rather than an array of [key, value] pairs.
    bool keyedObject;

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

} // namespace detail
} // namespace json
} // namespace vlmKalidor

#endif
