// The text route and toString of the built-in narrow types run without
// string streams. These tests hold them to the streams: every text
// conversion between the sixteen narrow types (to and from std::string)
// over a table of edge values, strings of every byte and random sweeps,
// compared with the reader-writers' own stream operations on a stream in
// the classic locale, for emptiness, type, the printed text and the held
// bytes. Library-made text writes a floating number in its shortest form
// that reads back, which no stream writes, so the reference writes those
// with std::to_chars; it reads a std::string target as the whole text.
// Further: the same text in every global locale and rounding mode, double
// round trips through std::string, and a client's reader-writer for a
// built-in type.

#include <vlmKalidor/vlmKalidor.h>

#include "LongDouble.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <locale>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <type_traits>
#include <typeinfo>
#include <vector>

using namespace vlmKalidor;

namespace text_fast_path_test {

// Registered further down with the reader-writer of int, so that the type asked for and the type
// its reader produces differ.
struct Tagged
{};

} // namespace text_fast_path_test

namespace {

// Looks up the registry's Type for T. The tests compare these objects by address, which works
// because a type resolves to the same Type object on each lookup.
template <typename T> const Type& registered()
{
    return Reflection::getType(extendedTypeOf<T>());
}

// Carries a type as an empty object, so that a generic lambda can recover it with
// decltype(tag)::type without constructing a T.
template <typename T> struct Tag
{
    using type = T;
};

template <typename... T> struct TypeList
{};

using NarrowTypes =
    TypeList<char, signed char, unsigned char, short, unsigned short, int, unsigned int, long, unsigned long,
             long long, unsigned long long, bool, float, double, long double, std::string>;

// The fold over the comma operator calls the visitor from left to right, so types are visited in
// the order of the list. That fixed order lets everyResult compare two runs entry by entry.
template <typename Visitor, typename... T> void forEachType(TypeList<T...>, Visitor&& visit)
{
    (visit(Tag<T>()), ...);
}

template <typename Visitor> void forEachNarrowType(Visitor&& visit)
{
    // Passed on as an lvalue, so one visitor object, with whatever it captured, serves all the
    // types.
    forEachType(NarrowTypes(), visit);
}

// Throws instead of handing back null, and names the type, since callers loop over many types and
// a bare failure would not tell which one it was.
const ReaderWriter& readerWriterOf(const Type& type)
{
    const ReaderWriter* readerWriter = type.getReaderWriter();
    if (readerWriter == nullptr)
        throw std::logic_error("no reader-writer attached to " + type.getQualifiedName());
    return *readerWriter;
}

/// The shortest text that reads back to the same floating number.
template <typename F> std::string shortestText(F number)
{
    // Without a format argument, to_chars picks the shorter of fixed and scientific notation, so
    // 1e300 becomes "1e+300" and not 301 digits. Running out of room would be reported in ec,
    // which is checked.
    char text[64];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, number);
    if (written.ec != std::errc())
        throw std::logic_error("no room for a floating number");
    // to_chars writes no terminating null, so the end must come from the returned pointer.
    return std::string(text, written.ptr);
}

/// The library's text of a built-in value: what the reader-writer writes on
/// a classic stream, a floating number in its shortest form.
std::string printedThroughStream(const Value& value)
{
    const Type& type = value.getType();
    // Each floating type is extracted in its own precision. Widening 0.1f to double first would
    // print 0.10000000149011612, the shortest text for the double, instead of 0.1.
    if (&type == &registered<float>())
        return shortestText(extract<float>(value));
    if (&type == &registered<double>())
        return shortestText(extract<double>(value));
    if (&type == &registered<long double>())
        return shortestText(extract<long double>(value));
    std::ostringstream text;
    // A new stream takes the global locale. Without this line the reference itself would change
    // when a test installs CommaNumbers.
    text.imbue(std::locale::classic());
    readerWriterOf(type).writeText(text, value, nullptr);
    return text.str();
}

// The text route, spelled out with the reader-writers' own operations: the
// library's text of the source read back by the target's reader-writer from
// a classic stream into an empty Value; a std::string target takes it all.
Value convertedThroughStreams(const Value& source, const Type& target)
{
    const std::string written = printedThroughStream(source);
    // Bypasses readText, whose string extraction would stop at the first blank and turn "several
    // words here" into "several".
    if (&target == &registered<std::string>())
        return Value(written);
    std::istringstream text(written);
    text.imbue(std::locale::classic());
    Value converted;
    // A failed reader may still have left something in the Value, such as an int 0 after "abc", so
    // it is dropped and an empty Value stands for failure. Leftover text is no failure: "12abc"
    // still gives 12.
    if (readerWriterOf(target).readText(static_cast<std::istream&>(text), converted, nullptr).fail())
        return Value();
    return converted;
}

/// The bytes that carry a T's value: a long double of the x87 format has
/// six bytes of padding that copies need not preserve.
template <typename T> std::size_t significantBytes()
{
    // The x87 format is recognised by its 64 mantissa digits. With 16 bits of sign and exponent
    // that makes 80 bits, or 10 bytes; the rest of sizeof(long double) is padding and would make
    // equal numbers look different.
    if (std::is_same<T, long double>::value && std::numeric_limits<long double>::digits == 64)
        return 10;
    return sizeof(T);
}

// Two digits per byte, high half first, so the byte 0x2a gives "2a". Reading the bytes as unsigned
// char keeps the shifted value between 0 and 15; a negative plain char would index outside the
// table.
std::string hex(const void* data, std::size_t size)
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
    {
        text += digits[bytes[i] >> 4];
        text += digits[bytes[i] & 15];
    }
    return text;
}

/// Everything observable about a Value: emptiness, type, the text its
/// reader-writer prints on a stream, and the bytes of the held object.
std::string describe(const Value& value)
{
    // Must come first, because the steps below extract the held object.
    if (value.isEmpty())
        return "empty";
    std::string description = value.getType().getQualifiedName() + " `" + printedThroughStream(value) + "' ";
    // Turns the runtime type into a compile-time one: the visitor returns at once for the types
    // that do not match and extracts in the one that does.
    forEachNarrowType([&](auto tag) {
        using T = typename decltype(tag)::type;
        if (&value.getType() != &registered<T>())
            return;
        // Extracted by reference to look at the held object itself. For a std::string the
        // characters are dumped, since the object's own bytes include pointers and sizes that
        // differ between equal strings. The bytes also tell apart what the text cannot, such as
        // two NaNs with different payloads.
        const T& held = extract<const T&>(value);
        if constexpr (std::is_same<T, std::string>::value)
            description += hex(held.data(), held.size());
        else
            description += hex(&held, significantBytes<T>());
    });
    return description;
}

/// Whether a conversion goes through text: between std::string and
/// another narrow type; the others convert as numbers.
bool throughText(const Type& source, const Type& target)
{
    // The inequality of two conditions acts as an exclusive or: true when exactly one side is
    // std::string. Int to double and string to string both give false.
    return (&source == &registered<std::string>()) != (&target == &registered<std::string>());
}

/// Collects the differences of the fast routes from the stream routes and
/// reports the first few.
class Differences
{
public:
    // Compares descriptions instead of Values, so a wrong type, a differing bit or a success where
    // failure was due shows up as different text. Equality of Values would be too lenient, since
    // it can hold across types.
    void compareConversion(const Value& source, const Type& target)
    {
        // Returns before counting, so pairs that do not go through text neither pass nor fail and
        // do not hide an empty comparison from expectNone.
        if (!throughText(source.getType(), target))
            return;
        ++compared;
        const std::string fast = describe(source.tryConvertTo(target));
        const std::string streamed = describe(convertedThroughStreams(source, target));
        if (fast != streamed)
            record(describe(source) + " to " + target.getQualifiedName() + ": " + fast + " instead of " +
                   streamed);
    }

    void compareText(const Value& value)
    {
        ++compared;
        const std::string fast = value.toString();
        const std::string streamed = printedThroughStream(value);
        if (fast != streamed)
            record(describe(value) + ": toString gives `" + fast + "' instead of `" + streamed + "'");
    }

    // The second expectation guards against a test that passes because each of its pairs was
    // skipped.
    void expectNone() const
    {
        EXPECT_EQ(count, 0u) << count << " of " << compared << " differ, among them:" << listed;
        EXPECT_GT(compared, 0u);
    }

private:
    void record(const std::string& difference)
    {
        // The counter runs on past 20 while the list stops growing, so the message stays readable
        // and still gives the true total.
        if (++count <= 20)
            listed += "\n  " + difference;
    }

    std::size_t compared = 0;
    std::size_t count = 0;
    std::string listed;
};

// Tells whether a candidate can be held by T unchanged. Negative candidates need a signed T and
// are compared as long long. Others are compared as unsigned long long, so that the maximum of the
// widest unsigned type is not squeezed into a signed one. For short, 32767 and -32768 pass while
// 32768 and -32769 do not.
template <typename T> bool fitsSigned(long long candidate)
{
    if (candidate < 0)
        return std::is_signed<T>::value && candidate >= static_cast<long long>(std::numeric_limits<T>::min());
    return static_cast<unsigned long long>(candidate) <=
           static_cast<unsigned long long>(std::numeric_limits<T>::max());
}

template <typename T> std::vector<T> integerSamples()
{
    using Limits = std::numeric_limits<T>;
    // The casts are required: for short, the arithmetic is done in int, and the braces reject a
    // narrowing conversion. Some limits come up again among the candidates, which merely repeats a
    // comparison.
    std::vector<T> samples = {Limits::min(), static_cast<T>(Limits::min() + 1),
                              static_cast<T>(Limits::max() - 1), Limits::max()};
    // The candidates lie on both sides of integer limits and of the points where floating types
    // run out of digits: 16777217 is 2^24 + 1, which a float cannot hold, and 9007199254740993 is
    // 2^53 + 1, which a double cannot.
    const long long candidates[] = {0,
                                    1,
                                    -1,
                                    2,
                                    7,
                                    -7,
                                    10,
                                    42,
                                    -42,
                                    127,
                                    128,
                                    -128,
                                    -129,
                                    255,
                                    256,
                                    32767,
                                    32768,
                                    -32768,
                                    -32769,
                                    65535,
                                    65536,
                                    999999,
                                    1000000,
                                    123456789,
                                    -123456789,
                                    2147483647LL,
                                    2147483648LL,
                                    -2147483648LL,
                                    -2147483649LL,
                                    4294967295LL,
                                    4294967296LL,
                                    16777216LL,
                                    16777217LL,
                                    -16777217LL,
                                    999999999999999LL,
                                    -999999999999999LL,
                                    1000000000000000LL,
                                    -1000000000000000LL,
                                    9007199254740992LL,
                                    9007199254740993LL,
                                    std::numeric_limits<long long>::min(),
                                    std::numeric_limits<long long>::max()};
    for (long long candidate : candidates)
    {
        // Filtered before the cast, which would otherwise wrap: 65536 would reach unsigned short
        // as 0.
        if (fitsSigned<T>(candidate))
            samples.push_back(static_cast<T>(candidate));
    }
    // 9223372036854775808 is 2^63 and does not fit the long long candidates, so it is added
    // separately for the unsigned types with 64 bits.
    if (std::numeric_limits<T>::max() >
        static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
        samples.push_back(static_cast<T>(9223372036854775808ULL));
    return samples;
}

template <typename T> std::vector<T> floatingSamples()
{
    using Limits = std::numeric_limits<T>;
    // Covers the ends of the range, both infinities, NaN with either sign, and subnormals:
    // Limits::min() / 3 lies below the smallest normal number and so has fewer significant bits.
    std::vector<T> samples = {Limits::max(),       Limits::lowest(),     Limits::min(),
                              -Limits::min(),      Limits::denorm_min(), -Limits::denorm_min(),
                              Limits::epsilon(),   Limits::infinity(),   -Limits::infinity(),
                              Limits::quiet_NaN(), -Limits::quiet_NaN(), Limits::min() / 3};
    const long double candidates[] = {0.0L,
                                      -0.0L,
                                      1.0L,
                                      -1.0L,
                                      0.1L,
                                      -0.1L,
                                      1e-5L,
                                      0.0001L,
                                      0.5L,
                                      1.5L,
                                      2.5L,
                                      -2.5L,
                                      3.14159265L,
                                      42.0L,
                                      255.0L,
                                      256.0L,
                                      65535.5L,
                                      999999.0L,
                                      999999.5L,
                                      1000000.0L,
                                      9999995.0L,
                                      16777217.0L,
                                      123456789.0L,
                                      2147483647.5L,
                                      4294967295.0L,
                                      4294967296.0L,
                                      1e15L,
                                      1e16L,
                                      9223372036854775807.0L,
                                      18446744073709551615.0L,
                                      1e100L,
                                      -1e100L,
                                      1e300L,
                                      1e-300L,
                                      1e-310L,
                                      1e-40L,
                                      1e4000L,
                                      1e-4950L};
    for (long double candidate : candidates)
    {
        // Converting a finite number beyond T's range is undefined, so candidates that are too
        // large are left out. Tiny ones stay and lose precision or vanish: 1e-310 becomes a
        // subnormal double but a float zero.
        if (std::fabs(candidate) <= static_cast<long double>(Limits::max()))
            samples.push_back(static_cast<T>(candidate));
    }
    return samples;
}

const std::vector<std::string>& textSamples()
{
    // The texts cover blanks, signs, incomplete exponents, the limits of the integer types with
    // their neighbours, and runs of 400 digits that outgrow a small fixed buffer. Some literals
    // are split on purpose: "4\0" "2" keeps the 2 from joining the octal escape, and "\x80" "42"
    // keeps the digits out of the hexadecimal one. An explicit length of 3 preserves the null
    // characters.
    static const std::vector<std::string> samples = {
        "",
        " ",
        "\t\n\v\f\r",
        "0",
        "1",
        "2",
        "01",
        "-0",
        "+0",
        "-1",
        "+1",
        "42",
        "  42",
        "\t\n\v\f\r42",
        "42  ",
        "4 2",
        "+",
        "-",
        "+5",
        "-5",
        "+-5",
        "--5",
        "0x10",
        "0X1p3",
        "1e5",
        "1E5",
        "1e",
        "1e+",
        "1e-",
        "1e+5",
        "1e-5",
        "1.5e-3",
        "1e5.5",
        "1e5e3",
        "e5",
        ".e5",
        "0.e5",
        "12abc",
        "abc",
        "x",
        ".5",
        "-.5",
        "+.5",
        "5.",
        ".",
        "-.",
        "1.2.3",
        "1,000",
        "1 000",
        "0.1",
        "2.5",
        "-2.5",
        "3.14159265358979323846264338327950288",
        "inf",
        "-inf",
        "infinity",
        "nan",
        "-nan",
        "NaN",
        "1e400",
        "-1e400",
        "1e5000",
        "1e-400",
        "1e-320",
        "1e-50",
        "1e-5000",
        "3.40282e+38",
        "3.40283e+38",
        "3.4028236e38",
        "1.79769e+308",
        "1.7976931348623159e308",
        "1.18973e+4932",
        "1.18974e+4932",
        "127",
        "128",
        "-128",
        "-129",
        "255",
        "256",
        "32767",
        "32768",
        "-32768",
        "-32769",
        "65535",
        "65536",
        "-65535",
        "-65536",
        "16777216",
        "16777217",
        "2147483647",
        "2147483648",
        "-2147483648",
        "-2147483649",
        "4294967295",
        "4294967296",
        "-4294967295",
        "-4294967296",
        "999999999999999",
        "9999999999999999",
        "9007199254740993",
        "9223372036854775807",
        "9223372036854775808",
        "-9223372036854775808",
        "-9223372036854775809",
        "18446744073709551615",
        "18446744073709551616",
        "-18446744073709551615",
        "-18446744073709551616",
        "99999999999999999999",
        "0000000000000000000000042",
        "-0000000000000000000018446744073709551615",
        "1.0",
        "0.5",
        "-0.1",
        "0.3",
        "-3.3",
        "-0.0",
        "+3.25",
        "3.25.",
        "3.25e",
        "3.25x",
        "999999999",
        "-999999999",
        "1000000000",
        "1234567",
        "0.1234567",
        "0.12345678",
        "1234567.",
        "9999999.9",
        "12345678901234.5",
        "123456789012345.6",
        "0.000000000000001",
        "0.00000000000001",
        "-0.33333333333333",
        "true",
        "false",
        "00000000000000000000000000000000000000042",
        "-00000000000000000000000000000000000000042",
        std::string(400, '9'),
        "-" + std::string(400, '9'),
        "1" + std::string(400, '0'),
        std::string(400, '0') + "7",
        "0." + std::string(400, '0') + "1",
        "1" + std::string(300, '0') + "e-300",
        std::string(90, '1') + "e-80",
        std::string("4\0"
                    "2",
                    3),
        std::string("\0"
                    "42",
                    3),
        "\x80"
        "42",
        "42\x80",
        "\xc3\xa9",
        "several words here",
        "word\tother",
    };
    return samples;
}

// Blanks, the null character and bytes above 127 sit next to ordinary letters. The same byte
// differs in value by type: '\xff' is 255 as unsigned char and -1 as signed char.
const char characterSamples[] = {' ', '\0', '\x80', '\xff', '\t', '\n', 'a', 'Z',
                                 'x', '0',  '7',    '-',    '+',  '.',  'e'};

// The order of the branches matters: bool and the character types are integral too, so they must
// be picked out before the general integer branch. What remains at the end are the floating types.
template <typename T> std::vector<Value> samplesOf()
{
    std::vector<Value> values;
    if constexpr (std::is_same<T, std::string>::value)
    {
        for (const std::string& text : textSamples())
            values.emplace_back(text);
    }
    else if constexpr (std::is_same<T, bool>::value)
    {
        values.emplace_back(false);
        values.emplace_back(true);
    }
    else if constexpr (std::is_same<T, char>::value || std::is_same<T, signed char>::value ||
                       std::is_same<T, unsigned char>::value)
    {
        for (char c : characterSamples)
            values.emplace_back(static_cast<T>(c));
    }
    else if constexpr (std::is_integral<T>::value)
    {
        for (T number : integerSamples<T>())
            values.emplace_back(number);
    }
    else
    {
        for (T number : floatingSamples<T>())
            values.emplace_back(number);
    }
    return values;
}

// The samples come out in the same order on each call, which everyResult relies on when two of its
// runs are compared.
std::vector<Value> allSamples()
{
    std::vector<Value> values;
    forEachNarrowType([&](auto tag) {
        for (Value& value : samplesOf<typename decltype(tag)::type>())
            values.push_back(value);
    });
    return values;
}

// Offers the source to all the narrow types and leaves the choice to compareConversion: a number
// is then compared with std::string as its single target, and a string with the other fifteen
// types.
void compareWithEveryTarget(Differences& differences, const Value& source)
{
    forEachNarrowType(
        [&](auto tag) { differences.compareConversion(source, registered<typename decltype(tag)::type>()); });
}

/// A double of random sign, exponent and mantissa bits, finite or not.
double randomDouble(std::mt19937_64& random)
{
    const std::uint64_t bits = random();
    double number;
    // Copying the bytes reinterprets them without breaking the aliasing rules. The bit patterns
    // are evenly spread, not the values, so exponents vary widely and about one number in 2048 is
    // infinite or NaN.
    std::memcpy(&number, &bits, sizeof number);
    return number;
}

float randomFloat(std::mt19937_64& random)
{
    // One 64-bit draw per number, of which the low 32 bits are used. With eight exponent bits,
    // about one float in 256 is infinite or NaN.
    const auto bits = static_cast<std::uint32_t>(random());
    float number;
    std::memcpy(&number, &bits, sizeof number);
    return number;
}

/// A long double over the whole exponent range, subnormals included.
long double randomLongDouble(std::mt19937_64& random)
{
    // Dropping one bit leaves 63, and dividing by 2^63 gives a fraction from 0 up to 1.
    const long double mantissa = static_cast<long double>(random() >> 1) / 9223372036854775808.0L;
    // The remainder runs from 0 to 32899, so the exponent runs from -16450 to 16449. That reaches
    // a little past both ends of the x87 range, so some results are zero or infinite.
    const int exponent = static_cast<int>(random() % 32900) - 16450;
    const long double number = std::ldexp(mantissa, exponent);
    // The sign takes a third draw. Drawing in separate statements fixes the order, which a single
    // expression would leave open, so a seed yields the same numbers on each run.
    return (random() & 1) != 0 ? -number : number;
}

/// Short texts over the characters that matter to the number readers.
std::string randomText(std::mt19937_64& random)
{
    static const char alphabet[] = " \t+-.0123456789eEx9a0";
    // Lengths run from 0 to 11, so the empty text can occur too.
    std::string text(random() % 12, ' ');
    for (char& c : text)
        c = alphabet[random() % (sizeof alphabet - 1)];
    return text;
}

/// Restores the global locale when it goes out of scope.
class GlobalLocale
{
public:
    // std::locale::global installs the new locale and returns the old one, so saving and replacing
    // happen in one step.
    explicit GlobalLocale(const std::locale& replacement) : previous(std::locale::global(replacement)) {}
    ~GlobalLocale() { std::locale::global(previous); }
    // Copying is ruled out because a second object would restore the saved locale as well, at a
    // time of its own.
    GlobalLocale(const GlobalLocale&) = delete;
    GlobalLocale& operator=(const GlobalLocale&) = delete;

private:
    std::locale previous;
};

/// A decimal comma and groups of three digits separated by points.
struct CommaNumbers : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The group size is the character with the value 3, not the digit '3'. It repeats to the left,
    // so 1234567 prints as 1.234.567.
    std::string do_grouping() const override { return "\3"; }
};

/// Restores the rounding mode when it goes out of scope.
class RoundingMode
{
public:
    // The old mode is read in the initializer, before the body changes it; the destructor needs
    // exactly that value.
    explicit RoundingMode(int mode) : previous(std::fegetround()) { std::fesetround(mode); }
    ~RoundingMode() { std::fesetround(previous); }
    RoundingMode(const RoundingMode&) = delete;
    RoundingMode& operator=(const RoundingMode&) = delete;

private:
    int previous;
};

/// A client's reader-writer for a built-in type: prints a marker first.
struct MarkedShorts : StdReaderWriter<unsigned short>
{
    using StdReaderWriter<unsigned short>::writeText;

    std::ostream& writeText(std::ostream& stream, const Value& value, const Options* options) const override
    {
        stream << '#';
        // The qualified name calls the base version. An unqualified call would come back to this
        // override and recurse without end.
        return StdReaderWriter<unsigned short>::writeText(stream, value, options);
    }
};

/// Reads an int as hexadecimal digits.
struct HexadecimalInts : StdReaderWriter<int>
{
    using StdReaderWriter<int>::readText;

    std::istream& readText(std::istream& stream, Value& value, const Options*) const override
    {
        int number = 0;
        // The Value is replaced only after a successful read. On failure it keeps what it held,
        // and the stream state carries the error.
        if (stream >> std::hex >> number)
            value = Value(number);
        return stream;
    }
};

// The route remembered for a pair of types must not outlive a change of the reader-writer. The
// same text "42" has to give 42, then 0x42 (66) while the client's reader is in place, and 42
// again afterwards.
TEST(TextFastPath, TypedExtractionFromAStringFollowsTheRegistryAfterARepeatedRead)
{
    const Value text(std::string("42"));
    const Value fraction(std::string("3.25"));
    // Repeated, the reading of a pair is found without a new lookup.
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(extract<int>(text), 42);
        EXPECT_EQ(extract<double>(fraction), 3.25);
        EXPECT_EQ(extract<std::string>(Value(42)), "42");
    }
    {
        // The inner block destroys the reflector before the checks, so what they see is the state
        // left in the registry.
        AtomicValueReflector<int> client("int");
        client.setReaderWriter(new HexadecimalInts());
    }
    // Extracted twice, since the first read after the change may look the route up and the second
    // may use what was remembered. The double and std::string pairs below check that other routes
    // are undisturbed.
    EXPECT_EQ(extract<int>(text), 0x42);
    EXPECT_EQ(extract<int>(text), 0x42);
    EXPECT_EQ(extract<double>(fraction), 3.25);
    EXPECT_EQ(extract<std::string>(Value(42)), "42");

    // Registering int again brings back the decimal reader. Later tests share the registry and
    // would otherwise read their ints as hexadecimal.
    const AtomicValueReflector<int> again("int");
    EXPECT_EQ(extract<int>(text), 42);
    EXPECT_EQ(extract<int>(text), 42);
}

TEST(TextFastPath, EveryPairOfNarrowTypesConvertsAsThroughStreams)
{
    Differences differences;
    for (const Value& source : allSamples())
        compareWithEveryTarget(differences, source);
    differences.expectNone();
}

TEST(TextFastPath, EveryByteAroundANumberReadsAsThroughStreams)
{
    Differences differences;
    for (int byte = 0; byte < 256; ++byte)
    {
        // Built from a count and a character, so that byte 0 becomes real content instead of
        // ending the text.
        const std::string c(1, static_cast<char>(byte));
        // Puts the byte before a number, between two digits and inside an exponent. The point, for
        // instance, gives ".7", "7.8" and "1e.5".
        for (const std::string& text : {c + "7", "7" + c + "8", "1e" + c + "5"})
            compareWithEveryTarget(differences, Value(text));
    }
    differences.expectNone();
}

TEST(TextFastPath, RandomTextsReadAsThroughStreams)
{
    // A fixed seed makes a failure repeatable with the same texts.
    std::mt19937_64 random(20261222);
    Differences differences;
    for (int i = 0; i < 1000; ++i)
        compareWithEveryTarget(differences, Value(randomText(random)));
    differences.expectNone();
}

TEST(TextFastPath, RandomFloatingValuesConvertAsThroughStreams)
{
    std::mt19937_64 random(7);
    Differences differences;
    for (int i = 0; i < 200; ++i)
    {
        compareWithEveryTarget(differences, Value(randomDouble(random)));
        compareWithEveryTarget(differences, Value(randomFloat(random)));
        compareWithEveryTarget(differences, Value(randomLongDouble(random)));
    }
    differences.expectNone();
}

TEST(TextFastPath, ToStringPrintsAsAStream)
{
    Differences differences;
    for (const Value& value : allSamples())
        differences.compareText(value);
    differences.expectNone();
}

TEST(TextFastPath, ToStringOfRandomNumbersPrintsAsAStream)
{
    std::mt19937_64 random(11);
    Differences differences;
    for (int i = 0; i < 3000; ++i)
    {
        differences.compareText(Value(randomDouble(random)));
        differences.compareText(Value(randomFloat(random)));
        differences.compareText(Value(randomLongDouble(random)));
        // One draw feeds four integer types: the narrower ones keep its low bits, and the two
        // widest see the same bits as signed and as unsigned.
        const std::uint64_t bits = random();
        differences.compareText(Value(static_cast<int>(bits)));
        differences.compareText(Value(static_cast<short>(bits)));
        differences.compareText(Value(static_cast<long long>(bits)));
        differences.compareText(Value(static_cast<unsigned long long>(bits)));
    }
    differences.expectNone();
}

// The expected results are written out here instead of being taken from the stream reference. That
// reference uses the library's own reader-writers, so an error shared by both routes would show up
// only in checks like these.
TEST(TextFastPath, ExpectedResultsOfTheBenchmarkedConversions)
{
    EXPECT_EQ(extract<double>(Value(42)), 42.0);
    EXPECT_EQ(extract<std::string>(Value(42)), "42");
    EXPECT_EQ(extract<int>(Value(std::string("42"))), 42);
    EXPECT_EQ(extract<int>(Value(1234567.0)), 1234567);
    EXPECT_EQ(extract<double>(Value(std::string("3.25"))), 3.25);
    EXPECT_EQ(extract<std::string>(Value(3.25)), "3.25");
    EXPECT_EQ(Value(3.14159265358979).toString(), "3.14159265358979");
    // Converting the largest long long to float rounds it to 2^63, and seven digits are enough to
    // read that float back.
    EXPECT_EQ(Value(std::numeric_limits<long long>::max()).convertTo(registered<float>()).toString(),
              "9.223372e+18");
}

TEST(TextFastPath, TypedExtractionOfIntegersAsStringsGivesWhatConvertToGives)
{
    // The argument serves only to give the type N; its value is ignored. The samples are the two
    // limits, 0 and 1, which for bool simply repeat false and true.
    auto expectSame = [](auto number) {
        using N = decltype(number);
        for (N sample : {std::numeric_limits<N>::min(), N(0), N(1), std::numeric_limits<N>::max()})
        {
            const Value boxed(sample);
            // Extracted before and after convertTo has surely remembered the route.
            const std::string first = extract<std::string>(boxed);
            const std::string converted = extract<std::string>(boxed.convertTo(registered<std::string>()));
            EXPECT_EQ(first, converted) << typeid(N).name();
            EXPECT_EQ(extract<std::string>(boxed), converted) << typeid(N).name();
        }
    };
    expectSame(false);
    // There is no literal suffix for short, hence the constructed zero here and the cast on the
    // next line.
    expectSame(short());
    expectSame(static_cast<unsigned short>(0));
    expectSame(0);
    expectSame(0u);
    expectSame(0L);
    expectSame(0UL);
    expectSame(0LL);
    expectSame(0ULL);
    EXPECT_EQ(extract<std::string>(Value(std::numeric_limits<long long>::min())), "-9223372036854775808");
    EXPECT_EQ(extract<std::string>(Value(true)), "1");
}

/// What extract<T> gives: the value described, or the message it throws.
template <typename T> std::string extractedOrThrown(const Value& value)
{
    // Folds success and failure into one string, so a caller can require the same value or the
    // same error message with a single comparison. Exceptions outside the library's own are not
    // caught and fail the test.
    try
    {
        return describe(Value(extract<T>(value)));
    }
    catch (const Exception& failure)
    {
        return failure.getMessage();
    }
}

TEST(TextFastPath, TypedExtractionOfNumbersFromStringsGivesWhatConvertToGives)
{
    // Includes numbers that are too large for some of the targets, such as 300 and 65536, a
    // negative one for the unsigned types, and empty or blank text with nothing to read.
    const char* const texts[] = {"42", " -7x",  "+0",  "abc",     "",     " ",   "300",
                                 "-1", "65536", "1e3", "-2.5e-3", "true", "\t9", "99999999999999999999"};
    forEachNarrowType([&](auto tag) {
        using T = typename decltype(tag)::type;
        // std::string is left out because string to string reads no number.
        if constexpr (!std::is_same<T, std::string>::value)
        {
            for (const char* text : texts)
            {
                SCOPED_TRACE(std::string(typeid(T).name()) + " from \"" + text + "\"");
                const Value source{std::string(text)};
                // The first extraction may find no route yet; the second
                // surely finds the one convertTo took.
                const std::string first = extractedOrThrown<T>(source);
                std::string expected;
                // Has the same shape as extractedOrThrown, so a refusal by convertTo yields a
                // message that can be compared with the one from extract.
                try
                {
                    expected = describe(source.convertTo(registered<T>()));
                }
                catch (const Exception& failure)
                {
                    expected = failure.getMessage();
                }
                EXPECT_EQ(first, expected);
                EXPECT_EQ(extractedOrThrown<T>(source), expected);
            }
        }
    });
}

TEST(TextFastPath, FloatingNumbersReadBackThroughStrings)
{
    std::mt19937_64 random(20261225);
    std::size_t compared = 0;
    std::vector<std::string> differing;
    auto roundTrip = [&](auto number) {
        using F = decltype(number);
        // Infinities and NaNs are skipped; the text of a NaN does not carry its payload, so its
        // bytes need not come back.
        if (!std::isfinite(number))
            return;
        ++compared;
        const Value text = Value(number).convertTo(registered<std::string>());
        const Value back = text.tryConvertTo(registered<F>());
        // The empty check comes first because extraction needs a held number. The bytes are
        // compared instead of using ==, which would accept 0 for -0, and significantBytes leaves
        // out the padding of a long double.
        if ((back.isEmpty() || std::memcmp(&extract<const F&>(back), &number, significantBytes<F>()) != 0) &&
            differing.size() < 10)
            differing.push_back(extract<std::string>(text));
    };
    // Where long double arithmetic is not exact, the generated long doubles are left out and the
    // test rests on the other two types.
    const bool longDoubles = testsupport::longDoubleArithmeticIsExact();
    for (int i = 0; i < 3000; ++i)
    {
        roundTrip(randomDouble(random));
        roundTrip(randomFloat(random));
        if (longDoubles)
            roundTrip(randomLongDouble(random));
    }
    for (const Value& sample : allSamples())
    {
        if (&sample.getType() == &registered<double>())
            roundTrip(extract<double>(sample));
    }
    // The loop makes 6000 numbers even without long doubles. Roughly one double in 2048 and one
    // float in 256 are not finite, so well over 5000 remain.
    EXPECT_GT(compared, 5000u);
    // The message is evaluated only when the expectation fails, so front() is not reached on an
    // empty vector.
    EXPECT_TRUE(differing.empty()) << differing.size() << " did not read back, first " << differing.front();
}

TEST(TextFastPath, AReaderOfAnotherTypeDecidesTheResultType)
{
    static const bool registeredOnce = [] {
        Reflector<text_fast_path_test::Tagged> tagged("text_fast_path_test::Tagged", false);
        // Tagged receives a reader that produces ints. Converting "42" to Tagged therefore gives a
        // Value holding an int, which the last line of the test checks.
        tagged.setReaderWriter(new StdReaderWriter<int>());
        return true;
    }();
    (void)registeredOnce;
    const Type& target = registered<text_fast_path_test::Tagged>();
    for (const char* text : {"42", " -7x", "abc"})
    {
        SCOPED_TRACE(text);
        const Value source{std::string(text)};
        EXPECT_EQ(describe(source.tryConvertTo(target)), describe(convertedThroughStreams(source, target)));
    }
    EXPECT_EQ(&Value(std::string("42")).convertTo(target).getType(), &registered<int>());
}

/// Every conversion of the samples to every narrow type, and their texts,
/// described.
std::vector<std::string> everyResult()
{
    // Takes in conversions between numbers as well, which Differences skips, so that comparing two
    // runs covers the routes that bypass text.
    std::vector<std::string> results;
    for (const Value& source : allSamples())
    {
        results.push_back(source.toString());
        forEachNarrowType([&](auto tag) {
            results.push_back(describe(source.tryConvertTo(registered<typename decltype(tag)::type>())));
        });
    }
    return results;
}

TEST(TextFastPath, AnotherGlobalLocaleChangesNoLibraryText)
{
    // Must be collected before the global locale is replaced, since it is the baseline for the
    // comparison below.
    const std::vector<std::string> classic = everyResult();
    // The locale takes over the facet and deletes it with the last locale that uses it, so the
    // plain new needs no matching delete.
    const std::locale commaLocale(std::locale::classic(), new CommaNumbers());
    // Has to be a named object: a temporary would restore the old locale at the end of this
    // statement.
    const GlobalLocale commas(commaLocale);
    EXPECT_EQ(Value(2.5).toString(), "2.5");
    EXPECT_EQ(Value(1234567).toString(), "1234567");
    EXPECT_EQ(Value(1234567).toWString(), L"1234567");
    EXPECT_EQ(extract<std::string>(Value(1234.5)), "1234.5");
    // Library text keeps to the classic rules: the comma ends the number, so "2,5" gives 2. The
    // point ends the int in the next line, giving 1, where CommaNumbers would have taken it for a
    // group separator and read 1234.
    EXPECT_EQ(extract<double>(Value(std::string("2,5"))), 2.0);
    EXPECT_EQ(extract<int>(Value(std::string("1.234"))), 1);
    EXPECT_EQ(everyResult(), classic);

    Differences differences;
    for (const Value& source : allSamples())
    {
        differences.compareText(source);
        compareWithEveryTarget(differences, source);
    }
    differences.expectNone();
}

// The counterpart of the test before it: library-made text ignores the locale, but a stream
// supplied by the caller keeps its own, for writing and for reading.
TEST(TextFastPath, ACallersStreamKeepsItsLocale)
{
    const std::locale commaLocale(std::locale::classic(), new CommaNumbers());
    std::ostringstream narrow;
    narrow.imbue(commaLocale);
    readerWriterOf(registered<int>()).writeText(narrow, Value(1234567), nullptr);
    narrow << ' ';
    readerWriterOf(registered<double>()).writeText(narrow, Value(2.5), nullptr);
    EXPECT_EQ(narrow.str(), "1.234.567 2,5");

    std::wostringstream wide;
    // CommaNumbers is a facet for char alone, so the points in the wide output show that the
    // number was formatted by a narrow write using the wide stream's locale.
    wide.imbue(commaLocale);
    readerWriterOf(registered<int>()).writeText(wide, Value(1234567), nullptr);
    EXPECT_EQ(wide.str(), L"1.234.567");

    // Here the point separates groups and the comma marks the decimals, so the input holds the int
    // 1234 and the double 2.5. The second read skips the blank between them.
    std::istringstream input("1.234 2,5");
    input.imbue(commaLocale);
    Value number;
    readerWriterOf(registered<int>()).readText(input, number, nullptr);
    Value fraction;
    readerWriterOf(registered<double>()).readText(input, fraction, nullptr);
    EXPECT_FALSE(input.fail());
    EXPECT_EQ(extract<int>(number), 1234);
    EXPECT_EQ(extract<double>(fraction), 2.5);
}

TEST(TextFastPath, AnotherRoundingModeChangesNoFloatingText)
{
    // Stays in force until the test ends, so the library routes and the stream reference both run
    // under downward rounding, including the reading of random texts into floating types.
    const RoundingMode downward(FE_DOWNWARD);
    EXPECT_EQ(Value(2.0 / 3.0).toString(), "0.6666666666666666");
    EXPECT_EQ(extract<std::string>(Value(2.0f / 3.0f)), "0.6666667");
    std::mt19937_64 random(5);
    Differences differences;
    for (const Value& source : allSamples())
        compareWithEveryTarget(differences, source);
    for (int i = 0; i < 200; ++i)
    {
        differences.compareText(Value(randomDouble(random)));
        compareWithEveryTarget(differences, Value(randomDouble(random)));
        compareWithEveryTarget(differences, Value(randomText(random)));
    }
    differences.expectNone();
}

TEST(TextFastPath, AClientReaderWriterOfABuiltInTypeIsUsed)
{
    {
        // The inner block ends the reflector before the checks, so the marker has to come from the
        // registry. It must appear both in toString and in the conversion to std::string, because
        // a shortcut for built-in types could bypass the replaced writer in either.
        AtomicValueReflector<unsigned short> client("unsigned short int");
        client.setReaderWriter(new MarkedShorts());
    }
    const Value seven(static_cast<unsigned short>(7));
    EXPECT_EQ(seven.toString(), "#7");
    EXPECT_EQ(extract<std::string>(seven), "#7");
    // Between numbers the number itself converts, whatever the text.
    EXPECT_EQ(extract<int>(seven), 7);
    // Reading is still the standard extraction: MarkedShorts only writes.
    EXPECT_EQ(extract<unsigned short>(Value(std::string("8"))), 8);

    // Registering the type again restores the library's own reader-writer.
    const AtomicValueReflector<unsigned short> again("unsigned short int");
    // Checks the restoration on both routes. It matters beyond this test too, since the registry
    // is shared and other tests expect plain digits from an unsigned short.
    EXPECT_EQ(seven.toString(), "7");
    EXPECT_EQ(extract<std::string>(seven), "7");
}

} // namespace
