/*
 * Maps reflected types to the scalar kinds the JSON code handles, and converts numbers and strings
 * between their C++ values and text. Numbers go through the standard to_chars and from_chars, so
 * the result does not depend on the locale. Wide strings become UTF-8 one code point at a time,
 * while a single strict decoder serves both the way back and the plain validity check. Text that
 * cannot be converted ends in a thrown Refusal, whereas number parsing reports failure through its
 * return value. The functions share no mutable state and can be called in any order.
 */
#include "Scalars.h"

#include <vlmKalidor/Reflection.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <system_error>

namespace vlmKalidor {
namespace json {
namespace detail {

namespace {

// Without a precision argument, to_chars gives the fewest digits that read back to the same value
// of type T, so T matters: 0.1f gives "0.1", but the same value widened to double needs many more
// digits.
template <typename T> std::string shortest(T value)
{
    // Enough for the longest shortest form of a long double.
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating null, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

// Expects a code point already checked by the caller; surrogates and values above 0x10FFFF are not
// caught here.
void appendUtf8(std::string& text, char32_t c)
{
    if (c < 0x80)
    {
        text += static_cast<char>(c);
    }
    else if (c < 0x800)
    {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        // For example, 0x20AC becomes the bytes E2 82 AC.
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool isSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

/// The code points of UTF-8 text, each passed to `take`; false at the first
/// byte sequence that is not UTF-8 (overlong forms and surrogates included).
template <typename Take> bool decodeUtf8(const std::string& text, Take&& take)
{
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        // Smallest code point that needs this length; anything below it is an overlong form.
        char32_t least = 0;
        if (lead < 0x80)
        {
            length = 1;
            c = lead;
        }
        else if ((lead & 0xE0) == 0xC0)
        {
            length = 2;
            c = lead & 0x1F;
            least = 0x80;
        }
        else if ((lead & 0xF0) == 0xE0)
        {
            length = 3;
            c = lead & 0x0F;
            least = 0x800;
        }
        else if ((lead & 0xF8) == 0xF0)
        {
            length = 4;
            c = lead & 0x07;
            least = 0x10000;
        }
        else
        {
            return false;
        }
        // Checked before the continuation bytes are read, so a sequence cut off at the end of the
        // text is refused rather than read past.
        if (text.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        // The bytes C0 80, for example, decode to 0, which is below the 0x80 minimum for two
        // bytes.
        if (c < least || c > 0x10FFFF || isSurrogate(c))
            return false;
        take(c);
        i += length;
    }
    return true;
}

} // namespace

// Compares addresses, not names: a type matches only if it is the very object that typeOf returns.
Scalar scalarOf(const Type& type)
{
    // The usual property types first.
    if (&type == &typeOf<double>())
        return Scalar::Double;
    if (&type == &typeOf<int>())
        return Scalar::Int;
    if (&type == &typeOf<std::string>())
        return Scalar::String;
    if (&type == &typeOf<bool>())
        return Scalar::Bool;
    if (!type.isAtomic() || type.isEnum() || type.isPointer())
        return Scalar::None;
        // Then each of them in the order of the list.
#define VLMKALIDOR_JSON_SCALAR_OF(T, name, registeredName)                                                   \
  if (&type == &typeOf<T>())                                                                                 \
    return Scalar::name;
    VLMKALIDOR_ARITHMETIC_TYPES(VLMKALIDOR_JSON_SCALAR_OF, VLMKALIDOR_JSON_SCALAR_OF)
    VLMKALIDOR_JSON_SCALAR_OF(std::wstring, WString, "std::wstring")
#undef VLMKALIDOR_JSON_SCALAR_OF
    return Scalar::None;
}

std::string shortestText(double value)
{
    return shortest(value);
}
std::string shortestText(float value)
{
    return shortest(value);
}
std::string shortestText(long double value)
{
    return shortest(value);
}

// Goes through the decimal text so that 0.1f becomes the double 0.1, where a plain cast would give
// 0.10000000149011612.
double asShortDouble(float value)
{
    if (!std::isfinite(value))
        return static_cast<double>(value);
    const std::string text = shortest(value);
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

// Succeeds only if the whole text is one finite number: "1.5x", "inf" and empty text all give
// false. The value may have been overwritten even then, as "1.5x" stores 1.5 first.
bool readLongDouble(const std::string& text, long double& value)
{
    const char* end = text.data() + text.size();
    const std::from_chars_result result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

std::string toUtf8(const std::wstring& text)
{
    std::string utf8;
    utf8.reserve(text.size());
    for (const wchar_t wide : text)
    {
        // Going through the unsigned type first keeps a negative wchar_t from being sign-extended
        // from a narrower width.
        const auto c = static_cast<char32_t>(static_cast<std::make_unsigned_t<wchar_t>>(wide));
        if (c > 0x10FFFF || isSurrogate(c))
            throw Refusal{"the wide string holds the character " +
                          std::to_string(static_cast<unsigned long>(c)) + ", which UTF-8 cannot encode"};
        appendUtf8(utf8, c);
    }
    return utf8;
}

// Code points decoded before a bad sequence are already in the result, but the throw discards
// them.
std::wstring fromUtf8(const std::string& text)
{
    std::wstring wide;
    const bool read = decodeUtf8(text, [&](char32_t c) {
        if constexpr (sizeof(wchar_t) >= 4)
        {
            wide += static_cast<wchar_t>(c);
        }
        else if (c < 0x10000)
        {
            wide += static_cast<wchar_t>(c);
        }
        else
        {
            // With a 16-bit wchar_t, 0x1F600 leaves 0xF600 after the subtraction and is stored as
            // the pair D83D DE00.
            wide += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
            wide += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        }
    });
    if (!read)
        throw Refusal{"the string is not UTF-8"};
    return wide;
}

void checkUtf8(const std::string& text)
{
    // Most text is ASCII: eight bytes at a time show that no byte has its
    // high bit set.
    constexpr std::uint64_t highBits = 0x8080808080808080u;
    const char* at = text.data();
    const char* end = at + text.size();
    for (; end - at >= 8; at += 8)
    {
        std::uint64_t word = 0;
        // memcpy allows the load from any alignment, and the mask is the same in either byte
        // order.
        std::memcpy(&word, at, sizeof word);
        if ((word & highBits) != 0)
            break;
    }
    // Handles the last bytes, fewer than eight, or rescans the word that stopped the loop above to
    // find its non-ASCII byte.
    for (; at != end; ++at)
    {
        if (static_cast<unsigned char>(*at) >= 0x80)
        {
            // Decodes from the start of the text with a callback that does nothing, since only the
            // verdict counts; one pass settles the whole string.
            if (!decodeUtf8(text, [](char32_t) {}))
                throw Refusal{"the string is not UTF-8"};
            return;
        }
    }
}

std::string quoted(const Type& type)
{
    return "type `" + type.getQualifiedName() + "'";
}

void refuseConversion(const std::string& what, const Type& target)
{
    throw Refusal{"cannot convert from " + what + " to " + quoted(target)};
}

} // namespace detail
} // namespace json
} // namespace vlmKalidor
