#include <vlmKalidor/ConstructorInfo.h>

namespace vlmKalidor {

ParameterInfo::ParameterInfo(const std::string& name, const Type& type, int flags, const Value& defaultValue)
    : name(name), type(&type), flags(flags), defaultValue(defaultValue)
{
}

const std::string& ParameterInfo::getName() const
{
    return name;
}

const Type& ParameterInfo::getType() const
{
    return *type;
}

int ParameterInfo::getFlags() const
{
    return flags;
}

const Value& ParameterInfo::getDefaultValue() const
{
    return defaultValue;
}

} // namespace vlmKalidor
