#ifndef KALIDOR_INSPECT_VALUEDOCUMENT_H
#define KALIDOR_INSPECT_VALUEDOCUMENT_H

#include "Json.h"

#include <vlmKalidor/Fwd.h>

namespace inspect {

/// A value as the json component writes it, objects in property order, so
/// that --json prints what a program using the library would write.
/// @throws vlmKalidor::json::JsonException for a value it cannot write
Json documentOf(const vlmKalidor::Value& value);

/// The items of an array property of `instance`, as an array of documents.
Json documentOfArray(const vlmKalidor::PropertyInfo& property, vlmKalidor::Value& instance);

/// The entries of an indexed property of one index whose index values the
/// library lists, as the json component writes such a property: an object
/// when every key is written as a string, else an array of [key, value].
Json documentOfEntries(const vlmKalidor::PropertyInfo& property, vlmKalidor::Value& instance);

} // namespace inspect

#endif
