// Streaming: toString and toWString, text reads into empty Values, pointer
// text round trips, the unsupported defaults, the byte forms of numbers,
// bools and the two string types, the refusal of types without one, and how
// hostile or short byte input and failing writers are reported.

#include <vlmKalidor/vlmKalidor.h>

#include "FixtureMethod.h"
#include "LongDouble.h"
#include "ThrownMessage.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ios>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vlmKalidor;
using fixture::typeOf;
using testsupport::messageOf;

namespace streaming_test {

// Registered by registerTestTypes but given no reader-writer, so toString and toWString on a
// Silent end in the "streaming is not supported" refusal.
struct Silent
{};

// Registered with a FailingWriter attached, so toString and toWString find a writer and then meet
// a failed stream.
struct Broken
{};

// Must stay without a reflector: the test below expects "declared but not defined", an error that
// comes before any question of streaming. Registering it would turn that case into the one Silent
// already covers.
struct Unregistered
{};

/// Streams as its count, but is not trivially copyable.
struct Tally
{
    Tally() = default;
    explicit Tally(int count) : count(count) {}
    // This user-provided copy constructor is what stops Tally from being trivially copyable.
    // Defaulting it would make the type plain bytes, and the refusal test at the end of this file
    // would lose its subject.
    Tally(const Tally& other) : count(other.count) {}
    Tally& operator=(const Tally&) = default;

    int count = 0;
};

// Templated on the character type so that one definition serves narrow and wide streams; the tests
// attach Tally to both StdReaderWriter and StdWReaderWriter.
template <typename C> std::basic_ostream<C>& operator<<(std::basic_ostream<C>& stream, const Tally& tally)
{
    return stream << tally.count;
}

template <typename C> std::basic_istream<C>& operator>>(std::basic_istream<C>& stream, Tally& tally)
{
    return stream >> tally.count;
}

/// Writes part of its text and then reports a failed stream.
class FailingWriter : public ReaderWriter
{
public:
    using ReaderWriter::writeText;

    // Overriding this one overload would hide the other writeText overloads of the base by name,
    // which is why the using-declaration above brings them back. The wide overload stays the
    // inherited one and reaches this writer through the narrow form.
    std::ostream& writeText(std::ostream& stream, const Value&, const Options*) const override
    {
        // Text goes out before failbit is set, so the stream holds characters and an error at
        // once. Code that judged success by the presence of output would miss the failure.
        stream << "partial";
        stream.setstate(std::ios::failbit);
        return stream;
    }
};

} // namespace streaming_test

using namespace streaming_test;

namespace {

// getReaderWriter returns null for a type without a reader-writer. Throwing here makes such a test
// fail with a message instead of dereferencing null, so callers can use the reference directly.
const ReaderWriter& readerWriterOf(const Type& type)
{
    const ReaderWriter* readerWriter = type.getReaderWriter();
    if (readerWriter == nullptr)
        throw std::logic_error("no reader-writer attached");
    return *readerWriter;
}

// Safe to call from several tests in any order: the initializer of the function-local static runs
// on the first call and is skipped afterwards, so the types are registered once per process.
void registerTestTypes()
{
    static const bool registered = [] {
        // The reflectors are destroyed when the lambda returns, while the tests go on using what
        // they registered.
        Reflector<Silent> silent("streaming_test::Silent", false);
        Reflector<Broken> broken("streaming_test::Broken", false);
        broken.setReaderWriter(new FailingWriter());
        return true;
    }();
    (void)registered;
}

// Builds the expected byte form of a string: an eight-byte count in the machine's own byte order,
// then the raw characters. The count is a separate argument so that a test can claim more
// characters than it supplies. It counts characters, not bytes: "abc" gives 8 + 3 = 11 bytes, and
// L"abc" with a four-byte wchar_t gives 8 + 12 = 20.
template <typename C> std::string countedBytes(std::uint64_t count, const std::basic_string<C>& characters)
{
    std::string bytes(reinterpret_cast<const char*>(&count), sizeof count);
    bytes.append(reinterpret_cast<const char*>(characters.data()), characters.size() * sizeof(C));
    return bytes;
}

// Several cases separate the read-back form from a stream's default six digits: 5000000000.9 would
// print as 5e+09 there, and 214748.9f as 214749. The case -0.0 checks that the sign of zero
// survives.
TEST(ValueText, ToStringUsesTheStandardFormAndFloatingNumbersThatReadBack)
{
    struct Case
    {
        Value value;
        std::string text;
    };
    const std::vector<Case> cases = {
        {Value(-42), "-42"},
        {Value(true), "1"},
        {Value('x'), "x"},
        {Value(3.14159265), "3.14159265"},
        {Value(0.1), "0.1"},
        {Value(5000000000.9), "5000000000.9"},
        {Value(1234567.0), "1234567"},
        {Value(1e20), "1e+20"},
        {Value(-0.0), "-0"},
        {Value(214748.9f), "214748.9"},
        {Value(std::numeric_limits<double>::infinity()), "inf"},
        {Value(std::string("several words here")), "several words here"},
    };
    // The long double case depends on the platform's arithmetic, so it is kept out of the table
    // and runs only when the helper allows it.
    if (testsupport::longDoubleArithmeticIsExact())
    {
        EXPECT_EQ(Value(0.1L).toString(), "0.1");
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.toString(), c.text);
        // Building the wide text character by character is a correct widening here because the
        // texts in the table are plain ASCII.
        EXPECT_EQ(c.value.toWString(), std::wstring(c.text.begin(), c.text.end()));
    }
}

// Unlike toString, writeText on a stream supplied by the caller obeys that stream's settings. The
// same 3.14159265 becomes 3.14159 with the default precision of six, and +3.14 with precision
// three and showpos.
TEST(ValueText, ACallersStreamKeepsItsPrecisionAndFlags)
{
    const Value pi(3.14159265);
    std::ostringstream narrow;
    readerWriterOf(typeOf<double>()).writeText(narrow, pi, nullptr);
    EXPECT_EQ(narrow.str(), "3.14159");

    // The wide write goes through the narrow one with the wide stream's settings.
    std::wostringstream wide;
    wide.precision(3);
    wide.setf(std::ios::showpos);
    readerWriterOf(typeOf<double>()).writeText(wide, pi, nullptr);
    EXPECT_EQ(wide.str(), L"+3.14");
}

// Inserting a char* into a stream would normally print the characters it points to. A Value
// holding one prints the address instead, so the expected text is made by inserting the same
// pointer as const void*.
TEST(ValueText, CharPointerPrintsAnAddress)
{
    char text[] = "abc";
    std::ostringstream address;
    address << static_cast<const void*>(text);
    EXPECT_EQ(Value(static_cast<char*>(text)).toString(), address.str());
}

TEST(ValueText, ToWStringWidensTheNarrowFormOrWritesWideDirectly)
{
    EXPECT_EQ(Value(7).toWString(), L"7");
    EXPECT_EQ(Value(std::wstring(L"wide text")).toWString(), L"wide text");
    // The explicit length 3 is needed on both sides, since construction from the pointer alone
    // would stop at the null character and the test would compare just "a".
    EXPECT_EQ(Value(std::string("a\0b", 3)).toWString(), std::wstring(L"a\0b", 3));
}

TEST(ValueText, EmptyValueHasNoText)
{
    EXPECT_EQ(messageOf<EmptyValueException>([] { (void)Value().toString(); }),
              "cannot retrieve an empty value");
    EXPECT_EQ(messageOf<EmptyValueException>([] { (void)Value().toWString(); }),
              "cannot retrieve an empty value");
}

// Three refusals that must stay distinct: wchar_t has a reader-writer but no narrow text form,
// Silent is registered without a reader-writer, and Unregistered has no definition at all.
TEST(ValueText, TypesWithoutNarrowTextOrReaderWriterAreRefused)
{
    // Has to come before the Silent cases; without the registration, Silent would be no more
    // defined than Unregistered, and a different exception would be expected.
    registerTestTypes();
    EXPECT_EQ(messageOf<StreamingNotSupportedException>([] { (void)Value(L'w').toString(); }),
              "writing to text stream is not supported on type `wchar_t'");
    EXPECT_EQ(messageOf<StreamingNotSupportedException>([] { (void)Value(Silent()).toString(); }),
              "streaming is not supported on type `streaming_test::Silent'");
    EXPECT_EQ(messageOf<StreamingNotSupportedException>([] { (void)Value(Silent()).toWString(); }),
              "streaming is not supported on type `streaming_test::Silent'");
    EXPECT_EQ(messageOf<TypeNotDefinedException>([] { (void)Value(Unregistered()).toString(); }),
              "type `streaming_test::Unregistered' is declared but not defined");
}

// The characters FailingWriter managed to write must not be returned as if they were the whole
// text; both toString and toWString turn the failed stream into an exception.
TEST(ValueText, FailedWriteIsReported)
{
    registerTestTypes();
    // Braces are needed: with parentheses, Value broken(Broken()) would declare a function instead
    // of a variable.
    const Value broken{Broken()};
    EXPECT_EQ(messageOf<StreamWriteErrorException>([&] { (void)broken.toString(); }),
              "an error occured while trying to write to a stream");
    EXPECT_EQ(messageOf<StreamWriteErrorException>([&] { (void)broken.toWString(); }),
              "an error occured while trying to write to a stream");

    // Called directly, the wide write does not throw. The failure of the narrow write beneath it
    // has to show up as the state of the wide stream.
    std::wostringstream wide;
    readerWriterOf(broken.getType()).writeText(wide, broken, nullptr);
    EXPECT_TRUE(wide.fail());
}

// A read into an empty Value leaves an int behind even when it fails: "abc" sets failbit and gives
// 0. Reading stops at the first character that does not belong, so "12abc" succeeds with 12.
TEST(TextRead, IntReadIntoAnEmptyValue)
{
    struct Case
    {
        const char* input;
        int value;
        bool failed;
    };
    const std::vector<Case> cases = {
        {"12abc", 12, false},
        {"abc", 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.input);
        std::istringstream input(c.input);
        Value value;
        readerWriterOf(typeOf<int>()).readText(input, value, nullptr);
        EXPECT_EQ(input.fail(), c.failed);
        // An assertion that ends the test, because the extracted number says little if the Value
        // holds another type.
        ASSERT_EQ(&value.getType(), &typeOf<int>());
        EXPECT_EQ(extract<int>(value), c.value);
    }
}

// Digits and the lower-case words are accepted whatever the stream's boolalpha flag says. A failed
// read still leaves a bool: "2" fails but gives true, while "True", "tru" and empty input fail and
// give false.
TEST(TextRead, BoolReadsNumbersAndWords)
{
    struct Case
    {
        const char* input;
        bool value;
        bool failed;
    };
    const std::vector<Case> cases = {
        {"1", true, false}, {"0", false, false},   {" true", true, false}, {"false rest", false, false},
        {"2", true, true},  {"True", false, true}, {"tru", false, true},   {"", false, true},
    };
    // Running the table under both flag settings with the same expectations shows that the flag
    // does not influence the reading.
    for (bool alphabetic : {false, true})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.input) + (alphabetic ? " with boolalpha" : ""));
            std::istringstream input(c.input);
            if (alphabetic)
                input.setf(std::ios::boolalpha);
            Value value;
            readerWriterOf(typeOf<bool>()).readText(input, value, nullptr);
            EXPECT_EQ(input.fail(), c.failed);
            EXPECT_EQ(extract<bool>(value), c.value);
            // The stream's own flags are as they were.
            EXPECT_EQ((input.flags() & std::ios::boolalpha) != 0, alphabetic);
        }
    }
    // Writing keeps the numeric form.
    std::ostringstream output;
    readerWriterOf(typeOf<bool>()).writeText(output, Value(true), nullptr);
    EXPECT_EQ(output.str(), "1");
}

// The text form of a string is not symmetric: writing emits the whole text, while reading takes
// one blank-delimited word. Only the binary form brings "first second" back complete.
TEST(TextRead, StringReadsOneWord)
{
    const Value written(std::string("first second"));
    std::istringstream input(written.toString());
    Value read;
    readerWriterOf(typeOf<std::string>()).readText(input, read, nullptr);
    EXPECT_EQ(extract<std::string>(read), "first");
}

TEST(TextRead, PointerTextRoundTrip)
{
    int datum = 0;
    const ReaderWriter& pointers = readerWriterOf(typeOf<int*>());
    std::stringstream text;
    pointers.writeText(text, Value(&datum), nullptr);
    // Starts out holding a string so that the read must replace both the type and the content. An
    // int reader given a Value of another type refuses instead, as ValueOfAnotherTypeIsRefused
    // shows.
    Value read(std::string("replaced"));
    pointers.readText(text, read, nullptr);
    EXPECT_FALSE(text.fail());
    EXPECT_EQ(&read.getType(), &typeOf<int*>());
    EXPECT_EQ(extract<int*>(read), &datum);
}

// The message names the type held by the Value, not the one the reader-writer serves. The wchar_t
// reader with an empty Value therefore reports `void', the name used for a Value that holds
// nothing.
TEST(DefaultOperations, UnsupportedOperationsNameTheValueType)
{
    // A plain ReaderWriter overrides nothing, so the calls through it reach the default
    // implementations that throw.
    const ReaderWriter base;
    std::ostringstream out;
    std::istringstream in("1");
    std::wistringstream wideIn(L"1");
    struct Case
    {
        std::function<void()> operation;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[&] { base.writeText(out, Value(1), nullptr); },
         "writing to text stream is not supported on type `int'"},
        {[&] {
             Value v(1);
             base.readText(in, v, nullptr);
         },
         "reading from text stream is not supported on type `int'"},
        {[&] {
             Value v(1);
             base.readText(wideIn, v, nullptr);
         },
         "reading from text stream is not supported on type `int'"},
        {[&] { base.writeBinary(out, Value(1.5), nullptr); },
         "writing to binary stream is not supported on type `double'"},
        {[&] {
             Value v;
             base.readBinary(in, v, nullptr);
         },
         "reading from binary stream is not supported on type `void'"},
        {[&] {
             // Even a working reader-writer keeps some defaults: the int one reads no wide text,
             // and the wchar_t one in the next case reads no narrow text.
             Value v(3);
             readerWriterOf(typeOf<int>()).readText(wideIn, v, nullptr);
         },
         "reading from text stream is not supported on type `int'"},
        {[&] {
             Value v;
             readerWriterOf(typeOf<wchar_t>()).readText(in, v, nullptr);
         },
         "reading from text stream is not supported on type `void'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageOf<StreamingNotSupportedException>(c.operation), c.message);
}

TEST(DefaultOperations, OptionsDefaultToTextOutput)
{
    ReaderWriter::Options options;
    EXPECT_FALSE(options.getNumericOutput());
    options.setNumericOutput(true);
    EXPECT_TRUE(options.getNumericOutput());
}

TEST(BinaryForm, IntIsItsOwnBytes)
{
    const ReaderWriter& ints = readerWriterOf(typeOf<int>());
    std::stringstream bytes;
    ints.writeBinary(bytes, Value(-123456), nullptr);
    // The size check pins the format: the bytes of the int alone, with no type mark or length in
    // front of them.
    EXPECT_EQ(bytes.str().size(), sizeof(int));
    Value read;
    ints.readBinary(bytes, read, nullptr);
    EXPECT_FALSE(bytes.fail());
    EXPECT_EQ(extract<int>(read), -123456);
}

// A scalar read that runs out of bytes must leave the Value as it was, even when part of the
// number was available. For example, two bytes are offered where sizeof(int) are needed.
TEST(BinaryForm, ShortScalarInputFailsAndKeepsTheHeldValue)
{
    struct Case
    {
        const char* label;
        Value previous;
        std::size_t available;
    };
    const std::vector<Case> cases = {
        {"int, 2 bytes", Value(-123456), 2},
        {"double, 2 bytes", Value(2.5), 2},
        {"double, all but one byte", Value(2.5), sizeof(double) - 1},
        {"long long, no byte", Value(1LL << 40), 0},
        {"unsigned short, 1 byte", Value(static_cast<unsigned short>(512)), 1},
        {"bool, no byte", Value(true), 0},
        {"wchar_t, all but one byte", Value(L'w'), sizeof(wchar_t) - 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The filler differs from the bytes of the held values, so a read that copied the few
        // available bytes into the Value before failing would show in the comparison below.
        std::istringstream bytes(std::string(c.available, '\x55'));
        Value value = c.previous;
        readerWriterOf(value.getType()).readBinary(bytes, value, nullptr);
        EXPECT_TRUE(bytes.fail());
        // The type is checked first because equality between Values can hold across types, as it
        // does for the string "5" and the int 5.
        ASSERT_EQ(&value.getType(), &c.previous.getType());
        EXPECT_TRUE(value == c.previous);
    }
}

// The Value starts as true, so byte 0 has to overwrite it and byte 5 has to leave it alone. A byte
// other than 0 or 1 is no valid bool representation and must not be copied into one.
TEST(BinaryForm, BoolAcceptsOnlyZeroAndOne)
{
    struct Case
    {
        char byte;
        bool failed;
        bool value;
    };
    const std::vector<Case> cases = {{0, false, false}, {1, false, true}, {5, true, true}};
    for (const Case& c : cases)
    {
        // Converted to int so that a failure shows the number instead of an unprintable character.
        SCOPED_TRACE(static_cast<int>(c.byte));
        std::istringstream bytes(std::string(1, c.byte));
        Value value(true);
        readerWriterOf(typeOf<bool>()).readBinary(bytes, value, nullptr);
        EXPECT_EQ(bytes.fail(), c.failed);
        EXPECT_EQ(extract<bool>(value), c.value);
    }
}

TEST(BinaryForm, NarrowStringsRoundTrip)
{
    // The length 11 is 3 + 1 + 6 + 1, which keeps the inner and the final null character in the
    // text. The last entry holds bytes that are not valid UTF-8, since the byte form must not
    // interpret them.
    const std::vector<std::string> texts = {
        "",
        "words with spaces",
        std::string("nul\0inside\0", 11),
        "\xff\xfe\x80 non-ascii \xc3\xa9",
    };
    const ReaderWriter& strings = readerWriterOf(typeOf<std::string>());
    for (const std::string& text : texts)
    {
        std::stringstream bytes;
        strings.writeBinary(bytes, Value(text), nullptr);
        // Comparing the written bytes as well as the round trip fixes the layout itself; a
        // matching change to writer and reader would pass the round trip alone.
        EXPECT_EQ(bytes.str(), countedBytes(text.size(), text));
        Value read;
        strings.readBinary(bytes, read, nullptr);
        EXPECT_FALSE(bytes.fail());
        EXPECT_EQ(extract<std::string>(read), text);
    }
}

TEST(BinaryForm, WideStringsRoundTrip)
{
    // The length 10 is 3 + 1 + 6, taking in the inner null. Where wchar_t has 16 bits, the last
    // character takes two units, and the count follows size() by counting units.
    const std::vector<std::wstring> texts = {
        L"",
        L"wide words with spaces",
        std::wstring(L"nul\0inside", 10),
        L"\u00e9\u4e2d\U0001F600",
    };
    const ReaderWriter& strings = readerWriterOf(typeOf<std::wstring>());
    for (const std::wstring& text : texts)
    {
        std::stringstream bytes;
        strings.writeBinary(bytes, Value(text), nullptr);
        EXPECT_EQ(bytes.str(), countedBytes(text.size(), text));
        // Begins with other content, so that the empty text too must be seen to replace it.
        Value read(std::wstring(L"previous"));
        strings.readBinary(bytes, read, nullptr);
        EXPECT_FALSE(bytes.fail());
        EXPECT_EQ(extract<std::wstring>(read), text);
    }
}

// The inputs are a text three bytes short, half a count, no bytes, the largest possible count with
// three characters, and a count of 2^40 backed by 100000 characters. In each case the read has to
// end in a failed stream; an exception from allocating the claimed size would fail the test. The
// previous string must remain, so it cannot be overwritten while characters are still arriving.
TEST(BinaryForm, ShortOrHostileNarrowInputKeepsThePreviousString)
{
    const std::string full = countedBytes(std::string("complete text").size(), std::string("complete text"));
    const std::vector<std::string> inputs = {
        full.substr(0, full.size() - 3),
        full.substr(0, 4),
        "",
        countedBytes(std::numeric_limits<std::uint64_t>::max(), std::string("abc")),
        countedBytes(std::uint64_t(1) << 40, std::string(100000, 'x')),
    };
    for (const std::string& input : inputs)
    {
        SCOPED_TRACE(input.size());
        std::istringstream bytes(input);
        Value value(std::string("previous"));
        readerWriterOf(typeOf<std::string>()).readBinary(bytes, value, nullptr);
        EXPECT_TRUE(bytes.fail());
        EXPECT_EQ(extract<std::string>(value), "previous");
    }
}

TEST(BinaryForm, ShortOrHostileWideInputKeepsThePreviousString)
{
    // Cutting one byte leaves the last wide character incomplete. The second input divides the
    // maximum by sizeof(wchar_t), so the size in bytes still fits 64 bits: a check for overflow in
    // the multiplication would not reject it, and the missing characters must.
    const std::string full = countedBytes(std::wstring(L"complete").size(), std::wstring(L"complete"));
    const std::vector<std::string> inputs = {
        full.substr(0, full.size() - 1),
        countedBytes(std::numeric_limits<std::uint64_t>::max() / sizeof(wchar_t), std::wstring(L"abc")),
    };
    for (const std::string& input : inputs)
    {
        std::istringstream bytes(input);
        Value value(std::wstring(L"previous"));
        readerWriterOf(typeOf<std::wstring>()).readBinary(bytes, value, nullptr);
        EXPECT_TRUE(bytes.fail());
        EXPECT_EQ(extract<std::wstring>(value), L"previous");
    }
}

// The binary operations and the text read demand the exact type and convert nothing. The message
// shows what was needed: a const int & for writing and an int & for reading.
TEST(BinaryForm, ValueOfAnotherTypeIsRefused)
{
    const ReaderWriter& ints = readerWriterOf(typeOf<int>());
    // Holds enough bytes for an int, so the refusal can only come from the type of the Value.
    std::stringstream bytes(std::string(sizeof(int), '\0'));
    Value other(2.5);
    struct Case
    {
        std::function<void()> operation;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[&] { ints.writeBinary(bytes, other, nullptr); },
         "cannot convert from type `double' to type `const int &'"},
        {[&] { ints.readBinary(bytes, other, nullptr); },
         "cannot convert from type `double' to type `int &'"},
        {[&] { ints.readText(bytes, other, nullptr); }, "cannot convert from type `double' to type `int &'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageOf<TypeConversionException>(c.operation), c.message);
    // A refused read leaves the double untouched.
    EXPECT_EQ(extract<double>(other), 2.5);
}

TEST(BinaryForm, StreamOperatorReaderWritersRefuseTypesNotTriviallyCopyable)
{
    const StdReaderWriter<Tally> narrow;
    const StdWReaderWriter<Tally> wide;
    // Filled beforehand with as many bytes as a Tally has, so the checks after the loop can show
    // that a refused write added nothing and a refused read consumed nothing that left a mark on
    // the stream state.
    std::stringstream bytes(std::string(sizeof(Tally), '\x01'));
    Value tally{Tally(7)};
    struct Case
    {
        std::function<void()> operation;
        std::string message;
    };
    const std::vector<Case> cases = {
        {[&] { narrow.writeBinary(bytes, tally, nullptr); },
         "writing to binary stream is not supported on type `streaming_test::Tally'"},
        {[&] { narrow.readBinary(bytes, tally, nullptr); },
         "reading from binary stream is not supported on type `streaming_test::Tally'"},
        {[&] { wide.writeBinary(bytes, tally, nullptr); },
         "writing to binary stream is not supported on type `streaming_test::Tally'"},
        {[&] { wide.readBinary(bytes, tally, nullptr); },
         "reading from binary stream is not supported on type `streaming_test::Tally'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageOf<StreamingNotSupportedException>(c.operation), c.message);
    EXPECT_EQ(bytes.str(), std::string(sizeof(Tally), '\x01'));
    EXPECT_TRUE(bytes.good());
    EXPECT_EQ(extract<const Tally&>(tally).count, 7);

    // The text forms still work.
    std::ostringstream text;
    narrow.writeText(text, tally, nullptr);
    EXPECT_EQ(text.str(), "7");
}

} // namespace
