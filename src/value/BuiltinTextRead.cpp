#include "value/BuiltinText.h"

#include <vlmKalidor/Value.h>

#include <cstddef>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#if defined(__GLIBC__)
#include <locale.h>
#include <stdlib.h>
#endif

// Each reader below follows what the standard extraction does on a fresh
// stream in the classic locale: the sentry skips white space (the classic
// set: space, tab, line feed, vertical tab, form feed, carriage return) and
// fails at the end of the text; what follows the part read is ignored.

namespace vlmKalidor {
namespace detail {

namespace {

bool isClassicSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::size_t skipSpace(std::string_view text)
{
    std::size_t position = 0;
    while (position < text.size() && isClassicSpace(text[position]))
        ++position;
    return position;
}

/// Decimal integer extraction into a V (num_get's integer rule): an optional
/// sign, then digits. No digits fails; a magnitude beyond the range of V
/// fails. A '-' is accepted by unsigned types too and negates modulo 2^N.
template <typename V>
bool extractInteger(std::string_view text, V& datum)
{
    using Unsigned = std::make_unsigned_t<V>;
    std::size_t position = skipSpace(text);
    bool negative = false;
    if (position < text.size() && (text[position] == '-' || text[position] == '+'))
    {
        negative = text[position] == '-';
        ++position;
    }
    const Unsigned limit = negative && std::is_signed<V>::value
                               ? static_cast<Unsigned>(Unsigned(0) - static_cast<Unsigned>(std::numeric_limits<V>::min()))
                               : static_cast<Unsigned>(std::numeric_limits<V>::max());
    Unsigned magnitude = 0;
    bool anyDigit = false;
    bool overflow = false;
    for (; position < text.size() && isDigit(text[position]); ++position)
    {
        anyDigit = true;
        const auto digit = static_cast<Unsigned>(text[position] - '0');
        if (overflow || magnitude > static_cast<Unsigned>((limit - digit) / 10))
            overflow = true;
        else
            magnitude = static_cast<Unsigned>(magnitude * 10 + digit);
    }
    if (!anyDigit || overflow)
        return false;
    datum = static_cast<V>(negative ? static_cast<Unsigned>(Unsigned(0) - magnitude) : magnitude);
    return true;
}

/// short and int are extracted as a long and then checked against their
/// own range; bool as a long that must be 0 or 1.
template <typename T>
bool extractThroughLong(std::string_view text, T& datum)
{
    long wide = 0;
    if (!extractInteger(text, wide))
        return false;
    if constexpr (std::is_same<T, bool>::value)
    {
        if (wide != 0 && wide != 1)
            return false;
    }
    else
    {
        if (wide < std::numeric_limits<T>::min() || wide > std::numeric_limits<T>::max())
            return false;
    }
    datum = static_cast<T>(wide);
    return true;
}

/// The characters num_get collects for a floating number, normalised as it
/// normalises them; a text longer than the buffer is left to the streams.
class FloatingText
{
public:
    void push(char c)
    {
        if (length + 1 < sizeof characters)
            characters[length++] = c;
        else
            truncated = true;
    }

    bool isTruncated() const { return truncated; }
    std::string_view view() const { return std::string_view(characters, length); }
    const char* terminated()
    {
        characters[length] = '\0';
        return characters;
    }

private:
    char characters[96];
    std::size_t length = 0;
    bool truncated = false;
};

/// An optional sign, one zero for any run of leading zeros, digits with at
/// most one decimal point, and an exponent that needs a digit before it and
/// takes an optional sign. No "inf", "nan" or hexadecimal form.
FloatingText collectFloating(std::string_view text)
{
    FloatingText collected;
    std::size_t position = skipSpace(text);
    const std::size_t end = text.size();
    if (position < end && (text[position] == '+' || text[position] == '-'))
        collected.push(text[position++]);
    bool mantissa = false;
    while (position < end && text[position] == '0')
    {
        if (!mantissa)
            collected.push('0');
        mantissa = true;
        ++position;
    }
    bool point = false;
    bool exponent = false;
    while (position < end)
    {
        const char c = text[position];
        if (isDigit(c))
        {
            collected.push(c);
            mantissa = true;
        }
        else if (c == '.' && !point && !exponent)
        {
            collected.push('.');
            point = true;
        }
        else if ((c == 'e' || c == 'E') && !exponent && mantissa)
        {
            collected.push('e');
            exponent = true;
            if (++position == end)
                break;
            const char sign = text[position];
            if (sign != '+' && sign != '-')
                continue;
            collected.push(sign);
        }
        else
        {
            break;
        }
        ++position;
    }
    return collected;
}

/// A collected text that is a sign and at most fifteen digits is an integer
/// below 2^53, exact in double and long double; for float it is taken only
/// up to 2^24, where it is exact too, so no rounding mode can matter.
template <typename F>
bool convertSmallInteger(std::string_view collected, F& datum)
{
    bool negative = false;
    if (!collected.empty() && (collected[0] == '+' || collected[0] == '-'))
    {
        negative = collected[0] == '-';
        collected.remove_prefix(1);
    }
    if (collected.empty() || collected.size() > 15)
        return false;
    unsigned long long magnitude = 0;
    for (char c : collected)
    {
        if (!isDigit(c))
            return false;
        magnitude = magnitude * 10 + static_cast<unsigned long long>(c - '0');
    }
    if constexpr (std::is_same<F, float>::value)
    {
        if (magnitude > (1ull << std::numeric_limits<float>::digits))
            return false;
    }
    // From a signed integer: some compilers convert an unsigned 64-bit one
    // with a subtraction that gives -0 for 0 when rounding downward.
    const F converted = static_cast<F>(static_cast<long long>(magnitude));
    datum = negative ? -converted : converted;
    return true;
}

#if defined(__GLIBC__)

/// The "C" locale in which num_get has the C library convert; made once and
/// kept for the life of the process, as the standard library keeps its own.
locale_t classicCLocale()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t());
    return classic;
}

#endif

/// Floating extraction: the collected text must convert as a whole, and an
/// overflow to infinity fails; an underflow keeps what the conversion gave.
template <typename F>
TextRead extractFloating(std::string_view text, F& datum)
{
    FloatingText collected = collectFloating(text);
    if (collected.isTruncated())
        return TextRead::Undecided;
    if (convertSmallInteger(collected.view(), datum))
        return TextRead::Read;
#if defined(__GLIBC__)
    const locale_t locale = classicCLocale();
    if (locale == locale_t())
        return TextRead::Undecided;
    const char* begin = collected.terminated();
    char* end = nullptr;
    F converted;
    if constexpr (std::is_same<F, float>::value)
        converted = strtof_l(begin, &end, locale);
    else if constexpr (std::is_same<F, double>::value)
        converted = strtod_l(begin, &end, locale);
    else
        converted = strtold_l(begin, &end, locale);
    if (end == begin || *end != '\0')
        return TextRead::Failed;
    if (converted == std::numeric_limits<F>::infinity() || converted == -std::numeric_limits<F>::infinity())
        return TextRead::Failed;
    datum = converted;
    return TextRead::Read;
#else
    return TextRead::Undecided;
#endif
}

/// One character after white space.
template <typename C>
bool extractCharacter(std::string_view text, C& datum)
{
    const std::size_t position = skipSpace(text);
    if (position == text.size())
        return false;
    datum = static_cast<C>(text[position]);
    return true;
}

/// One word: after white space, the characters up to the next white space.
bool extractWord(std::string_view text, std::string& datum)
{
    const std::size_t begin = skipSpace(text);
    if (begin == text.size())
        return false;
    std::size_t end = begin;
    while (end < text.size() && !isClassicSpace(text[end]))
        ++end;
    datum.assign(text.data() + begin, end - begin);
    return true;
}

template <typename T>
TextRead extract(std::string_view text, T& datum)
{
    bool read = false;
    if constexpr (std::is_same<T, std::string>::value)
        read = extractWord(text, datum);
    else if constexpr (std::is_same<T, char>::value || std::is_same<T, signed char>::value ||
                       std::is_same<T, unsigned char>::value)
        read = extractCharacter(text, datum);
    else if constexpr (std::is_same<T, bool>::value || std::is_same<T, short>::value || std::is_same<T, int>::value)
        read = extractThroughLong(text, datum);
    else if constexpr (std::is_integral<T>::value)
        read = extractInteger(text, datum);
    else
        return extractFloating(text, datum);
    return read ? TextRead::Read : TextRead::Failed;
}

} // namespace

TextRead readBuiltinText(BuiltinText reader, std::string_view text, Value& value)
{
    return visitBuiltinText(reader, [&](auto tag) {
        using T = typename decltype(tag)::type;
        T datum{};
        const TextRead outcome = extract(text, datum);
        if (outcome == TextRead::Read)
            value = Value(datum);
        return outcome;
    });
}

} // namespace detail
} // namespace vlmKalidor
