#include "value/BuiltinNumbers.h"
#include "value/BuiltinText.h"

#include <vlmKalidor/Export.h>
#include <vlmKalidor/Value.h>

#include <cfenv>
#include <cfloat>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <string>
#include <type_traits>

#if defined(__GLIBC__)
#  include <locale.h>
#  include <stdlib.h>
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
    return static_cast<unsigned char>(c) - unsigned{'0'} <= 9;
}

std::size_t skipSpace(std::string_view text)
{
    std::size_t position = 0;
    while (position < text.size() && isClassicSpace(text[position]))
        ++position;
    return position;
}

/// The digits of an integer after white space and an optional sign, as
/// num_get collects them; false when there is no digit or the magnitude
/// does not fit in 64 bits.
bool extractDecimal(std::string_view text, DecimalInteger& number)
{
    const char* position = text.data() + skipSpace(text);
    const char* const end = text.data() + text.size();
    number.negative = false;
    if (position != end && (*position == '-' || *position == '+'))
    {
        number.negative = *position == '-';
        ++position;
    }
    // Nineteen digits always fit in 64 bits; only further ones can overflow.
    const char* const first = position;
    const char* const safe = end - position > 19 ? position + 19 : end;
    unsigned long long magnitude = 0;
    for (; position != safe && isDigit(*position); ++position)
        magnitude = magnitude * 10 + static_cast<unsigned long long>(*position - '0');
    if (position == first)
        return false;
    constexpr unsigned long long limit = std::numeric_limits<unsigned long long>::max();
    bool overflow = false;
    for (; position != end && isDigit(*position); ++position)
    {
        const auto digit = static_cast<unsigned long long>(*position - '0');
        // magnitude * 10 + digit > limit, without computing it.
        if (overflow || magnitude > limit / 10 || (magnitude == limit / 10 && digit > limit % 10))
            overflow = true;
        else
            magnitude = magnitude * 10 + digit;
    }
    if (overflow)
        return false;
    number.magnitude = magnitude;
    return true;
}

template <typename T> VLMKALIDOR_COLD bool extractAnyInteger(std::string_view text, T& datum)
{
    DecimalInteger number{};
    return extractDecimal(text, number) && integerFrom(number, datum);
}

/// The common text of an integer: white space, an optional sign and no
/// more digits than always fit in T whatever the sign, so that integerFrom
/// could not fail on them, followed by no further digit. False for any
/// other text.
template <typename T> VLMKALIDOR_INLINE bool extractShortInteger(std::string_view text, T& datum)
{
    constexpr std::ptrdiff_t fittingDigits = std::numeric_limits<T>::digits10;
    const char* position = text.data();
    const char* const end = position + text.size();
    bool negative = false;
    // Most texts start with their first digit.
    if (position == end || !isDigit(*position))
    {
        while (position != end && isClassicSpace(*position))
            ++position;
        if (position != end && (*position == '-' || *position == '+'))
        {
            negative = *position == '-';
            ++position;
        }
    }
    const char* const first = position;
    const char* const fitting = end - position > fittingDigits ? position + fittingDigits : end;
    unsigned long long magnitude = 0;
    for (; position != fitting; ++position)
    {
        const unsigned digit = static_cast<unsigned char>(*position) - unsigned{'0'};
        if (digit > 9)
            break;
        magnitude = magnitude * 10 + digit;
    }
    if (position == first || (position != end && isDigit(*position)))
        return false;
    // As integerAs makes it: a '-' negates modulo 2^N.
    using Unsigned = std::make_unsigned_t<T>;
    const auto digits = static_cast<Unsigned>(magnitude);
    datum = static_cast<T>(negative ? static_cast<Unsigned>(Unsigned(0) - digits) : digits);
    return true;
}

template <typename T> VLMKALIDOR_INLINE bool extractInteger(std::string_view text, T& datum)
{
    if constexpr (!std::is_same<T, bool>::value)
    {
        if (extractShortInteger(text, datum))
            return true;
    }
    return extractAnyInteger(text, datum);
}

bool startsWith(std::string_view text, std::size_t position, std::string_view word)
{
    return text.substr(position, word.size()) == word;
}

/// A bool: 1 or 0 as a number, or the word true or false, chosen by the
/// first character after white space.
bool extractBool(std::string_view text, bool& datum)
{
    const std::size_t position = skipSpace(text);
    if (position == text.size() || isDigit(text[position]) || text[position] == '+' || text[position] == '-')
        return extractInteger(text, datum);
    if (startsWith(text, position, "true"))
        datum = true;
    else if (startsWith(text, position, "false"))
        datum = false;
    else
        return false;
    return true;
}

#if defined(__GLIBC__)

/// The characters num_get collects for a floating number, normalised as it
/// normalises them: an optional sign, one zero for any run of leading zeros,
/// digits with at most one decimal point, and an exponent that needs a digit
/// before it and takes an optional sign. No "inf", "nan" or hexadecimal form.
std::string collectFloating(std::string_view text)
{
    std::string collected;
    std::size_t position = skipSpace(text);
    const std::size_t end = text.size();
    if (position < end && (text[position] == '+' || text[position] == '-'))
        collected.push_back(text[position++]);
    bool mantissa = false;
    while (position < end && text[position] == '0')
    {
        if (!mantissa)
            collected.push_back('0');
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
            collected.push_back(c);
            mantissa = true;
        }
        else if (c == '.' && !point && !exponent)
        {
            collected.push_back('.');
            point = true;
        }
        else if ((c == 'e' || c == 'E') && !exponent && mantissa)
        {
            collected.push_back('e');
            exponent = true;
            if (++position == end)
                break;
            const char sign = text[position];
            if (sign != '+' && sign != '-')
                continue;
            collected.push_back(sign);
        }
        else
        {
            break;
        }
        ++position;
    }
    return collected;
}

/// The common text of a plain integer: a sign and at most fifteen digits,
/// followed by nothing that could continue a number.
template <typename F> bool extractPlainInteger(std::string_view text, F& datum)
{
    std::size_t position = skipSpace(text);
    bool negative = false;
    if (position < text.size() && (text[position] == '+' || text[position] == '-'))
    {
        negative = text[position] == '-';
        ++position;
    }
    const std::size_t first = position;
    unsigned long long magnitude = 0;
    for (; position < text.size() && isDigit(text[position]) && position - first < 15; ++position)
        magnitude = magnitude * 10 + static_cast<unsigned long long>(text[position] - '0');
    if (position == first)
        return false;
    if (position < text.size())
    {
        const char next = text[position];
        if (isDigit(next) || next == '.' || next == 'e' || next == 'E')
            return false;
    }
    return plainIntegerAs(negative, magnitude, datum);
}

/// The common text of a short decimal number: a sign and a few digits with
/// at most one decimal point, no exponent, followed by nothing that could
/// continue the number. Its digits as an integer and the power of ten that
/// divides it are both exact in F (at most 15 digits below 2^53 for double,
/// 7 below 2^24 for float, and powers up to 10^15), so the one division
/// rounds the number itself to nearest, as the C library's conversion
/// does. False for any other text, for long double and under any other
/// rounding mode, where the C library converts: the compiler may assume
/// the default mode in this arithmetic, and some environments (valgrind's)
/// do not apply another one to it.
template <typename F> VLMKALIDOR_INLINE bool extractShortDecimal(std::string_view text, F& datum)
{
    // Where arithmetic runs in a wider type, the result would be rounded twice.
    constexpr std::ptrdiff_t maximumDigits = FLT_EVAL_METHOD != 0             ? 0
                                             : std::is_same<F, double>::value ? 15
                                             : std::is_same<F, float>::value  ? 7
                                                                              : 0;
    if constexpr (maximumDigits == 0)
    {
        return false;
    }
    else
    {
        if (std::fegetround() != FE_TONEAREST)
            return false;
        static constexpr F powersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        const char* position = text.data();
        const char* const end = position + text.size();
        bool negative = false;
        // Most texts start with their first digit.
        if (position == end || !isDigit(*position))
        {
            position += skipSpace(text);
            if (position != end && (*position == '+' || *position == '-'))
            {
                negative = *position == '-';
                ++position;
            }
        }
        const char* const safe = end - position > maximumDigits ? position + maximumDigits : end;
        const char* const first = position;
        unsigned long long mantissa = 0;
        for (; position != safe && isDigit(*position); ++position)
            mantissa = mantissa * 10 + (static_cast<unsigned char>(*position) - unsigned{'0'});
        std::ptrdiff_t digits = position - first;
        std::ptrdiff_t fractionDigits = 0;
        if (position != end && *position == '.')
        {
            const char* const fraction = ++position;
            const char* const stop =
                end - position > maximumDigits - digits ? position + (maximumDigits - digits) : end;
            for (; position != stop && isDigit(*position); ++position)
                mantissa = mantissa * 10 + (static_cast<unsigned char>(*position) - unsigned{'0'});
            fractionDigits = position - fraction;
            digits += fractionDigits;
        }
        if (digits == 0)
            return false;
        if (position != end && (isDigit(*position) || *position == 'e' || *position == 'E'))
            return false;
        // From a signed integer: see plainIntegerAs.
        const auto whole = static_cast<F>(static_cast<long long>(mantissa));
        datum = (negative ? -whole : whole) / powersOfTen[fractionDigits];
        return true;
    }
}

/// The "C" locale in which num_get has the C library convert; made once and
/// kept for the life of the process, as the standard library keeps its own.
locale_t classicCLocale()
{
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t());
    return classic;
}

/// Floating extraction: the collected text must convert as a whole, and an
/// overflow to infinity fails; an underflow keeps what the conversion gave.
template <typename F> VLMKALIDOR_COLD bool extractAnyFloating(std::string_view text, F& datum)
{
    if (extractPlainInteger(text, datum))
        return true;
    const std::string collected = collectFloating(text);
    const char* begin = collected.c_str();
    char* end = nullptr;
    F converted;
    if constexpr (std::is_same<F, float>::value)
        converted = strtof_l(begin, &end, classicCLocale());
    else if constexpr (std::is_same<F, double>::value)
        converted = strtod_l(begin, &end, classicCLocale());
    else
        converted = strtold_l(begin, &end, classicCLocale());
    if (end == begin || *end != '\0')
        return false;
    if (converted == std::numeric_limits<F>::infinity() || converted == -std::numeric_limits<F>::infinity())
        return false;
    datum = converted;
    return true;
}

template <typename F> VLMKALIDOR_INLINE bool extractFloating(std::string_view text, F& datum)
{
    return extractShortDecimal(text, datum) || extractAnyFloating(text, datum);
}

#endif

/// One character after white space.
template <typename C> bool extractCharacter(std::string_view text, C& datum)
{
    const std::size_t position = skipSpace(text);
    if (position == text.size())
        return false;
    datum = static_cast<C>(text[position]);
    return true;
}

template <typename T> VLMKALIDOR_INLINE bool extract(std::string_view text, T& datum)
{
    if constexpr (std::is_same<T, bool>::value)
        return extractBool(text, datum);
    else if constexpr (std::is_same<T, char>::value || std::is_same<T, signed char>::value ||
                       std::is_same<T, unsigned char>::value)
        return extractCharacter(text, datum);
    else if constexpr (std::is_integral<T>::value)
        return extractInteger(text, datum);
#if defined(__GLIBC__)
    else
        return extractFloating(text, datum);
#else
    else
        return false;
#endif
}

template <typename T> bool readNumber(std::string_view text, void* number)
{
    T datum{};
    if (!extract(text, datum))
        return false;
    *static_cast<T*>(number) = datum;
    return true;
}

} // namespace

bool readsWithoutStreams(BuiltinText reader)
{
    if (reader != BuiltinText::Float && reader != BuiltinText::Double && reader != BuiltinText::LongDouble)
        return true;
#if defined(__GLIBC__)
    return classicCLocale() != locale_t();
#else
    return false;
#endif
}

Value readBuiltinText(BuiltinText reader, std::string_view text)
{
    return visitBuiltinText(reader, [&](auto tag) {
        using T = typename decltype(tag)::type;
        if constexpr (std::is_same<T, std::string>::value)
        {
            // The whole text, copied once into the Value's own string.
            Value whole{std::string()};
            vlmKalidor::extract<std::string&>(whole).assign(text.data(), text.size());
            return whole;
        }
        else
        {
            T datum{};
            return extract(text, datum) ? Value(datum) : Value();
        }
    });
}

NumberReading builtinNumberReadingOf(BuiltinText reader, unsigned char& arithmetic)
{
    if (!readsWithoutStreams(reader))
        return nullptr;
    return visitBuiltinText(reader, [&](auto tag) -> NumberReading {
        using T = typename decltype(tag)::type;
        if constexpr (std::is_same<T, std::string>::value)
        {
            return nullptr;
        }
        else
        {
            arithmetic = arithmeticCodeOf<T>();
            return &readNumber<T>;
        }
    });
}

} // namespace detail
} // namespace vlmKalidor
