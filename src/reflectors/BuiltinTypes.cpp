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

namespace vlmKalidor {
namespace {

const AbstractObjectReflector<void> voidReflector("void");
const AtomicValueReflector<char> charReflector("char");
const WAtomicValueReflector<wchar_t> wcharReflector("wchar_t");
const AtomicValueReflector<signed char> signedCharReflector("signed char");
const AtomicValueReflector<unsigned char> unsignedCharReflector("unsigned char");
const AtomicValueReflector<int> intReflector("int");
const AtomicValueReflector<unsigned int> unsignedIntReflector("unsigned int");
const AtomicValueReflector<long> longReflector("long int");
const AtomicValueReflector<long long> longLongReflector("long long int");
const AtomicValueReflector<unsigned long> unsignedLongReflector("unsigned long int");
const AtomicValueReflector<unsigned long long> unsignedLongLongReflector("unsigned long long int");
const AtomicValueReflector<short> shortReflector("short int");
const AtomicValueReflector<unsigned short> unsignedShortReflector("unsigned short int");
const AtomicValueReflector<bool> boolReflector("bool");
const AtomicValueReflector<float> floatReflector("float");
const AtomicValueReflector<double> doubleReflector("double");
const AtomicValueReflector<long double> longDoubleReflector("long double");
const AtomicValueReflector<std::string> stringReflector("std::string");
const WAtomicValueReflector<std::wstring> wstringReflector("std::wstring");

} // namespace
} // namespace vlmKalidor
