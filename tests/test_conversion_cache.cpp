// Conversions remember their route per pair of types: the path of
// converters, or the text route with its reader-writers. The routes follow
// every registry change that can alter them (a converter added or
// replaced, a type described again, a reader-writer set, enumeration labels
// added, a declared type defined), are gone after Reflection::uninitialize,
// and serve several threads at once.

#include <vlmKalidor/vlmKalidor.h>

#include "Concurrency.h"
#include "FreshRegistry.h"
#include "ThrownMessage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

using namespace vlmKalidor;
using testsupport::failuresOnThreads;
using testsupport::notDefinedMessage;

namespace conversion_cache_test {

struct Celsius
{
    int degrees;
};
struct Kelvin
{
    int degrees;
};
struct Rankine
{
    int degrees;
};
struct Declared
{
    int degrees;
};
struct Described
{};
template <int N> struct Phase
{
    int degrees;
};

enum Shade
{
    LIGHT = 1,
    DARK = 2
};

/// Writes a Shade as a word, or as its number when asked for numeric output.
class ShadeReaderWriter : public ReaderWriter
{
public:
    using ReaderWriter::writeText;

    std::ostream& writeText(std::ostream& stream, const Value& value, const Options* options) const override
    {
        const Shade shade = extract<Shade>(value);
        if (options != nullptr && options->getNumericOutput())
            return stream << static_cast<int>(shade);
        return stream << (shade == LIGHT ? "light" : "dark");
    }
};

/// Converts From to To by adding `offset` to the degrees.
template <typename From, typename To> struct OffsetConverter : Converter
{
    explicit OffsetConverter(int offset) : offset(offset) {}

    CastType castType() const override { return CAST_STATIC; }
    Value apply(const Value& source) const override
    {
        return Value(To{extract<From>(source).degrees + offset});
    }

    int offset;
};

} // namespace conversion_cache_test

using namespace conversion_cache_test;

namespace {

template <typename T> const Type& registered()
{
    return Reflection::getType(extendedTypeOf<T>());
}

template <typename From, typename To> void addOffsetConverter(Reflector<From>& from, int offset)
{
    from.addConverter(registered<From>(), registered<To>(), new OffsetConverter<From, To>(offset));
}

template <typename To> std::string degreesOf(const Value& converted)
{
    if (converted.isEmpty())
        return "empty";
    return std::to_string(extract<To>(converted).degrees);
}

std::size_t pathLength(const Type& source, const Type& target)
{
    ConverterList path;
    return Reflection::getConversionPath(source, target, path) ? path.size() : 0;
}

/// The three scales, with no converter between them yet.
class ConversionCache : public ::testing::Test
{
protected:
    Reflector<Celsius> celsius{"conversion_cache_test::Celsius", false};
    Reflector<Kelvin> kelvin{"conversion_cache_test::Kelvin", false};
    Reflector<Rankine> rankine{"conversion_cache_test::Rankine", false};
};

} // namespace

TEST_F(ConversionCache, AConverterRegisteredAfterALookupOpensAPath)
{
    const Value freezing(Celsius{0});
    EXPECT_EQ(degreesOf<Kelvin>(freezing.tryConvertTo(registered<Kelvin>())), "empty");
    EXPECT_EQ(pathLength(registered<Celsius>(), registered<Kelvin>()), 0u);

    addOffsetConverter<Celsius, Kelvin>(celsius, 273);
    EXPECT_EQ(degreesOf<Kelvin>(freezing.tryConvertTo(registered<Kelvin>())), "273");
    EXPECT_EQ(pathLength(registered<Celsius>(), registered<Kelvin>()), 1u);

    // A converter of another pair lengthens what Celsius reaches.
    EXPECT_EQ(degreesOf<Rankine>(freezing.tryConvertTo(registered<Rankine>())), "empty");
    addOffsetConverter<Kelvin, Rankine>(kelvin, 1000);
    EXPECT_EQ(degreesOf<Rankine>(freezing.tryConvertTo(registered<Rankine>())), "1273");
    EXPECT_EQ(pathLength(registered<Celsius>(), registered<Rankine>()), 2u);

    // A direct converter then takes the place of the longer path.
    addOffsetConverter<Celsius, Rankine>(celsius, 492);
    EXPECT_EQ(degreesOf<Rankine>(freezing.tryConvertTo(registered<Rankine>())), "492");
    EXPECT_EQ(pathLength(registered<Celsius>(), registered<Rankine>()), 1u);
}

TEST_F(ConversionCache, AReplacedConverterIsNoLongerApplied)
{
    const Value boiling(Celsius{100});
    addOffsetConverter<Celsius, Kelvin>(celsius, 273);
    EXPECT_EQ(degreesOf<Kelvin>(boiling.convertTo(registered<Kelvin>())), "373");
    addOffsetConverter<Celsius, Kelvin>(celsius, 274);
    EXPECT_EQ(degreesOf<Kelvin>(boiling.convertTo(registered<Kelvin>())), "374");
    ConverterList path;
    ASSERT_TRUE(Reflection::getConversionPath(registered<Celsius>(), registered<Kelvin>(), path));
    EXPECT_EQ(path.front(), Reflection::getConverter(registered<Celsius>(), registered<Kelvin>()));
}

TEST(ConversionCacheText, DescribingATypeAgainOrSettingItsReaderWriterChangesItsTextRoute)
{
    Reflector<Described> described("conversion_cache_test::Described", false);
    described.setReaderWriter(new StdReaderWriter<int>());
    const Value text(std::string("42"));
    EXPECT_EQ(extract<int>(text.convertTo(registered<Described>())), 42);

    // Described again: the reset drops the reader-writer, so no text route.
    Reflector<Described> again("conversion_cache_test::Described", false);
    EXPECT_TRUE(text.tryConvertTo(registered<Described>()).isEmpty());

    again.setReaderWriter(new StdReaderWriter<long>());
    const Value read = text.convertTo(registered<Described>());
    EXPECT_EQ(&read.getType(), &registered<long>());
    EXPECT_EQ(extract<long>(read), 42L);
}

TEST(ConversionCacheText, ATypeLabelledAfterALookupConvertsToIntAsItsNumber)
{
    Reflector<Shade> shade("conversion_cache_test::Shade", false);
    shade.setReaderWriter(new ShadeReaderWriter());
    const Value dark(DARK);
    EXPECT_TRUE(dark.tryConvertTo(registered<int>()).isEmpty());
    shade.addEnumLabel(DARK, "DARK");
    EXPECT_EQ(extract<int>(dark), 2);
}

TEST(ConversionCacheText, AFailureIsNotRememberedOnceTheTypeIsDefined)
{
    const Value declared(Declared{5});
    EXPECT_EQ(notDefinedMessage([&] { declared.tryConvertTo(registered<Kelvin>()); }),
              "type `conversion_cache_test::Declared' is declared but not defined");
    {
        Reflector<Declared> reflector("conversion_cache_test::Declared", false);
        addOffsetConverter<Declared, Kelvin>(reflector, 1);
    }
    EXPECT_EQ(degreesOf<Kelvin>(declared.tryConvertTo(registered<Kelvin>())), "6");
    EXPECT_TRUE(declared.tryConvertTo(registered<int>()).isEmpty());
}

namespace {

/// Conversions along paths of one and two converters and through text,
/// each checked, with `offset` the offset from Phase<0> to Phase<1> of the
/// round.
bool conversionsAgree(int offset)
{
    const Value cold(Phase<0>{-10});
    const Value number(42);
    const Value text(std::string(" -17 degrees"));
    return degreesOf<Phase<1>>(cold.tryConvertTo(registered<Phase<1>>())) == std::to_string(offset - 10) &&
           degreesOf<Phase<2>>(cold.tryConvertTo(registered<Phase<2>>())) ==
               std::to_string(offset - 10 + 1000) &&
           extract<double>(number) == 42.0 && extract<std::string>(number) == "42" &&
           extract<int>(text) == -17 && extract<long long>(text) == -17 &&
           text.tryConvertTo(registered<Phase<0>>()).isEmpty();
}

} // namespace

TEST(ConcurrentConversions, ThreadsConvertWhileTheRoutesAreWorkedOutAgain)
{
    Reflector<Phase<0>> solid("conversion_cache_test::Solid", false);
    Reflector<Phase<1>> liquid("conversion_cache_test::Liquid", false);
    Reflector<Phase<2>> gas("conversion_cache_test::Gas", false);
    addOffsetConverter<Phase<1>, Phase<2>>(liquid, 1000);
    // Each round replaces a converter, so every route is worked out anew
    // while the threads race for it.
    for (int offset = 270; offset < 275; ++offset)
    {
        addOffsetConverter<Phase<0>, Phase<1>>(solid, offset);
        EXPECT_EQ(failuresOnThreads([&] { return conversionsAgree(offset); }), 0) << "offset " << offset;
    }
}

// The remembered routes after Reflection::uninitialize: a route found before
// is gone with the types and converters it led through, and what is
// registered afresh is found.

namespace conversion_cache_uninitialize_test {

struct Source
{
    int amount;
};
struct Target
{
    int amount;
};

/// Converts Source to Target by adding `offset`.
struct OffsetConverter : Converter
{
    explicit OffsetConverter(int offset) : offset(offset) {}

    CastType castType() const override { return CAST_STATIC; }
    Value apply(const Value& source) const override
    {
        return Value(Target{extract<Source>(source).amount + offset});
    }

    int offset;
};

namespace {

const Type& targetType()
{
    return Reflection::getType(extendedTypeOf<Target>());
}

/// Describes Source and Target, with a converter of `offset` between them
/// unless `offset` is 0; returns what Source{1} converts to.
std::string describeAndConvert(int offset)
{
    Reflector<Source> source("conversion_cache_uninitialize_test::Source", false);
    Reflector<Target> target("conversion_cache_uninitialize_test::Target", false);
    if (offset != 0)
        source.addConverter(source.getDescribedType(), target.getDescribedType(),
                            new OffsetConverter(offset));
    const Value converted = Value(Source{1}).tryConvertTo(targetType());
    return converted.isEmpty() ? "empty" : std::to_string(extract<Target>(converted).amount);
}

bool pathFound()
{
    ConverterList path;
    return Reflection::getConversionPath(Reflection::getType(extendedTypeOf<Source>()), targetType(), path);
}

/// Starts from the registry of the library's load, and leaves it so.
class ConversionCacheAfterUninitialize : public testsupport::FreshRegistry
{};

} // namespace

TEST_F(ConversionCacheAfterUninitialize, RoutesFoundBeforeAreGoneAndNewOnesAreFound)
{
    EXPECT_EQ(describeAndConvert(1), "2");
    EXPECT_TRUE(pathFound());

    Reflection::uninitialize();
    EXPECT_EQ(describeAndConvert(0), "empty");
    EXPECT_FALSE(pathFound());

    Reflection::uninitialize();
    EXPECT_EQ(describeAndConvert(10), "11");
    EXPECT_TRUE(pathFound());
}

TEST_F(ConversionCacheAfterUninitialize, NumbersOfTheReleasedBuiltInTypesNoLongerConvert)
{
    Reflection::uninitialize();
    try
    {
        (void)extract<double>(Value(42));
        ADD_FAILURE() << "no TypeNotDefinedException";
    }
    catch (const TypeNotDefinedException& e)
    {
        EXPECT_EQ(e.getMessage(), "type `int' is declared but not defined");
    }
}

TEST_F(ConversionCacheAfterUninitialize, TypedExtractionFromAStringForgetsTheReleasedRoute)
{
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(extract<int>(Value(std::string("42"))), 42);
        EXPECT_EQ(extract<std::string>(Value(42)), "42");
    }

    Reflection::uninitialize();
    EXPECT_EQ(testsupport::messageOf<Exception>([] { (void)extract<int>(Value(std::string("42"))); }),
              "type `std::string' is declared but not defined");
    EXPECT_EQ(testsupport::messageOf<Exception>([] { (void)extract<std::string>(Value(42)); }),
              "type `int' is declared but not defined");
}

} // namespace conversion_cache_uninitialize_test
