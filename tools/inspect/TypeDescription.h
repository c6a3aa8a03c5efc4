#ifndef KALIDOR_INSPECT_TYPEDESCRIPTION_H
#define KALIDOR_INSPECT_TYPEDESCRIPTION_H

#include "Json.h"

#include <vlmKalidor/Fwd.h>

#include <string>

namespace inspect {

/// The defined types whose qualified name matches the glob `pattern` (all
/// of them for an empty pattern), sorted by name, each a {name, kind,
/// namespace} object.
Json describeTypeList(const std::string& pattern);

/// Everything registered about one type: names, kind, bases, help,
/// attributes, enumeration labels, constructors, methods and properties.
Json describeType(const vlmKalidor::Type& type);

} // namespace inspect

#endif
