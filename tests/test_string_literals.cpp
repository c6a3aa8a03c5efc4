// String literals box as strings: in a Value of their own, as arguments of
// constructors and methods, in property writes and in comparisons; a
// `const char*` variable and other arrays still box as pointers.

#include <vlmKalidor/vlmKalidor.h>

#include <gtest/gtest.h>

#include <string>

using namespace vlmKalidor;

namespace string_literals_test {

// Its constructor, method and property each take a std::string, giving three routes on which a
// literal has to arrive as a string and not as a pointer.
class Order
{
public:
    explicit Order(std::string drink) : drink(std::move(drink)) {}

    std::string describe(const std::string& extra) const { return drink + " with " + extra; }

    std::string drink;
};

// Defined at namespace scope, so the class is registered during static initialization, before a
// test looks it up by name.
const ObjectReflector<Order> orderReflector("string_literals_test::Order", [](ObjectBuilder<Order>& r) {
    r.constructor<std::string>({"drink"});
    r.method("describe", &Order::describe, {"extra"});
    r.property("drink", &Order::drink);
});

} // namespace string_literals_test

namespace {

using string_literals_test::Order;

TEST(StringLiterals, BoxAsStrings)
{
    const Value narrow("latte");
    EXPECT_EQ(&narrow.getType(), &typeOf<std::string>());
    EXPECT_EQ(extract<std::string>(narrow), "latte");
    EXPECT_EQ(narrow.toString(), "latte");

    const Value wide(L"latte");
    EXPECT_EQ(&wide.getType(), &typeOf<std::wstring>());
    EXPECT_EQ(extract<std::wstring>(wide), L"latte");

    // The characters up to the first null one, as std::string would take them.
    EXPECT_EQ(extract<std::string>(Value("two\0parts")), "two");
    EXPECT_EQ(extract<std::string>(Value("")), "");
}

TEST(StringLiterals, PointerVariablesAndOtherArraysStillBoxAsPointers)
{
    const char* pointer = "latte";
    const Value held(pointer);
    EXPECT_EQ(&held.getType(), &typeOf<const char*>());
    // Compares addresses, not characters: the Value must hold the very pointer it was given.
    EXPECT_EQ(extract<const char*>(held), pointer);

    int numbers[3] = {1, 2, 3};
    // Arrays other than literals decay, so the Value refers to the caller's storage and owns no
    // copy of the elements.
    EXPECT_EQ(extract<int*>(Value(numbers)), &numbers[0]);
    char buffer[8] = "latte";
    EXPECT_EQ(extract<char*>(Value(buffer)), &buffer[0]);
}

TEST(StringLiterals, AreStringArgumentsAndPropertyValues)
{
    const Type& type = Reflection::getType("string_literals_test::Order");
    ValueList arguments{"latte"};
    // The created instance is held as an Order*, which is why later extractions ask for a pointer
    // and why destroyInstance ends the test.
    Value order = type.createInstance(arguments);
    EXPECT_EQ(extract<Order*>(order)->drink, "latte");

    ValueList extra{"oat milk"};
    EXPECT_EQ(extract<std::string>(type.invokeMethod("describe", order, extra, true)), "latte with oat milk");

    const PropertyInfo* drink = type.getProperty("drink", typeOf<std::string>(), ParameterList(), true);
    // Ends the test on a missing property, since the next line dereferences the pointer.
    ASSERT_NE(drink, nullptr);
    drink->setValue(order, "mocha");
    EXPECT_EQ(extract<Order*>(order)->drink, "mocha");
    EXPECT_TRUE(destroyInstance(order));
}

TEST(StringLiterals, CompareAsStrings)
{
    EXPECT_TRUE(Value(std::string("latte")) == "latte");
    EXPECT_TRUE(Value("latte") == Value(std::string("latte")));
    EXPECT_FALSE(Value("latte") == Value("mocha"));
    // A string and a number compare equal when their contents agree, in either order of the
    // operands.
    EXPECT_TRUE(Value("5") == Value(5));
    EXPECT_TRUE(Value(5) == Value("5"));
}

} // namespace
