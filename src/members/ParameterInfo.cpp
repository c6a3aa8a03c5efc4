/*
 * Construction and copying of parameter descriptors, which refer to their type by address.
 */
#include <vlmKalidor/ConstructorInfo.h>

namespace vlmKalidor {

// The Type object must outlive the descriptor and its copies, since just its address is kept.
ParameterInfo::ParameterInfo(const std::string& name, const Type& type, int flags, const Value& defaultValue)
    : name(name), type(&type), flags(flags), defaultValue(defaultValue)
{}

// Copies leave `shared` alone: a copy belongs to whoever made it.
ParameterInfo::ParameterInfo(const ParameterInfo& other)
    : name(other.name), type(other.type), flags(other.flags), defaultValue(other.defaultValue)
{}

ParameterInfo& ParameterInfo::operator=(const ParameterInfo& other)
{
    if (this == &other)
        return *this;
    name = other.name;
    type = other.type;
    flags = other.flags;
    // `shared` is not assigned: the target stays as it was.
    defaultValue = other.defaultValue;
    return *this;
}

} // namespace vlmKalidor
