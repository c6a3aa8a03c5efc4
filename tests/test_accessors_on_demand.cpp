// The getter and setter of a data-member property are made when first asked
// for: every way of reaching them must find the same methods, in the places
// among the secondary methods they would have had if made at registration.

#include <vlmKalidor/vlmKalidor.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace vlmKalidor;

namespace accessors_on_demand {

// Each test registers its own class, which nothing else asks for.
struct Ordered
{
    // The two data members bring a getter and a setter each, the const function between them a
    // getter only: five secondary methods, with those made on demand on both sides of `get_ratio`.
    int first = 1;
    double ratio() const { return 0.5; }
    std::string last = "end";
};

struct Shared
{
    int count = 3;
    double weight = 2.0;
};

std::vector<std::string> namesOf(const Type::MethodList& methods)
{
    std::vector<std::string> names;
    for (const MethodInfo* method : methods)
        names.push_back(method->getName());
    return names;
}

// Returns the type's own property, not a copy, so that accessors compared by address come from the
// registered object. An unknown name throws, since a reference cannot say "none".
const PropertyInfo& propertyOf(const Type& type, const std::string& name)
{
    for (const PropertyInfo* property : type.getProperties())
        if (property->getName() == name)
            return *property;
    throw std::logic_error("no property " + name);
}

} // namespace accessors_on_demand

using namespace accessors_on_demand;

TEST(AccessorsOnDemand, ThePropertyAskedFirstAndTheTypeListShareTheMethodsInRegistrationOrder)
{
    // Being static, the reflector is built on the first run only; if the test is repeated in one
    // process, the accessors already exist.
    static const ObjectReflector<Ordered> reflector("demand::Ordered", [](ObjectBuilder<Ordered>& r) {
        r.constructor<>();
        r.property("first", &Ordered::first);
        r.property("ratio", &Ordered::ratio);
        r.property("last", &Ordered::last);
    });
    const Type& type = Reflection::getType("demand::Ordered");
    const PropertyInfo& last = propertyOf(type, "last");
    // Checked before any accessor is requested, so the answer cannot depend on the methods having
    // been made.
    EXPECT_TRUE(last.canGet());
    EXPECT_TRUE(last.canSet());
    // A copy made before anything was asked for has the same accessors.
    const PropertyInfo copy(last);
    // The property registered last is asked first, so that placing methods in order of request
    // would give a different list from the one expected below.
    const MethodInfo* setLast = last.getSetMethod();
    ASSERT_NE(setLast, nullptr);
    EXPECT_EQ(copy.getSetMethod(), setLast);
    EXPECT_EQ(copy.getGetMethod(), last.getGetMethod());
    // Starts from the property without a setter, so the setter found afterwards can only have come
    // with the assignment.
    PropertyInfo assigned(propertyOf(type, "ratio"));
    assigned = propertyOf(type, "first");
    EXPECT_EQ(assigned.getSetMethod(), propertyOf(type, "first").getSetMethod());
    ASSERT_EQ(setLast->getParameters().size(), 1u);
    EXPECT_EQ(setLast->getParameters()[0]->getName(), "value");
    EXPECT_EQ(&setLast->getParameters()[0]->getType(), &Reflection::getType("std::string"));
    EXPECT_EQ(&last.getGetMethod()->getReturnType(), &Reflection::getType("std::string"));
    EXPECT_EQ(&setLast->getDeclaringType(), &type);

    // By now some accessors exist and some may not; the list must still hold `first` at 0 and 1,
    // `ratio` at 2 and `last` at 3 and 4.
    const Type::MethodList& secondary = type.getMethods(Type::SECONDARY_FUNCTIONS);
    EXPECT_EQ(namesOf(secondary),
              (std::vector<std::string>{"get_first", "set_first", "get_ratio", "get_last", "set_last"}));
    // Equal names would not reveal a second method made for the same property; equal addresses do.
    EXPECT_EQ(secondary[0], propertyOf(type, "first").getGetMethod());
    EXPECT_EQ(secondary[1], propertyOf(type, "first").getSetMethod());
    EXPECT_EQ(secondary[3], last.getGetMethod());
    EXPECT_EQ(secondary[4], setLast);

    Ordered object;
    // The value holds a pointer, so the setter changes `object` itself and not a copy.
    Value instance(&object);
    ValueList word{Value(std::string("stop"))};
    setLast->invoke(instance, word);
    EXPECT_EQ(object.last, "stop");
    EXPECT_EQ(extract<int>(secondary[0]->invoke(instance)), 1);
}

TEST(AccessorsOnDemand, ThreadsAskingAtOnceAllGetTheSameMethods)
{
    static const ObjectReflector<Shared> reflector("demand::Shared", [](ObjectBuilder<Shared>& r) {
        r.constructor<>();
        r.property("count", &Shared::count);
        r.property("weight", &Shared::weight);
    });
    const Type& type = Reflection::getType("demand::Shared");
    // Finding the properties reads only their names; the first request for an accessor is left to
    // the threads.
    const PropertyInfo& count = propertyOf(type, "count");
    const PropertyInfo& weight = propertyOf(type, "weight");

    // Lists the methods in registration order, so the result can be compared directly with the one
    // from `viaList`.
    const auto viaProperties = [&] {
        return std::vector<const MethodInfo*>{count.getGetMethod(), count.getSetMethod(),
                                              weight.getGetMethod(), weight.getSetMethod()};
    };
    const auto viaList = [&] {
        const Type::MethodList& secondary = type.getMethods(Type::SECONDARY_FUNCTIONS);
        return std::vector<const MethodInfo*>(secondary.begin(), secondary.end());
    };
    constexpr int threadCount = 8;
    // Sized before the threads start: each thread writes only its own element, so no lock is
    // needed and nothing is reallocated.
    std::vector<std::vector<const MethodInfo*>> byProperties(threadCount);
    std::vector<std::vector<const MethodInfo*>> byList(threadCount);
    std::vector<std::thread> threads;
    for (int t = 0; t < threadCount; ++t)
    {
        // `t` is captured by value because the loop goes on changing it. The rest is captured by
        // reference, which holds because the threads are joined within this scope.
        threads.emplace_back([&, t] {
            // Half go by the properties first, half by the type's list.
            if (t % 2 == 0)
                byProperties[t] = viaProperties();
            byList[t] = viaList();
            if (t % 2 != 0)
                byProperties[t] = viaProperties();
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    // Taken after the joins as the common reference: if two threads had made separate methods, at
    // least one result would differ from it.
    const std::vector<const MethodInfo*> expected = viaProperties();
    EXPECT_EQ(namesOf(viaList()),
              (std::vector<std::string>{"get_count", "set_count", "get_weight", "set_weight"}));
    for (int t = 0; t < threadCount; ++t)
    {
        EXPECT_EQ(byProperties[t], expected);
        EXPECT_EQ(byList[t], expected);
    }
}
