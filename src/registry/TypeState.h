#ifndef VLMKALIDOR_SRC_REGISTRY_TYPESTATE_H
#define VLMKALIDOR_SRC_REGISTRY_TYPESTATE_H

#include <vlmKalidor/Type.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vlmKalidor {
namespace detail {

class MethodNameIndex;

/// What few types have: secondary members, enumeration labels, aliases, help
/// texts and a declaring file. Made when the first of them is set, so that
/// the many types that have none, the pointer and reference forms of every
/// registered class among them, keep a null pointer instead.
struct TypeDetails
{
    Type::ConstructorList secondaryConstructors;
    Type::EnumLabelMap enumLabels;
    std::vector<std::string> aliases;
    std::string briefHelp;
    std::string detailedHelp;
    std::string declaringFile;

    /// The details of a type that has none.
    static const TypeDetails& none();
};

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
    Type::PropertyList properties;
    Type::MethodList primaryMethods;
    // Here rather than among the details: every property adds its accessor
    // methods to this list, so most registered classes have some.
    Type::MethodList secondaryMethods;
    /// Set while properties have accessors not made yet, which go among the
    /// secondary methods when made; `putOffAccessorPairs` counts them.
    std::atomic<bool> accessorsPutOff{false};
    std::uint32_t putOffAccessorPairs = 0;
    const ReaderWriter* readerWriter = nullptr;
    const Comparator* comparator = nullptr;
    /// Null until one of the details is set.
    std::unique_ptr<TypeDetails> details;
    /// The hierarchy's primary methods by name, built by the first
    /// inherited method search after a registry change; released by reset().
    std::atomic<const MethodNameIndex*> methodNameIndex{nullptr};

    /// The details to read.
    const TypeDetails& readDetails() const { return details ? *details : TypeDetails::none(); }
    /// The details to change, made on first use.
    TypeDetails& editDetails()
    {
        if (!details)
            details = std::make_unique<TypeDetails>();
        return *details;
    }
};

} // namespace detail
} // namespace vlmKalidor

#endif
