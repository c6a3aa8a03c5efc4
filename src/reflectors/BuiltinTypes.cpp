#include "reflectors/BuiltinTypes.h"
#include "value/NumericConversion.h"

#include <vlmKalidor/Numbers.h>
#include <vlmKalidor/Reflector.h>

#include <string>

// The fundamental types, registered while the library loads. They live in
// this one translation unit because the language orders the initialisation
// of static objects only within a translation unit: `void` comes first, so
// the registry's own data and its `void` entry are created inside its
// registration, and every later row finds them. They are destroyed in
// reverse order at unload; destroying a reflector unregisters nothing.
//
// No other static object of the library may use the registry while the
// library loads: its initialisation order relative to this file is unknown.
//
// The arithmetic rows come from the library's one list of those types;
// registerBuiltinTypes repeats all the rows for the tests.

namespace vlmKalidor {
namespace {

// Each row declares one reflector object.
#define VLMKALIDOR_NARROW_ROW(type, name, registeredName)                                                    \
  const AtomicValueReflector<type> name##Reflector(registeredName);
#define VLMKALIDOR_WIDE_ROW(type, name, registeredName)                                                      \
  const WAtomicValueReflector<type> name##Reflector(registeredName);
#define VLMKALIDOR_BUILTIN_ROWS                                                                              \
  const AbstractObjectReflector<void> voidReflector("void");                                                 \
  VLMKALIDOR_ARITHMETIC_TYPES(VLMKALIDOR_NARROW_ROW, VLMKALIDOR_WIDE_ROW)                                    \
  VLMKALIDOR_NARROW_ROW(std::string, String, "std::string")                                                  \
  VLMKALIDOR_WIDE_ROW(std::wstring, WString, "std::wstring")

VLMKALIDOR_BUILTIN_ROWS

} // namespace

namespace detail {

void registerBuiltinTypes()
{
    // The same rows as at load, as reflectors that live for this call only:
    // destroying a reflector unregisters nothing.
    VLMKALIDOR_BUILTIN_ROWS
    noteBuiltinTypesRegistered();
}

} // namespace detail
} // namespace vlmKalidor
