#include <vlmKalidor/ConstructorInfo.h>

namespace vlmKalidor {

ParameterInfo::ParameterInfo(const std::string& name, const Type& type, int flags, const Value& defaultValue)
    : name(name), type(&type), flags(flags), defaultValue(defaultValue)
{}

} // namespace vlmKalidor
