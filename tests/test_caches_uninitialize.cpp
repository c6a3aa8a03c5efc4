// The lookup caches after Reflection::uninitialize: names and methods found
// before are gone, and what is registered afresh is found. A file of its own,
// since uninitialize destroys the built-in types for the rest of the process.

#include "FixtureMethod.h"
#include "ThrownMessage.h"

#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Reflector.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>

#include <gtest/gtest.h>

#include <string>

using fixture::FixtureMethod;
using fixture::MethodBehaviour;
using fixture::params;
using testsupport::notFoundMessage;
using vlmKalidor::MethodInfo;
using vlmKalidor::Reflection;
using vlmKalidor::Reflector;
using vlmKalidor::Type;
using vlmKalidor::ValueList;

namespace caches_uninitialize_test {

struct Base
{};
struct Derived
{};

} // namespace caches_uninitialize_test

namespace {

// Derived, whose base Base declares a method called `methodName`; returns
// Derived's type.
const Type& registerHierarchy(const std::string& methodName)
{
    Reflector<caches_uninitialize_test::Base> base("caches_uninitialize_test::Base", false);
    MethodBehaviour behaviour;
    behaviour.briefHelp = methodName;
    base.addMethod(new FixtureMethod(methodName, base.getDescribedType(), fixture::typeOf<void>(), params({}),
                                     behaviour));
    Reflector<caches_uninitialize_test::Derived> derived("caches_uninitialize_test::Derived", false);
    derived.addBaseType(base.getDescribedType());
    return derived.getDescribedType();
}

std::string pickedFor(const Type& type, const std::string& name)
{
    const ValueList noArguments;
    const MethodInfo* method = type.getCompatibleMethod(name, noArguments, true);
    return method == nullptr ? "none" : method->getBriefHelp();
}

} // namespace

TEST(CachesAfterUninitialize, NamesAndMethodsFoundBeforeAreGoneAndNewOnesAreFound)
{
    const Type& before = registerHierarchy("first");
    ASSERT_EQ(&Reflection::getType("int"), &fixture::typeOf<int>());
    ASSERT_EQ(&Reflection::getType("caches_uninitialize_test::Derived"), &before);
    ASSERT_EQ(pickedFor(before, "first"), "first");

    Reflection::uninitialize();

    EXPECT_EQ(notFoundMessage("int"), "type `int' not found");
    EXPECT_EQ(notFoundMessage("caches_uninitialize_test::Derived"),
              "type `caches_uninitialize_test::Derived' not found");

    const Type& after = registerHierarchy("second");
    EXPECT_EQ(&Reflection::getType("caches_uninitialize_test::Derived"), &after);
    EXPECT_EQ(&Reflection::getType("caches_uninitialize_test::Derived *"),
              &fixture::typeOf<caches_uninitialize_test::Derived*>());
    EXPECT_EQ(pickedFor(after, "second"), "second");
    EXPECT_EQ(pickedFor(after, "first"), "none");
    EXPECT_EQ(notFoundMessage("int"), "type `int' not found");
}
