#ifndef VLMKALIDOR_SRC_VALUE_NUMERICCONVERSION_H
#define VLMKALIDOR_SRC_VALUE_NUMERICCONVERSION_H

#include <vlmKalidor/Fwd.h>

namespace vlmKalidor {
namespace detail {

/// Told of every converter registered: one that starts at a built-in
/// arithmetic type ends the direct numeric conversions of typed extraction,
/// since a path through it would take precedence.
void noteConverterFrom(const Type& source);

/// Told when the registry is torn down: the built-in types are gone, and
/// their conversions must raise what conversions of undefined types raise.
void noteBuiltinTypesReleased();

/// Told when the built-in types are registered again after a release: the
/// direct numeric conversions resume unless a converter from a built-in
/// arithmetic type was registered in between.
void noteBuiltinTypesRegistered();

} // namespace detail
} // namespace vlmKalidor

#endif
