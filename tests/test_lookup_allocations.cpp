// Lookups on the hot paths allocate nothing once the registry's caches are
// built: types by name and by identity, argument matching with arguments of
// exactly the parameter types, inherited method searches, constructor
// choice, property lookup, a conversion path search that cannot start, and
// a repeated property write of a value held in place.
// This executable counts every operator new of the process.

#include "FixtureMethod.h"

#include <vlmKalidor/ConstructorInfo.h>
#include <vlmKalidor/Converter.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Reflector.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <string>

namespace {

bool counting = false;
long allocations = 0;

void* allocate(std::size_t size)
{
    if (counting)
        ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

} // namespace

// Kept out of line, so that every allocation and release of this executable
// goes through the same pair (which memory checkers can then replace).
[[gnu::noinline]] void* operator new(std::size_t size)
{
    return allocate(size);
}

[[gnu::noinline]] void* operator new[](std::size_t size)
{
    return allocate(size);
}

[[gnu::noinline]] void operator delete(void* memory) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

[[gnu::noinline]] void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

using fixture::FixtureMethod;
using fixture::params;
using fixture::typeOf;
using vlmKalidor::ConstructorInfo;
using vlmKalidor::ConverterList;
using vlmKalidor::MethodInfo;
using vlmKalidor::ParameterList;
using vlmKalidor::PropertyInfo;
using vlmKalidor::Reflection;
using vlmKalidor::Reflector;
using vlmKalidor::Type;
using vlmKalidor::Value;
using vlmKalidor::ValueList;

namespace allocations_test {

struct Base
{};
struct Widget
{};

} // namespace allocations_test

namespace {

/// The operator new calls that `call` makes.
template <typename Call> long allocationsOf(Call&& call)
{
    allocations = 0;
    counting = true;
    call();
    counting = false;
    return allocations;
}

class IntConstructor : public ConstructorInfo
{
public:
    explicit IntConstructor(const Type& declaringType)
        : ConstructorInfo(declaringType, params({{"value", typeOf<int>()}}), "", "")
    {}

    Value instantiate(ValueList&) const override { return Value(); }
};

/// Widget, with a constructor (int), a read-only property `size`, a
/// write-only property `count` and a method add(int, int) inherited from
/// Base.
class AllocationsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        Reflector<allocations_test::Base> base("allocations_test::Base", false);
        base.addMethod(new FixtureMethod("add", base.getDescribedType(), typeOf<int>(),
                                         params({{"a", typeOf<int>()}, {"b", typeOf<int>()}})));
        Reflector<allocations_test::Widget> widget("allocations_test::Widget", false);
        widget.addBaseType(base.getDescribedType());
        widget.addConstructor(new IntConstructor(widget.getDescribedType()));
        const MethodInfo* getter = widget.addMethod(
            new FixtureMethod("getSize", widget.getDescribedType(), typeOf<int>(), ParameterList()));
        widget.addProperty(
            new PropertyInfo(widget.getDescribedType(), typeOf<int>(), "size", getter, nullptr, "", ""));
        fixture::MethodBehaviour setCount;
        setCount.onInstance = [](Value&, ValueList&) { return Value(); };
        const MethodInfo* setter =
            widget.addMethod(new FixtureMethod("setCount", widget.getDescribedType(), typeOf<void>(),
                                               params({{"count", typeOf<int>()}}), setCount));
        widget.addProperty(
            new PropertyInfo(widget.getDescribedType(), typeOf<int>(), "count", nullptr, setter, "", ""));
    }

    const Type& widget = typeOf<allocations_test::Widget>();
    const ValueList twoInts = {Value(1), Value(2)};
};

TEST_F(AllocationsTest, TypesByNameAndByIdentity)
{
    const std::string intName = "int";
    const std::string widgetName = "allocations_test::Widget";
    const vlmKalidor::ExtendedTypeInfo identity = vlmKalidor::extendedTypeOf<allocations_test::Widget>();
    ASSERT_EQ(&Reflection::getType(widgetName), &widget);
    const Type* byInt = nullptr;
    const Type* byWidget = nullptr;
    const Type* byIdentity = nullptr;

    EXPECT_EQ(allocationsOf([&] { byInt = &Reflection::getType(intName); }), 0);
    EXPECT_EQ(allocationsOf([&] { byWidget = &Reflection::getType(widgetName); }), 0);
    EXPECT_EQ(allocationsOf([&] { byIdentity = &Reflection::getType(identity); }), 0);
    EXPECT_EQ(byInt, &typeOf<int>());
    EXPECT_EQ(byWidget, &widget);
    EXPECT_EQ(byIdentity, &widget);
}

TEST_F(AllocationsTest, ArgumentMatchingWithExactTypes)
{
    const MethodInfo* add = widget.getCompatibleMethod("add", twoInts, true);
    ASSERT_NE(add, nullptr);
    const ValueList oneInt = {Value(3)};
    bool compatible = false;
    float match = 0.0f;
    const MethodInfo* found = nullptr;
    const MethodInfo* missing = add;
    const ConstructorInfo* constructor = nullptr;

    EXPECT_EQ(
        allocationsOf([&] { compatible = areArgumentsCompatible(twoInts, add->getParameters(), match); }), 0);
    EXPECT_EQ(allocationsOf([&] { found = widget.getCompatibleMethod("add", twoInts, true); }), 0);
    EXPECT_EQ(allocationsOf([&] { missing = widget.getCompatibleMethod("missing", twoInts, true); }), 0);
    EXPECT_EQ(allocationsOf([&] { constructor = widget.getCompatibleConstructor(oneInt); }), 0);
    EXPECT_TRUE(compatible);
    EXPECT_EQ(match, 1.0f);
    EXPECT_EQ(found, add);
    EXPECT_EQ(missing, nullptr);
    EXPECT_NE(constructor, nullptr);
}

TEST_F(AllocationsTest, PropertyLookup)
{
    const Type& propertyType = typeOf<int>();
    const ParameterList noIndices;
    const PropertyInfo* property = nullptr;

    EXPECT_EQ(allocationsOf([&] { property = widget.getProperty("size", propertyType, noIndices, true); }),
              0);
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->getName(), "size");
}

// The value is held in place and the thread's argument list keeps its room.
TEST_F(AllocationsTest, RepeatedPropertyWrites)
{
    const PropertyInfo* count = widget.getProperty("count", typeOf<int>(), ParameterList(), false);
    ASSERT_NE(count, nullptr);
    Value instance(allocations_test::Widget{});
    const Value value(5);
    count->setValue(instance, value);

    EXPECT_EQ(allocationsOf([&] { count->setValue(instance, value); }), 0);
}

TEST_F(AllocationsTest, ConversionPathSearchesThatCannotStart)
{
    const Type& intType = typeOf<int>();
    const Type& stringType = typeOf<std::string>();
    const Type& intPointer = typeOf<int*>();
    const Type& voidPointer = typeOf<void*>();
    ConverterList path;
    bool toString = true;
    bool toVoidPointer = true;

    // int has no converter at all; int* has only reinterpret converters,
    // which no search follows.
    EXPECT_EQ(allocationsOf([&] { toString = Reflection::getConversionPath(intType, stringType, path); }), 0);
    EXPECT_EQ(
        allocationsOf([&] { toVoidPointer = Reflection::getConversionPath(intPointer, voidPointer, path); }),
        0);
    EXPECT_FALSE(toString);
    EXPECT_FALSE(toVoidPointer);
    EXPECT_TRUE(path.empty());
}

} // namespace
