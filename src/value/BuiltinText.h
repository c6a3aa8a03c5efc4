#ifndef VLMKALIDOR_SRC_VALUE_BUILTINTEXT_H
#define VLMKALIDOR_SRC_VALUE_BUILTINTEXT_H

#include <cstddef>
#include <string>
#include <string_view>

// The text forms of the narrow built-in types without string streams.
//
// The library's own reader-writers insert and extract with the standard
// stream operators. On a fresh stream in the classic locale those operators
// follow fixed rules, which this fast path reproduces byte for byte: the same
// text written, the same value or the same failure read back. Whatever it
// cannot vouch for (another reader-writer class, a Value of another type,
// another global locale, another rounding mode) it leaves to the streams.

namespace vlmKalidor {

class ReaderWriter;
class Type;
class Value;

namespace detail {

/// The classes StdReaderWriter<T> of the narrow built-in types, by T.
enum class BuiltinText : unsigned char
{
    None,
    Char,
    SignedChar,
    UnsignedChar,
    Short,
    UnsignedShort,
    Int,
    UnsignedInt,
    Long,
    UnsignedLong,
    LongLong,
    UnsignedLongLong,
    Bool,
    Float,
    Double,
    LongDouble,
    String
};

/// Which StdReaderWriter<T> of a narrow built-in type `readerWriter` is, by
/// its exact class; None for every other class, derived ones included.
BuiltinText builtinTextOf(const ReaderWriter& readerWriter);

/// True when a fresh stream would use the classic locale, the one whose
/// rules the fast path reproduces.
bool streamsUseClassicLocale();

template <typename T>
struct TypeTag
{
    using type = T;
};

/// Calls `visit(TypeTag<T>())` for the T of `text`, which is not None.
template <typename Visitor>
decltype(auto) visitBuiltinText(BuiltinText text, Visitor&& visit)
{
    switch (text)
    {
    case BuiltinText::Char:
        return visit(TypeTag<char>());
    case BuiltinText::SignedChar:
        return visit(TypeTag<signed char>());
    case BuiltinText::UnsignedChar:
        return visit(TypeTag<unsigned char>());
    case BuiltinText::Short:
        return visit(TypeTag<short>());
    case BuiltinText::UnsignedShort:
        return visit(TypeTag<unsigned short>());
    case BuiltinText::Int:
        return visit(TypeTag<int>());
    case BuiltinText::UnsignedInt:
        return visit(TypeTag<unsigned int>());
    case BuiltinText::Long:
        return visit(TypeTag<long>());
    case BuiltinText::UnsignedLong:
        return visit(TypeTag<unsigned long>());
    case BuiltinText::LongLong:
        return visit(TypeTag<long long>());
    case BuiltinText::UnsignedLongLong:
        return visit(TypeTag<unsigned long long>());
    case BuiltinText::Bool:
        return visit(TypeTag<bool>());
    case BuiltinText::Float:
        return visit(TypeTag<float>());
    case BuiltinText::Double:
        return visit(TypeTag<double>());
    case BuiltinText::LongDouble:
        return visit(TypeTag<long double>());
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

    /// Room for the longest number: a long double in six significant digits
    /// ("-1.18973e+4932") or a 64-bit integer with its sign.
    char* buffer() { return digits; }
    static constexpr std::size_t capacity = 32;

    void set(std::string_view written) { text = written; }

private:
    char digits[capacity];
    std::string_view text;
};

/// True when `type` is the type whose values the built-in writer `writer`
/// writes itself: the type of its T, not a reference to it.
bool isWrittenBy(BuiltinText writer, const Type& type);

/// Writes `value` as the built-in writer `writer` would on a fresh stream.
/// False, with nothing written, when `value` does not hold exactly the
/// writer's T or when the floating text would depend on the rounding mode.
bool writeBuiltinText(BuiltinText writer, const Value& value, WrittenText& text);

/// True when `reader` can read without streams here: the floating readers
/// need the C library's conversion in the "C" locale.
bool readsWithoutStreams(BuiltinText reader);

/// Reads `text` as the built-in reader `reader` would from a fresh stream
/// holding exactly that text: the Value read, or an empty Value when the
/// extraction fails.
Value readBuiltinText(BuiltinText reader, std::string_view text);

} // namespace detail
} // namespace vlmKalidor

#endif
