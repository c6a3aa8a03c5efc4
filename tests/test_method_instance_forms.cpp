// A method reaches its instance held by value, through a pointer or, for a
// const method, through a pointer to const, with its arguments held as its
// parameters take them or converted; every other instance is refused the
// same way whichever arguments come with it.

#include "support/ThrownMessage.h"

#include <vlmKalidor/vlmKalidor.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace vlmKalidor;
using testsupport::messageOf;

namespace instance_forms_test {

// The running total reveals which object a call reached: add changes it and returns the new value,
// while peek only reads it.
struct Counter
{
    int total = 0;

    int add(int a, int b)
    {
        total += a + b;
        return total;
    }
    int peek(int a) const { return total + a; }
};

const ObjectReflector<Counter>
    counterReflector("instance_forms_test::Counter", [](ObjectBuilder<Counter>& r) {
        r.method("add", &Counter::add).method("peek", &Counter::peek);
    });

// Throws when the name is unknown, so callers can invoke the result directly without a null check.
const MethodInfo& methodNamed(const std::string& name)
{
    for (const MethodInfo* method : typeOf<Counter>().getMethods(Type::PRIMARY_FUNCTIONS))
        if (method->getName() == name)
            return *method;
    throw std::logic_error("no method " + name);
}

/// Held as the parameters take them, and converted.
std::vector<ValueList> argumentForms(bool twoParameters)
{
    // Both lists come to 1 + 2 = 3 once the double and the string are converted to int, so a
    // caller expects the same result from either.
    if (twoParameters)
        return {{Value(1), Value(2)}, {Value(1.0), Value(std::string("2"))}};
    return {{Value(3)}, {Value(std::string("3"))}};
}

} // namespace instance_forms_test

using namespace instance_forms_test;

TEST(MethodInstanceForms, AModifiableInstanceIsReachedByValueAndByPointer)
{
    Counter counter;
    // This Value holds a Counter of its own, while byPointer refers to the local one. Their totals
    // grow separately, which is why expected restarts at 0 for each instance.
    Value byValue(Counter{});
    Value byPointer(&counter);
    for (Value* instance : {&byValue, &byPointer})
    {
        int expected = 0;
        // Takes each list by copy, which gives invoke a modifiable list. The first pass returns 3
        // and the second 6.
        for (ValueList arguments : argumentForms(true))
        {
            expected += 3;
            EXPECT_EQ(extract<int>(methodNamed("add").invoke(*instance, arguments)), expected);
        }
        // One argument for two parameters: the method itself is reported as unsuitable.
        ValueList missing{Value(1)};
        EXPECT_EQ(messageOf<MethodNotFoundException>([&] { methodNamed("add").invoke(*instance, missing); }),
                  "could not find a suitable method of name `add' in class `Counter'");
        // Here the number of arguments is right but the second cannot become an int, so the
        // conversion is what gets reported.
        ValueList unreadable{Value(1), Value(Counter{})};
        EXPECT_EQ(
            messageOf<TypeConversionException>([&] { methodNamed("add").invoke(*instance, unreadable); }),
            "cannot convert from type `instance_forms_test::Counter' to type `int'");
    }
    // Two successful calls of 3 each. The total of 6 also shows that the refused calls added
    // nothing.
    EXPECT_EQ(counter.total, 6);
    // Extracted by reference to read the Counter inside the Value, which must have been modified
    // in place.
    EXPECT_EQ(extract<Counter&>(byValue).total, 6);
}

TEST(MethodInstanceForms, AConstMethodIsReachedThroughEveryInstanceForm)
{
    Counter counter;
    // Set before the instances are made, so the copy held by value starts at 4 as well. Each call
    // then gives 4 + 3 = 7, and since peek changes nothing the result stays the same.
    counter.total = 4;
    const std::vector<Value> instances{Value(counter), Value(&counter),
                                       Value(static_cast<const Counter*>(&counter))};
    for (const Value& instance : instances)
    {
        // A modifiable copy, so that peek is invoked on both a const and a non-const Value.
        Value modifiable = instance;
        for (ValueList arguments : argumentForms(false))
        {
            EXPECT_EQ(extract<int>(methodNamed("peek").invoke(instance, arguments)), 7);
            EXPECT_EQ(extract<int>(methodNamed("peek").invoke(modifiable, arguments)), 7);
        }
    }
}

TEST(MethodInstanceForms, OtherInstancesAreRefusedWhateverTheArguments)
{
    Counter counter;
    struct Refused
    {
        Value instance;
        std::string modifiableMessage;
        // Empty when peek accepts the instance, which is the case for the non-null pointer to
        // const.
        std::string readableMessage;
    };
    const std::string empty = "cannot retrieve an empty value";
    // For a null pointer to const, add complains about the constness and peek about the missing
    // object. The type of the pointer is therefore what add reports, even when the pointer is
    // null.
    const std::vector<Refused> refused{
        {Value(), empty, empty},
        {Value(static_cast<Counter*>(nullptr)), empty, empty},
        {Value(static_cast<const Counter*>(nullptr)),
         "cannot convert from type `instance_forms_test::Counter const*' to type "
         "`instance_forms_test::Counter*'",
         empty},
        {Value(static_cast<const Counter*>(&counter)),
         "cannot convert from type `instance_forms_test::Counter const*' to type "
         "`instance_forms_test::Counter*'",
         ""},
        {Value(42), "cannot convert from type `int' to type `instance_forms_test::Counter &'",
         "cannot convert from type `int' to type `const instance_forms_test::Counter &'"},
    };
    for (const Refused& form : refused)
    {
        Value instance = form.instance;
        for (ValueList arguments : argumentForms(true))
        {
            // Catches the common base class, because the rows raise different kinds of exception.
            EXPECT_EQ(messageOf<Exception>([&] { methodNamed("add").invoke(instance, arguments); }),
                      form.modifiableMessage);
        }
        // Nothing is refused here, so there is no message to compare; the previous test covers the
        // successful call.
        if (form.readableMessage.empty())
            continue;
        for (ValueList arguments : argumentForms(false))
        {
            EXPECT_EQ(messageOf<Exception>([&] { methodNamed("peek").invoke(form.instance, arguments); }),
                      form.readableMessage);
        }
    }
    // The pointer to const in the table refers to this counter, so a total of 0 shows that no
    // refused add reached it.
    EXPECT_EQ(counter.total, 0);
}
