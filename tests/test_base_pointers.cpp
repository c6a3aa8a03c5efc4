// A pointer to a registered class converts to a pointer to any of its
// registered bases, however many levels up: the same address static_cast
// gives, through a second base at its own offset and through a virtual
// base, the first time and every time after, and a null pointer stays null.
// A converter registered for the pair takes the place of the bases' path.

#include <vlmKalidor/vlmKalidor.h>

#include "ThrownMessage.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace vlmKalidor;

namespace base_pointers_test {

struct Root
{
    virtual ~Root() = default;
    int root = 1;
    int rootValue() const { return root; }
};
struct Padding
{
    virtual ~Padding() = default;
    double padding = 0.5;
};
// Root is Middle's second base, so a Middle* and its Root* differ.
struct Middle : Padding, Root
{
    int middle = 2;
};
struct Shared
{
    virtual ~Shared() = default;
    int shared = 3;
};
// Shared is reached through the virtual base table.
struct Leaf : Middle, virtual Shared
{
    int leaf = 4;
};

const ObjectReflector<Root> rootReflector("base_pointers_test::Root", [](ObjectBuilder<Root>& r) {
    r.method("rootValue", &Root::rootValue);
});
const ObjectReflector<Padding> paddingReflector("base_pointers_test::Padding",
                                                [](ObjectBuilder<Padding>&) {});
const ObjectReflector<Middle> middleReflector("base_pointers_test::Middle", [](ObjectBuilder<Middle>& r) {
    r.base<Padding>().base<Root>();
});
const ObjectReflector<Shared> sharedReflector("base_pointers_test::Shared", [](ObjectBuilder<Shared>&) {});
const ObjectReflector<Leaf> leafReflector("base_pointers_test::Leaf",
                                          [](ObjectBuilder<Leaf>& r) { r.base<Middle>().base<Shared>(); });

/// Gives the pointer it was made with, whatever it is given.
struct FixedPointer : Converter
{
    explicit FixedPointer(Root* answer) : answer(answer) {}

    CastType castType() const override { return CAST_STATIC; }
    Value apply(const Value&) const override { return Value(answer); }

    Root* answer;
};

} // namespace base_pointers_test

using namespace base_pointers_test;

TEST(BasePointers, EveryBaseIsReachedAtTheAddressStaticCastGives)
{
    Leaf leaf;
    Leaf* object = &leaf;
    ASSERT_NE(static_cast<void*>(static_cast<Root*>(object)), static_cast<void*>(object));
    ASSERT_NE(static_cast<void*>(static_cast<Shared*>(object)), static_cast<void*>(object));
    const Value modifiable(object);
    const Value readOnly(static_cast<const Leaf*>(object));
    // The second round reads the routes found by the first.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        EXPECT_EQ(extract<Root*>(modifiable), static_cast<Root*>(object));
        EXPECT_EQ(extract<Middle*>(modifiable), static_cast<Middle*>(object));
        EXPECT_EQ(extract<Padding*>(modifiable), static_cast<Padding*>(object));
        EXPECT_EQ(extract<Shared*>(modifiable), static_cast<Shared*>(object));
        EXPECT_EQ(extract<const Root*>(modifiable), static_cast<const Root*>(object));
        EXPECT_EQ(extract<const Root*>(readOnly), static_cast<const Root*>(object));
        EXPECT_EQ(extract<const Shared*>(readOnly), static_cast<const Shared*>(object));
        EXPECT_EQ(extract<Root*>(modifiable.convertTo(typeOf<Root*>())), static_cast<Root*>(object));
        ValueList noArguments;
        EXPECT_EQ(extract<int>(typeOf<Leaf>().invokeMethod("rootValue", modifiable, noArguments, true)), 1);
        EXPECT_EQ(extract<int>(typeOf<Leaf>().invokeMethod("rootValue", readOnly, noArguments, true)), 1);
    }
}

TEST(BasePointers, ANullPointerStaysNullAndConstIsNotRemoved)
{
    const Value null(static_cast<Leaf*>(nullptr));
    const Value readOnly(static_cast<const Leaf*>(nullptr));
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        EXPECT_EQ(extract<Root*>(null), nullptr);
        EXPECT_EQ(extract<Shared*>(null), nullptr);
        EXPECT_EQ(
            testsupport::messageOf<TypeConversionException>([&] { extract<Root*>(readOnly); }),
            "cannot convert from type `base_pointers_test::Leaf const*' to type `base_pointers_test::Root*'");
    }
}

TEST(BasePointers, AConverterRegisteredForThePairTakesThePlaceOfTheBasesPath)
{
    Leaf leaf;
    Root other;
    const Value pointer(&leaf);
    EXPECT_EQ(extract<Root*>(pointer), static_cast<Root*>(&leaf));
    ConverterList path;
    ASSERT_TRUE(Reflection::getConversionPath(typeOf<Leaf*>(), typeOf<Root*>(), path));
    EXPECT_EQ(path.size(), 2u);

    const FixedPointer* direct = new FixedPointer(&other);
    vlmKalidor::detail::TypeEditor::addConverter(typeOf<Leaf*>(), typeOf<Root*>(), direct);
    EXPECT_EQ(extract<Root*>(pointer), &other);
    path.clear();
    ASSERT_TRUE(Reflection::getConversionPath(typeOf<Leaf*>(), typeOf<Root*>(), path));
    ASSERT_EQ(path.size(), 1u);
    EXPECT_EQ(path.front(), direct);
}

// The reader-writer and comparator of a pointer type read the address that
// extract gives: a pointer to a derived class through its base's path, any
// other type by conversion, and only the very type where extract<const P&>
// would refuse the rest.
TEST(BasePointers, APointerTypesServicesReadTheAddressExtractGives)
{
    Middle middle;
    const Value derived(&middle);
    const Value base(static_cast<Root*>(&middle));
    int number = 0;
    const Value numberPointer(&number);
    const ReaderWriter& rootStreaming = *typeOf<Root*>().getReaderWriter();
    const Comparator& rootOrder = *typeOf<Root*>().getComparator();
    const auto textOf = [](const ReaderWriter& streaming, const Value& value) {
        std::ostringstream text;
        streaming.writeText(text, value, nullptr);
        return text.str();
    };
    const auto addressText = [](const void* address) {
        std::ostringstream text;
        text << address;
        return text.str();
    };
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        EXPECT_EQ(textOf(rootStreaming, derived), addressText(extract<Root*>(derived)));
        EXPECT_TRUE(rootOrder.equals(base, derived));
        EXPECT_TRUE(rootOrder.lessOrEqual(derived, base));

        std::ostringstream bytes;
        const std::string refused = testsupport::messageOf<TypeConversionException>(
            [&] { rootStreaming.writeBinary(bytes, derived, nullptr); });
        EXPECT_EQ(refused, "cannot convert from type `base_pointers_test::Middle*' to type "
                           "`const base_pointers_test::Root* &'");
        EXPECT_EQ(refused,
                  testsupport::messageOf<TypeConversionException>([&] { extract<Root* const&>(derived); }));
        EXPECT_EQ(testsupport::messageOf<TypeConversionException>([&] { textOf(rootStreaming, Value(2)); }),
                  "cannot convert from type `int' to type `base_pointers_test::Root*'");
        EXPECT_EQ(testsupport::messageOf<TypeConversionException>(
                      [&] { (void)rootOrder.equals(base, numberPointer); }),
                  "cannot convert from type `int*' to type `base_pointers_test::Root*'");
        EXPECT_EQ(testsupport::messageOf<EmptyValueException>([&] { textOf(rootStreaming, Value()); }),
                  testsupport::messageOf<EmptyValueException>([&] { extract<Root*>(Value()); }));
    }
}

// What the pointer type's services make is a Value of that very type: a
// null pointer from its constructor, and the address read back, or null
// when the bytes run short.
TEST(BasePointers, APointerTypesServicesMakeValuesOfItsType)
{
    Middle middle;
    const Type& rootPointer = typeOf<Root*>();
    const ReaderWriter& streaming = *rootPointer.getReaderWriter();
    ValueList noArguments;
    const Value null = rootPointer.getConstructors(Type::PRIMARY_FUNCTIONS).front()->instantiate(noArguments);
    EXPECT_EQ(&null.getType(), &rootPointer);
    EXPECT_EQ(extract<Root*>(null), nullptr);

    std::stringstream bytes;
    streaming.writeBinary(bytes, Value(static_cast<Root*>(&middle)), nullptr);
    Value read(std::string("replaced"));
    streaming.readBinary(bytes, read, nullptr);
    EXPECT_EQ(&read.getType(), &rootPointer);
    EXPECT_EQ(extract<Root*>(read), static_cast<Root*>(&middle));
    EXPECT_EQ(&read.getInstanceType(), &typeOf<Middle>());

    std::stringstream shortBytes(std::string(sizeof(void*) - 1, '\x01'));
    streaming.readBinary(shortBytes, read, nullptr);
    EXPECT_TRUE(shortBytes.fail());
    EXPECT_EQ(&read.getType(), &rootPointer);
    EXPECT_EQ(extract<Root*>(read), nullptr);
}

// The converters between a class's pointers and void* keep the address and
// give a Value of the target type, whose instance type comes from the object.
TEST(BasePointers, ReinterpretingConvertersKeepTheAddress)
{
    Middle middle;
    const Converter* toVoid = Reflection::getConverter(typeOf<Middle*>(), typeOf<void*>());
    const Converter* fromVoid = Reflection::getConverter(typeOf<const void*>(), typeOf<const Middle*>());
    ASSERT_NE(toVoid, nullptr);
    ASSERT_NE(fromVoid, nullptr);

    const Value untyped = toVoid->apply(Value(&middle));
    EXPECT_EQ(&untyped.getType(), &typeOf<void*>());
    EXPECT_EQ(extract<void*>(untyped), static_cast<void*>(&middle));

    const Value typed = fromVoid->apply(Value(static_cast<const void*>(&middle)));
    EXPECT_EQ(&typed.getType(), &typeOf<const Middle*>());
    EXPECT_EQ(extract<const Middle*>(typed), &middle);
    EXPECT_EQ(&typed.getInstanceType(), &typeOf<Middle>());

    EXPECT_EQ(testsupport::messageOf<TypeConversionException>([&] { toVoid->apply(Value(2)); }),
              "cannot convert from type `int' to type `base_pointers_test::Middle*'");
}
