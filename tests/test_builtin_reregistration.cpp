// A client registering a built-in type again. This changes the process-wide
// `int` entry, so it runs in an executable of its own.

#include <vlmKalidor/vlmKalidor.h>

#include "FixtureMethod.h"

#include <gtest/gtest.h>

#include <string>

using namespace vlmKalidor;
using fixture::typeOf;

namespace {

// Registers int again with services that count their own destruction, then registers it once more
// and checks that each was deleted exactly once and replaced by a standard one. The counters are
// globals because the services are deleted inside the library, out of the test's reach. The rest
// of the test confirms that the Type object, its name and the size of the registry are unchanged.
int readerWriterDestructions = 0;
int comparatorDestructions = 0;
int constructorDestructions = 0;

struct CountingReaderWriter : ReaderWriter
{
    ~CountingReaderWriter() override { ++readerWriterDestructions; }
};

// Answers false even for equal values, so it cannot pass for a real comparator.
struct CountingComparator : Comparator
{
    bool equals(const Value&, const Value&) const override { return false; }
    bool lessOrEqual(const Value&, const Value&) const override { return false; }
    ~CountingComparator() override { ++comparatorDestructions; }
};

// Makes 7 where the standard constructor makes 0, so createInstance would show if this one had
// been kept.
struct CountingConstructor : ConstructorInfo
{
    CountingConstructor() : ConstructorInfo(typeOf<int>(), ParameterList(), "", "") {}
    ~CountingConstructor() override { ++constructorDestructions; }
    Value instantiate(ValueList&) const override { return Value(7); }
};

} // namespace

TEST(BuiltinReregistration, RegisteringIntAgainKeepsItsNameAndReplacesItsServices)
{
    const Type& intType = Reflection::getType("int");
    // Later checks go through intType, so it must be the same object the static lookup gives,
    // before and after each registration.
    ASSERT_EQ(&intType, &typeOf<int>());
    ASSERT_EQ(intType.getNumAliases(), 0);

    // Replace the built-in services with countable ones first, so that the
    // next registration can be seen to delete them.
    AtomicValueReflector<int> client("int");
    client.setReaderWriter(new CountingReaderWriter());
    client.setComparator(new CountingComparator());
    client.addConstructor(new CountingConstructor());
    // One constructor from the client's own registration plus the counting one.
    ASSERT_EQ(intType.getConstructors(Type::PRIMARY_FUNCTIONS).size(), 2u);

    const AtomicValueReflector<int> again("int");

    // A count of 0 would mean a service was leaked or kept, and 2 that it was deleted twice.
    EXPECT_EQ(readerWriterDestructions, 1);
    EXPECT_EQ(comparatorDestructions, 1);
    EXPECT_EQ(constructorDestructions, 1);

    EXPECT_TRUE(intType.isDefined());
    EXPECT_EQ(intType.getName(), "int");
    EXPECT_EQ(intType.getNamespace(), "");
    EXPECT_EQ(intType.getQualifiedName(), "int");
    // The client and the second registration each add "int" as an alias, even though it repeats
    // the name.
    ASSERT_EQ(intType.getNumAliases(), 2);
    EXPECT_EQ(intType.getAlias(0), "int");
    EXPECT_EQ(intType.getAlias(1), "int");
    EXPECT_EQ(&Reflection::getType("int"), &intType);

    ASSERT_EQ(intType.getConstructors(Type::PRIMARY_FUNCTIONS).size(), 1u);
    // The extra parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    EXPECT_NE((dynamic_cast<const TypedConstructorInfo0<int, ValueInstanceCreator<int>>*>(
                  intType.getConstructors(Type::PRIMARY_FUNCTIONS).front())),
              nullptr);
    EXPECT_NE(dynamic_cast<const StdReaderWriter<int>*>(intType.getReaderWriter()), nullptr);
    EXPECT_NE(dynamic_cast<const PartialOrderComparator<int>*>(intType.getComparator()), nullptr);

    const Value zero = intType.createInstance();
    EXPECT_EQ(extract<int>(zero), 0);
    EXPECT_EQ(zero.toString(), "0");
    EXPECT_TRUE(zero == Value(0));

    // The derived types were cleared and filled again, once each.
    for (const char* name : {"int *", "const int *"})
    {
        SCOPED_TRACE(name);
        const Type& pointer = Reflection::getType(name);
        // Two constructors here would mean the pointer type was filled again without being cleared
        // first.
        EXPECT_EQ(pointer.getConstructors(Type::PRIMARY_FUNCTIONS).size(), 1u);
        EXPECT_TRUE(pointer.isAtomic());
        EXPECT_TRUE(pointer.createInstance().isNullPointer());
    }
    EXPECT_EQ(Reflection::getType("const int &").getReferencedType().getQualifiedName(), "int");
    EXPECT_NE(Reflection::getConverter(typeOf<int*>(), typeOf<void*>()), nullptr);
    // The same total as after loading, so registering int twice added no entries.
    EXPECT_EQ(Reflection::getTypes().size(), 93u);
}
