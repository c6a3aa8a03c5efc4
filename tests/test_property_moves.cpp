// takeValue and takeArrayItem: a registered data member takes a value of
// exactly its type by move, and an adder an item of exactly its parameter's
// type without an argument list; every other write goes through the
// accessor's method, with the result and the message of setValue and
// addArrayItem.

#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Registration.h>

#include "RecordingSetHandler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vlmKalidor;
using testsupport::RecordingSetHandler;

namespace moves {

/// Tells a move from a copy: the target knows it was moved into, the source
/// is left holding -1.
struct Tracked
{
    int value = 0;
    bool movedInto = false;

    Tracked() = default;
    explicit Tracked(int value) : value(value) {}
    // Copies the number alone. The flag keeps its default of false, even when the source was
    // itself moved into.
    Tracked(const Tracked& other) : value(other.value) {}
    // Leaves -1 in the source, a number that no test passes in, so a moved-from item can be told
    // from an untouched one.
    Tracked(Tracked&& other) noexcept : value(other.value), movedInto(true) { other.value = -1; }
    Tracked& operator=(const Tracked& other)
    {
        value = other.value;
        // Clears the flag, so it describes the latest assignment: a member that was moved into and
        // then copied over reads false.
        movedInto = false;
        return *this;
    }
    Tracked& operator=(Tracked&& other) noexcept
    {
        value = other.value;
        movedInto = true;
        other.value = -1;
        return *this;
    }
};

// Each member serves one kind of write: tracked shows moves, size takes conversions, label takes
// strings, handled sits behind a set handler, and fixed cannot be assigned.
struct Part
{
    virtual ~Part() = default;
    Tracked tracked;
    double size = 1.0;
    std::string label = "none";
    int handled = 0;
    const int fixed = 5;
};

// A derived class whose instances reach the properties of Part either as a Part pointer or as a
// Wheel pointer, which decides whether the instance is of exactly the registered class.
struct Wheel : Part
{
    int spokes = 0;
};

/// Appended to by adders that record how each item arrived.
struct Rack
{
    virtual ~Rack() = default;
    std::vector<int> values;
    std::vector<double> sizes;
};

struct WideRack : Rack
{};

// Taking the item by value lets the caller move it into the parameter. The rack keeps only the
// number, so whether a move happened is read from the source, which then holds -1.
void keepByValue(Rack& rack, Tracked item)
{
    rack.values.push_back(item.value);
}

void keepSize(Rack& rack, const double& size)
{
    rack.sizes.push_back(size);
}

/// An adder with a result, which its method boxes.
std::size_t keepCounted(Rack& rack, const Tracked& item)
{
    rack.values.push_back(item.value);
    // The new length is the result. Having one is what sends this adder through its method, even
    // for an item of exactly the right type.
    return rack.values.size();
}

int countOf(const Rack& rack)
{
    return static_cast<int>(rack.values.size());
}

Tracked itemAt(const Rack& rack, int i)
{
    // Builds a new Tracked from the stored number, since the rack does not keep the items
    // themselves.
    return Tracked(rack.values.at(static_cast<std::size_t>(i)));
}

double sizeAt(const Rack& rack, int i)
{
    return rack.sizes.at(static_cast<std::size_t>(i));
}

} // namespace moves

namespace {

using moves::Part;
using moves::Rack;
using moves::Tracked;
using moves::Wheel;
using moves::WideRack;

class PropertyMoveTest : public testing::Test
{
protected:
    // Registers Part and Wheel here rather than in member initializers. The lambda for Part
    // captures this in order to pass handledValues to the handler.
    PropertyMoveTest()
        : part("moves::Part",
               [this](ObjectBuilder<Part>& r) {
                   r.constructor<>();
                   r.property("tracked", &Part::tracked)
                       .property("size", &Part::size)
                       .property("label", &Part::label)
                       .property("fixed", &Part::fixed);
                   // Writes to this property end in handledValues, so Part::handled itself stays
                   // 0.
                   r.property("handled", &Part::handled)
                       .attribute(new CustomPropertySetAttribute(new RecordingSetHandler(handledValues)));
               }),
          wheel("moves::Wheel", [](ObjectBuilder<Wheel>& r) {
              r.base<Part>();
              r.constructor<>();
              // A member of the base registered for the derived class.
              r.property("wheelLabel", &Wheel::label);
          })
    {}

    // Takes the type as an argument because "wheelLabel" is registered for Wheel and the other
    // properties for Part. Throws if the name is not among them.
    static const PropertyInfo& property(const Type& type, const std::string& name)
    {
        for (const PropertyInfo* property : type.getProperties())
        {
            if (property->getName() == name)
                return *property;
        }
        throw std::logic_error("no property " + name);
    }

    // Must stay declared before part: members are initialized in declaration order, and the
    // registration of Part already uses this vector.
    std::vector<int> handledValues;
    const ObjectReflector<Part> part;
    const ObjectReflector<Wheel> wheel;
    const ObjectReflector<Rack> rack{
        "moves::Rack", [](ObjectBuilder<Rack>& r) {
            r.constructor<>();
            r.arrayProperty("items", &moves::countOf, &moves::itemAt, nullptr, &moves::keepByValue);
            r.arrayProperty("sizes", &moves::countOf, &moves::sizeAt, nullptr, &moves::keepSize);
            r.arrayProperty("counted", &moves::countOf, &moves::itemAt, nullptr, &moves::keepCounted);
        }};
    const ObjectReflector<WideRack> wideRack{"moves::WideRack", [](ObjectBuilder<WideRack>& r) {
                                                 r.base<Rack>();
                                                 r.constructor<>();
                                             }};
};

TEST_F(PropertyMoveTest, AnExactValueIsMovedIntoTheMemberOfAnInstanceOfExactlyTheClass)
{
    Part byPointer;
    Value pointer(&byPointer);
    Value tracked(Tracked(7));
    // Both conditions for a move hold: the instance is a Part pointer and the value is a Tracked.
    // The 7 arrives in the member with movedInto set, and the source drops to -1.
    property(typeOf<Part>(), "tracked").takeValue(pointer, tracked);
    EXPECT_EQ(byPointer.tracked.value, 7);
    EXPECT_TRUE(byPointer.tracked.movedInto);
    EXPECT_EQ(extract<const Tracked&>(tracked).value, -1);

    Wheel derived;
    Value wheelPointer(&derived);
    // Only the target is checked for the string, since the standard leaves the contents of a
    // moved-from string unspecified.
    Value label(std::string("a label too long to be kept in place"));
    // The label belongs to Part, but the property is registered for Wheel, so a Wheel pointer
    // counts as an instance of exactly the class.
    property(typeOf<Wheel>(), "wheelLabel").takeValue(wheelPointer, label);
    EXPECT_EQ(derived.label, "a label too long to be kept in place");

    // setValue copies, and so does takeValue for an instance of a derived
    // class, which the setter converts.
    Value other(Tracked(8));
    property(typeOf<Part>(), "tracked").setValue(pointer, other);
    EXPECT_EQ(byPointer.tracked.value, 8);
    // The earlier move had set this flag, so false proves that the copy assignment ran.
    EXPECT_FALSE(byPointer.tracked.movedInto);
    Value again(Tracked(9));
    // The same Wheel pointer is now used with a property of Part. It has to be converted first, so
    // the value is copied and the source keeps its 9.
    property(typeOf<Part>(), "tracked").takeValue(wheelPointer, again);
    EXPECT_EQ(derived.tracked.value, 9);
    EXPECT_FALSE(derived.tracked.movedInto);
    EXPECT_EQ(extract<const Tracked&>(again).value, 9);
}

/// What a write did: the members afterwards, or the message it threw.
std::string outcome(const std::function<void()>& write, const Part& written)
{
    try
    {
        write();
    }
    catch (const Exception& e)
    {
        return "thrown: " + e.getMessage();
    }
    // std::to_string prints a double with six decimals, which is why the expected texts say
    // 1.000000 for the initial size. All writable members are listed, so a write that strays into
    // another one shows up too.
    return "size " + std::to_string(written.size) + ", label " + written.label + ", tracked " +
           std::to_string(written.tracked.value) + ", handled " + std::to_string(written.handled);
}

TEST_F(PropertyMoveTest, EveryOtherWriteHasTheResultOfSetValue)
{
    // Instance and value are functions, so that each of the two runs gets Values of its own,
    // pointing at its own Wheel.
    struct Case
    {
        const char* name;
        const char* property;
        std::function<Value(Wheel&)> instance;
        std::function<Value()> value;
        const char* expected;
    };
    // The object is a Wheel in both lambdas; only the pointer type stored in the Value differs.
    const auto pointer = [](Wheel& object) { return Value(static_cast<Part*>(&object)); };
    const auto wheelPointer = [](Wheel& object) { return Value(&object); };
    const std::vector<Case> cases = {
        {"a converted value", "size", pointer, [] { return Value(3); },
         "size 3.000000, label none, tracked 0, handled 0"},
        {"an instance of a derived class", "size", wheelPointer, [] { return Value(2.5); },
         "size 2.500000, label none, tracked 0, handled 0"},
        {"an instance held as a const pointer", "size",
         [](Wheel& object) { return Value(static_cast<const Part*>(&object)); }, [] { return Value(2.5); },
         "thrown: cannot convert from type `moves::Part const*' to type `moves::Part*'"},
        {"a null instance", "size", [](Wheel&) { return Value(static_cast<Part*>(nullptr)); },
         [] { return Value(2.5); }, "thrown: cannot retrieve an empty value"},
        {"a value that does not convert", "size", pointer, [] { return Value(std::string("wide")); },
         "thrown: cannot convert from type `std::string' to type `double'"},
        {"an empty value", "label", pointer, [] { return Value(); },
         "thrown: cannot retrieve an empty value"},
        {"a set handler", "handled", pointer, [] { return Value(4); },
         "size 1.000000, label none, tracked 0, handled 0"},
        {"a const member", "fixed", pointer, [] { return Value(6); },
         "thrown: value for property `moves::Part::fixed' cannot be set"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const PropertyInfo& written = property(typeOf<Part>(), c.property);
        Wheel bySet;
        Value setInstance = c.instance(bySet);
        const Value setValue = c.value();
        // setValue is first held to the literal text, and takeValue is then held to what setValue
        // gave, so the two cannot drift together to a wrong result.
        const std::string expected = outcome([&] { written.setValue(setInstance, setValue); }, bySet);
        EXPECT_EQ(expected, c.expected);

        Wheel byTake;
        Value takeInstance = c.instance(byTake);
        Value takeValue = c.value();
        EXPECT_EQ(outcome([&] { written.takeValue(takeInstance, takeValue); }, byTake), expected);
    }
    // The handler case writes 4 twice, once through setValue and once through takeValue, and
    // neither call goes past the handler.
    EXPECT_EQ(handledValues, (std::vector<int>{4, 4}));
}

TEST_F(PropertyMoveTest, AnExactItemGoesStraightToTheAdder)
{
    const Type& rackType = typeOf<Rack>();
    Rack exact;
    Value pointer(&exact);
    Value item(Tracked(3));
    // The adder takes its parameter by value and the item is exactly a Tracked, so the item is
    // moved and its source is left at -1.
    property(rackType, "items").takeArrayItem(pointer, item);
    Value size(2.5);
    // The parameter is a const double&, and a double held in the Value counts as exactly its type.
    property(rackType, "sizes").takeArrayItem(pointer, size);
    EXPECT_EQ(exact.values, std::vector<int>{3});
    EXPECT_EQ(extract<const Tracked&>(item).value, -1);
    EXPECT_EQ(exact.sizes, std::vector<double>{2.5});

    // Through the adder's method, which is given a copy: an instance of a
    // derived class, a value that converts, an adder with a result.
    WideRack derived;
    Value derivedPointer(&derived);
    Value again(Tracked(4));
    property(rackType, "items").takeArrayItem(derivedPointer, again);
    Value counted(Tracked(5));
    property(rackType, "counted").takeArrayItem(pointer, counted);
    // An int is not exactly the parameter's type, so it is converted, and 7 is stored as 7.0.
    Value number(7);
    property(rackType, "sizes").takeArrayItem(pointer, number);
    EXPECT_EQ(derived.values, std::vector<int>{4});
    EXPECT_EQ(extract<const Tracked&>(again).value, 4);
    // The 5 was appended to the same rack as the earlier 3, while the 4 went to the derived one.
    EXPECT_EQ(exact.values, (std::vector<int>{3, 5}));
    EXPECT_EQ(extract<const Tracked&>(counted).value, 5);
    EXPECT_EQ(exact.sizes, (std::vector<double>{2.5, 7.0}));
}

// Each case must fail, and takeArrayItem must fail with the message of addArrayItem. The instances
// differ in what they point to, but the only rack involved is target.
TEST_F(PropertyMoveTest, EveryOtherAppendHasTheResultOfAddArrayItem)
{
    struct Case
    {
        const char* name;
        Value instance;
        Value item;
    };
    WideRack target;
    const std::vector<Case> cases = {
        {"a const instance", Value(static_cast<const Rack*>(&target)), Value(1.5)},
        {"a null instance", Value(static_cast<Rack*>(nullptr)), Value(1.5)},
        {"an item that does not convert", Value(static_cast<Rack*>(&target)), Value(std::string("wide"))},
        {"an empty item", Value(static_cast<Rack*>(&target)), Value()},
    };
    const PropertyInfo& sizes = property(typeOf<Rack>(), "sizes");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both calls work on fresh copies of the instance and the item, so nothing the first call
        // does to its Values can influence the second.
        Value addInstance = c.instance;
        std::string added = "appended";
        try
        {
            sizes.addArrayItem(addInstance, c.item);
        }
        catch (const Exception& e)
        {
            added = e.getMessage();
        }
        Value takeInstance = c.instance;
        Value taken = c.item;
        std::string took = "appended";
        try
        {
            sizes.takeArrayItem(takeInstance, taken);
        }
        catch (const Exception& e)
        {
            took = e.getMessage();
        }
        // Rules out that the messages agree merely because both calls succeeded.
        EXPECT_NE(added, "appended");
        EXPECT_EQ(took, added);
    }
    // Checks that no failed append left an item behind.
    EXPECT_TRUE(target.sizes.empty());
}

} // namespace
