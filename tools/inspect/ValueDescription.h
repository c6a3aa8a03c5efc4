#ifndef KALIDOR_INSPECT_VALUEDESCRIPTION_H
#define KALIDOR_INSPECT_VALUEDESCRIPTION_H

#include "Json.h"

#include <vlmKalidor/Fwd.h>

namespace inspect {

/// A value as the text output describes it (--json prints documentOf):
/// - null for an empty Value (the result of a void method);
/// - {type, text} for a value whose type has a reader-writer;
/// - {type, null: true} for a null pointer;
/// - {type, items} for a sequence container and {type, entries} for an
///   associative one, each entry {key, value};
/// - {type, properties} for an object, or a pointer to one, where each
///   property is {name, value}, {name, items} for an array property, or
///   {name, error} when reading it failed. Objects in properties are
///   described to a small depth, then by their type alone.
Json describeValue(const vlmKalidor::Value& value);

/// The items of an array property of `instance`, as {items}.
Json describeArray(const vlmKalidor::PropertyInfo& property, vlmKalidor::Value& instance);

/// The entries of an indexed property of one index whose index values the
/// library lists (the keys of a map), as {entries}, each {key, value}.
Json describeEntries(const vlmKalidor::PropertyInfo& property, vlmKalidor::Value& instance);

} // namespace inspect

#endif
