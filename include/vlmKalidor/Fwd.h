#ifndef VLMKALIDOR_FWD_H
#define VLMKALIDOR_FWD_H

#include <list>
#include <vector>

/// @file
/// Declarations of the library's classes and its list types, for headers
/// that only refer to them.

/// The run-time reflection library: the registry (Reflection), type
/// descriptors (Type), type-erased values (Value), member descriptors, and the
/// reflectors that register types.
namespace vlmKalidor {

class ExtendedTypeInfo;
class Exception;
class Reflection;
class Type;
class CustomAttribute;
class CustomAttributeProvider;
class Value;
class ReaderWriter;
struct Comparator;
struct Converter;
class CompositeConverter;
class ParameterInfo;
class ConstructorInfo;
class MethodInfo;
class PropertyInfo;
template <typename T> class Reflector;

/// The kind of a converter; defined with the converters.
enum CastType : int;

/// Loosely typed arguments, indices and results.
using ValueList = std::vector<Value>;
/// Parameters of a constructor, a method or the indices of a property.
using ParameterList = std::vector<const ParameterInfo*>;
/// The steps of a conversion path, first step first.
using ConverterList = std::list<const Converter*>;

} // namespace vlmKalidor

#endif
