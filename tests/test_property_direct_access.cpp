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

// Stands for the reflected class throughout these tests. It starts with level 1, label "dial" and
// the marks 4 and 9, so item positions 0 and 1 exist and a default-built instance always has
// something to read.
struct Dial
{
    virtual ~Dial() = default;
    int getLevel() const { return level; }
    void setLevel(int value) { level = value; }
    /// A getter that is not const, which a const instance cannot reach.
    std::string& name() { return label; }
    int markCount() const { return static_cast<int>(marks.size()); }
    // A negative position becomes a huge std::size_t in the cast, so at() throws std::out_of_range
    // for it just as it does for a position past the end.
    int markAt(int i) const { return marks.at(static_cast<std::size_t>(i)); }
    /// An item getter whose position is not an int, which its method converts.
    int markAtSize(std::size_t i) const { return marks.at(i); }
    /// An item getter that is not const.
    int& markRef(int i) { return marks.at(static_cast<std::size_t>(i)); }
    void addMark(int mark) { marks.push_back(mark); }
    int level = 1;
    std::string label = "dial";
    std::vector<int> marks{4, 9};
};

/// An item getter that is a function taking the instance.
const std::string& labelAt(const Dial& dial, int)
{
    // The position is ignored, so items 0 and 1 both read as the same label. The result refers
    // into the dial and is valid only as long as the dial is.
    return dial.label;
}

// Adds no members: it differs from Dial only in type, which is what turns an otherwise equal
// pointer into one that is not to exactly the registered class.
struct WideDial : Dial
{};

// A setter written as a function that takes the instance first. It is registered together with the
// member function Dial::name, so one property mixes both kinds of accessor.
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
    // Turning results and messages into one string lets a single EXPECT_EQ compare two accesses,
    // whether they succeed or throw. Only the library's Exception is caught; any other exception
    // leaves here and fails the test.
    try
    {
        const Value read = access();
        return read.isEmpty() ? "empty" : read.toString();
    }
    catch (const Exception& e)
    {
        // The prefix keeps a message from comparing equal to a string that was really read.
        return "thrown: " + e.getMessage();
    }
}

class DirectAccessTest : public testing::Test
{
protected:
    // Searches the registered properties of Dial by name. A name that is not found throws, so a
    // misspelt one stops the test instead of handing out a null reference.
    static const PropertyInfo& property(const std::string& name)
    {
        for (const PropertyInfo* property : typeOf<Dial>().getProperties())
        {
            if (property->getName() == name)
                return *property;
        }
        throw std::logic_error("no property " + name);
    }

    // Declared before wideDial because members are initialized in declaration order, and the
    // registration of WideDial names Dial as its base.
    const ObjectReflector<Dial> dial{"direct::Dial", [](ObjectBuilder<Dial>& r) {
                                         r.constructor<>();
                                         r.property("level", &Dial::getLevel, &Dial::setLevel);
                                         r.property("name", &Dial::name, &direct::rename);
                                         // Registers the member itself. It shares its storage with
                                         // "level", so a write through either property changes the
                                         // same int.
                                         r.property("plain", &Dial::level);
                                         r.arrayProperty("marks", &Dial::markCount, &Dial::markAt, nullptr,
                                                         &Dial::addMark);
                                         r.arrayProperty("sizedMarks", &Dial::markCount, &Dial::markAtSize);
                                         // Its getter is the non-const markRef, so a const Dial
                                         // gives it nothing to call.
                                         r.arrayProperty("markRefs", &Dial::markCount, &Dial::markRef);
                                         r.arrayProperty("labels", &Dial::markCount, &direct::labelAt);
                                     }};
    const ObjectReflector<WideDial> wideDial{"direct::WideDial", [](ObjectBuilder<WideDial>& r) {
                                                 r.base<Dial>();
                                                 r.constructor<>();
                                             }};
};

// Runs each access twice, through the property and through the accessor's method, on two separate
// objects that start out equal. The results must match at each step, failures included.
TEST_F(DirectAccessTest, ReadsAndWritesGiveWhatTheAccessorMethodsGive)
{
    struct Case
    {
        const char* name;
        std::function<Value(WideDial&)> instance;
    };
    // The first three entries point at the object passed in, under different pointer types. The
    // last three ignore it and supply instances that no accessor can work on.
    const std::vector<Case> instances = {
        {"a pointer", [](WideDial& object) { return Value(static_cast<Dial*>(&object)); }},
        {"a const pointer", [](WideDial& object) { return Value(static_cast<const Dial*>(&object)); }},
        {"a pointer to a derived class", [](WideDial& object) { return Value(&object); }},
        {"a null pointer", [](WideDial&) { return Value(static_cast<Dial*>(nullptr)); }},
        {"an empty value", [](WideDial&) { return Value(); }},
        {"another type", [](WideDial&) { return Value(3); }},
    };
    // Covers an int, a double that must be converted for an int member, a string, and no value at
    // all, so that each property meets both fitting and unfitting values.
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
            // Const references to the same Values select the const overloads of getValue and
            // invoke, which are compared separately.
            const Value& constProperty = propertyInstance;
            const Value& constMethod = methodInstance;
            EXPECT_EQ(outcome([&] { return accessed.getValue(propertyInstance); }),
                      outcome([&] { return accessed.getGetMethod()->invoke(methodInstance); }));
            EXPECT_EQ(outcome([&] { return accessed.getValue(constProperty); }),
                      outcome([&] { return accessed.getGetMethod()->invoke(constMethod); }));
            // The objects are not reset between values, so both must stay in step over the whole
            // sequence: for "level", 7 gives 7 and then 2.5 gives 2.
            for (const Value& value : values)
            {
                SCOPED_TRACE(value.isEmpty() ? "empty" : value.toString());
                EXPECT_EQ(outcome([&] {
                              accessed.setValue(propertyInstance, value);
                              // A write has no result of its own, so the level afterwards stands
                              // in for it.
                              return Value(byProperty.level);
                          }),
                          outcome([&] {
                              ValueList arguments = {value};
                              accessed.getSetMethod()->invoke(methodInstance, arguments);
                              return Value(byMethod.level);
                          }));
                // Needed for "name", whose writes leave the level at 1 and would otherwise go
                // unnoticed.
                EXPECT_EQ(byProperty.label, byMethod.label);
            }
        }
    }
}

TEST_F(DirectAccessTest, ArrayItemsReadFromAConstInstanceAreWhatTheGetterMethodGives)
{
    WideDial wide;
    const Dial plain;
    const Value instances[] = {Value(static_cast<Dial*>(&wide)),
                               Value(static_cast<const Dial*>(&wide)),
                               Value(&wide),
                               Value(static_cast<Dial*>(nullptr)),
                               Value(),
                               Value(3),
                               Value(Dial{}),
                               Value(&plain)};
    for (const char* name : {"marks", "sizedMarks", "markRefs", "labels"})
    {
        const PropertyInfo& items = property(name);
        for (const Value& instance : instances)
        {
            // An empty instance is named separately, because it has no type to take a name from.
            SCOPED_TRACE(std::string(name) + ", " +
                         (instance.isEmpty() ? "empty" : instance.getType().getName()));
            for (const int i : {0, 1})
            {
                EXPECT_EQ(outcome([&] { return items.getArrayItem(instance, i); }), outcome([&] {
                              ValueList arguments = {Value(i)};
                              return items.getGetMethod()->invoke(instance, arguments);
                          }));
            }
        }
    }
    // A fixed number as well, since two equal but wrong results would pass the comparison above:
    // the marks are 4 and 9, so position 1 gives 9.
    EXPECT_EQ(extract<int>(property("marks").getArrayItem(Value(&plain), 1)), 9);
    EXPECT_EQ(outcome([&] { return property("markRefs").getArrayItem(Value(&plain), 0); }),
              "thrown: invoke() not implemented");
}

TEST_F(DirectAccessTest, AnInstanceHeldByValueIsReadAndWrittenInPlace)
{
    Value held(Dial{});
    const PropertyInfo& level = property("level");
    // The int setter receives 2.75 converted to 2, and the Dial inside the Value changes, not a
    // copy of it.
    level.setValue(held, Value(2.75));
    EXPECT_EQ(extract<int>(level.getValue(held)), 2);
    property("name").setValue(held, Value(std::string("knob")));
    EXPECT_EQ(extract<const Dial&>(held).label, "knob");
    const Value& constHeld = held;
    // name() is not const and the holder is, so what matters here is only that both ways give the
    // same outcome.
    EXPECT_EQ(outcome([&] { return property("name").getValue(constHeld); }),
              outcome([&] { return property("name").getGetMethod()->invoke(constHeld); }));
}

} // namespace
