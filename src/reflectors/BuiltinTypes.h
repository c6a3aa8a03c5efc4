#ifndef VLMKALIDOR_SRC_REFLECTORS_BUILTINTYPES_H
#define VLMKALIDOR_SRC_REFLECTORS_BUILTINTYPES_H

#include <vlmKalidor/Export.h>

namespace vlmKalidor {
namespace detail {

/// For the library's tests: registers the built-in types again, in the
/// order and with the names of the library's load, after
/// Reflection::uninitialize released them, so that the tests of one process
/// can each start from the registry that the load leaves. Typed extraction
/// converts between the built-in numbers directly again unless a converter
/// from one of them was registered since the release. Single-threaded, like
/// uninitialize.
VLMKALIDOR_API void registerBuiltinTypes();

} // namespace detail
} // namespace vlmKalidor

#endif
