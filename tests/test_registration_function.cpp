// A module's registration written as a function: its body runs once, while
// the object file loads or at the first call, however often it is called.

#include <vlmKalidor/Registration.h>
#include <vlmKalidor/vlmKalidor.h>

#include <gtest/gtest.h>

using namespace vlmKalidor;

namespace {

struct Kettle
{
    int litres = 2;
};

int bodyRuns = 0;

} // namespace

namespace kitchen {

void registerTypes();

VLMKALIDOR_REGISTRATION(registerTypes)
{
    ++bodyRuns;
    const ValueClassReflector<Kettle> kettle("kitchen::Kettle", [](ValueClassBuilder<Kettle>& r) {
        r.constructor<>();
        r.property("litres", &Kettle::litres);
    });
}

} // namespace kitchen

TEST(RegistrationFunction, RegistersWhileLoadingAndOnlyOnceHoweverOftenCalled)
{
    EXPECT_EQ(bodyRuns, 1);
    const Type& registered = Reflection::getType("kitchen::Kettle");
    EXPECT_TRUE(registered.isDefined());

    kitchen::registerTypes();
    kitchen::registerTypes();

    EXPECT_EQ(bodyRuns, 1);
    EXPECT_EQ(&Reflection::getType("kitchen::Kettle"), &registered);
    EXPECT_EQ(registered.getProperties().size(), 1u);
}
