// The type descriptor: declared and defined types, the guarded queries,
// naming, pointer and reference relations, base types, reset, destruction
// and assignment.

#include <vlmKalidor/vlmKalidor.h>

#include "FixtureMethod.h"
#include "Logged.h"
#include "ThrownMessage.h"
#include "TypeAccess.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vlmKalidor;
using fixture::typeOf;
using testsupport::DestructionLog;
using testsupport::LoggedAttribute;
using testsupport::LoggedComparator;
using testsupport::LoggedConstructor;
using testsupport::LoggedMethod;
using testsupport::LoggedProperty;
using testsupport::LoggedReaderWriter;
using testsupport::notDefinedMessage;
using Access = detail::TypeEditor::TestAccess;

namespace type_test {

// One log is shared by the reset, destruction and assignment tests. Every logged object receives
// it together with a label, and the labels are read back in order of destruction. Each of those
// tests calls clear() once its setup is done, so that entries left by an earlier test or by the
// setup itself don't count.
DestructionLog destroyed;

// Has no reflector and must not get one: the tests below depend on typeOf<Declared>() being known
// but undefined.
struct Declared
{};
struct Shape
{};
struct Flat
{};
struct Deep
{};
struct Base
{};
struct Middle
{};
struct Leaf
{};
struct Unrelated
{};
// Left undescribed on purpose. AfterMissing lists it as its first base, so a search through the
// bases can run into an undefined type.
struct MissingBase
{};
struct AfterMissing
{};
struct Abstract
{};
enum Colour
{
    RED,
    GREEN
};
// Lends its extended type information to the standalone descriptors. No reflector describes it, so
// the tests fill in the name, namespace and defined flag by hand.
struct Resettable
{};
struct Source
{};
// Gives the assignment target an identity different from Resettable's, so that the copying of the
// identity can be observed.
struct Target
{};
struct Helped
{};

// Each described once for the whole file.
const ValueReflector<Shape> shapeReflector("type_test::Shape");
// A second reflector for an already named type adds an alias and leaves the qualified name alone.
// This relies on declaration order: objects at namespace scope in one source file are initialised
// from top to bottom, so "type_test::Shape" arrives first and becomes the name.
const ValueReflector<Shape> shapeAlias("ShapeAlias");
// The name comes from this string and not from the language type. Without a "::" in it the
// namespace is empty.
const ValueReflector<Flat> flatReflector("FlatName");
// The last "::" divides the string, giving the namespace "outer::inner" and the name "Deep".
const ValueReflector<Deep> deepReflector("outer::inner::Deep");

TEST(Type, AFreshlyDeclaredTypeAnswersItsBookkeepingQueries)
{
    const Type& declared = typeOf<Declared>();

    EXPECT_FALSE(declared.isDefined());
    EXPECT_EQ(declared.getNumAliases(), 0);
    EXPECT_EQ(declared.getDeclaringFile(), "");
    EXPECT_EQ(declared.getBriefHelp(), "");
    EXPECT_EQ(declared.getDetailedHelp(), "");
    EXPECT_EQ(declared.getExtendedTypeInfo(), extendedTypeOf<Declared>());
    EXPECT_TRUE(declared.getStdTypeInfo() == typeid(Declared));
    EXPECT_FALSE(declared.isVoid());
    EXPECT_TRUE(declared.getCustomAttributes().empty());
    // With false the search stays on the type itself and needs no definition. The same query with
    // true has to look at the base types, and therefore appears among the guarded queries of the
    // next test.
    EXPECT_FALSE(declared.isDefined<LoggedAttribute>(false));
}

TEST(Type, GuardedQueriesOnADeclaredTypeThrowNamingIt)
{
    const Type& declared = typeOf<Declared>();
    const std::string expected = "type `type_test::Declared' is declared but not defined";
    // Each query is wrapped in a callable so that one loop can run it and compare the message it
    // produces. The lambdas capture the local reference, which is fine because they run before the
    // test returns. Two entries show that the check comes before the work: matchesName throws even
    // for the type's own name, and isSubclassOf reports Declared although its argument is another
    // type.
    const std::vector<std::pair<const char*, std::function<void()>>> queries = {
        {"getName", [&] { declared.getName(); }},
        {"getNamespace", [&] { declared.getNamespace(); }},
        {"getQualifiedName", [&] { declared.getQualifiedName(); }},
        {"getNumBaseTypes", [&] { declared.getNumBaseTypes(); }},
        {"getBaseType", [&] { declared.getBaseType(0); }},
        {"getBaseTypeList", [&] { declared.getBaseTypeList(); }},
        {"isPointer", [&] { declared.isPointer(); }},
        {"isReference", [&] { declared.isReference(); }},
        {"isConstPointer", [&] { declared.isConstPointer(); }},
        {"isNonConstPointer", [&] { declared.isNonConstPointer(); }},
        {"isConstReference", [&] { declared.isConstReference(); }},
        {"isNonConstReference", [&] { declared.isNonConstReference(); }},
        {"getPointedType", [&] { declared.getPointedType(); }},
        {"getReferencedType", [&] { declared.getReferencedType(); }},
        {"isAbstract", [&] { declared.isAbstract(); }},
        {"isAtomic", [&] { declared.isAtomic(); }},
        {"isEnum", [&] { declared.isEnum(); }},
        {"getEnumLabels", [&] { declared.getEnumLabels(); }},
        {"getReaderWriter", [&] { declared.getReaderWriter(); }},
        {"getComparator", [&] { declared.getComparator(); }},
        {"matchesName", [&] { declared.matchesName("type_test::Declared"); }},
        {"isSubclassOf", [&] { declared.isSubclassOf(typeOf<Base>()); }},
        {"inherited attribute search", [&] { declared.isDefined<LoggedAttribute>(true); }},
        {"check_defined", [&] { Access::check_defined(declared); }},
    };
    for (const auto& query : queries)
    {
        SCOPED_TRACE(query.first);
        EXPECT_EQ(notDefinedMessage(query.second), expected);
    }
    // Two dozen failed queries must not have turned the type into a defined one as a side effect.
    EXPECT_FALSE(declared.isDefined());
}

TEST(Type, VoidIsRecognisedByIdentityAlone)
{
    EXPECT_TRUE(Reflection::type_void().isVoid());
    // A pointer to void has its own identity, distinct from that of void, so it doesn't count as
    // void.
    EXPECT_FALSE(typeOf<void*>().isVoid());
    EXPECT_FALSE(typeOf<const void*>().isVoid());
    EXPECT_FALSE(typeOf<int&>().isVoid());
    EXPECT_FALSE(typeOf<int>().isVoid());

    // The standalone descriptor carries void's extended type information but was never defined.
    // isVoid() still answers true, so it depends on neither the defined flag nor the registered
    // void descriptor.
    const auto undefinedVoid = Access::makeStandalone(extendedTypeOf<void>());
    EXPECT_FALSE(undefinedVoid->isDefined());
    EXPECT_TRUE(undefinedVoid->isVoid());
}

TEST(Type, NamesAndQualifiedNames)
{
    // The name and namespace ignore const, pointer and reference, and the qualified name adds them
    // back. For const Shape* the parts are "const ", then "type_test::Shape", then " *", while
    // getName() still returns plain "Shape".
    struct Row
    {
        // Held by reference so that the row refers to the descriptor typeOf returned, without
        // copying it.
        const Type& type;
        std::string name;
        std::string namespaceName;
        std::string qualified;
    };
    const std::vector<Row> rows = {
        {typeOf<Shape>(), "Shape", "type_test", "type_test::Shape"},
        {typeOf<Shape*>(), "Shape", "type_test", "type_test::Shape *"},
        {typeOf<const Shape*>(), "Shape", "type_test", "const type_test::Shape *"},
        {typeOf<Shape&>(), "Shape", "type_test", "type_test::Shape &"},
        {typeOf<const Shape&>(), "Shape", "type_test", "const type_test::Shape &"},
        {typeOf<Flat>(), "FlatName", "", "FlatName"},
        {typeOf<const Flat*>(), "FlatName", "", "const FlatName *"},
        {typeOf<Deep>(), "Deep", "outer::inner", "outer::inner::Deep"},
        {typeOf<int&>(), "int", "", "int &"},
        {typeOf<std::string>(), "string", "std", "std::string"},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.qualified);
        EXPECT_EQ(row.type.getName(), row.name);
        EXPECT_EQ(row.type.getNamespace(), row.namespaceName);
        EXPECT_EQ(row.type.getQualifiedName(), row.qualified);
    }
}

TEST(Type, PointerAndReferenceQueries)
{
    struct Row
    {
        const char* label;
        const Type& type;
        // The last four columns combine the kind with constness, and the const belongs to the
        // thing pointed or referred to. const Shape* is a pointer and a const pointer. Plain Shape
        // is false in every column, so "not a const pointer" doesn't imply "non-const pointer".
        bool pointer, reference, constPointer, nonConstPointer, constReference, nonConstReference;
    };
    const std::vector<Row> rows = {
        {"T", typeOf<Shape>(), false, false, false, false, false, false},
        {"T*", typeOf<Shape*>(), true, false, false, true, false, false},
        {"const T*", typeOf<const Shape*>(), true, false, true, false, false, false},
        {"T&", typeOf<Shape&>(), false, true, false, false, false, true},
        {"const T&", typeOf<const Shape&>(), false, true, false, false, true, false},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.label);
        EXPECT_EQ(row.type.isPointer(), row.pointer);
        EXPECT_EQ(row.type.isReference(), row.reference);
        EXPECT_EQ(row.type.isConstPointer(), row.constPointer);
        EXPECT_EQ(row.type.isNonConstPointer(), row.nonConstPointer);
        EXPECT_EQ(row.type.isConstReference(), row.constReference);
        EXPECT_EQ(row.type.isNonConstReference(), row.nonConstReference);
    }
}

TEST(Type, PointedAndReferencedTypesFallBackToVoid)
{
    const Type& shape = typeOf<Shape>();
    EXPECT_EQ(&typeOf<Shape*>().getPointedType(), &shape);
    // The const is dropped on the way: const Shape* leads to the same descriptor as Shape*.
    // Addresses are compared because the identity of the descriptor is what matters.
    EXPECT_EQ(&typeOf<const Shape*>().getPointedType(), &shape);
    EXPECT_EQ(&typeOf<const Shape&>().getReferencedType(), &shape);

    // Asking for a relation the type doesn't have returns the void descriptor and doesn't throw.
    // Callers can therefore use the result as a reference, but must compare it with void to learn
    // whether the relation exists.
    EXPECT_EQ(&shape.getPointedType(), &Reflection::type_void());
    EXPECT_EQ(&shape.getReferencedType(), &Reflection::type_void());
    EXPECT_EQ(&typeOf<Shape*>().getReferencedType(), &Reflection::type_void());
    EXPECT_EQ(&typeOf<Shape&>().getPointedType(), &Reflection::type_void());
}

TEST(Type, MatchesNameByQualifiedNameOrAliasExactly)
{
    const Type& shape = typeOf<Shape>();
    EXPECT_TRUE(shape.matchesName("type_test::Shape"));
    EXPECT_TRUE(shape.matchesName("ShapeAlias"));
    // The unqualified name isn't enough, although getName() returns exactly this string.
    EXPECT_FALSE(shape.matchesName("Shape"));
    EXPECT_TRUE(typeOf<Shape*>().matchesName("type_test::Shape *"));
    // The comparison is textual, so the space before the asterisk counts.
    EXPECT_FALSE(typeOf<Shape*>().matchesName("type_test::Shape*"));
}

TEST(Type, AliasesAreListedInOrderAndBoundsChecked)
{
    const Type& shape = typeOf<Shape>();
    ASSERT_EQ(shape.getNumAliases(), 1);
    EXPECT_EQ(shape.getAlias(0), "ShapeAlias");
    EXPECT_THROW(shape.getAlias(1), std::out_of_range);
    // Indexes are signed, and a negative one is refused in the same way as one past the end.
    EXPECT_THROW(shape.getAlias(-1), std::out_of_range);
    // An undefined type gives a range error here, not the "declared but not defined" one, because
    // alias queries aren't guarded and the list is simply empty.
    EXPECT_THROW(typeOf<Declared>().getAlias(0), std::out_of_range);
}

// Builds the class graph once, before the first test of the suite. Leaf has the bases Unrelated
// and Middle, Middle has Base, and AfterMissing has the undefined MissingBase followed by Base.
// The reflectors are function statics, so they outlive the setup call and remain for the later
// tests.
struct Hierarchy : testing::Test
{
    static void SetUpTestSuite()
    {
        static const ValueReflector<Base> base("type_test::Base");
        static ValueReflector<Middle> middle("type_test::Middle");
        middle.addBaseType(typeOf<Base>());
        static ValueReflector<Leaf> leaf("type_test::Leaf");
        // Unrelated gets its own reflector two lines further down. A base needs to be declared,
        // not yet defined, when it is added.
        leaf.addBaseType(typeOf<Unrelated>());
        leaf.addBaseType(typeOf<Middle>());
        static const ValueReflector<Unrelated> unrelated("type_test::Unrelated");
        static ValueReflector<AfterMissing> afterMissing("type_test::AfterMissing");
        // The order matters: MissingBase has to precede Base so that a search for Base meets the
        // undefined type first.
        afterMissing.addBaseType(typeOf<MissingBase>());
        afterMissing.addBaseType(typeOf<Base>());
    }
};

TEST_F(Hierarchy, BaseTypesInDeclarationOrder)
{
    const Type& leaf = typeOf<Leaf>();
    ASSERT_EQ(leaf.getNumBaseTypes(), 2);
    EXPECT_EQ(&leaf.getBaseType(0), &typeOf<Unrelated>());
    EXPECT_EQ(&leaf.getBaseType(1), &typeOf<Middle>());
    // The list holds pointers to the descriptors, so equality means the same descriptors in the
    // same order.
    EXPECT_EQ(leaf.getBaseTypeList(), (Type::TypeList{&typeOf<Unrelated>(), &typeOf<Middle>()}));
    EXPECT_THROW(leaf.getBaseType(2), std::out_of_range);
    EXPECT_THROW(leaf.getBaseType(-1), std::out_of_range);
    EXPECT_THROW(typeOf<Base>().getBaseType(0), std::out_of_range);
}

TEST_F(Hierarchy, IsSubclassOfWalksTheBaseTypes)
{
    const Type& leaf = typeOf<Leaf>();
    EXPECT_TRUE(leaf.isSubclassOf(typeOf<Middle>()));
    // An indirect base, found through Middle.
    EXPECT_TRUE(leaf.isSubclassOf(typeOf<Base>()));
    EXPECT_TRUE(leaf.isSubclassOf(typeOf<Unrelated>()));
    // The relation is strict: a type isn't a subclass of itself.
    EXPECT_FALSE(leaf.isSubclassOf(leaf));
    EXPECT_FALSE(typeOf<Base>().isSubclassOf(leaf));
    EXPECT_FALSE(typeOf<Middle>().isSubclassOf(typeOf<Unrelated>()));
    // Same language type, other flags: a different identity.
    EXPECT_FALSE(leaf.isSubclassOf(typeOf<Middle&>()));
}

TEST_F(Hierarchy, AnUndefinedBaseFailsOnlyWhenTheSearchReachesIt)
{
    const Type& afterMissing = typeOf<AfterMissing>();
    // A direct base is recognised by identity before anything is asked of it, so being undefined
    // does no harm here.
    EXPECT_TRUE(afterMissing.isSubclassOf(typeOf<MissingBase>()));
    // MissingBase doesn't match, so the search asks it for its own bases, and that guarded query
    // throws. Base is a direct base of AfterMissing too, but it comes second and isn't reached.
    // The message names the undefined base and not the type that was queried.
    EXPECT_EQ(notDefinedMessage([&] { afterMissing.isSubclassOf(typeOf<Base>()); }),
              "type `type_test::MissingBase' is declared but not defined");
}

TEST_F(Hierarchy, InheritedProvidersAreTheDirectBases)
{
    // Filled with three entries beforehand. Ending up with exactly two shows that the call
    // replaces the contents and doesn't append. Middle's own base isn't in the result, since one
    // level is reported.
    CustomAttributeProvider::ProviderList providers{&typeOf<Flat>(), &typeOf<Flat>(), &typeOf<Flat>()};
    Access::getInheritedProviders(typeOf<Leaf>(), providers);
    EXPECT_EQ(providers, (CustomAttributeProvider::ProviderList{&typeOf<Unrelated>(), &typeOf<Middle>()}));

    // The list still holds two entries from the previous call, and a type without bases must empty
    // it.
    Access::getInheritedProviders(typeOf<Base>(), providers);
    EXPECT_TRUE(providers.empty());

    EXPECT_EQ(notDefinedMessage([&] { Access::getInheritedProviders(typeOf<MissingBase>(), providers); }),
              "type `type_test::MissingBase' is declared but not defined");
}

TEST(Type, ServicesAbstractnessAndEnumerations)
{
    EXPECT_TRUE(typeOf<int>().isAtomic());
    EXPECT_NE(typeOf<int>().getReaderWriter(), nullptr);
    EXPECT_NE(typeOf<int>().getComparator(), nullptr);
    EXPECT_FALSE(typeOf<int>().isAbstract());
    EXPECT_FALSE(typeOf<int>().isEnum());

    const AbstractObjectReflector<Abstract> abstract("type_test::Abstract");
    EXPECT_TRUE(typeOf<Abstract>().isAbstract());
    EXPECT_FALSE(typeOf<Abstract>().isAtomic());
    // Abstractness belongs to the class; a pointer to it is an ordinary value.
    EXPECT_FALSE(typeOf<Abstract*>().isAbstract());

    ValueReflector<Colour> colour("type_test::Colour");
    // Added in the opposite order to the enumerator values. Labels are keyed by value, so GREEN
    // (1) before RED (0) gives the same map.
    colour.addEnumLabel(GREEN, "GREEN");
    colour.addEnumLabel(RED, "RED");
    EXPECT_TRUE(typeOf<Colour>().isEnum());
    EXPECT_EQ(typeOf<Colour>().getEnumLabels(), (Type::EnumLabelMap{{RED, "RED"}, {GREEN, "GREEN"}}));
}

TEST(Type, HelpTextsAndDeclaringFile)
{
    ValueReflector<Helped> helped("type_test::Helped");
    helped.setBriefHelp("brief");
    helped.setDetailedHelp("detailed");
    helped.setDeclaringFile("helped.h");

    EXPECT_EQ(typeOf<Helped>().getBriefHelp(), "brief");
    EXPECT_EQ(typeOf<Helped>().getDetailedHelp(), "detailed");
    EXPECT_EQ(typeOf<Helped>().getDeclaringFile(), "helped.h");
}

TEST(Type, FunctionCategorySelectsPrimaryOrSecondaryLists)
{
    const auto type = Access::makeStandalone(extendedTypeOf<Resettable>());
    // Category 0 selects the primary lists. Every other value tried, including 2 and -1, falls
    // through to the secondary ones and isn't rejected.
    const struct
    {
        int category;
        bool primary;
    } rows[] = {{0, true}, {1, false}, {2, false}, {-1, false}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.category);
        const auto category = static_cast<Type::FunctionCategory>(row.category);
        const Type::FunctionCategory expected =
            row.primary ? Type::PRIMARY_FUNCTIONS : Type::SECONDARY_FUNCTIONS;
        // The writable lists first: asking for a secondary one makes the
        // type's details, which then hold the list that is read.
        const Type::ConstructorList* constructors = &Access::constructors(*type, expected);
        const Type::MethodList* methods = &Access::methods(*type, expected);
        // Addresses are compared, since two empty lists would be equal by content even if the
        // wrong one were returned.
        EXPECT_EQ(&Access::constructorList(*type, category), constructors);
        EXPECT_EQ(&Access::methodList(*type, category), methods);
    }
}

// A standalone defined type holding one object of every owned kind.
std::unique_ptr<Type> fullyEquipped(const std::string& prefix)
{
    auto type = Access::makeStandalone(extendedTypeOf<Resettable>());
    // Set by hand because no reflector does it here. Without it guarded queries such as
    // getQualifiedName() would throw.
    Access::definedFlag(*type) = true;
    Access::name(*type) = "Resettable";
    Access::namespaceName(*type) = "type_test";
    Access::aliases(*type).push_back("ResettableAlias");
    Access::baseTypes(*type).push_back(&typeOf<Shape>());
    // One label is enough to make isEnum() true.
    Access::enumLabels(*type)[1] = "ONE";
    // The type takes ownership of the raw pointers stored from here on: reset deletes the members
    // and services, and the destructor also releases the attribute. The prefix tells one test's
    // objects from another's in the shared log.
    Access::properties(*type).push_back(new LoggedProperty(*type, "p", destroyed, prefix + "property"));
    // A null entry, like the one among the primary constructors, checks that clearing the lists
    // copes with null. It leaves no label in the log.
    Access::properties(*type).push_back(nullptr);
    Access::methods(*type, Type::PRIMARY_FUNCTIONS)
        .push_back(new LoggedMethod(*type, "m", destroyed, prefix + "primary method"));
    Access::methods(*type, Type::SECONDARY_FUNCTIONS)
        .push_back(new LoggedMethod(*type, "m", destroyed, prefix + "secondary method"));
    Access::constructors(*type, Type::PRIMARY_FUNCTIONS)
        .push_back(new LoggedConstructor(*type, destroyed, prefix + "primary constructor"));
    Access::constructors(*type, Type::PRIMARY_FUNCTIONS).push_back(nullptr);
    Access::constructors(*type, Type::SECONDARY_FUNCTIONS)
        .push_back(new LoggedConstructor(*type, destroyed, prefix + "secondary constructor"));
    Access::readerWriter(*type) = new LoggedReaderWriter(destroyed, prefix + "reader-writer");
    Access::comparator(*type) = new LoggedComparator(destroyed, prefix + "comparator");
    type->addAttribute(new LoggedAttribute(destroyed, prefix + "attribute"));
    return type;
}

// The order is part of what is tested: properties, methods, constructors, then the two services,
// with primary before secondary. The attribute is missing because reset keeps it.
std::vector<std::string> membersInResetOrder(const std::string& prefix)
{
    return {prefix + "property",
            prefix + "primary method",
            prefix + "secondary method",
            prefix + "primary constructor",
            prefix + "secondary constructor",
            prefix + "reader-writer",
            prefix + "comparator"};
}

TEST(Type, ResetDiscardsMembersAndServicesInOrderAndKeepsEverythingElse)
{
    const auto type = fullyEquipped("reset ");
    destroyed.clear();

    type->reset();

    EXPECT_EQ(destroyed.labels(), membersInResetOrder("reset "));
    EXPECT_TRUE(type->isDefined());
    EXPECT_EQ(type->getQualifiedName(), "type_test::Resettable");
    EXPECT_EQ(type->getNumAliases(), 1);
    EXPECT_EQ(type->getBaseTypeList(), Type::TypeList{&typeOf<Shape>()});
    EXPECT_TRUE(type->isEnum());
    EXPECT_TRUE(type->getProperties().empty());
    EXPECT_TRUE(type->getMethods(Type::PRIMARY_FUNCTIONS).empty());
    EXPECT_TRUE(type->getMethods(Type::SECONDARY_FUNCTIONS).empty());
    EXPECT_TRUE(type->getConstructors(Type::PRIMARY_FUNCTIONS).empty());
    EXPECT_TRUE(type->getConstructors(Type::SECONDARY_FUNCTIONS).empty());
    EXPECT_EQ(type->getReaderWriter(), nullptr);
    EXPECT_EQ(type->getComparator(), nullptr);
    // isAtomic() follows the reader-writer, which is now gone.
    EXPECT_FALSE(type->isAtomic());
    EXPECT_NE(type->getAttribute<LoggedAttribute>(false), nullptr);

    // A second reset finds empty lists and null services. The count stays at seven, so nothing is
    // deleted twice.
    type->reset();
    EXPECT_EQ(destroyed.labels().size(), 7u);
}

TEST(Type, DestructionResetsThenReleasesTheAttributes)
{
    {
        // The inner block ends the life of the descriptor, so its destructor has run before the
        // log is compared. The log is cleared inside the block, after the setup and before that
        // destruction.
        const auto type = fullyEquipped("destroy ");
        destroyed.clear();
    }

    std::vector<std::string> expected = membersInResetOrder("destroy ");
    // The attribute goes last, after the seven objects that reset deletes.
    expected.push_back("destroy attribute");
    EXPECT_EQ(destroyed.labels(), expected);
}

TEST(Type, AssignmentCopiesTheDescriptionAndKeepsTheTargetsOwnObjects)
{
    const auto source = fullyEquipped("source ");
    Access::constFlag(*source) = true;
    Access::abstractFlag(*source) = true;
    // Together with the const flag this makes the source describe a pointer to const, which shows
    // in the qualified name expected further down.
    Access::pointedType(*source) = &typeOf<Shape>();
    Access::briefHelp(*source) = "brief";
    Access::detailedHelp(*source) = "detailed";
    Access::declaringFile(*source) = "source.h";

    const auto target = Access::makeStandalone(extendedTypeOf<Target>());
    // The target starts with a comparator, a constructor and an attribute, but no reader-writer.
    // Assignment can thus be checked both for objects it must leave in place and for one it must
    // not bring over.
    Access::comparator(*target) = new LoggedComparator(destroyed, "target comparator");
    // The plain pointer is kept for the comparison below; the target owns the object once it is in
    // the list.
    const LoggedConstructor* targetConstructor =
        new LoggedConstructor(*target, destroyed, "target constructor");
    Access::constructors(*target, Type::PRIMARY_FUNCTIONS).push_back(targetConstructor);
    target->addAttribute(new LoggedAttribute(destroyed, "target attribute"));
    destroyed.clear();

    *target = *source;

    // An empty log means that assignment deleted neither the target's objects nor the source's.
    EXPECT_TRUE(destroyed.labels().empty());
    // The identity is copied too: the target began as Target and now reports Resettable.
    EXPECT_EQ(target->getExtendedTypeInfo(), extendedTypeOf<Resettable>());
    EXPECT_TRUE(target->isDefined());
    // Assembled from copied parts: the const flag gives "const ", the namespace and name give
    // "type_test::Resettable", and the pointed type gives " *". The name in the middle is the
    // descriptor's own, not that of the pointed Shape.
    EXPECT_EQ(target->getQualifiedName(), "const type_test::Resettable *");
    EXPECT_EQ(target->getBaseTypeList(), source->getBaseTypeList());
    EXPECT_TRUE(target->isAbstract());
    EXPECT_EQ(&target->getPointedType(), &typeOf<Shape>());
    EXPECT_EQ(target->getEnumLabels(), source->getEnumLabels());
    ASSERT_EQ(target->getNumAliases(), 1);
    EXPECT_EQ(target->getAlias(0), "ResettableAlias");
    EXPECT_EQ(target->getBriefHelp(), "brief");
    EXPECT_EQ(target->getDetailedHelp(), "detailed");
    EXPECT_EQ(target->getDeclaringFile(), "source.h");

    EXPECT_EQ(target->getConstructors(Type::PRIMARY_FUNCTIONS), Type::ConstructorList{targetConstructor});
    ASSERT_NE(target->getComparator(), nullptr);
    // Each descriptor keeps its own comparator. Sharing one pointer would make both destructors
    // delete the same object.
    EXPECT_NE(target->getComparator(), source->getComparator());
    ASSERT_NE(target->getAttribute<LoggedAttribute>(false), nullptr);
    EXPECT_EQ(target->getAttribute<LoggedAttribute>(false)->getLabel(), "target attribute");
    // The reader-writer is neither moved nor shared: the source still has it, and the target,
    // which had none, stays without.
    EXPECT_NE(source->getReaderWriter(), nullptr);
    EXPECT_EQ(target->getReaderWriter(), nullptr);
}

} // namespace type_test
