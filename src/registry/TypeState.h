#ifndef VLMKALIDOR_SRC_REGISTRY_TYPESTATE_H
#define VLMKALIDOR_SRC_REGISTRY_TYPESTATE_H

#include <vlmKalidor/Type.h>

#include <atomic>
#include <string>
#include <vector>

namespace vlmKalidor {
namespace detail {

class MethodNameIndex;

/// What a `Type` knows beyond its identity and definedness: its naming, its
/// relations, the members and services it owns, and its lookup cache. Kept
/// out of Type.h, so that no module compiled against the header depends on
/// its layout.
struct TypeState
{
    std::string name;
    std::string namespaceName;
    Type::TypeList baseTypes;
    bool constFlag = false;
    bool abstractFlag = false;
    const Type* pointedType = nullptr;
    const Type* referencedType = nullptr;
    Type::ConstructorList primaryConstructors;
    Type::ConstructorList secondaryConstructors;
    Type::PropertyList properties;
    Type::MethodList primaryMethods;
    Type::MethodList secondaryMethods;
    Type::EnumLabelMap enumLabels;
    const ReaderWriter* readerWriter = nullptr;
    const Comparator* comparator = nullptr;
    std::vector<std::string> aliases;
    std::string briefHelp;
    std::string detailedHelp;
    std::string declaringFile;
    /// The hierarchy's primary methods by name, built by the first
    /// inherited method search after a registry change; released by reset().
    std::atomic<const MethodNameIndex*> methodNameIndex{nullptr};
};

} // namespace detail
} // namespace vlmKalidor

#endif
