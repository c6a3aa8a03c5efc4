// Conversion: the decision order of tryConvertTo (own type, undefined
// source, constness, registered paths, text), convertTo's failure, the
// composite converter, and numeric text for enumerations.

#include <vlmKalidor/vlmKalidor.h>

#include "FixtureMethod.h"
#include "ThrownMessage.h"

#include <gtest/gtest.h>

#include <locale>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

using namespace vlmKalidor;
using fixture::typeOf;
using testsupport::messageOf;

namespace conversion_test {

// Exercises conversion between Value types with small structs and an enum, plus converters and
// reader-writers written for the purpose. The fixture registers them once per process, and the
// tests then convert Values and compare the resulting type, content, text or exception message.
// Converters that log append to the shared vector `steps`, which is cleared before each test, so a
// test can tell which of them ran and in what order. The composite tests build their converters
// locally and do not need the registered ones.
struct Plain
{};

// Must stay without a Reflector: the tests rely on its type being declared but not defined.
struct Unregistered
{};

// Three types joined only by static converters: Start -> Middle -> End.
struct Start
{
    int amount;
};

struct Middle
{
    int amount;
};

struct End
{
    int amount;
};

// Its registered converter to int throws, which shows what tryConvertTo does with an exception
// from a converter.
struct Exploding
{};

struct Gadget
{};

/// Written as its amount and currency, with a blank between them.
struct Price
{
    double amount;
};

enum Color
{
    RED = 1,
    GREEN = 2
};

/// The order in which the test converters ran.
std::vector<std::string> steps;

/// Converts From to To by copying the amount, scaled, and logs the step.
template <typename From, typename To> struct ScalingConverter : Converter
{
    // Inside the initializer list `name` means the parameter, so std::move(name) moves the
    // argument into the member of the same name.
    ScalingConverter(std::string name, int factor) : name(std::move(name)), factor(factor) {}

    CastType castType() const override { return CAST_STATIC; }
    Value apply(const Value& source) const override
    {
        // Logged before the extraction, so a step that fails on its source still shows up in
        // `steps`.
        steps.push_back(name);
        // To is brace-initialized from a single int, so it has to be an aggregate whose first
        // member is the amount.
        return Value(To{extract<From>(source).amount * factor});
    }

    std::string name;
    int factor;
};

/// Logs whether it was handed an empty Value, and returns `result`.
struct RecordingConverter : Converter
{
    RecordingConverter(std::string name, Value result) : name(std::move(name)), result(std::move(result)) {}

    CastType castType() const override { return CAST_STATIC; }
    Value apply(const Value& source) const override
    {
        // An empty source is logged without calling toString() on it; a Value holding 1 gives
        // "vanishing got 1".
        steps.push_back(name + (source.isEmpty() ? " got empty" : " got " + source.toString()));
        return result;
    }

    std::string name;
    Value result;
};

// Throws whatever the source is, and logs nothing.
struct ThrowingConverter : Converter
{
    CastType castType() const override { return CAST_STATIC; }
    Value apply(const Value&) const override { throw InvokeNotImplementedException(); }
};

/// Writes the label of a Color, or its number when asked for numeric output.
class ColorReaderWriter : public ReaderWriter
{
public:
    using ReaderWriter::writeText;

    std::ostream& writeText(std::ostream& stream, const Value& value, const Options* options) const override
    {
        const Color color = extract<Color>(value);
        // `options` may be null, so it is tested before use. With numeric output GREEN is written
        // as 2, which a number reader can take; the word "green" would not parse.
        if (options != nullptr && options->getNumericOutput())
            return stream << static_cast<int>(color);
        return stream << (color == RED ? "red" : "green");
    }
};

class PriceReaderWriter : public ReaderWriter
{
public:
    using ReaderWriter::writeText;

    std::ostream& writeText(std::ostream& stream, const Value& value, const Options*) const override
    {
        const double amount = extract<Price>(value).amount;
        // A negative amount writes nothing and leaves the stream in its good state, so a test can
        // tell empty output from a failed conversion.
        if (amount < 0)
            return stream;
        return stream << amount << " USD";
    }
};

/// A decimal comma and groups of three digits separated by points.
struct CommaNumbers : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The string holds one char of value 3, a group size rather than the digit '3'. The last size
    // repeats, so under this facet 1234567.5 would print as 1.234.567,5.
    std::string do_grouping() const override { return "\3"; }
};

} // namespace conversion_test

using namespace conversion_test;

namespace {

class Conversion : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The static's initializer runs once per process, so running the suite again, as with a
        // repeat option, does not describe the types or add the converters a second time.
        static const bool registered = [] {
            Reflector<Plain> plain("conversion_test::Plain", false);
            Reflector<Start> start("conversion_test::Start", false);
            Reflector<Middle> middle("conversion_test::Middle", false);
            Reflector<End> end("conversion_test::End", false);
            // Start to End gets no direct converter here, so that conversion has to go through
            // Middle.
            start.addConverter(typeOf<Start>(), typeOf<Middle>(),
                               new ScalingConverter<Start, Middle>("to middle", 2));
            middle.addConverter(typeOf<Middle>(), typeOf<End>(),
                                new ScalingConverter<Middle, End>("to end", 10));

            Reflector<Exploding> exploding("conversion_test::Exploding", false);
            exploding.addConverter(typeOf<Exploding>(), typeOf<int>(), new ThrowingConverter());

            // A static converter that would remove constness: never reached.
            Reflector<Gadget> gadget("conversion_test::Gadget", false);
            // If this converter ran it would log to `steps`, which the test of impossible
            // conversions expects to stay empty.
            gadget.addConverter(typeOf<const Gadget*>(), typeOf<Gadget*>(),
                                new RecordingConverter("unconst", Value(static_cast<Gadget*>(nullptr))));

            Reflector<Price> price("conversion_test::Price", false);
            price.setReaderWriter(new PriceReaderWriter());

            Reflector<Color> color("conversion_test::Color", false);
            color.addEnumLabel(RED, "red");
            color.addEnumLabel(GREEN, "green");
            color.setReaderWriter(new ColorReaderWriter());
            return true;
        }();
        (void)registered;
    }

    // `steps` is a global shared by the tests; without this, entries of an earlier test would
    // break the exact comparisons.
    void SetUp() override { steps.clear(); }
};

// Builds the expected text from displayName(), so the table of failures needs no spelled-out type
// names. The wording with literal names is pinned by ConversionMessagesNameBothTypes.
std::string conversionMessage(const ExtendedTypeInfo& from, const ExtendedTypeInfo& to)
{
    return "cannot convert from type `" + from.displayName() + "' to type `" + to.displayName() + "'";
}

TEST_F(Conversion, OwnTypeGivesACopyWithoutAnyService)
{
    const Value plain{Plain()};
    const Value copy = plain.convertTo(plain.getType());
    EXPECT_EQ(&copy.getType(), &typeOf<Plain>());
    // Different addresses show that the result holds its own Plain and does not alias the source.
    EXPECT_NE(&extract<const Plain&>(copy), &extract<const Plain&>(plain));

    // Even a type nobody described converts to itself.
    const Value unregistered{Unregistered()};
    EXPECT_FALSE(unregistered.tryConvertTo(unregistered.getType()).isEmpty());
}

TEST_F(Conversion, BuiltInValuesConvertAsNumbersOrThroughText)
{
    struct Case
    {
        const char* label;
        Value source;
        const Type& target;
        std::string text;
    };
    // The last column is the text of the converted value, not of the source: 2.5 becomes the int
    // 2, so its fraction is dropped.
    const std::vector<Case> cases = {
        {"int to double", Value(5), typeOf<double>(), "5"},
        {"int to string", Value(5), typeOf<std::string>(), "5"},
        {"double to int", Value(2.5), typeOf<int>(), "2"},
        {"string to int", Value(std::string("42")), typeOf<int>(), "42"},
        {"bool to int", Value(true), typeOf<int>(), "1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const Value converted = c.source.convertTo(c.target);
        // Types are compared by address, which relies on typeOf giving the same Type object each
        // time.
        EXPECT_EQ(&converted.getType(), &c.target);
        EXPECT_EQ(converted.toString(), c.text);
    }
    // The text "5" looks the same for an int and a double, so the value is also extracted in its
    // target type.
    EXPECT_EQ(extract<double>(Value(5).convertTo(typeOf<double>())), 5.0);
    EXPECT_EQ(extract<int>(Value(std::string("42")).convertTo(typeOf<int>())), 42);
}

TEST_F(Conversion, ImpossibleConversionsGiveEmptyOrThrow)
{
    int datum = 1;
    Gadget gadget;
    struct Case
    {
        const char* label;
        Value source;
        const Type& target;
    };
    // Covers range, pointer, constness and missing reader-writer failures. For example, -1 to
    // unsigned int must fail instead of wrapping round to a large number.
    const std::vector<Case> cases = {
        {"text that is no number", Value(std::string("hello world")), typeOf<int>()},
        {"int out of the unsigned range", Value(-1), typeOf<unsigned int>()},
        {"pointer to void pointer", Value(&datum), typeOf<void*>()},
        {"pointer to a number", Value(&datum), typeOf<int>()},
        {"pointer to a string", Value(&datum), typeOf<std::string>()},
        {"const pointer to pointer", Value(static_cast<const int*>(&datum)), typeOf<int*>()},
        {"const pointer with a static converter", Value(static_cast<const Gadget*>(&gadget)),
         typeOf<Gadget*>()},
        {"type without reader-writer", Value(Plain()), typeOf<int>()},
        {"int to a type without reader-writer", Value(3), typeOf<Plain>()},
        {"text that reads as an address", Value(std::string("0x10")), typeOf<void*>()},
        {"number to a typed pointer", Value(42), typeOf<int*>()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // The same failure is checked both ways: tryConvertTo reports it by an empty Value,
        // convertTo by an exception naming both types.
        EXPECT_TRUE(c.source.tryConvertTo(c.target).isEmpty());
        EXPECT_EQ(
            messageOf<TypeConversionException>([&] { (void)c.source.convertTo(c.target); }),
            conversionMessage(c.source.getType().getExtendedTypeInfo(), c.target.getExtendedTypeInfo()));
    }
    // No logging converter ran, so the static converter from const Gadget* to Gadget* was passed
    // over and not merely unsuccessful.
    EXPECT_TRUE(steps.empty());
}

TEST_F(Conversion, ConversionMessagesNameBothTypes)
{
    EXPECT_EQ(messageOf<TypeConversionException>([] { (void)Value(-1).convertTo(typeOf<unsigned int>()); }),
              "cannot convert from type `int' to type `unsigned int'");
    int datum = 0;
    EXPECT_EQ(messageOf<TypeConversionException>([&] { (void)Value(&datum).convertTo(typeOf<void*>()); }),
              "cannot convert from type `int*' to type `void*'");
}

TEST_F(Conversion, AStringKeepsTheWholeTextInTheClassicLocale)
{
    const Value price(Price{1234.5});
    EXPECT_EQ(extract<std::string>(price), "1234.5 USD");
    EXPECT_EQ(price.toString(), "1234.5 USD");
    // A writer that writes nothing gives the empty string.
    EXPECT_EQ(extract<std::string>(Value(Price{-1})), "");
    // Read from the text route, a number still ends at what its reader takes.
    EXPECT_EQ(extract<double>(price), 1234.5);

    // New streams take the global locale, so with this one 1234.5 would come out as 1.234,5 if the
    // conversion did not use the classic locale. The locale object owns the facet and deletes it.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers()));
    const std::string converted = extract<std::string>(price);
    const std::string printed = price.toString();
    const std::wstring wide = price.toWString();
    // Restored before the expectations, so that neither their failure output nor later tests run
    // under the comma locale.
    std::locale::global(previous);
    EXPECT_EQ(converted, "1234.5 USD");
    EXPECT_EQ(printed, "1234.5 USD");
    EXPECT_EQ(wide, L"1234.5 USD");
}

TEST_F(Conversion, ReinterpretConverterIsFoundOnlyByDirectLookup)
{
    int datum = 0;
    const Value pointer(&datum);
    ConverterList path;
    EXPECT_FALSE(Reflection::getConversionPath(typeOf<int*>(), typeOf<void*>(), path));

    const Converter* converter = Reflection::getConverter(typeOf<int*>(), typeOf<void*>());
    // An ASSERT, since the lines below dereference the pointer.
    ASSERT_NE(converter, nullptr);
    EXPECT_EQ(converter->castType(), CAST_REINTERPRET);
    const Value address = converter->apply(pointer);
    EXPECT_EQ(&address.getType(), &typeOf<void*>());
    // The converted pointer must still hold the address of `datum`.
    EXPECT_EQ(extract<void*>(address), static_cast<void*>(&datum));
}

TEST_F(Conversion, UnsupportedTextOperationsPropagate)
{
    // Here tryConvertTo throws instead of returning an empty Value. The first case fails while
    // writing the source as text, the second while reading the target from it.
    EXPECT_EQ(messageOf<StreamingNotSupportedException>(
                  [] { (void)Value(std::wstring(L"x")).tryConvertTo(typeOf<int>()); }),
              "writing to text stream is not supported on type `" +
                  extendedTypeOf<std::wstring>().displayName() + "'");
    EXPECT_EQ(messageOf<StreamingNotSupportedException>(
                  [] { (void)Value(7).tryConvertTo(typeOf<std::wstring>()); }),
              "reading from text stream is not supported on type `void'");
}

TEST_F(Conversion, EmptyOrUndefinedSourcesAreErrors)
{
    EXPECT_EQ(messageOf<EmptyValueException>([] { (void)Value().tryConvertTo(typeOf<int>()); }),
              "cannot retrieve an empty value");
    EXPECT_EQ(messageOf<EmptyValueException>([] { (void)Value().convertTo(typeOf<int>()); }),
              "cannot retrieve an empty value");
    // Converting this type to itself succeeds, as OwnTypeGivesACopyWithoutAnyService shows;
    // another target needs the type to be defined.
    EXPECT_EQ(
        messageOf<TypeNotDefinedException>([] { (void)Value(Unregistered()).tryConvertTo(typeOf<int>()); }),
        "type `conversion_test::Unregistered' is declared but not defined");
}

TEST_F(Conversion, RegisteredStaticConvertersAreChained)
{
    const Value converted = Value(Start{3}).convertTo(typeOf<End>());
    EXPECT_EQ(&converted.getType(), &typeOf<End>());
    // 3 * 2 = 6 in Middle, then 6 * 10 = 60 in End.
    EXPECT_EQ(extract<End>(converted).amount, 60);
    EXPECT_EQ(steps, (std::vector<std::string>{"to middle", "to end"}));
}

TEST_F(Conversion, ConverterFailuresPropagate)
{
    EXPECT_EQ(messageOf<InvokeNotImplementedException>(
                  [] { (void)Value(Exploding()).tryConvertTo(typeOf<int>()); }),
              "invoke() not implemented");
}

TEST_F(Conversion, EnumerationsConvertToNumbersAsNumbers)
{
    struct Case
    {
        const Type& target;
        std::string text;
    };
    // The same GREEN gives its number for integer targets but its label for a string.
    const std::vector<Case> cases = {
        {typeOf<int>(), "2"},
        {typeOf<unsigned int>(), "2"},
        {typeOf<std::string>(), "green"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Value(GREEN).convertTo(c.target).toString(), c.text);
}

TEST_F(Conversion, CompositeAppliesItsStepsInOrder)
{
    // The list holds the addresses of these local converters, so they are declared before the
    // composite and outlive it.
    const ScalingConverter<Start, Middle> first("first", 2);
    const ScalingConverter<Middle, End> second("second", 5);
    ConverterList list{&first, &second};
    const CompositeConverter composite(list);
    // The constructor takes the entries out of the caller's list, so the list cannot be reused for
    // a second composite.
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(composite.castType(), CAST_COMPOSITE);

    const Value source(Start{4});
    const Value result = composite.apply(source);
    // 4 * 2 = 8, then 8 * 5 = 40; the source keeps its 4.
    EXPECT_EQ(extract<End>(result).amount, 40);
    EXPECT_EQ(extract<Start>(source).amount, 4);
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "second"}));
}

TEST_F(Conversion, CompositePassesAnEmptyStepResultOn)
{
    const RecordingConverter vanishing("vanishing", Value());
    const RecordingConverter next("next", Value(9));
    ConverterList list{&vanishing, &next};
    const CompositeConverter composite(list);
    // The empty result of the first step does not end the chain: the second step still runs on it,
    // and its 9 is the outcome.
    EXPECT_EQ(extract<int>(composite.apply(Value(1))), 9);
    EXPECT_EQ(steps, (std::vector<std::string>{"vanishing got 1", "next got empty"}));
}

TEST_F(Conversion, CompositeWithoutStepsCopiesItsSource)
{
    ConverterList list;
    const CompositeConverter composite(list);
    const Value source(std::string("same"));
    const Value result = composite.apply(source);
    EXPECT_EQ(extract<std::string>(result), "same");
    // With no step to apply, the result is still a separate string and not a reference to the
    // source's.
    EXPECT_NE(&extract<const std::string&>(result), &extract<const std::string&>(source));
}

} // namespace
