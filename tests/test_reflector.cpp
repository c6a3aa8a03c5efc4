// Registration through Reflector<T> and the value-type reflectors: the
// derived pointer and reference types, the pointer constructors and
// converters, naming (splitting, aliases, comma unescaping), repeated
// registration, and the member-adding operations for client code.

#include <vlmKalidor/vlmKalidor.h>

#include "FixtureMethod.h"
#include "ThrownMessage.h"

#include <gtest/gtest.h>

#include <istream>
#include <ostream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace vlmKalidor;
using fixture::typeOf;
using testsupport::messageOf;

namespace reflector_test {

// Each test registers its own types: registrations are process-wide.

struct Plain
{};

// Equality and both stream operators are what AtomicValueReflector needs from a type: it attaches
// a reader/writer built on the streams and a comparator. The default size of 0 is what a newly
// created instance is checked against.
struct Widget
{
    int size = 0;
    bool operator==(const Widget& other) const { return size == other.size; }
};

std::ostream& operator<<(std::ostream& stream, const Widget& widget)
{
    return stream << widget.size;
}

std::istream& operator>>(std::istream& stream, Widget& widget)
{
    return stream >> widget.size;
}

// Same shape as Widget but a separate type, because the test that registers it counts aliases from
// zero and any other registration of the same type in the process would add one.
struct Gadget
{
    int size = 0;
    bool operator==(const Gadget& other) const { return size == other.size; }
};

std::ostream& operator<<(std::ostream& stream, const Gadget& gadget)
{
    return stream << gadget.size;
}

std::istream& operator>>(std::istream& stream, Gadget& gadget)
{
    return stream >> gadget.size;
}

struct Renamed
{};
struct Declared
{};
struct Unnamed
{};
struct MapLike
{};
struct TripleLike
{};

// The pure virtual function makes this class impossible to instantiate, so it can be registered
// only through a reflector that attaches no constructor.
struct Shape
{
    virtual ~Shape() = default;
    virtual double area() const = 0;
};

struct Decorated
{};
struct Colour
{};
struct Base
{};
struct Derived : Base
{};
struct Celsius
{
    double degrees = 0.0;
};
struct Fahrenheit
{
    double degrees = 0.0;
};

/// Counts how many objects of a service class were destroyed.
template <typename Tag> struct Destructions
{
    static int count;
};
template <typename Tag> int Destructions<Tag>::count = 0;

struct CountingReaderWriter : ReaderWriter
{
    ~CountingReaderWriter() override { ++Destructions<CountingReaderWriter>::count; }
};

struct CountingComparator : Comparator
{
    // The answers are constant because this comparator is used only for its identity and its
    // lifetime; no test relies on the result of a comparison made with it.
    bool equals(const Value&, const Value&) const override { return true; }
    bool lessOrEqual(const Value&, const Value&) const override { return true; }
    ~CountingComparator() override { ++Destructions<CountingComparator>::count; }
};

/// A parameterless constructor that makes nothing; counts its destruction.
struct CountingConstructor : ConstructorInfo
{
    explicit CountingConstructor(const Type& declaringType)
        : ConstructorInfo(declaringType, ParameterList(), "", "")
    {}
    ~CountingConstructor() override { ++Destructions<CountingConstructor>::count; }
    // Returns an empty value, so a type whose only constructor is this one cannot yield a usable
    // instance. The tests just look at where the object is stored and when it is deleted.
    Value instantiate(ValueList&) const override { return Value(); }
};

struct MarkerAttribute : CustomAttribute
{};

/// Celsius to Fahrenheit, as a client's static converter.
struct CelsiusToFahrenheit : Converter
{
    CastType castType() const override { return CAST_STATIC; }
    Value apply(const Value& source) const override
    {
        // The multiplication comes first and all operands are double, so no fraction is cut off:
        // 100 gives 900, then 180, then 212.
        return Value(Fahrenheit{extract<Celsius>(source).degrees * 9.0 / 5.0 + 32.0});
    }
};

} // namespace reflector_test

using namespace reflector_test;

namespace {

/// The five types one registration of T defines, in a fixed order.
template <typename T> std::vector<const Type*> familyOf()
{
    // Callers index into this list, so the order is part of its contract: 0 is the type itself, 1
    // the pointer, 2 the pointer to const, 3 the reference and 4 the reference to const. The
    // lookups return stable objects, which makes keeping their addresses valid.
    return {&typeOf<T>(), &typeOf<T*>(), &typeOf<const T*>(), &typeOf<T&>(), &typeOf<const T&>()};
}

} // namespace

TEST(ReflectorRegistration, DefinesTheTypeAndItsFourDerivedTypes)
{
    const Reflector<Plain> reflector("tests::Plain", false);

    const Type& plain = typeOf<Plain>();
    EXPECT_EQ(&reflector.getDescribedType(), &plain);

    // Must stay in the same order as familyOf, because the loop pairs the two lists by index. The
    // qualifiers and the "*" or "&" show up only in the qualified name; getName and getNamespace
    // give "Plain" and "tests" for all five.
    const std::vector<std::string> expected = {"tests::Plain", "tests::Plain *", "const tests::Plain *",
                                               "tests::Plain &", "const tests::Plain &"};
    const std::vector<const Type*> family = familyOf<Plain>();
    for (std::size_t i = 0; i < family.size(); ++i)
    {
        SCOPED_TRACE(expected[i]);
        // A hard assertion, since the name checks that follow make sense only for a defined type.
        ASSERT_TRUE(family[i]->isDefined());
        EXPECT_EQ(family[i]->getQualifiedName(), expected[i]);
        EXPECT_EQ(family[i]->getName(), "Plain");
        EXPECT_EQ(family[i]->getNamespace(), "tests");
        EXPECT_EQ(&Reflection::getType(expected[i]), family[i]);
    }

    EXPECT_FALSE(plain.isAbstract());
    EXPECT_FALSE(plain.isPointer());
    EXPECT_FALSE(plain.isReference());
    EXPECT_FALSE(plain.isAtomic());
    // The plain reflector attaches neither a constructor nor a comparator to the type itself. Its
    // pointer types do get a comparator and count as atomic, even though the class they point to
    // does not.
    EXPECT_TRUE(plain.getConstructors(Type::PRIMARY_FUNCTIONS).empty());
    EXPECT_EQ(plain.getComparator(), nullptr);

    const Type& pointer = *family[1];
    EXPECT_TRUE(pointer.isNonConstPointer());
    EXPECT_EQ(&pointer.getPointedType(), &plain);
    EXPECT_TRUE(pointer.isAtomic());
    EXPECT_NE(pointer.getComparator(), nullptr);

    const Type& constPointer = *family[2];
    EXPECT_TRUE(constPointer.isConstPointer());
    EXPECT_EQ(&constPointer.getPointedType(), &plain);
    EXPECT_TRUE(constPointer.isAtomic());
    EXPECT_NE(constPointer.getComparator(), nullptr);

    const Type& reference = *family[3];
    EXPECT_TRUE(reference.isNonConstReference());
    EXPECT_EQ(&reference.getReferencedType(), &plain);

    const Type& constReference = *family[4];
    EXPECT_TRUE(constReference.isConstReference());
    EXPECT_EQ(&constReference.getReferencedType(), &plain);

    // References get the naming and the link to the referenced type, but none of the services that
    // the pointer types receive: no constructor, no comparator and no atomic status.
    for (const Type* referenceType : {&reference, &constReference})
    {
        EXPECT_FALSE(referenceType->isAtomic());
        EXPECT_EQ(referenceType->getComparator(), nullptr);
        EXPECT_TRUE(referenceType->getConstructors(Type::PRIMARY_FUNCTIONS).empty());
    }
}

TEST(ReflectorRegistration, PointerConstructorsMakeNullTypedPointers)
{
    // Plain is registered again by several tests. The count of one constructor below still holds
    // whatever ran before, because a repeated registration clears the derived types before filling
    // them.
    const Reflector<Plain> reflector("tests::Plain", false);

    const Type& pointer = typeOf<Plain*>();
    ASSERT_EQ(pointer.getConstructors(Type::PRIMARY_FUNCTIONS).size(), 1u);
    const ConstructorInfo& constructor = *pointer.getConstructors(Type::PRIMARY_FUNCTIONS).front();
    EXPECT_EQ(&constructor.getDeclaringType(), &pointer);
    EXPECT_TRUE(constructor.getParameters().empty());
    EXPECT_FALSE(constructor.isExplicit());
    EXPECT_EQ(constructor.getBriefHelp(), "");
    EXPECT_EQ(constructor.getDetailedHelp(), "");

    // The created value is not empty: it holds a pointer of the exact type whose value is null.
    // With no object to look at, the instance type is the pointer type itself.
    const Value made = pointer.createInstance();
    EXPECT_EQ(&made.getType(), &pointer);
    EXPECT_EQ(&made.getInstanceType(), &pointer);
    EXPECT_TRUE(made.isNullPointer());
    EXPECT_EQ(extract<Plain*>(made), nullptr);

    const Type& constPointer = typeOf<const Plain*>();
    ASSERT_EQ(constPointer.getConstructors(Type::PRIMARY_FUNCTIONS).size(), 1u);
    const Value madeConst = constPointer.createInstance();
    EXPECT_EQ(&madeConst.getType(), &constPointer);
    EXPECT_TRUE(madeConst.isNullPointer());
    EXPECT_EQ(extract<const Plain*>(madeConst), nullptr);
}

TEST(ReflectorRegistration, RegistersTheSixPointerConverters)
{
    const Reflector<Plain> reflector("tests::Plain", false);

    const Type& pointer = typeOf<Plain*>();
    const Type& constPointer = typeOf<const Plain*>();
    const Type& voidPointer = typeOf<void*>();
    const Type& constVoidPointer = typeOf<const void*>();

    // Four pairs keep constness and two add it: pointer to const void pointer, and void pointer to
    // const pointer. The two pairs that would drop const are checked separately below and must
    // have no converter.
    const std::pair<const Type*, const Type*> registered[] = {
        {&pointer, &voidPointer}, {&constPointer, &constVoidPointer}, {&pointer, &constVoidPointer},
        {&voidPointer, &pointer}, {&constVoidPointer, &constPointer}, {&voidPointer, &constPointer}};
    for (const auto& pair : registered)
    {
        SCOPED_TRACE(pair.first->getQualifiedName() + " -> " + pair.second->getQualifiedName());
        const Converter* converter = Reflection::getConverter(*pair.first, *pair.second);
        ASSERT_NE(converter, nullptr);
        EXPECT_EQ(converter->castType(), CAST_REINTERPRET);
    }

    // Constness is never removed.
    EXPECT_EQ(Reflection::getConverter(constPointer, voidPointer), nullptr);
    EXPECT_EQ(Reflection::getConverter(constVoidPointer, pointer), nullptr);

    // Takes a real address through void pointer and back. The type of the value changes at each
    // step while the address has to stay that of this object.
    Plain object;
    const Value untyped = Reflection::getConverter(pointer, voidPointer)->apply(Value(&object));
    EXPECT_EQ(&untyped.getType(), &voidPointer);
    EXPECT_EQ(extract<void*>(untyped), static_cast<void*>(&object));

    const Value typed = Reflection::getConverter(voidPointer, pointer)->apply(untyped);
    EXPECT_EQ(&typed.getType(), &pointer);
    EXPECT_EQ(extract<Plain*>(typed), &object);
}

TEST(ReflectorRegistration, RepeatedRegistrationKeepsNamingAndReplacesMembersAndServices)
{
    const AtomicValueReflector<Gadget> first("tests::Gadget");
    const Type& gadget = typeOf<Gadget>();
    // The first registration supplies the name itself and not an alias, so the count starts at 0.
    // The client reflector below repeats the name and raises it to 1, and the later registration
    // raises it to 2.
    EXPECT_EQ(gadget.getNumAliases(), 0);

    // Members and services the second registration must discard.
    Reflector<Gadget> client("tests::Gadget", false);
    client.addConstructor(new CountingConstructor(gadget), Type::SECONDARY_FUNCTIONS);
    client.addMethod(
        new fixture::FixtureMethod("tests::Gadget::grow", gadget, typeOf<void>(), ParameterList()));
    client.addProperty(new PropertyInfo(gadget, typeOf<int>(), "size", nullptr, nullptr, "", ""));
    client.setReaderWriter(new CountingReaderWriter());
    client.setComparator(new CountingComparator());
    client.addEnumLabel(1, "one");
    client.setBriefHelp("a gadget");
    client.addBaseType(typeOf<Plain>());
    ASSERT_EQ(gadget.getNumAliases(), 1);
    ASSERT_TRUE(gadget.getConstructors(Type::PRIMARY_FUNCTIONS).empty());

    // Taken after the client objects are attached and right before the second registration, so
    // that each difference of one below can come only from the registration deleting what it
    // replaces.
    const int readerWritersBefore = Destructions<CountingReaderWriter>::count;
    const int comparatorsBefore = Destructions<CountingComparator>::count;
    const int constructorsBefore = Destructions<CountingConstructor>::count;

    // The new name does not rename the type. It is unescaped to "renamed::Gadget, 2" and appended
    // as an alias, which then works as a lookup name, while the name and namespace stay those of
    // the first registration.
    const AtomicValueReflector<Gadget> second("renamed::Gadget COMMA 2");

    EXPECT_EQ(Destructions<CountingReaderWriter>::count, readerWritersBefore + 1);
    EXPECT_EQ(Destructions<CountingComparator>::count, comparatorsBefore + 1);
    EXPECT_EQ(Destructions<CountingConstructor>::count, constructorsBefore + 1);

    EXPECT_TRUE(gadget.isDefined());
    EXPECT_EQ(gadget.getName(), "Gadget");
    EXPECT_EQ(gadget.getNamespace(), "tests");
    ASSERT_EQ(gadget.getNumAliases(), 2);
    EXPECT_EQ(gadget.getAlias(0), "tests::Gadget");
    EXPECT_EQ(gadget.getAlias(1), "renamed::Gadget, 2");
    EXPECT_EQ(&Reflection::getType("renamed::Gadget, 2"), &gadget);

    // What the registry clears is gone; what it keeps stays.
    EXPECT_TRUE(gadget.getConstructors(Type::SECONDARY_FUNCTIONS).empty());
    EXPECT_TRUE(gadget.getMethods(Type::PRIMARY_FUNCTIONS).empty());
    EXPECT_TRUE(gadget.getProperties().empty());
    // Enum labels, the brief help and the base types survive a repeated registration, in contrast
    // to constructors, methods and properties. Client code that adds a base type in each
    // registration has to reckon with that.
    EXPECT_EQ(gadget.getEnumLabels().size(), 1u);
    EXPECT_EQ(gadget.getBriefHelp(), "a gadget");
    EXPECT_EQ(gadget.getNumBaseTypes(), 1);

    // Refilled by the atomic reflector: exactly one constructor and fresh services.
    ASSERT_EQ(gadget.getConstructors(Type::PRIMARY_FUNCTIONS).size(), 1u);
    // The casts check the concrete classes, as a non-null pointer alone would not tell the fresh
    // services from the counting ones that were attached before.
    EXPECT_NE(dynamic_cast<const StdReaderWriter<Gadget>*>(gadget.getReaderWriter()), nullptr);
    EXPECT_NE(dynamic_cast<const PartialOrderComparator<Gadget>*>(gadget.getComparator()), nullptr);
    EXPECT_EQ(extract<Gadget>(gadget.createInstance()).size, 0);

    // The derived types are cleared and filled again, not filled twice.
    const std::vector<const Type*> family = familyOf<Gadget>();
    for (const Type* derived : {family[1], family[2]})
    {
        SCOPED_TRACE(derived->getQualifiedName());
        EXPECT_EQ(derived->getConstructors(Type::PRIMARY_FUNCTIONS).size(), 1u);
        EXPECT_TRUE(derived->isAtomic());
        EXPECT_NE(derived->getComparator(), nullptr);
    }
    for (const Type* derived : family)
        EXPECT_EQ(derived->getNamespace(), "tests");
    EXPECT_NE(Reflection::getConverter(*family[1], typeOf<void*>()), nullptr);
}

TEST(ReflectorRegistration, RepeatedNameIsAppendedAsAnAliasEvenWhenEqual)
{
    const Reflector<Renamed> first("tests::Renamed", false);
    const Reflector<Renamed> second("tests::Renamed", false);
    const Reflector<Renamed> third("tests::Renamed", false);

    const Type& renamed = typeOf<Renamed>();
    EXPECT_EQ(renamed.getQualifiedName(), "tests::Renamed");
    // Three registrations leave one name and two aliases. Aliases are not checked for duplicates,
    // so equal names pile up.
    ASSERT_EQ(renamed.getNumAliases(), 2);
    EXPECT_EQ(renamed.getAlias(0), "tests::Renamed");
    EXPECT_EQ(renamed.getAlias(1), "tests::Renamed");
    // Aliases are not split: the derived types carry only name and namespace.
    EXPECT_EQ(typeOf<Renamed*>().getNumAliases(), 0);
}

TEST(ReflectorRegistration, TypeDeclaredByALookupIsNamedBySplitting)
{
    // Asking for the type creates an undefined entry for it. This must come before the reflector,
    // which then has to fill that same entry and not make a second one; the address comparison
    // below checks this.
    const Type& declared = typeOf<Declared>();
    ASSERT_FALSE(declared.isDefined());

    const Reflector<Declared> reflector("outer::inner::Declared", false);

    EXPECT_EQ(&reflector.getDescribedType(), &declared);
    EXPECT_TRUE(declared.isDefined());
    EXPECT_EQ(declared.getNamespace(), "outer::inner");
    EXPECT_EQ(declared.getName(), "Declared");
    EXPECT_EQ(declared.getNumAliases(), 0);
}

TEST(ReflectorRegistration, EmptyNameIsSplitAgainByTheNextRegistration)
{
    // An empty name defines the type but leaves it effectively unnamed, so the next registration
    // supplies the name instead of adding an alias, and the alias count stays 0.
    const Reflector<Unnamed> first("", false);
    const Type& unnamed = typeOf<Unnamed>();
    EXPECT_TRUE(unnamed.isDefined());
    EXPECT_EQ(unnamed.getName(), "");
    EXPECT_EQ(unnamed.getNamespace(), "");
    // The derived name is the base name followed by " *", so with an empty base only the suffix
    // remains. After the second registration the derived types carry the new name as well.
    EXPECT_EQ(typeOf<Unnamed*>().getQualifiedName(), " *");

    const Reflector<Unnamed> second("later::Unnamed", false);
    EXPECT_EQ(unnamed.getNamespace(), "later");
    EXPECT_EQ(unnamed.getName(), "Unnamed");
    EXPECT_EQ(unnamed.getNumAliases(), 0);
    EXPECT_EQ(typeOf<const Unnamed&>().getQualifiedName(), "const later::Unnamed &");
}

TEST(ReflectorRegistration, CommaTokensAreUnescapedBeforeSplitting)
{
    // Unescaping turns the name into "std::map<std::string, int>", and the split then happens
    // after the first "std", because the other "::" lies inside angle brackets. The derived types
    // use the unescaped name too, so they can be looked up with a real comma.
    const Reflector<MapLike> map("std::map<std::string COMMA int>", false);
    const Type& mapType = typeOf<MapLike>();
    EXPECT_EQ(mapType.getNamespace(), "std");
    EXPECT_EQ(mapType.getName(), "map<std::string, int>");
    EXPECT_EQ(&Reflection::getType("std::map<std::string, int>"), &mapType);
    EXPECT_EQ(&Reflection::getType("const std::map<std::string, int> *"), &typeOf<const MapLike*>());

    const Reflector<TripleLike> triple("tuple<a::b COMMA c::d COMMA e>", false);
    const Type& tripleType = typeOf<TripleLike>();
    EXPECT_EQ(tripleType.getNamespace(), "");
    EXPECT_EQ(tripleType.getName(), "tuple<a::b, c::d, e>");
}

TEST(ScopedName, SplitsAtTheLastScopeOutsideAngleBrackets)
{
    struct Case
    {
        std::string text;
        std::string namespaceName;
        std::string name;
    };
    // Each row holds the input, the expected namespace and the expected name. In "a:::b" the last
    // possible "::" wins, which leaves "a:" in front. In "a>::b<c::d" the ">" takes the depth to
    // -1, where the first "::" is skipped; the "<" brings it back to 0, and the second "::"
    // splits.
    const Case cases[] = {
        {"int", "", "int"},
        {"std::string", "std", "string"},
        {"a::b::c", "a::b", "c"},
        {"std::map<std::string, int>", "std", "map<std::string, int>"},
        {"Outer<int>::Inner", "Outer<int>", "Inner"},
        {"::x", "", "x"},
        {"a:::b", "a:", "b"},
        {"", "", ""},
        {"a::", "a", ""},
        {"n::Outer<x::y>::Inner<z::w>", "n::Outer<x::y>", "Inner<z::w>"},
        // An unmatched '>' takes the depth below zero: no split until it is balanced.
        {"a>::b", "", "a>::b"},
        {"a>::b<c::d", "a>::b<c", "d"},
        {"a>b<::c", "a>b<", "c"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const auto split = detail::splitScopedName(c.text);
        EXPECT_EQ(split.first, c.namespaceName);
        EXPECT_EQ(split.second, c.name);
    }
}

TEST(ScopedName, UnescapesEveryCommaToken)
{
    // The token includes the blanks on both sides, so "COMMA" alone and "a COMMAb" stay as they
    // are. For "x COMMA COMMA y" the first replacement gives "x, COMMA y"; the blank of the
    // inserted ", " completes a new token, and the second replacement gives "x,, y".
    const std::pair<std::string, std::string> cases[] = {
        {"int", "int"},
        {"std::map<std::string COMMA int>", "std::map<std::string, int>"},
        {"t<a COMMA b COMMA c>", "t<a, b, c>"},
        {" COMMA ", ", "},
        {"COMMA", "COMMA"},
        {"a COMMAb", "a COMMAb"},
        {"a comma b", "a comma b"},
        // A token that a replacement brings together is replaced as well.
        {"x COMMA COMMA y", "x,, y"},
        {"", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.first);
        EXPECT_EQ(detail::unescapeCommas(c.first), c.second);
    }
}

TEST(ValueTypeReflectors, AbstractObjectReflectorRegistersAnAbstractTypeOnly)
{
    const AbstractObjectReflector<Shape> reflector("geometry::Shape");

    const Type& shape = typeOf<Shape>();
    ASSERT_TRUE(shape.isDefined());
    EXPECT_TRUE(shape.isAbstract());
    EXPECT_FALSE(shape.isAtomic());
    EXPECT_EQ(shape.getComparator(), nullptr);
    EXPECT_TRUE(shape.getConstructors(Type::PRIMARY_FUNCTIONS).empty());
    // The message carries the C++ name of the class, reflector_test::Shape, and not the registered
    // name geometry::Shape. Moving or renaming the class therefore changes this text.
    EXPECT_EQ(messageOf<TypeIsAbstractException>([&] { shape.createInstance(); }),
              "cannot create instances of abstract type `reflector_test::Shape'");

    // Its pointer and reference types are registered as for any type.
    EXPECT_EQ(typeOf<Shape*>().getConstructors(Type::PRIMARY_FUNCTIONS).size(), 1u);
    EXPECT_TRUE(typeOf<const Shape*>().isAtomic());
    EXPECT_EQ(typeOf<Shape&>().getQualifiedName(), "geometry::Shape &");
    EXPECT_NE(Reflection::getConverter(typeOf<Shape*>(), typeOf<void*>()), nullptr);
    // Being abstract does not extend to the pointer type, which can still be created and starts
    // out null.
    EXPECT_TRUE(typeOf<Shape*>().createInstance().isNullPointer());
}

TEST(ValueTypeReflectors, AtomicValueReflectorAttachesStreamingComparisonAndConstructor)
{
    const AtomicValueReflector<Widget> reflector("tests::Widget");

    const Type& widget = typeOf<Widget>();
    EXPECT_FALSE(widget.isAbstract());
    EXPECT_TRUE(widget.isAtomic());
    ASSERT_EQ(widget.getConstructors(Type::PRIMARY_FUNCTIONS).size(), 1u);
    const ConstructorInfo* constructor = widget.getConstructors(Type::PRIMARY_FUNCTIONS).front();
    // The extra parentheses keep the comma between the template arguments from being read by the
    // preprocessor as a separator of macro arguments.
    EXPECT_NE((dynamic_cast<const TypedConstructorInfo0<Widget, ValueInstanceCreator<Widget>>*>(constructor)),
              nullptr);
    EXPECT_EQ(&constructor->getDeclaringType(), &widget);

    // The arguments are ignored by the constructor itself.
    ValueList arguments = {Value(5), Value(std::string("x"))};
    EXPECT_EQ(extract<Widget>(constructor->instantiate(arguments)).size, 0);

    // The instance is created first so that readText has a Widget to fill. Reading "12" sets size
    // to 12, and printing goes back through the output operator to the same text.
    Value parsed = widget.createInstance();
    std::istringstream input("12");
    widget.getReaderWriter()->readText(input, parsed, nullptr);
    EXPECT_EQ(parsed.toString(), "12");
    EXPECT_TRUE(parsed == Value(Widget{12}));
    EXPECT_FALSE(parsed == Value(Widget{13}));
}

TEST(ReflectorMembers, SetReaderWriterAndSetComparatorDeleteWhatTheyReplace)
{
    Reflector<Decorated> reflector("tests::Decorated", false);
    const Type& decorated = typeOf<Decorated>();

    const int readerWritersBefore = Destructions<CountingReaderWriter>::count;
    const int comparatorsBefore = Destructions<CountingComparator>::count;

    auto* firstReaderWriter = new CountingReaderWriter();
    reflector.setReaderWriter(firstReaderWriter);
    EXPECT_EQ(decorated.getReaderWriter(), firstReaderWriter);
    // Setting the object that is already attached must not delete it, or the type would be left
    // with a dangling pointer. The unchanged destruction count below confirms this.
    reflector.setReaderWriter(firstReaderWriter);
    EXPECT_EQ(Destructions<CountingReaderWriter>::count, readerWritersBefore);
    auto* secondReaderWriter = new CountingReaderWriter();
    reflector.setReaderWriter(secondReaderWriter);
    EXPECT_EQ(Destructions<CountingReaderWriter>::count, readerWritersBefore + 1);
    EXPECT_EQ(decorated.getReaderWriter(), secondReaderWriter);
    // Null detaches the reader/writer and deletes the old one, which is the second destruction
    // since the start. Without a reader/writer the type no longer counts as atomic.
    reflector.setReaderWriter(nullptr);
    EXPECT_EQ(Destructions<CountingReaderWriter>::count, readerWritersBefore + 2);
    EXPECT_FALSE(decorated.isAtomic());

    auto* firstComparator = new CountingComparator();
    reflector.setComparator(firstComparator);
    EXPECT_EQ(decorated.getComparator(), firstComparator);
    auto* secondComparator = new CountingComparator();
    reflector.setComparator(secondComparator);
    // Just the first comparator is gone at this point. The second one remains attached to the
    // type, so the test must not delete it.
    EXPECT_EQ(Destructions<CountingComparator>::count, comparatorsBefore + 1);
    EXPECT_EQ(decorated.getComparator(), secondComparator);
}

TEST(ReflectorMembers, EnumLabelsHelpTextsAndDeclaringFile)
{
    Reflector<Colour> reflector("tests::Colour", false);
    const Type& colour = typeOf<Colour>();
    EXPECT_FALSE(colour.isEnum());

    reflector.addEnumLabel(2, "green");
    reflector.addEnumLabel(0, "red");
    // A second label for the value 2 replaces "green", so the map ends up with two entries,
    // ordered by value and not by the order of the calls.
    reflector.addEnumLabel(2, "lime");
    EXPECT_TRUE(colour.isEnum());
    const Type::EnumLabelMap expected = {{0, "red"}, {2, "lime"}};
    EXPECT_EQ(colour.getEnumLabels(), expected);

    reflector.setDeclaringFile("Colour.h");
    reflector.setBriefHelp("A colour.");
    reflector.setDetailedHelp("One of the colours of the palette.");
    EXPECT_EQ(colour.getDeclaringFile(), "Colour.h");
    EXPECT_EQ(colour.getBriefHelp(), "A colour.");
    EXPECT_EQ(colour.getDetailedHelp(), "One of the colours of the palette.");
}

TEST(ReflectorMembers, BaseTypesConstructorsAndAttributes)
{
    const Reflector<Base> base("tests::Base", false);
    Reflector<Derived> derived("tests::Derived", false);
    derived.addBaseType(typeOf<Base>());
    EXPECT_TRUE(typeOf<Derived>().isSubclassOf(typeOf<Base>()));
    EXPECT_FALSE(typeOf<Base>().isSubclassOf(typeOf<Derived>()));

    auto* constructor = new CountingConstructor(typeOf<Derived>());
    // The call returns the pointer it was given, which lets a caller keep using the constructor
    // after handing it over. Without a second argument it goes to the primary list.
    EXPECT_EQ(derived.addConstructor(constructor), constructor);
    ASSERT_EQ(typeOf<Derived>().getConstructors(Type::PRIMARY_FUNCTIONS).size(), 1u);
    EXPECT_EQ(typeOf<Derived>().getConstructors(Type::PRIMARY_FUNCTIONS).front(), constructor);

    auto* secondary = new CountingConstructor(typeOf<Derived>());
    EXPECT_EQ(derived.addConstructor(secondary, Type::SECONDARY_FUNCTIONS), secondary);
    EXPECT_EQ(typeOf<Derived>().getConstructors(Type::SECONDARY_FUNCTIONS).size(), 1u);
    // Adding to the secondary list must leave the primary one alone, so its count is checked again
    // after the second constructor.
    EXPECT_EQ(typeOf<Derived>().getConstructors(Type::PRIMARY_FUNCTIONS).size(), 1u);

    derived.addAttribute(new MarkerAttribute());
    EXPECT_TRUE(typeOf<Derived>().isDefined<MarkerAttribute>(false));
    EXPECT_FALSE(typeOf<Base>().isDefined<MarkerAttribute>(false));
}

TEST(ReflectorMembers, AddConverterGivesThePathSearchAClientConverter)
{
    Reflector<Celsius> celsius("units::Celsius", false);
    const Reflector<Fahrenheit> fahrenheit("units::Fahrenheit", false);

    auto* converter = new CelsiusToFahrenheit();
    celsius.addConverter(typeOf<Celsius>(), typeOf<Fahrenheit>(), converter);
    // With a converter registered for exactly this pair, the search must return the client's own
    // object, hence the comparison of pointers.
    EXPECT_EQ(Reflection::getConverter(typeOf<Celsius>(), typeOf<Fahrenheit>()), converter);

    const Value boiling = Value(Celsius{100.0}).convertTo(typeOf<Fahrenheit>());
    EXPECT_DOUBLE_EQ(extract<Fahrenheit>(boiling).degrees, 212.0);
    // Here the conversion happens inside extract, with no explicit convertTo: -40 times 9 over 5
    // is -72, and adding 32 gives -40 again.
    EXPECT_DOUBLE_EQ(extract<Fahrenheit>(Value(Celsius{-40.0})).degrees, -40.0);
}

TEST(ReflectorMembers, DestroyingAReflectorUnregistersNothing)
{
    {
        const AtomicValueReflector<Widget> local("tests::Widget");
    }
    const Type& widget = typeOf<Widget>();
    EXPECT_TRUE(widget.isDefined());
    EXPECT_TRUE(widget.isAtomic());
    EXPECT_EQ(widget.getConstructors(Type::PRIMARY_FUNCTIONS).size(), 1u);
    EXPECT_TRUE(typeOf<Widget*>().isDefined());
}
