// The registry: lookup by identity and by name, re-registration with
// getOrRegisterType, and the converter table with its path search.

#include <vlmKalidor/vlmKalidor.h>

#include "FixtureMethod.h"
#include "FreshRegistry.h"
#include "Logged.h"
#include "ThrownMessage.h"
#include "TypeAccess.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

using namespace vlmKalidor;
using fixture::typeOf;
using testsupport::DestructionLog;
using testsupport::LoggedAttribute;
using testsupport::LoggedComparator;
using testsupport::LoggedConstructor;
using testsupport::LoggedConverter;
using testsupport::LoggedReaderWriter;
using testsupport::messageOf;
using testsupport::notFoundMessage;
using Access = detail::TypeEditor::TestAccess;

namespace registry_test {

// Every logged object in these tests reports its destruction here. Nothing in the tests clears the
// log, so counts add up across tests, and a label passed to count() has to be used by one object
// only.
DestructionLog destroyed;

// Reserved for one test, which expects the registry not to know this type yet. Naming it in an
// earlier test would register it and break the growth by exactly one entry.
struct Fresh
{};
struct Named
{};
struct Renamed
{};
struct Pointee
{};
struct Hidden
{};
struct Described
{};
struct Kept
{};
// Has no reflector, so its registry entry stays undefined even when a replacement is requested.
struct Pending
{};
struct Undescribed
{};

// This type and the next three are used in pairs that claim the same name. Which of a pair sorts
// first is not known in advance, so the tests work it out at run time.
struct Twin
{};
struct OtherTwin
{};
struct Contender
{};
struct OtherContender
{};
struct Alpha
{};
struct Beta
{};
struct Gamma
{};

TEST(Registry, VoidIsAnEntryOfTheTypeMap)
{
    const Reflection::TypeMap& types = Reflection::getTypes();
    const auto entry = types.find(extendedTypeOf<void>());
    // Fatal, because the next line dereferences the iterator.
    ASSERT_NE(entry, types.end());
    EXPECT_EQ(entry->second, &Reflection::type_void());
    EXPECT_TRUE(Reflection::type_void().isVoid());
}

TEST(Registry, LookupByIdentityRegistersAnUnknownTypeOnce)
{
    // Measured rather than written as a number, since loading the library and running other tests
    // also register types.
    const std::size_t before = Reflection::getTypes().size();

    const Type& first = Reflection::getType(extendedTypeOf<Fresh>());
    EXPECT_EQ(Reflection::getTypes().size(), before + 1);
    // An identity alone creates an entry without a description, so the type exists but is not
    // defined.
    EXPECT_FALSE(first.isDefined());
    EXPECT_EQ(first.getExtendedTypeInfo(), extendedTypeOf<Fresh>());

    const Type& second = Reflection::getType(extendedTypeOf<Fresh>());
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(Reflection::getTypes().size(), before + 1);
    EXPECT_EQ(Reflection::getTypes().at(extendedTypeOf<Fresh>()), &first);
}

// The number serves only to make each instantiation a distinct type.
template <int N> struct Many
{};

template <int... N> std::vector<ExtendedTypeInfo> manyIdentities(std::integer_sequence<int, N...>)
{
    // The order of the four expansions matters: values fill the first block, then references,
    // const references and pointers. With 150 numbers, Many<0> is at index 0, Many<0>& at 150,
    // const Many<0>& at 300 and Many<0>* at 450, 600 identities in all.
    return {extendedTypeOf<Many<N>>()..., extendedTypeOf<Many<N>&>()..., extendedTypeOf<const Many<N>&>()...,
            extendedTypeOf<Many<N>*>()...};
}

// Enough identities to outgrow the identity table several times over: each
// keeps the type it was first given, the reference forms included, and is
// the type's own identity.
TEST(Registry, LookupByIdentityKeepsEveryTypeAsTheRegistryGrows)
{
    const std::vector<ExtendedTypeInfo> identities = manyIdentities(std::make_integer_sequence<int, 150>());
    std::vector<const Type*> first;
    for (const ExtendedTypeInfo& identity : identities)
    {
        first.push_back(&Reflection::getType(identity));
        EXPECT_EQ(first.back()->getExtendedTypeInfo(), identity);
    }
    // A second pass, made only after all 600 are registered, so that an entry lost or moved while
    // the table grew shows up here.
    for (std::size_t i = 0; i < identities.size(); ++i)
    {
        EXPECT_EQ(&Reflection::getType(identities[i]), first[i]);
        EXPECT_EQ(Reflection::getTypes().at(identities[i]), first[i]);
    }
    // These are Many<0>, its reference and its const reference. typeid ignores references and
    // top-level const, so an identity built on that alone would merge all three.
    EXPECT_NE(first[0], first[150]);
    EXPECT_NE(first[150], first[300]);
}

TEST(Registry, TypesMapIsOrderedByIdentity)
{
    const Reflection::TypeMap& types = Reflection::getTypes();
    // Two entries are needed for std::next to be valid and for the loop to compare at least one
    // pair.
    ASSERT_GE(types.size(), 2u);
    auto previous = types.begin();
    // The postfix increment hands the current entry to previous before moving on, so each round
    // compares direct neighbours.
    for (auto entry = std::next(previous); entry != types.end(); previous = entry++)
    {
        EXPECT_TRUE(previous->first < entry->first);
        EXPECT_EQ(entry->second->getExtendedTypeInfo(), entry->first);
    }
}

TEST(Registry, LookupByNameFindsBuiltInsByQualifiedName)
{
    EXPECT_EQ(&Reflection::getType("int"), &typeOf<int>());
    EXPECT_EQ(&Reflection::getType("std::string"), &typeOf<std::string>());
    EXPECT_EQ(&Reflection::getType("void"), &Reflection::type_void());
    // The decorated name has const in front and one space before the ampersand.
    EXPECT_EQ(&Reflection::getType("const int &"), &typeOf<const int&>());
}

TEST(Registry, LookupByNameFindsAnAlias)
{
    const ValueReflector<Named> first("registry_test::Named");
    // A second reflector for a type that already has a name adds an alias; the first name stays
    // valid.
    const ValueReflector<Named> second("registry_test::OtherName");

    EXPECT_EQ(&Reflection::getType("registry_test::Named"), &typeOf<Named>());
    EXPECT_EQ(&Reflection::getType("registry_test::OtherName"), &typeOf<Named>());
}

TEST(Registry, LookupByNameIsExact)
{
    const ValueReflector<Renamed> reflector("registry_test::Renamed");

    // Letter case, a missing namespace and a leading space each make a different name, and an
    // empty name fails in the same way. The message quotes the request unchanged.
    EXPECT_EQ(notFoundMessage("registry_test::renamed"), "type `registry_test::renamed' not found");
    EXPECT_EQ(notFoundMessage("Renamed"), "type `Renamed' not found");
    EXPECT_EQ(notFoundMessage(" registry_test::Renamed"), "type ` registry_test::Renamed' not found");
    EXPECT_EQ(notFoundMessage(""), "type `' not found");
}

TEST(Registry, PointerAndReferenceTypesAreFoundByTheirDecoratedNames)
{
    // Only Pointee itself is described; its pointer and reference types need no reflector of their
    // own to be found by name.
    const ValueReflector<Pointee> reflector("registry_test::Pointee");

    EXPECT_EQ(&Reflection::getType("registry_test::Pointee *"), &typeOf<Pointee*>());
    EXPECT_EQ(&Reflection::getType("const registry_test::Pointee *"), &typeOf<const Pointee*>());
    EXPECT_EQ(&Reflection::getType("registry_test::Pointee &"), &typeOf<Pointee&>());
    EXPECT_EQ(&Reflection::getType("const registry_test::Pointee &"), &typeOf<const Pointee&>());
    EXPECT_EQ(notFoundMessage("registry_test::Pointee*"), "type `registry_test::Pointee*' not found");
}

TEST(Registry, EqualQualifiedNamesResolveToTheFirstIdentity)
{
    const ValueReflector<Twin> one("registry_test::Twin");
    const ValueReflector<OtherTwin> two("registry_test::Twin");

    // The winner is the lower identity, not the type registered first. The order of identities may
    // differ between platforms, so the expected type is computed. Binding a reference keeps the
    // address comparable.
    const Type& expected =
        extendedTypeOf<Twin>() < extendedTypeOf<OtherTwin>() ? typeOf<Twin>() : typeOf<OtherTwin>();
    EXPECT_EQ(&Reflection::getType("registry_test::Twin"), &expected);
}

// The type that sorts first carries, as an alias, the qualified name of the
// one that sorts later.
template <typename Earlier, typename Later> void registerContest()
{
    // This name has to come first: it becomes the qualified name, which leaves the contested one
    // as a mere alias. With the first two lines swapped, two qualified names would compete
    // instead.
    const ValueReflector<Earlier> earlier("registry_test::Earlier");
    const ValueReflector<Earlier> alias("registry_test::Contested");
    const ValueReflector<Later> later("registry_test::Contested");
}

TEST(Registry, AnEarlierAliasWinsOverALaterQualifiedName)
{
    const bool firstSortsFirst = extendedTypeOf<Contender>() < extendedTypeOf<OtherContender>();
    if (firstSortsFirst)
        registerContest<Contender, OtherContender>();
    else
        registerContest<OtherContender, Contender>();

    const Type& earlier = firstSortsFirst ? typeOf<Contender>() : typeOf<OtherContender>();
    const Type& later = firstSortsFirst ? typeOf<OtherContender>() : typeOf<Contender>();
    // Makes sure the losing type really holds the contested name as its qualified name; otherwise
    // the alias would win without a rival.
    ASSERT_EQ(later.getQualifiedName(), "registry_test::Contested");
    EXPECT_EQ(&Reflection::getType("registry_test::Contested"), &earlier);
}

TEST(Registry, UndefinedTypesAreFoundOnlyByAlias)
{
    // The names are written through the test access because a reflector would also define the
    // type, and the test needs it named but undefined.
    const Type& hidden = Reflection::getType(extendedTypeOf<Hidden>());
    Access::name(hidden) = "Hidden";
    Access::namespaceName(hidden) = "registry_test";
    Access::aliases(hidden).push_back("registry_test::HiddenAlias");
    ASSERT_FALSE(hidden.isDefined());

    // A matching qualified name is not enough while the type is undefined, but an alias is
    // accepted in the same state.
    EXPECT_EQ(notFoundMessage("registry_test::Hidden"), "type `registry_test::Hidden' not found");
    EXPECT_EQ(&Reflection::getType("registry_test::HiddenAlias"), &hidden);
}

TEST(Registry, ReplacingADefinedTypeClearsItsMembersAndKeepsItsNaming)
{
    ValueReflector<Described> reflector("registry_test::Described");
    const ValueReflector<Described> renamed("registry_test::DescribedAlias");
    reflector.addBaseType(typeOf<Kept>());
    reflector.addConstructor(new LoggedConstructor(typeOf<Described>(), destroyed, "described constructor"));
    reflector.setReaderWriter(new LoggedReaderWriter(destroyed, "described reader-writer"));
    reflector.setComparator(new LoggedComparator(destroyed, "described comparator"));
    reflector.addAttribute(new LoggedAttribute(destroyed, "described attribute"));
    // Kept to show that replacement resets the same Type object in place, so references held
    // elsewhere still point to it.
    const Type& before = typeOf<Described>();

    Type* replaced = Access::getOrRegisterType(extendedTypeOf<Described>(), true);

    EXPECT_EQ(replaced, &before);
    EXPECT_TRUE(replaced->isDefined());
    EXPECT_EQ(replaced->getName(), "Described");
    EXPECT_EQ(replaced->getNamespace(), "registry_test");
    ASSERT_EQ(replaced->getNumAliases(), 1);
    EXPECT_EQ(replaced->getAlias(0), "registry_test::DescribedAlias");
    // Base types and attributes survive along with the names; constructors, the reader-writer and
    // the comparator are dropped.
    EXPECT_EQ(replaced->getBaseTypeList(), Type::TypeList{&typeOf<Kept>()});
    EXPECT_TRUE(replaced->getConstructors(Type::PRIMARY_FUNCTIONS).empty());
    EXPECT_EQ(replaced->getReaderWriter(), nullptr);
    EXPECT_EQ(replaced->getComparator(), nullptr);
    // A count of one shows that each dropped object was deleted exactly once, not just unlinked
    // from the type.
    EXPECT_EQ(destroyed.count("described constructor"), 1);
    EXPECT_EQ(destroyed.count("described reader-writer"), 1);
    EXPECT_EQ(destroyed.count("described comparator"), 1);
    EXPECT_EQ(destroyed.count("described attribute"), 0);
    EXPECT_NE(replaced->getAttribute<LoggedAttribute>(false), nullptr);
}

TEST(Registry, WithoutReplacementOrOnAnUndefinedTypeNothingChanges)
{
    ValueReflector<Kept> reflector("registry_test::Kept");
    const LoggedComparator* comparator = new LoggedComparator(destroyed, "kept comparator");
    reflector.setComparator(comparator);

    // With false, a defined type is returned as it is, comparator included.
    EXPECT_EQ(Access::getOrRegisterType(extendedTypeOf<Kept>(), false), &typeOf<Kept>());
    EXPECT_EQ(typeOf<Kept>().getComparator(), comparator);

    // This first call registers the type. Asking for replacement does not define it.
    Type* pending = Access::getOrRegisterType(extendedTypeOf<Pending>(), true);
    ASSERT_FALSE(pending->isDefined());
    const LoggedComparator* pendingComparator = new LoggedComparator(destroyed, "pending comparator");
    // Gives the undefined type something to lose, so that the next call can prove it clears
    // nothing.
    Access::comparator(*pending) = pendingComparator;

    EXPECT_EQ(Access::getOrRegisterType(extendedTypeOf<Pending>(), true), pending);
    EXPECT_EQ(Access::comparator(*pending), pendingComparator);
    EXPECT_EQ(destroyed.count("kept comparator"), 0);
    EXPECT_EQ(destroyed.count("pending comparator"), 0);
}

// Converters: each test starts from the registry of the library's load, with
// Alpha, Beta and Gamma described, so that the searches see only the
// converters it adds.

class RegistryConverters : public testsupport::FreshRegistry
{
protected:
    void SetUp() override
    {
        // The base step goes first because the three descriptions must land in the registry that
        // the test will use. They outlast the local reflectors.
        FreshRegistry::SetUp();
        ValueReflector<Alpha> alpha("registry_test::Alpha");
        ValueReflector<Beta> beta("registry_test::Beta");
        ValueReflector<Gamma> gamma("registry_test::Gamma");
    }
};

// Returns a raw pointer that the caller passes on to the registry, which destroys a converter when
// another takes its place.
LoggedConverter* converter(CastType kind, const std::string& label)
{
    return new LoggedConverter(kind, destroyed, label);
}

// The converter may be null; a null entry is stored or ignored without giving a usable link.
void addConverter(const Type& source, const Type& dest, const Converter* added)
{
    detail::TypeEditor::addConverter(source, dest, added);
}

ConverterList pathBetween(const Type& source, const Type& dest)
{
    // A failed expectation does not stop the test: the path is then returned empty and the
    // caller's comparison fails too.
    ConverterList path;
    EXPECT_TRUE(Reflection::getConversionPath(source, dest, path));
    return path;
}

TEST_F(RegistryConverters, RegisteringAgainReplacesAndDestroysTheOldConverter)
{
    const Type& a = typeOf<Alpha>();
    const Type& b = typeOf<Beta>();
    LoggedConverter* first = converter(CAST_STATIC, "first a-b");
    LoggedConverter* second = converter(CAST_STATIC, "second a-b");

    addConverter(a, b, first);
    EXPECT_EQ(Reflection::getConverter(a, b), first);
    addConverter(a, b, second);

    EXPECT_EQ(Reflection::getConverter(a, b), second);
    EXPECT_EQ(destroyed.count("first a-b"), 1);
    // Adding the converter that is already in place must not destroy it. Deleting the old one
    // without comparing pointers would leave the table with a dangling entry.
    addConverter(a, b, second);
    EXPECT_EQ(Reflection::getConverter(a, b), second);
    EXPECT_EQ(destroyed.count("second a-b"), 0);
}

TEST_F(RegistryConverters, GetConverterFindsOnlyTheExactPair)
{
    const Type& a = typeOf<Alpha>();
    const Type& b = typeOf<Beta>();
    // The direct lookup ignores the kind, so a dynamic converter between non-pointer types is
    // found here although the path search would pass it over.
    LoggedConverter* forward = converter(CAST_DYNAMIC, "a-b");
    addConverter(a, b, forward);

    EXPECT_EQ(Reflection::getConverter(a, b), forward);
    EXPECT_EQ(Reflection::getConverter(b, a), nullptr);
    EXPECT_EQ(Reflection::getConverter(a, a), nullptr);
}

TEST_F(RegistryConverters, ReinterpretConvertersAreFoundButNeverChained)
{
    // This converter comes with the library; the test adds none.
    const Converter* direct = Reflection::getConverter(typeOf<int*>(), typeOf<void*>());
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->castType(), CAST_REINTERPRET);

    ConverterList path;
    // Even a single reinterpret step does not count as a path.
    EXPECT_FALSE(Reflection::getConversionPath(typeOf<int*>(), typeOf<void*>(), path));
}

TEST_F(RegistryConverters, ADirectConverterIsPreferredToALongerPath)
{
    const Type& a = typeOf<Alpha>();
    const Type& b = typeOf<Beta>();
    const Type& c = typeOf<Gamma>();
    // The two-step route is added before the direct converter, so registration order cannot
    // explain the result.
    addConverter(a, b, converter(CAST_STATIC, "a-b"));
    addConverter(b, c, converter(CAST_STATIC, "b-c"));
    LoggedConverter* direct = converter(CAST_STATIC, "a-c");
    addConverter(a, c, direct);

    EXPECT_EQ(pathBetween(a, c), ConverterList{direct});
}

TEST_F(RegistryConverters, ConvertersChainFromSourceToDestination)
{
    const Type& a = typeOf<Alpha>();
    const Type& b = typeOf<Beta>();
    const Type& c = typeOf<Gamma>();
    LoggedConverter* ab = converter(CAST_STATIC, "a-b");
    LoggedConverter* bc = converter(CAST_STATIC, "b-c");
    // Added in reverse order: the path must still list the converters from source to destination.
    addConverter(b, c, bc);
    addConverter(a, b, ab);

    EXPECT_EQ(pathBetween(a, c), (ConverterList{ab, bc}));
}

TEST_F(RegistryConverters, ACycleWithoutTheDestinationEndsTheSearch)
{
    const Type& a = typeOf<Alpha>();
    const Type& b = typeOf<Beta>();
    const Type& c = typeOf<Gamma>();
    // The links a-b and b-a form a loop that never reaches c. A search that did not remember
    // visited types would run forever, whichever of the two it starts from.
    addConverter(a, b, converter(CAST_STATIC, "a-b"));
    addConverter(b, a, converter(CAST_STATIC, "b-a"));

    ConverterList path;
    EXPECT_FALSE(Reflection::getConversionPath(a, c, path));
    EXPECT_FALSE(Reflection::getConversionPath(b, c, path));
}

TEST_F(RegistryConverters, PathsNeverMixKinds)
{
    // Pointer types let both passes run. The static pass gets from a to b and stops there; the
    // dynamic pass finds no way out of a. Only a mixture would reach c.
    const Type& a = typeOf<Alpha*>();
    const Type& b = typeOf<Beta*>();
    const Type& c = typeOf<Gamma*>();
    addConverter(a, b, converter(CAST_STATIC, "a*-b*"));
    addConverter(b, c, converter(CAST_DYNAMIC, "b*-c*"));

    ConverterList path;
    EXPECT_FALSE(Reflection::getConversionPath(a, c, path));
}

TEST_F(RegistryConverters, DynamicConvertersAreSearchedOnlyBetweenPointerTypes)
{
    const Type& a = typeOf<Alpha*>();
    const Type& b = typeOf<Beta*>();
    const Type& c = typeOf<Gamma*>();
    LoggedConverter* ab = converter(CAST_DYNAMIC, "a*-b*");
    LoggedConverter* bc = converter(CAST_DYNAMIC, "b*-c*");
    addConverter(a, b, ab);
    addConverter(b, c, bc);
    EXPECT_EQ(pathBetween(a, c), (ConverterList{ab, bc}));

    const Type& plainA = typeOf<Alpha>();
    const Type& plainB = typeOf<Beta>();
    // A direct dynamic converter exists, yet no path is reported, because neither type is a
    // pointer.
    addConverter(plainA, plainB, converter(CAST_DYNAMIC, "a-b"));
    ConverterList path;
    EXPECT_FALSE(Reflection::getConversionPath(plainA, plainB, path));
}

TEST_F(RegistryConverters, TheStaticPassComesFirstEvenBetweenPointers)
{
    const Type& a = typeOf<Alpha*>();
    const Type& b = typeOf<Beta*>();
    addConverter(a, b, converter(CAST_DYNAMIC, "a*-b* dynamic"));
    // The middle type is not a pointer, which static steps allow. The two static steps win over
    // the single dynamic one, so a shorter path is preferred only within one kind.
    const Type& middle = typeOf<Gamma>();
    LoggedConverter* toMiddle = converter(CAST_STATIC, "a*-c");
    LoggedConverter* fromMiddle = converter(CAST_STATIC, "c-b*");
    addConverter(a, middle, toMiddle);
    addConverter(middle, b, fromMiddle);

    EXPECT_EQ(pathBetween(a, b), (ConverterList{toMiddle, fromMiddle}));
}

TEST_F(RegistryConverters, NullConvertersAreSkipped)
{
    const Type& a = typeOf<Alpha>();
    const Type& b = typeOf<Beta>();
    const Type& c = typeOf<Gamma>();
    // Following this null entry would yield a path of null and b-c, and the null entry from a to c
    // would yield a path of one null. Neither may be reported.
    addConverter(a, b, nullptr);
    addConverter(b, c, converter(CAST_STATIC, "b-c"));
    addConverter(a, c, nullptr);

    EXPECT_EQ(Reflection::getConverter(a, b), nullptr);
    ConverterList path;
    EXPECT_FALSE(Reflection::getConversionPath(a, c, path));
}

TEST_F(RegistryConverters, AFailedSearchLeavesThePathUntouchedAndASuccessReplacesIt)
{
    const Type& a = typeOf<Alpha>();
    const Type& b = typeOf<Beta>();
    LoggedConverter* ab = converter(CAST_STATIC, "a-b");
    addConverter(a, b, ab);
    // Any converter unrelated to a and b would do as a marker. Two copies make clearing, appending
    // and replacing distinguishable.
    const Converter* earlier = Reflection::getConverter(typeOf<int*>(), typeOf<void*>());

    ConverterList path{earlier, earlier};
    EXPECT_FALSE(Reflection::getConversionPath(b, a, path));
    EXPECT_EQ(path, (ConverterList{earlier, earlier}));

    EXPECT_TRUE(Reflection::getConversionPath(a, b, path));
    // One element, not three: the result replaces the earlier contents and is not appended.
    EXPECT_EQ(path, ConverterList{ab});
}

TEST_F(RegistryConverters, ThePointerTestNeedsDefinedTypes)
{
    const Type& pointer = typeOf<Alpha*>();
    const Type& undescribed = typeOf<Undescribed>();
    ConverterList path;

    // Only a pointer source makes the search look at the destination.
    EXPECT_FALSE(Reflection::getConversionPath(typeOf<Beta>(), undescribed, path));
    // No static path leads there, so the search goes on to ask whether both ends are pointers, and
    // asking an undefined type throws.
    EXPECT_EQ(messageOf<TypeNotDefinedException>(
                  [&] { Reflection::getConversionPath(pointer, undescribed, path); }),
              "type `registry_test::Undescribed' is declared but not defined");
}

} // namespace registry_test
