// Properties registered from accessor functions or data members call their
// accessors directly for an instance of exactly their class: every read and
// write has the result, or the message, that the accessor's method gives for
// the same instance and value.

#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Registration.h>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vlmKalidor;

namespace direct {

struct Dial
{
    virtual ~Dial() = default;
    int getLevel() const { return level; }
    void setLevel(int value) { level = value; }
    /// A getter that is not const, which a const instance cannot reach.
    std::string& name() { return label; }
    int level = 1;
    std::string label = "dial";
};

struct WideDial : Dial
{};

void rename(Dial& dial, const std::string& label)
{
    dial.label = label;
}

} // namespace direct

namespace {

using direct::Dial;
using direct::WideDial;

/// What an access gave: the value read, or the message thrown.
std::string outcome(const std::function<Value()>& access)
{
    try
    {
        const Value read = access();
        return read.isEmpty() ? "empty" : read.toString();
    }
    catch (const Exception& e)
    {
        return "thrown: " + e.getMessage();
    }
}

class DirectAccessTest : public testing::Test
{
protected:
    static const PropertyInfo& property(const std::string& name)
    {
        for (const PropertyInfo* property : typeOf<Dial>().getProperties())
        {
            if (property->getName() == name)
                return *property;
        }
        throw std::logic_error("no property " + name);
    }

    const ObjectReflector<Dial> dial{"direct::Dial", [](ObjectBuilder<Dial>& r) {
                                         r.constructor<>();
                                         r.property("level", &Dial::getLevel, &Dial::setLevel);
                                         r.property("name", &Dial::name, &direct::rename);
                                         r.property("plain", &Dial::level);
                                     }};
    const ObjectReflector<WideDial> wideDial{"direct::WideDial", [](ObjectBuilder<WideDial>& r) {
                                                 r.base<Dial>();
                                                 r.constructor<>();
                                             }};
};

TEST_F(DirectAccessTest, ReadsAndWritesGiveWhatTheAccessorMethodsGive)
{
    struct Case
    {
        const char* name;
        std::function<Value(WideDial&)> instance;
    };
    const std::vector<Case> instances = {
        {"a pointer", [](WideDial& object) { return Value(static_cast<Dial*>(&object)); }},
        {"a const pointer", [](WideDial& object) { return Value(static_cast<const Dial*>(&object)); }},
        {"a pointer to a derived class", [](WideDial& object) { return Value(&object); }},
        {"a null pointer", [](WideDial&) { return Value(static_cast<Dial*>(nullptr)); }},
        {"an empty value", [](WideDial&) { return Value(); }},
        {"another type", [](WideDial&) { return Value(3); }},
    };
    const std::vector<Value> values = {Value(7), Value(2.5), Value(std::string("knob")), Value()};
    for (const char* name : {"level", "name", "plain"})
    {
        const PropertyInfo& accessed = property(name);
        for (const Case& c : instances)
        {
            SCOPED_TRACE(std::string(name) + ", " + c.name);
            WideDial byProperty;
            WideDial byMethod;
            Value propertyInstance = c.instance(byProperty);
            Value methodInstance = c.instance(byMethod);
            const Value& constProperty = propertyInstance;
            const Value& constMethod = methodInstance;
            EXPECT_EQ(outcome([&] { return accessed.getValue(propertyInstance); }),
                      outcome([&] { return accessed.getGetMethod()->invoke(methodInstance); }));
            EXPECT_EQ(outcome([&] { return accessed.getValue(constProperty); }),
                      outcome([&] { return accessed.getGetMethod()->invoke(constMethod); }));
            for (const Value& value : values)
            {
                SCOPED_TRACE(value.isEmpty() ? "empty" : value.toString());
                EXPECT_EQ(outcome([&] {
                              accessed.setValue(propertyInstance, value);
                              return Value(byProperty.level);
                          }),
                          outcome([&] {
                              ValueList arguments = {value};
                              accessed.getSetMethod()->invoke(methodInstance, arguments);
                              return Value(byMethod.level);
                          }));
                EXPECT_EQ(byProperty.label, byMethod.label);
            }
        }
    }
}

TEST_F(DirectAccessTest, AnInstanceHeldByValueIsReadAndWrittenInPlace)
{
    Value held(Dial{});
    const PropertyInfo& level = property("level");
    level.setValue(held, Value(2.75));
    EXPECT_EQ(extract<int>(level.getValue(held)), 2);
    property("name").setValue(held, Value(std::string("knob")));
    EXPECT_EQ(extract<const Dial&>(held).label, "knob");
    const Value& constHeld = held;
    EXPECT_EQ(outcome([&] { return property("name").getValue(constHeld); }),
              outcome([&] { return property("name").getGetMethod()->invoke(constHeld); }));
}

} // namespace
