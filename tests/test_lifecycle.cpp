// Tearing the registry down with Reflection::uninitialize, and registering the
// built-in types again afterwards, as each test's fixture does.

#include <vlmKalidor/vlmKalidor.h>

#include "FixtureMethod.h"
#include "FreshRegistry.h"
#include "Logged.h"
#include "ThrownMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace vlmKalidor;
using fixture::typeOf;
using testsupport::DestructionLog;
using testsupport::LoggedAttribute;
using testsupport::LoggedComparator;
using testsupport::LoggedConverter;
using testsupport::notFoundMessage;

namespace lifecycle_test {

// Collects labels in the order the logged objects are destroyed. Only the first test hands it to
// such objects, so that test can compare the whole list.
DestructionLog destroyed;

// First and Second have no fixed order between them, so the first test works out which identity
// sorts first before it states the expected order.
struct First
{};
struct Second
{};
struct Cached
{};
struct Probed
{};

/// Doubles a number on its way from int to double.
struct DoublingConverter : Converter
{
    CastType castType() const override { return CAST_STATIC; }
    // Doubling makes the converter recognisable: 21 becomes 42.0, where an ordinary conversion
    // would give 21.0.
    Value apply(const Value& source) const override { return Value(2.0 * extract<int>(source)); }
};

/// What the destructors that ran during a teardown saw of the registry.
std::vector<std::string> seenDuringTeardown;

// Called from destructors while uninitialize runs, to note whether Probed can still be found and
// how many types exist. It looks Probed up by name because typeOf would declare the type and raise
// the count it is about to report.
void probeRegistry(const std::string& who)
{
    seenDuringTeardown.push_back(who + ": " + notFoundMessage("lifecycle_test::Probed") + ", " +
                                 std::to_string(Reflection::getTypes().size()) + " type");
}

struct ProbingAttribute : CustomAttribute
{
    ~ProbingAttribute() override { probeRegistry("attribute"); }
};

struct ProbingConverter : Converter
{
    ~ProbingConverter() override { probeRegistry("converter"); }
    CastType castType() const override { return CAST_STATIC; }
    // No test asks for this conversion; only the converter's destruction matters.
    Value apply(const Value& source) const override { return source; }
};

/// Starts from the registry of the library's load, and leaves it so.
class Lifecycle : public testsupport::FreshRegistry
{};

TEST_F(Lifecycle, UninitializeDestroysEverythingAndTheRegistryStartsAfresh)
{
    // Confirms that the fixture delivered the loaded registry, so that the checks after the
    // teardown show a real change.
    ASSERT_TRUE(Reflection::type_void().isDefined());
    ASSERT_EQ(&Reflection::getType("int"), &typeOf<int>());

    ValueReflector<First> first("lifecycle_test::First");
    first.addAttribute(new LoggedAttribute(destroyed, "first"));
    first.setComparator(new LoggedComparator(destroyed, "first comparator"));
    ValueReflector<Second> second("lifecycle_test::Second");
    second.addAttribute(new LoggedAttribute(destroyed, "second"));
    // The converter belongs to the pair of types, not to First, although it is added through
    // First's reflector. That is why it is destroyed after both types.
    first.addConverter(typeOf<First>(), typeOf<Second>(),
                       new LoggedConverter(CAST_STATIC, destroyed, "converter"));

    Reflection::uninitialize();

    // Types in identity order, each with what it owns, then the converters.
    const bool firstSortsFirst = extendedTypeOf<First>() < extendedTypeOf<Second>();
    // Within First the comparator goes before the attribute. Only the position of "second" depends
    // on the identity order; the converter is last either way.
    const std::vector<std::string> expected =
        firstSortsFirst ? std::vector<std::string>{"first comparator", "first", "second", "converter"}
                        : std::vector<std::string>{"second", "first comparator", "first", "converter"};
    EXPECT_EQ(destroyed.labels(), expected);

    Reflection::uninitialize();
    // Still four labels: the second teardown destroys none of the logged objects again.
    EXPECT_EQ(destroyed.labels().size(), 4u);

    const Reflection::TypeMap& fresh = Reflection::getTypes();
    // Must come before any typeOf of another type, since that would add an entry.
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh.begin()->first, extendedTypeOf<void>());
    EXPECT_EQ(fresh.begin()->second, &Reflection::type_void());

    const Type& freshVoid = Reflection::type_void();
    // The fresh void type is known by its identity but has not been registered. So isVoid holds
    // while isDefined does not, and the lookup of "void" by name below fails.
    EXPECT_FALSE(freshVoid.isDefined());
    EXPECT_TRUE(freshVoid.isVoid());
    EXPECT_EQ(&Reflection::getType(extendedTypeOf<void>()), &freshVoid);

    EXPECT_EQ(notFoundMessage("int"), "type `int' not found");
    EXPECT_EQ(notFoundMessage("void"), "type `void' not found");
    EXPECT_FALSE(typeOf<int>().isDefined());
    EXPECT_EQ(Reflection::getTypes().size(), 2u);
    EXPECT_EQ(Reflection::getConverter(typeOf<int*>(), typeOf<void*>()), nullptr);
}

TEST_F(Lifecycle, UninitializeWithoutARecordIsHarmless)
{
    Reflection::uninitialize();
    // Follows the first call directly, with no lookup in between that could have started a new
    // registry. The getTypes call after it yields one holding only void, which the last call tears
    // down.
    Reflection::uninitialize();
    EXPECT_EQ(Reflection::getTypes().size(), 1u);
    Reflection::uninitialize();
}

TEST_F(Lifecycle, TypeOfLooksTheTypeUpAgainAfterUninitialize)
{
    const Type& registered = ValueReflector<Cached>("lifecycle_test::Cached").getDescribedType();
    // Makes typeOf find the registered Type before the teardown, so that a stale cached answer
    // would show up later. The reference registered must not be used once uninitialize has run.
    ASSERT_EQ(&typeOf<Cached>(), &registered);
    ASSERT_TRUE(typeOf<Cached>().isDefined());

    Reflection::uninitialize();

    // The cached Type was destroyed: the answer is the fresh registry's.
    const Type& declared = typeOf<Cached>();
    EXPECT_EQ(&declared, &Reflection::getType(extendedTypeOf<Cached>()));
    EXPECT_FALSE(declared.isDefined());

    // The different name proves that typeOf now answers with the new registration and not with the
    // one destroyed.
    const Type& again = ValueReflector<Cached>("lifecycle_test::CachedAgain").getDescribedType();
    EXPECT_EQ(&typeOf<Cached>(), &again);
    EXPECT_EQ(typeOf<Cached>().getQualifiedName(), "lifecycle_test::CachedAgain");
}

TEST_F(Lifecycle, DestructorsRunByUninitializeMeetAFreshRegistry)
{
    ValueReflector<Probed> probed("lifecycle_test::Probed");
    probed.addAttribute(new ProbingAttribute());
    probed.addConverter(typeOf<Probed>(), typeOf<Probed*>(), new ProbingConverter());
    // Shows that the name could be found before the teardown, so the "not found" messages recorded
    // later come from the teardown itself.
    ASSERT_EQ(&Reflection::getType("lifecycle_test::Probed"), &typeOf<Probed>());
    // The list is at file scope, so entries from an earlier run of the test in the same process
    // would otherwise remain.
    seenDuringTeardown.clear();

    Reflection::uninitialize();

    // The record being destroyed was out of reach: each destructor found a
    // new one holding only void, and that one is the registry afterwards.
    EXPECT_EQ(seenDuringTeardown,
              (std::vector<std::string>{"attribute: type `lifecycle_test::Probed' not found, 1 type",
                                        "converter: type `lifecycle_test::Probed' not found, 1 type"}));
    EXPECT_EQ(Reflection::getTypes().size(), 1u);
    const Type& again = ValueReflector<Probed>("lifecycle_test::Probed").getDescribedType();
    EXPECT_EQ(&Reflection::getType("lifecycle_test::Probed"), &again);
}

TEST_F(Lifecycle, TheBuiltInTypesRegisteredAgainAreThoseOfTheLoad)
{
    Reflection::uninitialize();
    ASSERT_EQ(notFoundMessage("long int"), "type `long int' not found");

    // The teardown does not bring the built-in types back by itself; until this call typeOf can
    // only declare them.
    detail::registerBuiltinTypes();

    // The count includes void and is tied to the set of built-in types, so adding or removing one
    // changes it.
    EXPECT_EQ(Reflection::getTypes().size(), 93u);
    EXPECT_EQ(&Reflection::getType("long int"), &typeOf<long>());
    EXPECT_EQ(Reflection::getType("std::wstring").getQualifiedName(), "std::wstring");
    // Registering int again must not leave it with a second name.
    EXPECT_EQ(typeOf<int>().getNumAliases(), 0);
    EXPECT_EQ(Reflection::getConverter(typeOf<int*>(), typeOf<void*>())->castType(), CAST_REINTERPRET);
    EXPECT_EQ(extract<double>(Value(42)), 42.0);
}

TEST_F(Lifecycle, AConverterFromANumberRegisteredBeforeTheBuiltInTypesComeBackTakesPrecedence)
{
    Reflection::uninitialize();
    ValueReflector<Second> registrar("lifecycle_test::Second");
    // Has to run before registerBuiltinTypes, because the test is about the earlier converter
    // winning. The reflector of Second serves only as a means to add it; typeOf merely declares
    // int and double at this point.
    registrar.addConverter(typeOf<int>(), typeOf<double>(), new DoublingConverter());

    detail::registerBuiltinTypes();

    // 2.0 * 21 gives 42.0; a result of 21.0 would mean that the built-in conversion had been used.
    EXPECT_EQ(extract<double>(Value(21)), 42.0);
}

} // namespace lifecycle_test
