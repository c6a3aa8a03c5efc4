// The plain parameters of registered members ("arg0", "arg1", ... with no
// flags and no default) are one descriptor per type and position, shared by
// every member and kept for the life of the process; named and defaulted
// parameters stay each member's own, and so does any copy of a shared one.

#include <vlmKalidor/vlmKalidor.h>

#include "Concurrency.h"
#include "FixtureMethod.h"
#include "FreshRegistry.h"
#include "members/SharedParameters.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vlmKalidor;
using Table = vlmKalidor::detail::SharedParameters;

namespace shared_parameters {

struct Gauge
{
    Gauge() = default;
    Gauge(int, double) {}
    int scale(int by) const { return by; }
    double mix(int a, double b) const { return a + b; }
    double named(int a, double b) const { return a * b; }
    double defaulted(int a, double b) const { return a - b; }
};

struct Meter
{
    int scale(int by) const { return 2 * by; }
};

/// Only the threads test uses it, so its parameters are new to the table.
struct Dial
{};

} // namespace shared_parameters

namespace {

using shared_parameters::Gauge;
using shared_parameters::Meter;

class SharedParameters : public testsupport::FreshRegistry
{
protected:
    static void registerGauge()
    {
        const ObjectReflector<Gauge> reflector("shared_parameters::Gauge", [](ObjectBuilder<Gauge>& r) {
            r.constructor<int, double>();
            r.method("scale", &Gauge::scale);
            r.method("mix", &Gauge::mix);
            r.method("named", &Gauge::named, {"a"});
            r.method("defaulted", &Gauge::defaulted, {"a", {"b", 2.5}});
        });
    }

    static void registerMeter()
    {
        const ObjectReflector<Meter> reflector(
            "shared_parameters::Meter", [](ObjectBuilder<Meter>& r) { r.method("scale", &Meter::scale); });
    }

    static const ParameterList& parametersOf(const std::string& type, const std::string& method)
    {
        for (const MethodInfo* candidate : Reflection::getType(type).getMethods(Type::PRIMARY_FUNCTIONS))
        {
            if (candidate->getName() == method)
                return candidate->getParameters();
        }
        throw std::logic_error(type + " has no method " + method);
    }
};

TEST_F(SharedParameters, AlikePlainParametersOfMembersOfAnyTypeAreOneDescriptor)
{
    registerGauge();
    registerMeter();
    const ParameterList& mix = parametersOf("shared_parameters::Gauge", "mix");
    const ParameterList& scale = parametersOf("shared_parameters::Gauge", "scale");
    const ParameterList& meterScale = parametersOf("shared_parameters::Meter", "scale");
    const ParameterList& constructor =
        typeOf<Gauge>().getConstructors(Type::PRIMARY_FUNCTIONS).front()->getParameters();

    ASSERT_EQ(mix.size(), 2u);
    ASSERT_EQ(scale.size(), 1u);
    ASSERT_EQ(meterScale.size(), 1u);
    ASSERT_EQ(constructor.size(), 2u);
    EXPECT_EQ(scale[0], mix[0]);
    EXPECT_EQ(meterScale[0], mix[0]);
    EXPECT_EQ(constructor[0], mix[0]);
    EXPECT_EQ(constructor[1], mix[1]);
    EXPECT_EQ(mix[0], &Table::plain(typeOf<int>(), 0));
    // The same type at another position is another parameter.
    EXPECT_NE(&Table::plain(typeOf<int>(), 1), mix[0]);

    EXPECT_EQ(mix[0]->getName(), "arg0");
    EXPECT_EQ(&mix[0]->getType(), &typeOf<int>());
    EXPECT_EQ(mix[1]->getName(), "arg1");
    EXPECT_EQ(&mix[1]->getType(), &typeOf<double>());
    for (const ParameterInfo* parameter : mix)
    {
        EXPECT_EQ(parameter->getFlags(), 0);
        EXPECT_TRUE(parameter->getDefaultValue().isEmpty());
        EXPECT_TRUE(Table::isShared(*parameter));
    }

    Gauge gauge;
    Value instance(&gauge);
    ValueList arguments{Value(2), Value(0.5)};
    EXPECT_EQ(extract<double>(typeOf<Gauge>().invokeMethod("mix", instance, arguments, true)), 2.5);
}

TEST_F(SharedParameters, NamedAndDefaultedParametersAreEachMembersOwn)
{
    registerGauge();
    const ParameterList& mix = parametersOf("shared_parameters::Gauge", "mix");
    const ParameterList& named = parametersOf("shared_parameters::Gauge", "named");
    const ParameterList& defaulted = parametersOf("shared_parameters::Gauge", "defaulted");
    ASSERT_EQ(named.size(), 2u);
    ASSERT_EQ(defaulted.size(), 2u);

    // "named" names only its first parameter; the second is plain.
    EXPECT_EQ(named[0]->getName(), "a");
    EXPECT_FALSE(Table::isShared(*named[0]));
    EXPECT_EQ(named[1], mix[1]);

    EXPECT_NE(defaulted[0], named[0]);
    EXPECT_EQ(defaulted[0]->getName(), "a");
    EXPECT_EQ(defaulted[1]->getName(), "b");
    EXPECT_NE(defaulted[1], mix[1]);
    EXPECT_FALSE(Table::isShared(*defaulted[1]));
    EXPECT_EQ(extract<double>(defaulted[1]->getDefaultValue()), 2.5);
}

TEST_F(SharedParameters, OutliveTheMembersAndTheRegistryThatListedThem)
{
    registerGauge();
    const ParameterInfo* first = parametersOf("shared_parameters::Gauge", "mix")[0];

    // Registering again replaces the members; releasing the registry
    // destroys them. Neither deletes the shared descriptor (ASan and
    // valgrind see a use after free or a double delete).
    registerGauge();
    EXPECT_EQ(parametersOf("shared_parameters::Gauge", "mix")[0], first);
    testsupport::restartRegistry();
    EXPECT_EQ(first->getName(), "arg0");
    EXPECT_TRUE(Table::isShared(*first));

    // A hand-made member listing a shared descriptor beside an owned one, and
    // a copy of that member: the owned one is deleted once, the shared one
    // never.
    const ParameterInfo& plain = Table::plain(typeOf<int>(), 0);
    {
        const fixture::FixtureMethod method(
            "shared_parameters::handMade", typeOf<Gauge>(), typeOf<void>(),
            ParameterList{&plain, new ParameterInfo("owned", typeOf<double>())});
        const fixture::FixtureMethod copy(method);
        EXPECT_EQ(copy.getParameters()[0], &plain);
    }
    EXPECT_EQ(plain.getName(), "arg0");
    EXPECT_EQ(&Table::plain(typeOf<int>(), 0), &plain);
}

TEST_F(SharedParameters, ACopyOfASharedDescriptorIsAnOrdinaryOne)
{
    const ParameterInfo& plain = Table::plain(typeOf<double>(), 1);
    auto* copy = new ParameterInfo(plain);
    EXPECT_FALSE(Table::isShared(*copy));
    EXPECT_EQ(copy->getName(), "arg1");
    EXPECT_EQ(&copy->getType(), &typeOf<double>());

    ParameterInfo assigned("x", typeOf<int>(), 3, Value(7));
    assigned = plain;
    EXPECT_FALSE(Table::isShared(assigned));
    EXPECT_EQ(assigned.getName(), "arg1");
    EXPECT_EQ(&assigned.getType(), &typeOf<double>());
    EXPECT_EQ(assigned.getFlags(), 0);
    EXPECT_TRUE(assigned.getDefaultValue().isEmpty());

    // Its member deletes it like any other (LeakSanitizer and valgrind would
    // report it lost otherwise).
    const fixture::FixtureMethod method("shared_parameters::withCopy", typeOf<Gauge>(), typeOf<void>(),
                                        ParameterList{copy});
    EXPECT_EQ(method.getParameters()[0], copy);
}

TEST_F(SharedParameters, ThreadsAskingAtOnceGetOneDescriptorPerTypeAndPosition)
{
    constexpr std::size_t threadCount = 8;
    constexpr std::size_t positions = 64;
    const Type& dial = typeOf<shared_parameters::Dial>();
    std::vector<std::array<const ParameterInfo*, positions>> seen(threadCount);
    testsupport::onThreadsAtOnce(threadCount, [&](std::size_t t) {
        // Each thread starts elsewhere, so that first uses collide.
        for (std::size_t i = 0; i < positions; ++i)
        {
            const std::size_t position = (i + t * positions / threadCount) % positions;
            seen[t][position] = &Table::plain(dial, position);
        }
    });

    for (std::size_t position = 0; position < positions; ++position)
    {
        const ParameterInfo* first = seen[0][position];
        EXPECT_EQ(first->getName(), "arg" + std::to_string(position));
        EXPECT_EQ(&first->getType(), &dial);
        for (std::size_t t = 1; t < threadCount; ++t)
            EXPECT_EQ(seen[t][position], first) << "thread " << t << ", position " << position;
    }
}

} // namespace
