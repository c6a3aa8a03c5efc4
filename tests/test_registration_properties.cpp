// Properties registered through the typed front end: getter/setter pairs,
// getters alone, data members, std::vector members, user-given array
// accessors and indexed accessors, with their attributes and help.

#include "ThrownMessage.h"
#include "registration/Geometry.h"

#include <vlmKalidor/Registration.h>
#include <vlmKalidor/vlmKalidor.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace vlmKalidor;
using testsupport::messageOf;

namespace {

// Walks the type's own property list and returns the first entry with the name. The throw names
// the missing property, so a misspelt name fails the test at the lookup instead of giving a null
// pointer to dereference. Callers pass the class that registered the property, so a circle's
// `name` is looked up under geo::Shape.
const PropertyInfo& propertyOf(const std::string& typeName, const std::string& name)
{
    for (const PropertyInfo* property : Reflection::getType(typeName).getProperties())
    {
        if (property->getName() == name)
            return *property;
    }
    throw std::logic_error("no property " + name);
}

/// A Value made by reflection, released when the test ends.
struct Created
{
    // The arguments come in by value, so a braced list at the call becomes a named list that
    // createInstance can be given.
    Created(const std::string& typeName, ValueList arguments)
        : value(Reflection::getType(typeName).createInstance(arguments))
    {}
    // A copy would hold the same object pointer for a class such as geo::Circle, and both
    // destructors would then destroy one object.
    Created(const Created&) = delete;
    Created& operator=(const Created&) = delete;
    // Runs on an early return from a failed ASSERT and when an exception leaves the test, so the
    // instance is released on those paths too.
    ~Created() { destroyInstance(value); }

    Value value;
};

// Keeps the order of the method list, so comparing the result checks the order of registration as
// well as the names.
std::vector<std::string> namesOf(const Type::MethodList& methods)
{
    std::vector<std::string> names;
    for (const MethodInfo* method : methods)
        names.push_back(method->getName());
    return names;
}

} // namespace

TEST(RegisteredProperties, GetterSetterPairReadsAndWrites)
{
    Created circle("geo::Circle", {Value(2.0)});
    const PropertyInfo& radius = propertyOf("geo::Circle", "radius");
    EXPECT_TRUE(radius.isSimple());
    EXPECT_TRUE(radius.canGet());
    EXPECT_TRUE(radius.canSet());
    EXPECT_EQ(&radius.getPropertyType(), &typeOf<double>());
    // Reading goes through a const Value here and through a mutable one further down; the getter
    // has to work with both.
    const Value& constant = circle.value;
    EXPECT_DOUBLE_EQ(extract<double>(radius.getValue(constant)), 2.0);
    // The text "4.5" is converted to the property's double before the setter gets it. The last
    // check reads the circle directly, which shows that the write reached the C++ object.
    radius.setValue(circle.value, Value(std::string("4.5")));
    EXPECT_DOUBLE_EQ(extract<double>(radius.getValue(circle.value)), 4.5);
    EXPECT_DOUBLE_EQ(extract<geo::Circle*>(circle.value)->radius(), 4.5);
}

TEST(RegisteredProperties, GetterReturningAReferenceGivesACopy)
{
    Created circle("geo::Circle", {Value(1.0)});
    const PropertyInfo& name = propertyOf("geo::Shape", "name");
    name.setValue(circle.value, Value(std::string("wheel")));
    // The getter returns a reference, but the Value must hold a string of its own. Overwriting
    // that string through std::string& therefore leaves the circle's name at "wheel"; if the Value
    // aliased the member, the last check would see "changed".
    Value read = name.getValue(circle.value);
    EXPECT_EQ(&name.getPropertyType(), &typeOf<std::string>());
    extract<std::string&>(read) = "changed";
    EXPECT_EQ(extract<geo::Circle*>(circle.value)->name(), "wheel");
}

TEST(RegisteredProperties, GetterAloneIsReadOnly)
{
    Created rectangle("geo::Rectangle", {Value(2.0), Value(3.0)});
    // Both properties belong to the base class and have no setter, which shows up twice: canSet()
    // is false and getSetMethod() is null.
    for (const char* name : {"area", "kind"})
    {
        const PropertyInfo& property = propertyOf("geo::Shape", name);
        EXPECT_TRUE(property.canGet()) << name;
        EXPECT_FALSE(property.canSet()) << name;
        EXPECT_EQ(property.getSetMethod(), nullptr) << name;
    }
    // The getter is called on a rectangle of 2.0 by 3.0 through the base class property, so the
    // derived area 6.0 comes back.
    EXPECT_DOUBLE_EQ(extract<double>(propertyOf("geo::Shape", "area").getValue(rectangle.value)), 6.0);
    EXPECT_EQ(extract<std::string>(propertyOf("geo::Shape", "kind").getValue(rectangle.value)), "rectangle");
    // The message names the class that registered the property, geo::Shape, although the instance
    // is a geo::Rectangle.
    EXPECT_EQ(messageOf<PropertyAccessException>(
                  [&] { propertyOf("geo::Shape", "area").setValue(rectangle.value, Value(1.0)); }),
              "value for property `geo::Shape::area' cannot be set");
    EXPECT_EQ(messageOf<PropertyAccessException>([&] {
                  propertyOf("geo::Shape", "kind").setValue(rectangle.value, Value(std::string("x")));
              }),
              "value for property `geo::Shape::kind' cannot be set");
}

TEST(RegisteredProperties, DataMembersReadAndWriteInPlace)
{
    Created circle("geo::Circle", {Value(1.0)});
    const PropertyInfo& color = propertyOf("geo::Shape", "color");
    EXPECT_EQ(&color.getPropertyType(), &typeOf<geo::Color>());
    // An enumeration property takes the label of a value as text, and toString() on the value read
    // back gives the same label.
    color.setValue(circle.value, Value(std::string("Green")));
    EXPECT_EQ(extract<geo::Circle*>(circle.value)->color, geo::Color::Green);
    EXPECT_EQ(color.getValue(circle.value).toString(), "Green");

    const PropertyInfo& origin = propertyOf("geo::Shape", "origin");
    origin.setValue(circle.value, Value(geo::Point{1.0, 2.0}));
    EXPECT_EQ(extract<geo::Point>(origin.getValue(circle.value)), (geo::Point{1.0, 2.0}));

    // On a class held by value the write lands in the Value's own object.
    Value point = Reflection::getType("geo::Point").createInstance();
    // The int 3 is converted to the member's double. There is no pointer to follow here: the Value
    // is passed as the instance and is itself changed, so extracting the point afterwards gives x
    // = 3.0 and the untouched y = 0.0.
    propertyOf("geo::Point", "x").setValue(point, Value(3));
    EXPECT_EQ(extract<geo::Point>(point), (geo::Point{3.0, 0.0}));
}

TEST(RegisteredProperties, BaseClassPropertiesWorkOnDerivedInstances)
{
    Created rectangle("geo::Rectangle", {Value(1.0), Value(1.0)});
    // The last argument decides whether base classes are searched: with true the property of
    // geo::Shape is found, with false the same lookup gives null because geo::Rectangle does not
    // register `name` itself. The empty ParameterList asks for a property without indices.
    const PropertyInfo* name = Reflection::getType("geo::Rectangle")
                                   .getProperty("name", typeOf<std::string>(), ParameterList(), true);
    // Comparing addresses proves that the derived type hands out the base's own PropertyInfo and
    // not a copy.
    ASSERT_EQ(name, &propertyOf("geo::Shape", "name"));
    name->setValue(rectangle.value, Value(std::string("door")));
    // The same object is now held as a base pointer; the value written through the derived pointer
    // must be visible through it.
    const Value asShape(extract<geo::Shape*>(rectangle.value));
    EXPECT_EQ(extract<std::string>(name->getValue(asShape)), "door");
    EXPECT_EQ(Reflection::getType("geo::Rectangle")
                  .getProperty("name", typeOf<std::string>(), ParameterList(), false),
              nullptr);
}

TEST(RegisteredProperties, AccessorsGoToTheSecondaryMethodList)
{
    const Type& circle = Reflection::getType("geo::Circle");
    const std::vector<std::string> secondary = namesOf(circle.getMethods(Type::SECONDARY_FUNCTIONS));
    // Each property adds its getter and then its setter, in order of registration. The property
    // `diameter` has no setter, so one name follows the radius pair. The method `diameter` in the
    // primary list is a separate entry from the accessor `get_diameter`.
    EXPECT_EQ(secondary, (std::vector<std::string>{"get_radius", "set_radius", "get_diameter"}));
    const std::vector<std::string> primary = namesOf(circle.getMethods(Type::PRIMARY_FUNCTIONS));
    EXPECT_EQ(primary, (std::vector<std::string>{"area", "circumference", "diameter", "grow"}));
    const PropertyInfo& radius = propertyOf("geo::Circle", "radius");
    // Positions 0 and 1 depend on `radius` being the first property geo::Circle registers.
    // Registering another one before it would shift them.
    EXPECT_EQ(radius.getGetMethod(), circle.getMethods(Type::SECONDARY_FUNCTIONS)[0]);
    EXPECT_EQ(radius.getSetMethod(), circle.getMethods(Type::SECONDARY_FUNCTIONS)[1]);
    EXPECT_EQ(radius.getSetMethod()->getParameters()[0]->getName(), "value");
}

TEST(RegisteredProperties, MembersCarryTheirHelpAndAttributes)
{
    const PropertyInfo& radius = propertyOf("geo::Circle", "radius");
    EXPECT_EQ(radius.getBriefHelp(), "The radius");
    EXPECT_EQ(radius.getDetailedHelp(), "Half the diameter.");
    const geo::UnitAttribute* unit = radius.getAttribute<geo::UnitAttribute>(false);
    // An assertion and not an expectation, because the next line dereferences the pointer.
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->unit, "m");
    // An attribute stays with the member it was given to: `name` has one, while `kind` and the
    // class geo::Shape have none.
    EXPECT_EQ(propertyOf("geo::Shape", "name").getAttribute<geo::UnitAttribute>(false)->unit, "label");
    EXPECT_EQ(propertyOf("geo::Shape", "kind").getAttribute<geo::UnitAttribute>(false), nullptr);
    EXPECT_EQ(Reflection::getType("geo::Shape").getAttribute<geo::UnitAttribute>(false), nullptr);
    // Given before any member, an attribute goes to the class.
    EXPECT_EQ(Reflection::getType("geo::Point").getAttribute<geo::UnitAttribute>(false)->unit, "mm");
    // The class attribute is not passed down to the members of the class.
    EXPECT_EQ(propertyOf("geo::Point", "x").getAttribute<geo::UnitAttribute>(false), nullptr);
}

TEST(RegisteredProperties, DefaultValues)
{
    // Given by an attribute.
    EXPECT_DOUBLE_EQ(extract<double>(propertyOf("geo::Circle", "radius").getDefaultValue()), 1.0);
    // A class held by pointer has no default without one: a default read
    // from a new instance would leave that instance undeleted.
    EXPECT_TRUE(propertyOf("geo::Circle", "diameter").getDefaultValue().isEmpty());
    EXPECT_TRUE(propertyOf("geo::Rectangle", "width").getDefaultValue().isEmpty());
    // A class held by value reads it from a new instance.
    EXPECT_DOUBLE_EQ(extract<double>(propertyOf("geo::Point", "x").getDefaultValue()), 0.0);
    // An abstract class gives a new value of the property's type.
    EXPECT_EQ(extract<std::string>(propertyOf("geo::Shape", "name").getDefaultValue()), "");
}

TEST(RegisteredProperties, VectorMemberIsAnArray)
{
    // geo::Polyline is held by value, so the Value owns the object and no Created wrapper is
    // needed to release it.
    Value line = Reflection::getType("geo::Polyline").createInstance();
    const PropertyInfo& points = propertyOf("geo::Polyline", "points");
    EXPECT_TRUE(points.isArray());
    EXPECT_TRUE(points.canCount() && points.canGet() && points.canSet() && points.canAdd() &&
                points.canInsert() && points.canRemove());
    // The type of an array property is the type of one item, not that of the vector.
    EXPECT_EQ(&points.getPropertyType(), &typeOf<geo::Point>());

    // Traced by the first coordinate: two adds give 1, 3; inserting at 1 gives 1, 2, 3; inserting
    // at 3, which equals the size, appends and gives 1, 2, 3, 4; setting item 0 gives 0, 2, 3, 4;
    // removing item 2 leaves 0, 2, 4.
    points.addArrayItem(line, Value(geo::Point{1.0, 1.0}));
    points.addArrayItem(line, Value(geo::Point{3.0, 3.0}));
    points.insertArrayItem(line, 1, Value(geo::Point{2.0, 2.0}));
    points.insertArrayItem(line, 3, Value(geo::Point{4.0, 4.0}));
    points.setArrayItem(line, 0, Value(geo::Point{0.0, 0.0}));
    points.removeArrayItem(line, 2);
    const Value& constant = line;
    EXPECT_EQ(points.getNumArrayItems(constant), 3);
    EXPECT_EQ(extract<geo::Point>(points.getArrayItem(constant, 1)), (geo::Point{2.0, 2.0}));
    EXPECT_EQ(extract<geo::Polyline>(line).points,
              (std::vector<geo::Point>{{0.0, 0.0}, {2.0, 2.0}, {4.0, 4.0}}));
}

TEST(RegisteredProperties, VectorPositionsAreChecked)
{
    Value line = Reflection::getType("geo::Polyline").createInstance();
    const PropertyInfo& points = propertyOf("geo::Polyline", "points");
    points.addArrayItem(line, Value(geo::Point{}));
    points.addArrayItem(line, Value(geo::Point{}));
    // Shared start of the messages for get, set and remove; each check adds the refused position
    // and the current size.
    const std::string noItem = "array property `geo::Polyline::points' has no item at position ";
    EXPECT_EQ(messageOf<std::out_of_range>([&] { points.getArrayItem(line, 2); }), noItem + "2 (size 2)");
    EXPECT_EQ(messageOf<std::out_of_range>([&] { points.getArrayItem(line, -1); }), noItem + "-1 (size 2)");
    EXPECT_EQ(messageOf<std::out_of_range>([&] { points.setArrayItem(line, 5, Value(geo::Point{})); }),
              noItem + "5 (size 2)");
    EXPECT_EQ(messageOf<std::out_of_range>([&] { points.removeArrayItem(line, 2); }), noItem + "2 (size 2)");
    // Insertion accepts one position more than the other calls, the one just past the end. With
    // two items 0 to 2 are valid, so 3 is the first refused, and the wording differs.
    EXPECT_EQ(messageOf<std::out_of_range>([&] { points.insertArrayItem(line, 3, Value(geo::Point{})); }),
              "array property `geo::Polyline::points' cannot insert at position 3 (size 2)");
    // The refused calls must leave the items as they were.
    EXPECT_EQ(points.getNumArrayItems(line), 2);
}

TEST(RegisteredProperties, ArrayFromUserGivenAccessors)
{
    Value line = Reflection::getType("geo::Polyline").createInstance();
    const PropertyInfo& tags = propertyOf("geo::Polyline", "tags");
    EXPECT_TRUE(tags.isArray());
    // An operation without an accessor is reported as unavailable, and calling it throws, as the
    // end of the test shows.
    EXPECT_FALSE(tags.canInsert());
    EXPECT_FALSE(tags.canRemove());
    tags.addArrayItem(line, Value(std::string("red")));
    // The int is converted to the item type, so it is stored and read back as the string "7".
    tags.addArrayItem(line, Value(7));
    tags.setArrayItem(line, 0, Value(std::string("blue")));
    EXPECT_EQ(tags.getNumArrayItems(line), 2);
    EXPECT_EQ(extract<std::string>(tags.getArrayItem(line, 0)), "blue");
    EXPECT_EQ(extract<std::string>(tags.getArrayItem(line, 1)), "7");
    EXPECT_EQ(
        messageOf<PropertyAccessException>([&] { tags.insertArrayItem(line, 0, Value(std::string("x"))); }),
        "value for property `geo::Polyline::tags' cannot be inserted");
    EXPECT_EQ(messageOf<PropertyAccessException>([&] { tags.removeArrayItem(line, 0); }),
              "value for property `geo::Polyline::tags' cannot be removed");
}

TEST(RegisteredProperties, IndexedAccessorPair)
{
    Value line = Reflection::getType("geo::Polyline").createInstance();
    const PropertyInfo& weight = propertyOf("geo::Polyline", "weight");
    EXPECT_TRUE(weight.isIndexed());
    ASSERT_EQ(weight.getNumIndices(), 2);
    EXPECT_EQ(weight.getIndexParameters()[0]->getName(), "segment");
    EXPECT_EQ(weight.getIndexParameters()[1]->getName(), "channel");
    EXPECT_EQ(&weight.getIndexParameters()[1]->getType(), &typeOf<geo::Color>());

    // The cell is written with an int and a label, then read with a text and an enumerator. Both
    // lists convert to the same pair of index types, segment 1 and channel Blue, so they address
    // one cell.
    ValueList cell{Value(1), Value(std::string("Blue"))};
    weight.setIndexedValue(line, cell, Value(0.25));
    ValueList sameCell{Value(std::string("1")), Value(geo::Color::Blue)};
    const Value& constant = line;
    EXPECT_DOUBLE_EQ(extract<double>(weight.getIndexedValue(constant, sameCell)), 0.25);
    // Same segment but another channel: a cell never written reads as 0.0 and does not throw.
    // After its removal the first cell reads that way again.
    ValueList otherCell{Value(1), Value(geo::Color::Red)};
    EXPECT_DOUBLE_EQ(extract<double>(weight.getIndexedValue(line, otherCell)), 0.0);
    weight.removeIndexedItem(line, cell);
    EXPECT_DOUBLE_EQ(extract<double>(weight.getIndexedValue(line, sameCell)), 0.0);
}

TEST(RegisteredProperties, IndexValueSetOverAnEnumerationIndex)
{
    const PropertyInfo& weight = propertyOf("geo::Polyline", "weight");
    const Value line = Reflection::getType("geo::Polyline").createInstance();
    ValueList channels;
    // Index 1 is the enumeration, so its registered values form the finite set. The order is
    // checked too: Green, Blue, Red.
    weight.getIndexValueSet(1, line, channels);
    ASSERT_EQ(channels.size(), 3u);
    const std::vector<geo::Color> expected = {geo::Color::Green, geo::Color::Blue, geo::Color::Red};
    for (std::size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(&channels[i].getType(), &typeOf<geo::Color>());
        EXPECT_EQ(extract<geo::Color>(channels[i]), expected[i]);
    }
    ValueList segments;
    // Index 0 is an int without a custom indexing attribute, so no finite set exists and the
    // message names the index and the property. Position 2 lies past the two indices and gives a
    // different exception. Neither call may add to the list.
    EXPECT_EQ(
        messageOf<IndexValuesNotDefinedException>([&] { weight.getIndexValueSet(0, line, segments); }),
        "couldn't determine a finite set of values for index `segment' of property `weight'. Make sure "
        "that either: 1) the index is an enumeration, or 2) a valid custom indexing attribute was assigned "
        "to the property.");
    EXPECT_THROW(weight.getIndexValueSet(2, line, segments), std::out_of_range);
    EXPECT_TRUE(segments.empty());
}
