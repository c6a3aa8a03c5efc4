// The registry: lookup by identity and by name, re-registration with
// getOrRegisterType, and the converter table with its path search.

#include <vlmKalidor/vlmKalidor.h>

#include "FixtureMethod.h"
#include "Logged.h"
#include "ThrownMessage.h"
#include "TypeAccess.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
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

DestructionLog destroyed;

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
struct Pending
{};
struct Undescribed
{};

template <int N> struct Twin
{};
template <int N> struct Contender
{};
template <int N> struct Node
{};

TEST(Registry, VoidIsAnEntryOfTheTypeMap)
{
    const Reflection::TypeMap& types = Reflection::getTypes();
    const auto entry = types.find(extendedTypeOf<void>());
    ASSERT_NE(entry, types.end());
    EXPECT_EQ(entry->second, &Reflection::type_void());
    EXPECT_TRUE(Reflection::type_void().isVoid());
}

TEST(Registry, LookupByIdentityRegistersAnUnknownTypeOnce)
{
    const std::size_t before = Reflection::getTypes().size();

    const Type& first = Reflection::getType(extendedTypeOf<Fresh>());
    EXPECT_EQ(Reflection::getTypes().size(), before + 1);
    EXPECT_FALSE(first.isDefined());
    EXPECT_EQ(first.getExtendedTypeInfo(), extendedTypeOf<Fresh>());

    const Type& second = Reflection::getType(extendedTypeOf<Fresh>());
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(Reflection::getTypes().size(), before + 1);
    EXPECT_EQ(Reflection::getTypes().at(extendedTypeOf<Fresh>()), &first);
}

TEST(Registry, TypesMapIsOrderedByIdentity)
{
    const Reflection::TypeMap& types = Reflection::getTypes();
    ASSERT_GE(types.size(), 2u);
    auto previous = types.begin();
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
    EXPECT_EQ(&Reflection::getType("const int &"), &typeOf<const int&>());
}

TEST(Registry, LookupByNameFindsAnAlias)
{
    const ValueReflector<Named> first("registry_test::Named");
    const ValueReflector<Named> second("registry_test::OtherName");

    EXPECT_EQ(&Reflection::getType("registry_test::Named"), &typeOf<Named>());
    EXPECT_EQ(&Reflection::getType("registry_test::OtherName"), &typeOf<Named>());
}

TEST(Registry, LookupByNameIsExact)
{
    const ValueReflector<Renamed> reflector("registry_test::Renamed");

    EXPECT_EQ(notFoundMessage("registry_test::renamed"), "type `registry_test::renamed' not found");
    EXPECT_EQ(notFoundMessage("Renamed"), "type `Renamed' not found");
    EXPECT_EQ(notFoundMessage(" registry_test::Renamed"), "type ` registry_test::Renamed' not found");
    EXPECT_EQ(notFoundMessage(""), "type `' not found");
}

TEST(Registry, PointerAndReferenceTypesAreFoundByTheirDecoratedNames)
{
    const ValueReflector<Pointee> reflector("registry_test::Pointee");

    EXPECT_EQ(&Reflection::getType("registry_test::Pointee *"), &typeOf<Pointee*>());
    EXPECT_EQ(&Reflection::getType("const registry_test::Pointee *"), &typeOf<const Pointee*>());
    EXPECT_EQ(&Reflection::getType("registry_test::Pointee &"), &typeOf<Pointee&>());
    EXPECT_EQ(&Reflection::getType("const registry_test::Pointee &"), &typeOf<const Pointee&>());
    EXPECT_EQ(notFoundMessage("registry_test::Pointee*"), "type `registry_test::Pointee*' not found");
}

TEST(Registry, EqualQualifiedNamesResolveToTheFirstIdentity)
{
    const ValueReflector<Twin<1>> one("registry_test::Twin");
    const ValueReflector<Twin<2>> two("registry_test::Twin");

    const Type& expected =
        extendedTypeOf<Twin<1>>() < extendedTypeOf<Twin<2>>() ? typeOf<Twin<1>>() : typeOf<Twin<2>>();
    EXPECT_EQ(&Reflection::getType("registry_test::Twin"), &expected);
}

// The type that sorts first carries, as an alias, the qualified name of the
// one that sorts later.
template <typename Earlier, typename Later> void registerContest()
{
    const ValueReflector<Earlier> earlier("registry_test::Earlier");
    const ValueReflector<Earlier> alias("registry_test::Contested");
    const ValueReflector<Later> later("registry_test::Contested");
}

TEST(Registry, AnEarlierAliasWinsOverALaterQualifiedName)
{
    const bool firstSortsFirst = extendedTypeOf<Contender<1>>() < extendedTypeOf<Contender<2>>();
    if (firstSortsFirst)
        registerContest<Contender<1>, Contender<2>>();
    else
        registerContest<Contender<2>, Contender<1>>();

    const Type& earlier = firstSortsFirst ? typeOf<Contender<1>>() : typeOf<Contender<2>>();
    const Type& later = firstSortsFirst ? typeOf<Contender<2>>() : typeOf<Contender<1>>();
    ASSERT_EQ(later.getQualifiedName(), "registry_test::Contested");
    EXPECT_EQ(&Reflection::getType("registry_test::Contested"), &earlier);
}

TEST(Registry, UndefinedTypesAreFoundOnlyByAlias)
{
    const Type& hidden = Reflection::getType(extendedTypeOf<Hidden>());
    Access::name(hidden) = "Hidden";
    Access::namespaceName(hidden) = "registry_test";
    Access::aliases(hidden).push_back("registry_test::HiddenAlias");
    ASSERT_FALSE(hidden.isDefined());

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
    const Type& before = typeOf<Described>();

    Type* replaced = Access::getOrRegisterType(extendedTypeOf<Described>(), true);

    EXPECT_EQ(replaced, &before);
    EXPECT_TRUE(replaced->isDefined());
    EXPECT_EQ(replaced->getName(), "Described");
    EXPECT_EQ(replaced->getNamespace(), "registry_test");
    ASSERT_EQ(replaced->getNumAliases(), 1);
    EXPECT_EQ(replaced->getAlias(0), "registry_test::DescribedAlias");
    EXPECT_EQ(replaced->getBaseTypeList(), Type::TypeList{&typeOf<Kept>()});
    EXPECT_TRUE(replaced->getConstructors(Type::PRIMARY_FUNCTIONS).empty());
    EXPECT_EQ(replaced->getReaderWriter(), nullptr);
    EXPECT_EQ(replaced->getComparator(), nullptr);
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

    EXPECT_EQ(Access::getOrRegisterType(extendedTypeOf<Kept>(), false), &typeOf<Kept>());
    EXPECT_EQ(typeOf<Kept>().getComparator(), comparator);

    Type* pending = Access::getOrRegisterType(extendedTypeOf<Pending>(), true);
    ASSERT_FALSE(pending->isDefined());
    const LoggedComparator* pendingComparator = new LoggedComparator(destroyed, "pending comparator");
    Access::comparator(*pending) = pendingComparator;

    EXPECT_EQ(Access::getOrRegisterType(extendedTypeOf<Pending>(), true), pending);
    EXPECT_EQ(Access::comparator(*pending), pendingComparator);
    EXPECT_EQ(destroyed.count("kept comparator"), 0);
    EXPECT_EQ(destroyed.count("pending comparator"), 0);
}

// Converters: each test uses Node types of its own, registered with
// ValueReflector, so that the searches see only the converters it adds.

template <int N> const Type& node()
{
    static const ValueReflector<Node<N>> reflector("registry_test::Node" + std::to_string(N));
    return reflector.getDescribedType();
}

template <int N> const Type& nodePointer()
{
    node<N>();
    return typeOf<Node<N>*>();
}

LoggedConverter* converter(CastType kind, const std::string& label)
{
    return new LoggedConverter(kind, destroyed, label);
}

void addConverter(const Type& source, const Type& dest, const Converter* added)
{
    static ValueReflector<Node<0>> registrar("registry_test::Node0");
    registrar.addConverter(source, dest, added);
}

ConverterList pathBetween(const Type& source, const Type& dest)
{
    ConverterList path;
    EXPECT_TRUE(Reflection::getConversionPath(source, dest, path));
    return path;
}

TEST(RegistryConverters, RegisteringAgainReplacesAndDestroysTheOldConverter)
{
    const Type& a = node<1>();
    const Type& b = node<2>();
    LoggedConverter* first = converter(CAST_STATIC, "first 1-2");
    LoggedConverter* second = converter(CAST_STATIC, "second 1-2");

    addConverter(a, b, first);
    EXPECT_EQ(Reflection::getConverter(a, b), first);
    addConverter(a, b, second);

    EXPECT_EQ(Reflection::getConverter(a, b), second);
    EXPECT_EQ(destroyed.count("first 1-2"), 1);
    addConverter(a, b, second);
    EXPECT_EQ(Reflection::getConverter(a, b), second);
    EXPECT_EQ(destroyed.count("second 1-2"), 0);
}

TEST(RegistryConverters, GetConverterFindsOnlyTheExactPair)
{
    const Type& a = node<3>();
    const Type& b = node<4>();
    LoggedConverter* forward = converter(CAST_DYNAMIC, "3-4");
    addConverter(a, b, forward);

    EXPECT_EQ(Reflection::getConverter(a, b), forward);
    EXPECT_EQ(Reflection::getConverter(b, a), nullptr);
    EXPECT_EQ(Reflection::getConverter(a, a), nullptr);
}

TEST(RegistryConverters, ReinterpretConvertersAreFoundButNeverChained)
{
    const Converter* direct = Reflection::getConverter(typeOf<int*>(), typeOf<void*>());
    ASSERT_NE(direct, nullptr);
    EXPECT_EQ(direct->castType(), CAST_REINTERPRET);

    ConverterList path;
    EXPECT_FALSE(Reflection::getConversionPath(typeOf<int*>(), typeOf<void*>(), path));
}

TEST(RegistryConverters, ADirectConverterIsPreferredToALongerPath)
{
    const Type& a = node<5>();
    const Type& b = node<6>();
    const Type& c = node<7>();
    addConverter(a, b, converter(CAST_STATIC, "5-6"));
    addConverter(b, c, converter(CAST_STATIC, "6-7"));
    LoggedConverter* direct = converter(CAST_STATIC, "5-7");
    addConverter(a, c, direct);

    EXPECT_EQ(pathBetween(a, c), ConverterList{direct});
}

TEST(RegistryConverters, ConvertersChainFromSourceToDestination)
{
    const Type& a = node<8>();
    const Type& b = node<9>();
    const Type& c = node<10>();
    LoggedConverter* ab = converter(CAST_STATIC, "8-9");
    LoggedConverter* bc = converter(CAST_STATIC, "9-10");
    addConverter(b, c, bc);
    addConverter(a, b, ab);

    EXPECT_EQ(pathBetween(a, c), (ConverterList{ab, bc}));
}

TEST(RegistryConverters, ACycleWithoutTheDestinationEndsTheSearch)
{
    const Type& a = node<11>();
    const Type& b = node<12>();
    const Type& c = node<13>();
    addConverter(a, b, converter(CAST_STATIC, "11-12"));
    addConverter(b, a, converter(CAST_STATIC, "12-11"));

    ConverterList path;
    EXPECT_FALSE(Reflection::getConversionPath(a, c, path));
    EXPECT_FALSE(Reflection::getConversionPath(b, c, path));
}

TEST(RegistryConverters, PathsNeverMixKinds)
{
    const Type& a = nodePointer<14>();
    const Type& b = nodePointer<15>();
    const Type& c = nodePointer<16>();
    addConverter(a, b, converter(CAST_STATIC, "14*-15*"));
    addConverter(b, c, converter(CAST_DYNAMIC, "15*-16*"));

    ConverterList path;
    EXPECT_FALSE(Reflection::getConversionPath(a, c, path));
}

TEST(RegistryConverters, DynamicConvertersAreSearchedOnlyBetweenPointerTypes)
{
    const Type& a = nodePointer<17>();
    const Type& b = nodePointer<18>();
    const Type& c = nodePointer<19>();
    LoggedConverter* ab = converter(CAST_DYNAMIC, "17*-18*");
    LoggedConverter* bc = converter(CAST_DYNAMIC, "18*-19*");
    addConverter(a, b, ab);
    addConverter(b, c, bc);
    EXPECT_EQ(pathBetween(a, c), (ConverterList{ab, bc}));

    const Type& plainA = node<20>();
    const Type& plainB = node<21>();
    addConverter(plainA, plainB, converter(CAST_DYNAMIC, "20-21"));
    ConverterList path;
    EXPECT_FALSE(Reflection::getConversionPath(plainA, plainB, path));
}

TEST(RegistryConverters, TheStaticPassComesFirstEvenBetweenPointers)
{
    const Type& a = nodePointer<22>();
    const Type& b = nodePointer<23>();
    addConverter(a, b, converter(CAST_DYNAMIC, "22*-23* dynamic"));
    const Type& middle = node<24>();
    LoggedConverter* toMiddle = converter(CAST_STATIC, "22*-24");
    LoggedConverter* fromMiddle = converter(CAST_STATIC, "24-23*");
    addConverter(a, middle, toMiddle);
    addConverter(middle, b, fromMiddle);

    EXPECT_EQ(pathBetween(a, b), (ConverterList{toMiddle, fromMiddle}));
}

TEST(RegistryConverters, NullConvertersAreSkipped)
{
    const Type& a = node<25>();
    const Type& b = node<26>();
    const Type& c = node<27>();
    addConverter(a, b, nullptr);
    addConverter(b, c, converter(CAST_STATIC, "26-27"));
    addConverter(a, c, nullptr);

    EXPECT_EQ(Reflection::getConverter(a, b), nullptr);
    ConverterList path;
    EXPECT_FALSE(Reflection::getConversionPath(a, c, path));
}

TEST(RegistryConverters, AFailedSearchLeavesThePathUntouchedAndASuccessReplacesIt)
{
    const Type& a = node<28>();
    const Type& b = node<29>();
    LoggedConverter* ab = converter(CAST_STATIC, "28-29");
    addConverter(a, b, ab);
    const Converter* earlier = Reflection::getConverter(typeOf<int*>(), typeOf<void*>());

    ConverterList path{earlier, earlier};
    EXPECT_FALSE(Reflection::getConversionPath(b, a, path));
    EXPECT_EQ(path, (ConverterList{earlier, earlier}));

    EXPECT_TRUE(Reflection::getConversionPath(a, b, path));
    EXPECT_EQ(path, ConverterList{ab});
}

TEST(RegistryConverters, ThePointerTestNeedsDefinedTypes)
{
    const Type& pointer = nodePointer<30>();
    const Type& undescribed = typeOf<Undescribed>();
    ConverterList path;

    // Only a pointer source makes the search look at the destination.
    EXPECT_FALSE(Reflection::getConversionPath(node<31>(), undescribed, path));
    EXPECT_EQ(messageOf<TypeNotDefinedException>(
                  [&] { Reflection::getConversionPath(pointer, undescribed, path); }),
              "type `registry_test::Undescribed' is declared but not defined");
}

} // namespace registry_test
