// The snippets of the README's tour, checked: if one of them stops being true, this fails.

#include <vlmKalidor/vlmKalidor.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace vlmKalidor;

// All three lookups have to yield the same Type object, which is why the checks compare addresses
// and not names: the name "int", the extended type and typeOf each lead to one shared description.
TEST(ReadmeTour, Types)
{
    const Type& intType = Reflection::getType("int");
    EXPECT_EQ(&Reflection::getType(extendedTypeOf<int>()), &intType);
    EXPECT_EQ(&typeOf<int>(), &intType);
    EXPECT_EQ(intType.getQualifiedName(), "int");
    EXPECT_EQ(Reflection::getType("std::string *").getPointedType().getName(), "string");
    try
    {
        Reflection::getType("long");
        // Reached only if the lookup returns normally, so a lookup that silently declares an
        // unknown name fails here.
        FAIL() << "no type is named long";
    }
    catch (const TypeNotFoundException& e)
    {
        EXPECT_EQ(e.getMessage(), "type `long' not found");
    }
}

TEST(ReadmeTour, Values)
{
    Value number(42);
    Value text(std::string("hello"));
    EXPECT_EQ(extract<int>(number), 42);
    // Extracting by reference reaches the string held in the value itself, so appending "!"
    // changes what toString prints. Extracting by value would modify a copy.
    extract<std::string&>(text) += "!";
    EXPECT_EQ(text.toString(), "hello!");
    EXPECT_EQ(extract<double>(number), 42.0);
    EXPECT_EQ(&Value("latte").getType(), &typeOf<std::string>());
    EXPECT_EQ(extract<std::string>(Value("latte")), "latte");
}

TEST(ReadmeTour, PrintingParsingConvertingComparing)
{
    EXPECT_EQ(extract<std::string>(Value(42).convertTo(typeOf<std::string>())), "42");
    EXPECT_EQ(extract<int>(Value("17").convertTo(typeOf<int>())), 17);
    EXPECT_EQ(Value(0.1).toString(), "0.1");
    // Seven digits are deliberate: a stream at its default precision of six would print
    // 1.23457e+06 and lose the last digit on the way to int.
    EXPECT_EQ(extract<int>(Value(1234567.0).convertTo(typeOf<int>())), 1234567);
    // A negative number does not wrap to a large unsigned one. The try form reports failure with
    // an empty value, while convertTo throws for the same kind of input.
    EXPECT_TRUE(Value(-1).tryConvertTo(typeOf<unsigned int>()).isEmpty());
    EXPECT_TRUE(Value("hello world").tryConvertTo(typeOf<int>()).isEmpty());
    EXPECT_THROW(Value("hello world").convertTo(typeOf<int>()), TypeConversionException);
    // Equality between different types is not symmetric. With the int on the left, 2.5 is taken as
    // 2 and matches; with the double on the left, 2 becomes 2.0 and differs from 2.5.
    EXPECT_TRUE(Value(2) == Value(2.5));
    EXPECT_FALSE(Value(2.5) == Value(2));
}

namespace {

struct Persistent : CustomAttribute
{};

struct Stored
{};

} // namespace

TEST(ReadmeTour, Attributes)
{
    ValueReflector<Stored> reflector("tour::Stored");
    const Persistent* attribute = new Persistent();
    // The raw pointer is handed over and not deleted here; the type returns this very object
    // afterwards.
    reflector.addAttribute(attribute);
    EXPECT_EQ(typeOf<Stored>().getAttribute<Persistent>(true), attribute);
}

namespace {

struct Depot
{
    std::vector<int> bins{1, 2};
    std::map<std::string, int> sites{{"north", 3}};
    std::optional<std::string> note;
    std::vector<int> totals() const { return {10, 20}; }
};

// Being at namespace scope, this object registers Depot during static initialization, before the
// tests run. The order of the property calls matters, since the test reaches them by position:
// "sites" is 1 and "note" is 2.
const ObjectReflector<Depot> depot("Depot", [](ObjectBuilder<Depot>& r) {
    r.constructor<>();
    r.arrayProperty("bins", &Depot::bins);
    r.indexedProperty("sites", &Depot::sites);
    r.property("note", &Depot::note);
    r.method("totals", &Depot::totals);
});

} // namespace

TEST(ReadmeTour, StandardLibraryTypes)
{
    const Type& type = typeOf<Depot>();
    Value instance = type.createInstance();
    ValueList keys;
    type.getProperties()[1]->getIndexValueSet(0, instance, keys);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(extract<std::string>(keys[0]), "north");
    ValueList none;
    // The method returns a vector by value, and the view walks it element by element as Value
    // objects, so 10 and 20 can be printed without naming the element type.
    SequenceView totals(type.invokeMethod("totals", instance, none, true));
    std::vector<std::string> printed;
    for (const Value& total : totals)
        printed.push_back(total.toString());
    EXPECT_EQ(printed, (std::vector<std::string>{"10", "20"}));
    // The optional was never assigned, and a disengaged optional reads as an empty value.
    EXPECT_TRUE(type.getProperties()[2]->getValue(instance).isEmpty());
    EXPECT_EQ(Reflection::getType("std::map<std::string, int>").getQualifiedName(),
              "std::map<std::string, int>");
    EXPECT_TRUE(destroyInstance(instance));
}
