/*
 * Describes a method: its unqualified name, return type, virtual state and the fields it shares
 * with constructors. The invoke overloads without an argument list forward to those with one,
 * which throw unless a subclass overrides them. Name and parameters together identify the method
 * when it is compared with another or looked up in base types.
 */
#include <vlmKalidor/ConstructorInfo.h>

#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/MethodInfo.h>

#include <cstddef>
#include <utility>

namespace vlmKalidor {

namespace {

// The virtual state is read as a bit set: 1 means virtual, and 3 means virtual and pure.
constexpr int virtualBit = 1;
constexpr int pureBit = 2;

} // namespace

// The name is stored without its qualifiers, since overrides and the base type lookup compare
// plain names. The return type is kept by address and must outlive the descriptor.
MethodInfo::MethodInfo(const std::string& qualifiedName, const Type& declaringType, const Type& returnType,
                       const ParameterList& parameters, VirtualState virtualState, std::string briefHelp,
                       std::string detailedHelp)
    : fields(declaringType, parameters, std::move(briefHelp), std::move(detailedHelp)),
      name(strip_namespace(qualifiedName)), returnType(&returnType), virtualState(virtualState)
{}

MethodInfo::MethodInfo(const std::string& qualifiedName, const Type& declaringType, const Type& returnType,
                       const ParameterList& parameters, std::string briefHelp, std::string detailedHelp)
    : MethodInfo(qualifiedName, declaringType, returnType, parameters, VS_PLAIN, std::move(briefHelp),
                 std::move(detailedHelp))
{}

// The copy holds the same parameter and attribute objects; shared ownership
// deletes each of them once, when the last descriptor holding it goes.
MethodInfo::MethodInfo(const MethodInfo& other) = default;

MethodInfo::~MethodInfo() = default;

const Type& MethodInfo::getDeclaringType() const
{
    return *fields.declaringType;
}

const std::string& MethodInfo::getName() const
{
    return name;
}

// Without any help text this refers to the shared empty string, so callers need no null check.
const std::string& MethodInfo::getBriefHelp() const
{
    return fields.help.brief();
}

const std::string& MethodInfo::getDetailedHelp() const
{
    return fields.help.detailed();
}

bool MethodInfo::isVirtual() const
{
    return (virtualState & virtualBit) != 0;
}

bool MethodInfo::isPureVirtual() const
{
    // Both bits must be set. A state of 1 gives false here but true in isVirtual, while 2 alone
    // gives false in both.
    return (virtualState & (virtualBit | pureBit)) == (virtualBit | pureBit);
}

Value MethodInfo::invoke(ValueList&) const
{
    throw InvokeNotImplementedException();
}

Value MethodInfo::invoke(Value&, ValueList&) const
{
    throw InvokeNotImplementedException();
}

Value MethodInfo::invoke(const Value&, ValueList&) const
{
    throw InvokeNotImplementedException();
}

const Type& MethodInfo::getReturnType() const
{
    return *returnType;
}

// The list is a named local because the two-argument overload takes it by non-const reference,
// which a temporary cannot bind to. The const instance selects the const overload, so a subclass
// must override that one for this call to succeed.
Value MethodInfo::invoke(const Value& instance) const
{
    ValueList noArguments;
    return invoke(instance, noArguments);
}

// The same shortcut for a modifiable instance, which selects the overload taking Value& instead.
Value MethodInfo::invoke(Value& instance) const
{
    ValueList noArguments;
    return invoke(instance, noArguments);
}

Value MethodInfo::invoke() const
{
    ValueList noArguments;
    return invoke(noArguments);
}

bool MethodInfo::overrides(const MethodInfo* other) const
{
    // No method is overridden by "no method".
    if (other == nullptr)
        return false;
    if (isConstQualified() != other->isConstQualified())
        return false;
    if (getDeclaringType().getStdTypeInfo() != other->getDeclaringType().getStdTypeInfo())
        return false;
    if (getReturnType().getStdTypeInfo() != other->getReturnType().getStdTypeInfo())
        return false;
    if (getName() != other->getName())
        return false;
    const ParameterList& parameters = fields.parameters;
    const ParameterList& otherParameters = other->getParameters();
    // The sizes must agree before the loop, which indexes both lists with one counter.
    if (parameters.size() != otherParameters.size())
        return false;
    // Unlike argument matching, parameters must name the very same Type
    // object, so `const int&` does not stand for `int` here.
    for (std::size_t i = 0; i < parameters.size(); ++i)
    {
        if (&parameters[i]->getType() != &otherParameters[i]->getType())
            return false;
    }
    return true;
}

// A method inherits the attributes of the method with the same name and
// parameters in each direct base type that declares one itself.
void MethodInfo::getInheritedProviders(ProviderList& providers) const
{
    const int numBaseTypes = fields.declaringType->getNumBaseTypes();
    for (int i = 0; i < numBaseTypes; ++i)
    {
        // The lookup yields null when a base type has no such method, and that base then
        // contributes nothing. Matches are appended in the order of the base types, after whatever
        // the list already holds.
        if (const MethodInfo* inherited =
                fields.declaringType->getBaseType(i).getMethod(name, fields.parameters, false))
            providers.push_back(inherited);
    }
}

// Keeps the part after the last "::". For "a::b::f" the separator is found at 4, and the text from
// 6 on is "f"; a name without a separator comes back unchanged.
std::string MethodInfo::strip_namespace(const std::string& name)
{
    const std::string::size_type separator = name.rfind("::");
    if (separator == std::string::npos)
        return name;
    return name.substr(separator + 2);
}

} // namespace vlmKalidor
