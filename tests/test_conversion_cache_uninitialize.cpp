// The remembered conversion routes after Reflection::uninitialize: a route
// found before is gone with the types and converters it led through, and
// what is registered afresh is found. A file of its own, since uninitialize
// destroys the built-in types for the rest of the process.

#include <vlmKalidor/vlmKalidor.h>

#include <gtest/gtest.h>

#include <string>

using namespace vlmKalidor;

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

} // namespace conversion_cache_uninitialize_test

using namespace conversion_cache_uninitialize_test;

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

} // namespace

TEST(ConversionCacheAfterUninitialize, RoutesFoundBeforeAreGoneAndNewOnesAreFound)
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

TEST(ConversionCacheAfterUninitialize, NumbersOfTheReleasedBuiltInTypesNoLongerConvert)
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
