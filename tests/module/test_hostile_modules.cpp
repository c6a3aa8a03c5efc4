// Modules that could take their host down: one whose registration fails
// while it loads, and one closed with dlclose after registering a class.

#include "ThrownMessage.h"

#include <vlmKalidor/vlmKalidor.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <set>
#include <string>

using namespace vlmKalidor;
using testsupport::notFoundMessage;

namespace {

/// The qualified names of the defined types whose name is `name`.
std::set<std::string> definedNamed(const std::string& name)
{
    std::set<std::string> found;
    for (const auto& entry : Reflection::getTypes())
    {
        if (entry.second->isDefined() && entry.second->getName() == name)
            found.insert(entry.second->getQualifiedName());
    }
    return found;
}

/// How many converters lead from or to a type of that name, defined or not.
int convertersTouching(const std::string& typeName)
{
    int count = 0;
    const Reflection::TypeMap& types = Reflection::getTypes();
    for (const auto& source : types)
    {
        for (const auto& dest : types)
        {
            const bool touches =
                source.second->getExtendedTypeInfo().displayName().find(typeName) != std::string::npos ||
                dest.second->getExtendedTypeInfo().displayName().find(typeName) != std::string::npos;
            if (touches && Reflection::getConverter(*source.second, *dest.second) != nullptr)
                ++count;
        }
    }
    return count;
}

} // namespace

TEST(HostileModules, AModuleWhoseRegistrationFailsLoadsAndLeavesNoHalfRegisteredType)
{
    const std::size_t failuresBefore = Reflection::getRegistrationFailures().size();

    // The host goes on: the failure stays inside the module's initialisers.
    void* handle = dlopen(KALIDOR_FAILING_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();

    const auto failures = Reflection::getRegistrationFailures();
    ASSERT_EQ(failures.size(), failuresBefore + 1);
    EXPECT_EQ(failures.back().name, "failing::Broken");
    EXPECT_EQ(failures.back().message,
              "registration of `failing::Broken::poke': 2 parameter names given for 0 parameters");

    // The module's other registration stands.
    EXPECT_EQ(definedNamed("Kept"),
              (std::set<std::string>{"failing::Kept", "failing::Kept *", "const failing::Kept *",
                                     "failing::Kept &", "const failing::Kept &"}));
    EXPECT_EQ(Reflection::getType("failing::Kept").getProperties().size(), 1u);

    // Nothing of the failed one is left to find, to create or to convert.
    EXPECT_EQ(definedNamed("Broken"), std::set<std::string>());
    EXPECT_EQ(notFoundMessage("failing::Broken"), "type `failing::Broken' not found");
    EXPECT_EQ(notFoundMessage("failing::Broken *"), "type `failing::Broken *' not found");
    EXPECT_EQ(convertersTouching("Broken"), 0);
}

TEST(HostileModules, AClosedModuleThatRegisteredAClassStaysMapped)
{
    void* handle = dlopen(KALIDOR_UNLOADED_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(handle, nullptr) << dlerror();
    ASSERT_EQ(dlclose(handle), 0) << dlerror();

    void* stillLoaded = dlopen(KALIDOR_UNLOADED_MODULE_PATH, RTLD_NOW | RTLD_NOLOAD);
    EXPECT_NE(stillLoaded, nullptr) << "the module was unmapped";
    if (stillLoaded != nullptr)
        dlclose(stillLoaded);

    // Each of these runs code of the closed module; the test main's
    // uninitialize then deletes what the module's reflector made.
    const Type& counter = Reflection::getType("unloaded::Counter");
    ValueList start{Value(41)};
    Value made = counter.createInstance(start);
    ValueList none;
    EXPECT_EQ(extract<int>(counter.invokeMethod("next", made, none, false)), 42);
    EXPECT_EQ(extract<int>(counter.invokeMethod("next", made, none, false)), 43);
}
