#ifndef KALIDOR_INSPECT_TYPENAMES_H
#define KALIDOR_INSPECT_TYPENAMES_H

#include <vlmKalidor/Fwd.h>

#include <string>

namespace inspect {

/// The qualified name of a defined type; for a type that is only declared,
/// the readable name of its identity.
std::string typeName(const vlmKalidor::Type& type);

/// One of pointer, reference, enumeration, atomic, smart pointer, sequence,
/// associative, abstract, class; or undefined for a type that is only
/// declared.
std::string kindOf(const vlmKalidor::Type& type);

/// The readable class name of an attribute.
std::string attributeName(const vlmKalidor::CustomAttribute& attribute);

} // namespace inspect

#endif
