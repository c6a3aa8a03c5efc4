// The lookup caches follow every registry change that can alter their
// answers: lookup by name (an index of names and aliases) and the inherited
// method searches (an index of each hierarchy's methods by name), and forget
// everything after Reflection::uninitialize. They also serve several threads
// at once.

#include "Concurrency.h"
#include "FixtureMethod.h"
#include "FreshRegistry.h"
#include "ThrownMessage.h"

#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Reflector.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using fixture::FixtureMethod;
using fixture::MethodBehaviour;
using fixture::params;
using testsupport::failuresOnThreads;
using testsupport::messageOf;
using testsupport::notFoundMessage;
using vlmKalidor::extendedTypeOf;
using vlmKalidor::extract;
using vlmKalidor::MethodInfo;
using vlmKalidor::Reflection;
using vlmKalidor::Reflector;
using vlmKalidor::Type;
using vlmKalidor::TypeNotDefinedException;
using vlmKalidor::Value;
using vlmKalidor::ValueList;
using vlmKalidor::ValueReflector;

namespace caches_test {

// The registry outlives a single test, so each test describes empty types of its own; a
// description left by one test would otherwise change what another finds.
struct Fresh
{};
struct Contender
{};
struct OtherContender
{};
struct Renamed
{};
struct Host
{};
struct Parent
{};
struct Child
{};
struct Ancestor
{};
struct Descendant
{};
struct Orphan
{};
// Stays undescribed until halfway through its test, so that naming it as a base gives a type that
// is declared but not defined.
struct Missing
{};
struct Base
{};
struct Derived
{};
struct Worker
{};
struct WorkerBase
{};
// Each N is a distinct type, so each round of the concurrent test has a new one to register.
template <int N> struct Round
{};

} // namespace caches_test

namespace {

template <typename T> const Type& typeOf()
{
    return fixture::typeOf<T>();
}

template <typename T> void describe(const std::string& name)
{
    // The reflector dies at the end of the call while the name it gave stays in the registry, so
    // callers can look the name up afterwards.
    ValueReflector<T> reflector(name);
}

// A method that does nothing and is told apart by its brief help text.
FixtureMethod* tagged(const Type& declaringType, const std::string& name,
                      const vlmKalidor::ParameterList& parameters, const std::string& tag)
{
    MethodBehaviour behaviour;
    behaviour.briefHelp = tag;
    // No caller deletes the result: each passes it straight to addMethod, and a later reset of the
    // declaring type deletes it.
    return new FixtureMethod(name, declaringType, typeOf<void>(), parameters, behaviour);
}

std::string tagOf(const MethodInfo* method)
{
    // A search without a match gives a null pointer, shown as "none", so no test may use "none" as
    // a tag.
    return method == nullptr ? "none" : method->getBriefHelp();
}

// The tag of the method an inherited search picks for `arguments`.
std::string pickedFor(const Type& type, const std::string& name, const ValueList& arguments)
{
    // The last argument lets the search reach the base types as well. An empty list, written {} by
    // the callers, stands for a call without arguments.
    return tagOf(type.getCompatibleMethod(name, arguments, true));
}

} // namespace

TEST(NameCache, ANewlyDescribedTypeIsFoundByTheNameThatWasMissing)
{
    // The type and its derived types are declared first, so that describing
    // it registers nothing new: only the description itself tells the index
    // that names appeared.
    const Type& declared = typeOf<caches_test::Fresh>();
    const Type& pointer = typeOf<caches_test::Fresh*>();
    const Type& constReference = typeOf<const caches_test::Fresh&>();
    typeOf<const caches_test::Fresh*>();
    typeOf<caches_test::Fresh&>();
    // The two misses are needed: they query the index while it lacks the names, so that the hits
    // further down prove that a stale index was dropped.
    EXPECT_EQ(notFoundMessage("caches_test::Fresh"), "type `caches_test::Fresh' not found");
    EXPECT_EQ(notFoundMessage("caches_test::Fresh *"), "type `caches_test::Fresh *' not found");

    // One description names the pointer and const reference types too. All three lookups must give
    // the Type objects declared above, since a description fills in an existing Type and does not
    // replace it.
    ValueReflector<caches_test::Fresh> fresh("caches_test::Fresh");

    EXPECT_EQ(&Reflection::getType("caches_test::Fresh"), &declared);
    EXPECT_EQ(&Reflection::getType("caches_test::Fresh *"), &pointer);
    EXPECT_EQ(&Reflection::getType("const caches_test::Fresh &"), &constReference);
}

TEST(NameCache, AnEarlierTypeTakesOverANameFromALaterOne)
{
    using First = caches_test::Contender;
    using Second = caches_test::OtherContender;
    // Which of the two sorts first is asked and not assumed, so the test holds for either order.
    const bool firstSortsFirst = extendedTypeOf<First>() < extendedTypeOf<Second>();
    const Type& earlier = firstSortsFirst ? typeOf<First>() : typeOf<Second>();
    const Type& later = firstSortsFirst ? typeOf<Second>() : typeOf<First>();
    const std::string name = "caches_test::Contested";

    // The later type gets the name first and is found by it. An index that kept its first answer
    // would go on returning this type after the next step.
    if (firstSortsFirst)
        describe<Second>(name);
    else
        describe<First>(name);
    EXPECT_EQ(&Reflection::getType(name), &later);

    // Both types now claim the name, and the lookup goes to the one that sorts first although it
    // was described second.
    if (firstSortsFirst)
        describe<First>(name);
    else
        describe<Second>(name);
    EXPECT_EQ(&Reflection::getType(name), &earlier);
}

TEST(NameCache, ReRegistrationAddsAnAliasAndClearsTheMethods)
{
    ValueReflector<caches_test::Renamed> original("caches_test::Renamed");
    const Type& renamed = original.getDescribedType();
    original.addMethod(tagged(renamed, "work", params({}), "work"));
    // These three answers query both indexes before the change: a name that hits, a method that
    // hits and a name that misses.
    ASSERT_EQ(&Reflection::getType("caches_test::Renamed"), &renamed);
    ASSERT_EQ(pickedFor(renamed, "work", {}), "work");
    EXPECT_EQ(notFoundMessage("caches_test::Nickname"), "type `caches_test::Nickname' not found");

    // The type already has a name, so the new one becomes an alias beside it, while the methods of
    // the first description are dropped.
    ValueReflector<caches_test::Renamed> again("caches_test::Nickname");

    EXPECT_EQ(&Reflection::getType("caches_test::Nickname"), &renamed);
    EXPECT_EQ(&Reflection::getType("caches_test::Renamed"), &renamed);
    // The tagged method is gone with the reset; a search answered from the old index would hand
    // out a pointer to a deleted object.
    EXPECT_EQ(pickedFor(renamed, "work", {}), "none");
    // An empty instance is enough here, because the call fails on finding the method before the
    // instance matters.
    Value instance;
    ValueList arguments;
    // Where getCompatibleMethod returns null, invokeMethod throws. The message still uses the
    // first name, without its namespace, and not the alias.
    EXPECT_EQ(messageOf<vlmKalidor::MethodNotFoundException>(
                  [&] { renamed.invokeMethod("work", instance, arguments, true); }),
              "could not find a suitable method of name `work' in class `Renamed'");
}

TEST(MethodCache, AMethodAddedAfterASearchTakesPart)
{
    Reflector<caches_test::Host> host("caches_test::Host", false);
    const Type& type = host.getDescribedType();
    host.addMethod(tagged(type, "scale", params({{"factor", typeOf<double>()}}), "scale(double)"));
    const ValueList oneInt = {Value(2)};
    // The int converts to double, so the only `scale` fits. This hit and the miss for `shift` are
    // the two answers that the additions below must change.
    ASSERT_EQ(pickedFor(type, "scale", oneInt), "scale(double)");
    ASSERT_EQ(pickedFor(type, "shift", oneInt), "none");

    // One method joins a name that already had a match, the other brings in a name that had none,
    // so both kinds of stale entry are covered.
    host.addMethod(tagged(type, "scale", params({{"factor", typeOf<int>()}}), "scale(int)"));
    host.addMethod(tagged(type, "shift", params({{"by", typeOf<int>()}}), "shift(int)"));

    // The exact match scores 1.0 against the conversion's 0.0.
    EXPECT_EQ(pickedFor(type, "scale", oneInt), "scale(int)");
    EXPECT_EQ(pickedFor(type, "shift", oneInt), "shift(int)");
}

TEST(MethodCache, ABaseAddedAfterASearchTakesPartBehindTheOwnMethods)
{
    Reflector<caches_test::Parent> parent("caches_test::Parent", false);
    parent.addMethod(tagged(parent.getDescribedType(), "inherited", params({}), "Parent::inherited"));
    parent.addMethod(tagged(parent.getDescribedType(), "both", params({}), "Parent::both"));
    Reflector<caches_test::Child> child("caches_test::Child", false);
    const Type& type = child.getDescribedType();
    // Both classes declare `both`, which makes the order of own and inherited methods visible once
    // the two are linked.
    child.addMethod(tagged(type, "both", params({}), "Child::both"));
    ASSERT_EQ(pickedFor(type, "inherited", {}), "none");
    ASSERT_EQ(pickedFor(type, "both", {}), "Child::both");

    // Only the list of bases changes here, not the methods of either class, so a search index that
    // followed added methods alone would miss it.
    child.addBaseType(parent.getDescribedType());

    EXPECT_EQ(pickedFor(type, "inherited", {}), "Parent::inherited");
    // Equal scores: the type's own method comes first in the flattened order.
    EXPECT_EQ(pickedFor(type, "both", {}), "Child::both");
}

TEST(MethodCache, DescribingABaseAgainReplacesItsMethodsInTheDerivedSearch)
{
    Reflector<caches_test::Ancestor> ancestor("caches_test::Ancestor", false);
    ancestor.addMethod(tagged(ancestor.getDescribedType(), "inherited", params({}), "first inherited"));
    Reflector<caches_test::Descendant> descendant("caches_test::Descendant", false);
    const Type& type = descendant.getDescribedType();
    // The base is linked and searched before it is reset, so the derived type's index holds the
    // base's first method when that method is deleted.
    descendant.addBaseType(ancestor.getDescribedType());
    ASSERT_EQ(pickedFor(type, "inherited", {}), "first inherited");

    // The reset deletes the base's first method, which the search must no
    // longer reach.
    Reflector<caches_test::Ancestor> again("caches_test::Ancestor", false);
    EXPECT_EQ(pickedFor(type, "inherited", {}), "none");
    // Descendant is not touched again. Its link leads to the same Type as before, so a method
    // added to the base is reachable from it at once.
    again.addMethod(tagged(again.getDescribedType(), "inherited", params({}), "second inherited"));
    EXPECT_EQ(pickedFor(type, "inherited", {}), "second inherited");
}

TEST(MethodCache, AnUndefinedBaseFailsEverySearchUntilItIsDefined)
{
    Reflector<caches_test::Orphan> orphan("caches_test::Orphan", false);
    const Type& type = orphan.getDescribedType();
    // A base that is only declared is accepted here; the error comes later, from the search.
    orphan.addBaseType(typeOf<caches_test::Missing>());
    // The method belongs to Orphan itself, yet searching for it throws, because one undefined base
    // fails the search of the whole hierarchy.
    orphan.addMethod(tagged(type, "own", params({}), "Orphan::own"));
    const std::string message = "type `caches_test::Missing' is declared but not defined";
    // The second attempt shows that a failed build of the index is not kept as a partial or empty
    // answer: it must throw again.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(messageOf<TypeNotDefinedException>([&] { pickedFor(type, "own", {}); }), message);

    // Defining the base is enough to end the failure, with no further call on `orphan`.
    Reflector<caches_test::Missing> missing("caches_test::Missing", false);
    missing.addMethod(tagged(missing.getDescribedType(), "found", params({}), "Missing::found"));

    EXPECT_EQ(pickedFor(type, "own", {}), "Orphan::own");
    EXPECT_EQ(pickedFor(type, "found", {}), "Missing::found");
}

namespace {

/// Registers Worker, whose base declares `add`, and gives both a method that
/// sums its two int arguments.
void registerWorkers()
{
    Reflector<caches_test::WorkerBase> base("caches_test::WorkerBase", false);
    MethodBehaviour sum;
    // The instance is ignored, so the threads can invoke the method with an empty Value.
    sum.onInstance = [](Value&, ValueList& arguments) {
        return Value(extract<int>(arguments[0]) + extract<int>(arguments[1]));
    };
    base.addMethod(new FixtureMethod("add", base.getDescribedType(), typeOf<int>(),
                                     params({{"a", typeOf<int>()}, {"b", typeOf<int>()}}), sum));
    Reflector<caches_test::Worker> worker("caches_test::Worker", false);
    // Without this link `add` could not be invoked on Worker, and the rounds would not exercise
    // the inherited search.
    worker.addBaseType(base.getDescribedType());
    MethodBehaviour product;
    product.onInstance = [](Value&, ValueList& arguments) {
        return Value(extract<int>(arguments[0]) * extract<int>(arguments[1]));
    };
    worker.addMethod(new FixtureMethod("multiply", worker.getDescribedType(), typeOf<int>(),
                                       params({{"a", typeOf<int>()}, {"b", typeOf<int>()}}), product));
}

template <int N> bool lookupsAndInvocationsAgree(const std::string& roundName)
{
    // getType goes by name and typeOf by the C++ type, and both must reach the same object: for a
    // built-in type, for the type this round added and for a pointer type named through its class.
    if (&Reflection::getType("int") != &typeOf<int>() ||
        &Reflection::getType(roundName) != &typeOf<caches_test::Round<N>>() ||
        &Reflection::getType("caches_test::Worker *") != &typeOf<caches_test::Worker*>())
        return false;
    const Type& worker = Reflection::getType("caches_test::Worker");
    // Instance and arguments are made afresh in each call, so the threads have only the registry
    // and its caches in common.
    Value instance;
    ValueList arguments = {Value(6), Value(7)};
    // `add` comes from the base and `multiply` from Worker itself: 6 + 7 = 13 and 6 * 7 = 42.
    const Value sum = worker.invokeMethod("add", instance, arguments, true);
    const Value product = worker.invokeMethod("multiply", instance, arguments, true);
    return extract<int>(sum) == 13 && extract<int>(product) == 42;
}

template <int N> int failuresAfterRegisteringRound()
{
    // Each round makes every cache stale, so the threads race to rebuild.
    const std::string name = "caches_test::Round" + std::to_string(N);
    // Registration ends before the threads start, so they race to rebuild the indexes and not to
    // register. The reflector stays alive until they are done.
    ValueReflector<caches_test::Round<N>> round(name);
    return failuresOnThreads([&] { return lookupsAndInvocationsAgree<N>(name); });
}

} // namespace

TEST(ConcurrentLookups, ThreadsFindTypesAndInvokeByNameWhileTheCachesAreRebuilt)
{
    registerWorkers();
    // A new N for each round means a new type and name, so no round can live on the indexes that
    // the one before it built.
    EXPECT_EQ(failuresAfterRegisteringRound<0>(), 0);
    EXPECT_EQ(failuresAfterRegisteringRound<1>(), 0);
    EXPECT_EQ(failuresAfterRegisteringRound<2>(), 0);
}

namespace {

// Derived, whose base Base declares a method called `methodName`; returns
// Derived's type.
const Type& registerHierarchy(const std::string& methodName)
{
    Reflector<caches_test::Base> base("caches_test::Base", false);
    // The tag equals the method's name, so pickedFor returns the very name it was asked for when
    // the method is found.
    base.addMethod(tagged(base.getDescribedType(), methodName, params({}), methodName));
    Reflector<caches_test::Derived> derived("caches_test::Derived", false);
    derived.addBaseType(base.getDescribedType());
    return derived.getDescribedType();
}

/// Starts from the registry of the library's load, and leaves it so.
class CachesAfterUninitialize : public testsupport::FreshRegistry
{};

} // namespace

TEST_F(CachesAfterUninitialize, NamesAndMethodsFoundBeforeAreGoneAndNewOnesAreFound)
{
    // `before` may be used only up to the call of uninitialize, which destroys the types.
    const Type& before = registerHierarchy("first");
    // These lookups and the search fill the caches, so that there is something to forget.
    ASSERT_EQ(&Reflection::getType("int"), &typeOf<int>());
    ASSERT_EQ(&Reflection::getType("caches_test::Derived"), &before);
    ASSERT_EQ(pickedFor(before, "first", {}), "first");

    Reflection::uninitialize();

    EXPECT_EQ(notFoundMessage("int"), "type `int' not found");
    EXPECT_EQ(notFoundMessage("caches_test::Derived"), "type `caches_test::Derived' not found");

    // The same two classes are described again with another method name. A leftover from the old
    // index would show as "first" still being found or as "second" being missed.
    const Type& after = registerHierarchy("second");
    EXPECT_EQ(&Reflection::getType("caches_test::Derived"), &after);
    EXPECT_EQ(&Reflection::getType("caches_test::Derived *"), &typeOf<caches_test::Derived*>());
    EXPECT_EQ(pickedFor(after, "second", {}), "second");
    EXPECT_EQ(pickedFor(after, "first", {}), "none");
    // Registering new types does not bring the built-in names back.
    EXPECT_EQ(notFoundMessage("int"), "type `int' not found");
}
