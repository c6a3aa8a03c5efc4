#include <vlmKalidor/ExtendedTypeInfo.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace vlmKalidor {

namespace {

// The platform name of a type in readable form; the raw name when it cannot
// be decoded.
std::string readableName(const std::type_info& type)
{
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    if (status == 0 && demangled)
        return demangled.get();
    return type.name();
}

} // namespace

ExtendedTypeInfo::ExtendedTypeInfo(const std::type_info& stdTypeInfo, bool referenceFlag, bool constReferenceFlag)
    : stdType(&stdTypeInfo), referenceFlag(referenceFlag), constReferenceFlag(constReferenceFlag)
{
}

std::string ExtendedTypeInfo::displayName() const
{
    // The const-reference flag wins whatever the reference flag says.
    if (constReferenceFlag)
        return "const " + readableName(*stdType) + " &";
    if (referenceFlag)
        return readableName(*stdType) + " &";
    return readableName(*stdType);
}

bool ExtendedTypeInfo::operator<(const ExtendedTypeInfo& other) const
{
    if (stdType->before(*other.stdType))
        return true;
    if (other.stdType->before(*stdType))
        return false;
    if (referenceFlag != other.referenceFlag)
        return !referenceFlag;
    return !constReferenceFlag && other.constReferenceFlag;
}

bool ExtendedTypeInfo::operator==(const ExtendedTypeInfo& other) const
{
    return *stdType == *other.stdType && referenceFlag == other.referenceFlag
           && constReferenceFlag == other.constReferenceFlag;
}

} // namespace vlmKalidor
