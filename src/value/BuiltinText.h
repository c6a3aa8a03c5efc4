#ifndef VLMKALIDOR_SRC_VALUE_BUILTINTEXT_H
#define VLMKALIDOR_SRC_VALUE_BUILTINTEXT_H

#include <vlmKalidor/Numbers.h>

#include <cstddef>
#include <string>
#include <string_view>

// The text forms of the narrow built-in types without string streams.
//
// The text the library makes itself (toString, the text route) is the same
// in every locale. Numbers are read as the standard extraction reads them
// from a fresh stream in the classic locale, which this fast path reproduces
// byte for byte: the same value or the same failure. Integers, characters
// and bool are written as such a stream writes them; floating numbers in the
// shortest form that reads back to the same value. Whatever it cannot vouch
// for (another reader-writer class, a Value of another type) it leaves to
// the streams.

namespace vlmKalidor {

class ReaderWriter;
class Type;
class Value;

namespace detail {

#define VLMKALIDOR_BUILTIN_TEXT_SKIP(type, name, registeredName)

/// The classes StdReaderWriter<T> of the narrow built-in types, by T.
enum class BuiltinText : unsigned char
{
    None,
#define VLMKALIDOR_BUILTIN_TEXT_ENUMERATOR(type, name, registeredName) name,
    VLMKALIDOR_ARITHMETIC_TYPES(VLMKALIDOR_BUILTIN_TEXT_ENUMERATOR, VLMKALIDOR_BUILTIN_TEXT_SKIP)
        VLMKALIDOR_BUILTIN_TEXT_ENUMERATOR(std::string, String, "std::string")
#undef VLMKALIDOR_BUILTIN_TEXT_ENUMERATOR
};

/// Which StdReaderWriter<T> of a narrow built-in type `readerWriter` is, by
/// its exact class; None for every other class, derived ones included.
BuiltinText builtinTextOf(const ReaderWriter& readerWriter);

template <typename T> struct TypeTag
{
    using type = T;
};

/// Calls `visit(TypeTag<T>())` for the T of `text`, which is not None.
template <typename Visitor> decltype(auto) visitBuiltinText(BuiltinText text, Visitor&& visit)
{
    switch (text)
    {
#define VLMKALIDOR_BUILTIN_TEXT_CASE(type, name, registeredName)                                             \
case BuiltinText::name:                                                                                      \
  return visit(TypeTag<type>());
        VLMKALIDOR_ARITHMETIC_TYPES(VLMKALIDOR_BUILTIN_TEXT_CASE, VLMKALIDOR_BUILTIN_TEXT_SKIP)
#undef VLMKALIDOR_BUILTIN_TEXT_CASE
    case BuiltinText::None:
    case BuiltinText::String:
        break;
    }
    return visit(TypeTag<std::string>());
}

/// The text a built-in writer gives: numbers in a buffer of its own, a
/// string as a view of the held characters.
class WrittenText
{
public:
    std::string_view view() const { return text; }

    /// Room for the longest number: a long double in its shortest form
    /// that reads back ("-1.18973149535723176502e+4932") or a 64-bit
    /// integer with its sign.
    char* buffer() { return digits; }
    static constexpr std::size_t capacity = 48;

    void set(std::string_view written) { text = written; }

private:
    char digits[capacity];
    std::string_view text;
};

/// True when `type` is the type whose values the built-in writer `writer`
/// writes itself: the type of its T, not a reference to it.
bool isWrittenBy(BuiltinText writer, const Type& type);

/// Writes `value` in the library's text of the built-in writer `writer`:
/// what a fresh stream in the classic locale writes, except that a floating
/// number takes the shortest form that reads back to the same value. False,
/// with nothing written, when `value` does not hold exactly the writer's T.
bool writeBuiltinText(BuiltinText writer, const Value& value, WrittenText& text);

/// True when `reader` can read without streams here: the floating readers
/// need the C library's conversion in the "C" locale.
bool readsWithoutStreams(BuiltinText reader);

/// Reads `text` as the built-in reader `reader` would from a fresh stream in
/// the classic locale holding exactly that text: the Value read, or an empty
/// Value when the extraction fails. The string reader takes the whole text,
/// and the bool reader "true" and "false" as well as 1 and 0, as the
/// text route does.
Value readBuiltinText(BuiltinText reader, std::string_view text);

/// Reads `text` into the number `number` points to as readBuiltinText reads
/// it: true, with the number stored; false, with nothing stored, where the
/// extraction fails.
using NumberReading = bool (*)(std::string_view text, void* number);

/// The NumberReading of the built-in reader `reader`, with the code
/// (arithmeticCodeOf) of the number type it reads stored in `arithmetic`;
/// null, with nothing stored, when `reader` reads no built-in number or
/// cannot read without streams here.
NumberReading builtinNumberReadingOf(BuiltinText reader, unsigned char& arithmetic);

} // namespace detail
} // namespace vlmKalidor

#endif
