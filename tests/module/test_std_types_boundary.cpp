// Standard container types met by several modules: the test registers
// std::vector<int> before a client module meets it, the module registers
// std::map<std::string, int> before the test asks for it; each is one
// Type under one name, and a container made by the module's code is viewed
// and edited here.

#include <vlmKalidor/Registration.h>
#include <vlmKalidor/vlmKalidor.h>

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <map>
#include <string>
#include <vector>

using namespace vlmKalidor;

TEST(StdTypesAcrossModules, EachContainerTypeIsRegisteredOnce)
{
    const Type& vector = registerStdType<std::vector<int>>();
    void* module = dlopen(KALIDOR_STD_TYPES_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();

    EXPECT_EQ(&Reflection::getType("std::vector<int>"), &vector);
    EXPECT_EQ(vector.getNumAliases(), 0);
    const Type& map = Reflection::getType("std::map<std::string, int>");
    const Type& again = registerStdType<std::map<std::string, int>>();
    EXPECT_EQ(&again, &map);
    EXPECT_EQ(map.getNumAliases(), 0);

    const Type& inventory = Reflection::getType("modtest::Inventory");
    Value instance = inventory.createInstance();
    ValueList none;
    SequenceView doubled(inventory.invokeMethod("doubled", instance, none, true));
    ASSERT_EQ(doubled.size(), 2u);
    EXPECT_EQ(extract<int>(doubled.at(1)), 10);
    doubled.append(Value(12));
    EXPECT_EQ(extract<std::vector<int>>(doubled.value()), (std::vector<int>{8, 10, 12}));

    const PropertyInfo* stock = inventory.getProperties().at(1);
    ASSERT_EQ(stock->getName(), "stock");
    ValueList keys;
    stock->getIndexValueSet(0, instance, keys);
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(extract<std::string>(keys[0]), "bolt");
    EXPECT_TRUE(destroyInstance(instance));
    // The module stays loaded: the registry keeps objects whose code lives there.
}
