#ifndef VLMKALIDOR_JSON_H
#define VLMKALIDOR_JSON_H

// Objects to JSON and back through reflection, in the separate library
// vlmKalidor::json (CMake: find_package(vlmKalidor CONFIG COMPONENTS json)).
//
// Writing turns a Value into a document:
//   - an empty Value and a null pointer: null;
//   - bool: true or false; integers: integer numbers, exactly; float, double:
//     numbers that read back to the same value (long double: a number when a
//     double holds it exactly, else the shortest text that reads back);
//   - char and wchar_t: a string of one character; signed and unsigned char:
//     numbers; std::string: the string (it must be UTF-8); std::wstring: UTF-8;
//   - an enumeration: its label, or its number where the value has no label;
//   - a class with readable properties: an object of them, inherited ones
//     first, each class's properties in the order they were registered; an
//     array property as an array; an indexed property whose indices have a
//     value set as an object (one index of type std::string or an
//     enumeration) or an array of [index, value] pairs ([[index, ...],
//     value] for several indices); indexed properties without a value set
//     are left out;
//   - a standard sequence container (a Value holding one, or a property of
//     that type): an array; an associative container: an object keyed by
//     its keys (std::string or an enumeration) or an array of [key, value]
//     pairs, in the container's order; a std::optional member: null while
//     disengaged; a smart pointer member: the object, or null;
//   - another type with a reader-writer: its text;
//   - a pointer to an object: the object, with the key "@type" naming its
//     class where that differs from the class the pointer was declared with.
// Every object reached through a pointer is written once: a second way to
// it (a shared or a cyclic reference) is an error. Objects of classes held
// by std::shared_ptr are shared by design and written at each place; a
// cycle among them ends at the depth limit.
//
// Reading makes a Value of a given Type from a document: an object through
// the constructor whose parameter names match most of its keys (parameters
// left out must have defaults; the default constructor is the one with
// none), then its other keys through the writable properties, in document
// order. A key of a property that cannot be written (what writing puts in
// for computed values) is skipped. A pointer gets a new object of the class
// "@type" names (that class or one derived from it), which the object it is
// handed to owns from then on. null reads as a null pointer, or as an empty
// Value, which a property refuses unless it takes empty Values. Containers
// are made empty and filled (a std::array takes exactly as many items as it
// holds); null disengages a std::optional member and empties a
// std::shared_ptr member. A std::unique_ptr member is read-only, so its key
// is skipped; a std::shared_ptr member takes the std::shared_ptr that a
// class registered with SharedObjectReflector is made as. Reading is
// strict: a string is not read as a number, nor a number as a bool.
//
// Every failure throws JsonException whose message starts with the JSON
// pointer of the place in the document: "/shapes/2/radius: cannot convert
// from type `std::string' to type `double'". A failed read destroys every
// object it created.

#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/Fwd.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

#if defined(_WIN32)
#  if defined(VLMKALIDOR_JSON_BUILDING)
#    define VLMKALIDOR_JSON_API __declspec(dllexport)
#  else
#    define VLMKALIDOR_JSON_API __declspec(dllimport)
#  endif
#else
#  define VLMKALIDOR_JSON_API __attribute__((visibility("default")))
#endif

namespace vlmKalidor {
namespace json {

/// What reading does with a key that names no property of the class.
enum class UnknownKeys
{
    /// The key is an error.
    Fail,
    /// The key is skipped.
    Ignore
};

/// What reading does when an object lacks the key of a writable property.
enum class MissingKeys
{
    /// The property keeps the value the new (or given) instance has.
    KeepDefault,
    /// The missing key is an error.
    Fail
};

/// How documents are written and read; the defaults suit most uses.
struct Options
{
    /// Reading: what a key that names no property means.
    UnknownKeys unknownKeys = UnknownKeys::Fail;
    /// Reading: what an absent key of a writable property means.
    MissingKeys missingKeys = MissingKeys::KeepDefault;
    /// Text output: one member per line, indented, rather than one line.
    bool pretty = false;
    /// Text output: spaces per level of nesting when `pretty` is set.
    int indent = 2;
    /// Writing and reading: the deepest nesting of objects and arrays
    /// accepted; deeper documents (and deeper object graphs) are refused.
    std::size_t maxDepth = 128;
};

/// The key that names the class of an object reached through a pointer.
VLMKALIDOR_JSON_API extern const char* const typeKey;

/// A failure of writing or reading, with the place in the document where
/// it happened.
class VLMKALIDOR_JSON_API JsonException : public Exception
{
public:
    /// @param pointer the JSON pointer of the place ("" for the whole document)
    /// @param reason what went wrong there
    JsonException(const std::string& pointer, const std::string& reason);

    /// @return the JSON pointer of the place ("" for the whole document)
    const std::string& getPointer() const { return pointer; }
    /// @return the message without the pointer
    const std::string& getReason() const { return reason; }

private:
    std::string pointer;
    std::string reason;
};

/// Writes a value as a document; objects have their keys in name order, as
/// nlohmann::json keeps them.
/// @param value the value to write
/// @param options the depth limit applies
/// @return the document
/// @throws JsonException naming the place of a value that cannot be written
VLMKALIDOR_JSON_API nlohmann::json toJson(const Value& value, const Options& options = Options());

/// Writes a value as a document whose objects keep the order of the
/// properties.
/// @param value the value to write
/// @param options the depth limit applies
/// @return the document
/// @throws JsonException naming the place of a value that cannot be written
VLMKALIDOR_JSON_API nlohmann::ordered_json toOrderedJson(const Value& value,
                                                         const Options& options = Options());

/// Writes a value as JSON text, properties in order, each floating number
/// with the shortest digits that read back to it (std::to_chars).
/// @param value the value to write
/// @param options `pretty` and `indent` shape the text; the depth limit applies
/// @return the text
/// @throws JsonException naming the place of a value that cannot be written
VLMKALIDOR_JSON_API std::string toJsonText(const Value& value, const Options& options = Options());

/// Reads a new value of a type from a document.
/// @param document the document
/// @param type the type to read; a class held by pointer gives a Value
///        holding a pointer to a new object, which the caller releases with
///        destroyInstance
/// @param options key policies and depth limit
/// @return the value read
/// @throws JsonException naming the place that cannot be read; nothing read
///         is left behind
VLMKALIDOR_JSON_API Value fromJson(const nlohmann::json& document, const Type& type,
                                   const Options& options = Options());

/// Reads a new value of a type from a document whose keys are in document order.
/// @param document the document
/// @param type the type to read, as for the other fromJson
/// @param options key policies and depth limit
/// @return the value read
/// @throws JsonException naming the place that cannot be read; nothing read
///         is left behind
VLMKALIDOR_JSON_API Value fromJson(const nlohmann::ordered_json& document, const Type& type,
                                   const Options& options = Options());

/// Reads a new value of a type from JSON text.
/// @param text the JSON text
/// @param type the type to read, as for fromJson
/// @param options key policies and depth limit
/// @return the value read
/// @throws JsonException for text that is not JSON, is nested deeper than
///         the limit, or cannot be read as the type
VLMKALIDOR_JSON_API Value fromJsonText(const std::string& text, const Type& type,
                                       const Options& options = Options());

/// Reads the keys of an object into an existing instance through its
/// writable properties; the instance is not constructed again.
/// @param document an object
/// @param instance a Value holding an object, or a pointer to one
/// @param options key policies and depth limit
/// @throws JsonException naming the place that cannot be read. The objects
///         made for the failed read are destroyed; properties written before
///         the failing key keep their new values.
VLMKALIDOR_JSON_API void fromJsonInto(const nlohmann::json& document, Value& instance,
                                      const Options& options = Options());

/// Reads the keys of an object, in document order, into an existing instance.
/// @param document an object
/// @param instance a Value holding an object, or a pointer to one
/// @param options key policies and depth limit
/// @throws JsonException as the other fromJsonInto
VLMKALIDOR_JSON_API void fromJsonInto(const nlohmann::ordered_json& document, Value& instance,
                                      const Options& options = Options());

/// Reads JSON text into an existing instance.
/// @param text the JSON text of an object
/// @param instance a Value holding an object, or a pointer to one
/// @param options key policies and depth limit
/// @throws JsonException as fromJsonText and fromJsonInto
VLMKALIDOR_JSON_API void fromJsonTextInto(const std::string& text, Value& instance,
                                          const Options& options = Options());

} // namespace json
} // namespace vlmKalidor

#endif
