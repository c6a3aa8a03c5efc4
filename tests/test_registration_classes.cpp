// Classes registered through the typed front end: constructors chosen from
// loosely typed arguments, methods invoked by name on every instance form,
// base classes with their converters and virtual dispatch, and releasing
// what reflection created.

#include "RegistrationFailure.h"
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
using testsupport::registrationFailureOf;

namespace {

// Gives the registered type itself, not a copy, so the tests can compare types by address.
const Type& typeNamed(const std::string& name)
{
    return Reflection::getType(name);
}

/// A Value made by reflection, released when the test ends.
struct Created
{
    // Takes over the Value and, with it, the duty to release the object it points to.
    explicit Created(Value value) : value(std::move(value)) {}
    // A copy would hold the same pointer, and both destructors would then delete one object.
    Created(const Created&) = delete;
    Created& operator=(const Created&) = delete;
    // The result of destroyInstance() is dropped, so a value that cannot be deleted goes unnoticed
    // here. Tests about releasing call destroyInstance() themselves.
    ~Created() { destroyInstance(value); }

    Value value;
};

// The list is taken by value so that callers can write it in braces, while createInstance() gets a
// named list. A class such as geo::Circle comes back as a pointer that the caller must release,
// usually through Created; a geo::Point comes back by value and needs no release.
Value make(const std::string& typeName, ValueList arguments)
{
    return typeNamed(typeName).createInstance(arguments);
}

// The modifiable Value selects the overload of invokeMethod() that may call non-const methods. The
// final true extends the search to base classes. Since the list is a copy, whatever a method
// writes into its reference parameters is lost to the caller; a test that needs it calls
// invokeMethod() directly.
Value invoke(const std::string& typeName, const std::string& method, Value& instance,
             ValueList arguments = {})
{
    return typeNamed(typeName).invokeMethod(method, instance, arguments, true);
}

// The body matches invoke(), but the const Value selects the other overload, through which a
// non-const method is refused with InvokeNotImplementedException. A temporary such as Value() can
// be passed here too.
Value invokeConst(const std::string& typeName, const std::string& method, const Value& instance,
                  ValueList arguments = {})
{
    return typeNamed(typeName).invokeMethod(method, instance, arguments, true);
}

// Finds a descriptor for tests that inspect it or call it without the argument matching of
// invokeMethod(). The arity counts parameters with defaults too, so `moveBy` is found with 2
// although one argument is enough to call it. The first match wins, so overloads with equally many
// parameters cannot be told apart.
const MethodInfo& methodOf(const std::string& typeName, const std::string& name, std::size_t arity = 0)
{
    for (const MethodInfo* method : typeNamed(typeName).getMethods(Type::PRIMARY_FUNCTIONS))
    {
        if (method->getName() == name && method->getParameters().size() == arity)
            return *method;
    }
    throw std::logic_error("no method " + name);
}

} // namespace

TEST(RegisteredClasses, ClassesAreDescribedAsDeclared)
{
    const Type& shape = typeNamed("geo::Shape");
    const Type& circle = typeNamed("geo::Circle");
    EXPECT_TRUE(shape.isAbstract());
    EXPECT_FALSE(circle.isAbstract());
    ASSERT_EQ(circle.getNumBaseTypes(), 1);
    // The base must be the registered Shape object itself, not merely a type of the same name.
    EXPECT_EQ(&circle.getBaseType(0), &shape);
    EXPECT_TRUE(typeNamed("geo::Rectangle").isSubclassOf(shape));
    EXPECT_EQ(shape.getBriefHelp(), "A plane figure");
    // Only the file name is looked for, since the recorded path may have directories in front.
    EXPECT_NE(shape.getDeclaringFile().find("Geometry.h"), std::string::npos);
    EXPECT_EQ(circle.getConstructors(Type::PRIMARY_FUNCTIONS).size(), 2u);
    EXPECT_TRUE(shape.getConstructors(Type::PRIMARY_FUNCTIONS).empty());
}

TEST(RegisteredClasses, AbstractClassRefusesInstances)
{
    ValueList none;
    // Shape has no constructors either, yet the error is about the abstract type and not about a
    // missing constructor, so being abstract is what decides.
    EXPECT_EQ(messageOf<TypeIsAbstractException>([&] { typeNamed("geo::Shape").createInstance(none); }),
              "cannot create instances of abstract type `geo::Shape'");
}

struct CircleCase
{
    // Printed with a failed expectation to tell which case of the loop broke.
    const char* what;
    ValueList arguments;
    double radius;
    geo::Color color;
};

TEST(RegisteredClasses, BestConstructorIsChosenFromLooselyTypedArguments)
{
    // Expected results cover both defaults, radius 1.0 and Red, and the conversions: text to
    // double, int to double, label to colour and number to colour. In the last case 4 becomes the
    // radius 4.0 and 0 becomes Green, the label with that number.
    const std::vector<CircleCase> cases = {
        {"no argument: the radius default", {}, 1.0, geo::Color::Red},
        {"an exact double", {Value(2.0)}, 2.0, geo::Color::Red},
        {"text that converts", {Value(std::string("2.5"))}, 2.5, geo::Color::Red},
        {"exact double and colour", {Value(3.0), Value(geo::Color::Blue)}, 3.0, geo::Color::Blue},
        {"an int and a label", {Value(3), Value(std::string("Blue"))}, 3.0, geo::Color::Blue},
        {"an int and a number for the colour", {Value(4), Value(0)}, 4.0, geo::Color::Green},
    };
    for (const CircleCase& c : cases)
    {
        // Built anew on each pass, so every circle is released before the next one is made.
        Created circle(make("geo::Circle", c.arguments));
        // Circle instances are held by pointer. This stops the test before the extraction below if
        // the Value holds another type.
        ASSERT_EQ(&circle.value.getType(), &typeOf<geo::Circle*>()) << c.what;
        const geo::Circle* made = extract<geo::Circle*>(circle.value);
        EXPECT_DOUBLE_EQ(made->radius(), c.radius) << c.what;
        EXPECT_EQ(made->color, c.color) << c.what;
    }
}

// createInstance() without a list: a constructor whose parameters all have
// defaults reads them, as it does given an empty list; one without defaults
// is no candidate.
TEST(RegisteredClasses, CreateInstanceWithoutArgumentsTakesTheDefaults)
{
    Created circle(typeNamed("geo::Circle").createInstance());
    const geo::Circle* made = extract<geo::Circle*>(circle.value);
    EXPECT_DOUBLE_EQ(made->radius(), 1.0);
    EXPECT_EQ(made->color, geo::Color::Red);
    // Rectangle has no default for its sizes, so the call without a list finds nothing to use.
    EXPECT_EQ(messageOf<ConstructorNotFoundException>([] { typeNamed("geo::Rectangle").createInstance(); }),
              "could not find a suitable constructor in type `geo::Rectangle'");
}

TEST(RegisteredClasses, ValueClassConstructorsMakeValues)
{
    struct PointCase
    {
        ValueList arguments;
        geo::Point expected;
    };
    // The missing coordinates default to zero: a single 1 gives (1, 0). In the last case text and
    // a float are both converted to double.
    const std::vector<PointCase> cases = {
        {{}, {0.0, 0.0}},
        {{Value(1)}, {1.0, 0.0}},
        {{Value(std::string("1.5")), Value(2.0f)}, {1.5, 2.0}},
    };
    for (const PointCase& c : cases)
    {
        // The Value holds the point itself, so it needs no Created to release it.
        const Value point = make("geo::Point", c.arguments);
        ASSERT_EQ(&point.getType(), &typeOf<geo::Point>());
        EXPECT_EQ(extract<geo::Point>(point), c.expected);
    }
}

TEST(RegisteredClasses, ArgumentsThatDoNotFitFindNoConstructor)
{
    // The number of arguments is acceptable here, but "wide" does not read as a number.
    EXPECT_EQ(
        messageOf<ConstructorNotFoundException>([] { make("geo::Circle", {Value(std::string("wide"))}); }),
        "could not find a suitable constructor in type `geo::Circle'");
    // Here the argument would convert, but the second size is missing and has no default.
    EXPECT_EQ(messageOf<ConstructorNotFoundException>([] { make("geo::Rectangle", {Value(1.0)}); }),
              "could not find a suitable constructor in type `geo::Rectangle'");
}

// Calling instantiate() on the descriptor skips the search for a suitable constructor, so the
// descriptor has to check the list by itself.
TEST(RegisteredClasses, ConstructorCalledDirectlyNeverReadsPastTheArguments)
{
    const ConstructorInfo* twoArguments =
        typeNamed("geo::Rectangle").getConstructors(Type::PRIMARY_FUNCTIONS)[0];
    // One argument for two parameters without defaults: the shortage is reported with the same
    // exception the search would give.
    ValueList oneArgument{Value(1.0)};
    EXPECT_EQ(messageOf<ConstructorNotFoundException>([&] { twoArguments->instantiate(oneArgument); }),
              "could not find a suitable constructor in type `geo::Rectangle'");
    // The count is right and 1.0 is accepted, so the failure comes from converting the second
    // argument, and the message names the two types involved.
    ValueList unreadable{Value(1.0), Value(geo::Point{})};
    EXPECT_EQ(messageOf<TypeConversionException>([&] { twoArguments->instantiate(unreadable); }),
              "cannot convert from type `geo::Point' to type `double'");
}

TEST(RegisteredClasses, ConstMethodWorksOnEveryInstanceForm)
{
    Created circle(make("geo::Circle", {Value(2.0)}));
    geo::Circle* object = extract<geo::Circle*>(circle.value);
    // One object in four forms: pointer to the class or to its base, each const or not. These
    // Values only share the pointer; `circle` remains the one that releases it.
    const std::vector<Value> instances = {
        circle.value,
        Value(static_cast<const geo::Circle*>(object)),
        Value(static_cast<geo::Shape*>(object)),
        Value(static_cast<const geo::Shape*>(object)),
    };
    for (const Value& instance : instances)
    {
        // invoke() needs a modifiable Value, and the loop variable is const. The copy still points
        // to the same circle.
        Value modifiable = instance;
        // For the two Shape pointers this call has to convert down to Circle first. The radius is
        // 2, and both expected figures fit a pi of 3: 2 * 3 * 2 for the circumference and 3 * 2 *
        // 2 for the area.
        EXPECT_DOUBLE_EQ(extract<double>(invoke("geo::Circle", "circumference", modifiable)), 12.0);
        EXPECT_DOUBLE_EQ(extract<double>(invokeConst("geo::Shape", "area", instance)), 12.0);
        EXPECT_DOUBLE_EQ(extract<double>(invoke("geo::Shape", "area", modifiable)), 12.0);
    }
}

TEST(RegisteredClasses, MethodsWorkOnInstancesHeldByValue)
{
    // The point (3, 4) lies 5 away from the origin, which is what a default Point stands for.
    Value point = make("geo::Point", {Value(3.0), Value(4.0)});
    EXPECT_DOUBLE_EQ(extract<double>(invokeConst("geo::Point", "distanceTo", point, {Value(geo::Point{})})),
                     5.0);
    // Extracting by reference gives the address of the point inside the Value, not of a copy, so
    // `point` must outlive `pointer`.
    const geo::Point* object = &extract<const geo::Point&>(point);
    Value pointer(object);
    EXPECT_DOUBLE_EQ(extract<double>(invokeConst("geo::Point", "distanceTo", pointer, {Value(geo::Point{})})),
                     5.0);
}

TEST(RegisteredClasses, BaseMethodDispatchesToTheOverride)
{
    Created circle(make("geo::Circle", {Value(2.0)}));
    // Looked up on Shape but run on a circle, so the text must come from the override.
    // std::to_string() writes six decimals, and the expectation uses it too in order to match
    // "2.000000".
    EXPECT_EQ(extract<std::string>(invokeConst("geo::Shape", "describe", circle.value)),
              "a circle of radius " + std::to_string(2.0));
    // Found on the base through the derived type's inherited search.
    EXPECT_EQ(extract<std::string>(invokeConst("geo::Circle", "describe", circle.value)),
              "a circle of radius " + std::to_string(2.0));
    Created rectangle(make("geo::Rectangle", {Value(2.0), Value(3.0)}));
    // Only dx is given; dy takes its default, so the origin moves from (0, 0) to (1, 0).
    invoke("geo::Shape", "moveBy", rectangle.value, {Value(1.0)});
    EXPECT_EQ(extract<geo::Rectangle*>(rectangle.value)->origin, (geo::Point{1.0, 0.0}));
}

TEST(RegisteredClasses, NonConstMethodNeedsAModifiableInstance)
{
    Created circle(make("geo::Circle", {Value(2.0)}));
    // The pointer inside is a plain geo::Circle*, but the constness of the Value itself already
    // rules out the non-const call.
    const Value& constant = circle.value;
    EXPECT_EQ(messageOf<InvokeNotImplementedException>(
                  [&] { invokeConst("geo::Shape", "moveBy", constant, {Value(1.0)}); }),
              "invoke() not implemented");
    // The opposite case: the Value may be modified, but it points to a const circle. The call gets
    // as far as converting the pointer and fails there, hence the different exception.
    Value constPointer(static_cast<const geo::Circle*>(extract<geo::Circle*>(circle.value)));
    EXPECT_EQ(messageOf<TypeConversionException>(
                  [&] { invoke("geo::Shape", "moveBy", constPointer, {Value(1.0)}); }),
              "cannot convert from type `geo::Circle const*' to type `geo::Shape*'");
}

TEST(RegisteredClasses, MissingOrWrongInstancesGiveLibraryExceptions)
{
    // A typed null pointer and a Value holding nothing must give the same error, for const and
    // non-const methods alike.
    Value nullCircle(static_cast<geo::Circle*>(nullptr));
    Value empty;
    Value number(42);
    for (Value* instance : {&nullCircle, &empty})
    {
        EXPECT_EQ(messageOf<EmptyValueException>([&] { invoke("geo::Shape", "area", *instance); }),
                  "cannot retrieve an empty value");
        EXPECT_EQ(
            messageOf<EmptyValueException>([&] { invoke("geo::Shape", "moveBy", *instance, {Value(1.0)}); }),
            "cannot retrieve an empty value");
    }
    // Text that reads as an address never becomes an instance.
    EXPECT_EQ(messageOf<TypeConversionException>([&] { invokeConst("geo::Shape", "area", number); }),
              "cannot convert from type `int' to type `const geo::Shape &'");
    EXPECT_EQ(
        messageOf<TypeConversionException>([&] { invoke("geo::Shape", "moveBy", number, {Value(1.0)}); }),
        "cannot convert from type `int' to type `geo::Shape &'");
}

TEST(RegisteredClasses, ArgumentsConvertAndMissingOnesTakeTheirDefaults)
{
    Created circle(make("geo::Circle", {Value(1.0)}));
    const geo::Circle* object = extract<geo::Circle*>(circle.value);
    // One double is enough for `moveBy`, so y stays at 0.
    invoke("geo::Shape", "moveBy", circle.value, {Value(1.5)});
    EXPECT_EQ(object->origin, (geo::Point{1.5, 0.0}));
    // Text and int are both converted and added to the earlier move: 1.5 + 2 gives 3.5 and 0 + 3
    // gives 3.
    invoke("geo::Shape", "moveBy", circle.value, {Value(std::string("2")), Value(3)});
    EXPECT_EQ(object->origin, (geo::Point{3.5, 3.0}));
}

TEST(RegisteredClasses, ArgumentsThatDoNotFitAreRefused)
{
    Created circle(make("geo::Circle", {Value(1.0)}));
    // dx has no default, so an empty list is too short. The message gives the class name without
    // its namespace, unlike the one for constructors.
    EXPECT_EQ(messageOf<MethodNotFoundException>([&] { invoke("geo::Shape", "moveBy", circle.value); }),
              "could not find a suitable method of name `moveBy' in class `Shape'");
    EXPECT_EQ(messageOf<MethodNotFoundException>(
                  [&] { invoke("geo::Shape", "moveBy", circle.value, {Value(std::string("far"))}); }),
              "could not find a suitable method of name `moveBy' in class `Shape'");
    // Called directly, a method never reads past its arguments either.
    const MethodInfo& moveBy = methodOf("geo::Shape", "moveBy", 2);
    ValueList none;
    EXPECT_EQ(messageOf<MethodNotFoundException>([&] { moveBy.invoke(circle.value, none); }),
              "could not find a suitable method of name `moveBy' in class `Shape'");
    // One argument satisfies the count, since dy can be defaulted, so this reaches the conversion
    // of dx and fails there.
    ValueList unreadable{Value(geo::Point{})};
    EXPECT_EQ(messageOf<TypeConversionException>([&] { moveBy.invoke(circle.value, unreadable); }),
              "cannot convert from type `geo::Point' to type `double'");
}

TEST(RegisteredClasses, ReferenceParametersWriteIntoTheCallersArguments)
{
    Created square(make("geo::Rectangle", {Value(2.0), Value(2.0)}));
    // The list must be a named variable, because the results are read back from it after the call.
    ValueList arguments{Value(geo::Point{}), Value(geo::Point{})};
    // The invoke() helper is avoided here: it would pass a copy of the list, and the written
    // corners would be lost.
    typeNamed("geo::Shape").invokeMethod("corners", square.value, arguments, true);
    // The 2 by 2 square is centred on the origin, so its corners lie 1 away from it on each axis.
    EXPECT_EQ(extract<geo::Point>(arguments[0]), (geo::Point{-1.0, -1.0}));
    EXPECT_EQ(extract<geo::Point>(arguments[1]), (geo::Point{1.0, 1.0}));

    // A reference parameter needs exactly its type: nothing converts to it.
    ValueList wrong{Value(1), Value(geo::Point{})};
    // By name, the unsuitable argument removes the only candidate and no method is found; called
    // directly below, the same list fails on the conversion itself.
    EXPECT_EQ(messageOf<MethodNotFoundException>(
                  [&] { typeNamed("geo::Shape").invokeMethod("corners", square.value, wrong, true); }),
              "could not find a suitable method of name `corners' in class `Shape'");
    EXPECT_EQ(messageOf<TypeConversionException>(
                  [&] { methodOf("geo::Shape", "corners", 2).invoke(square.value, wrong); }),
              "cannot convert from type `int' to type `geo::Point &'");
}

TEST(RegisteredClasses, PointerParametersTakeDerivedPointers)
{
    Created big(make("geo::Circle", {Value(2.0)}));
    Created small(make("geo::Rectangle", {Value(1.0), Value(1.0)}));
    // The areas are 12 and 1. The arguments are a Rectangle* and a Circle*, and each has to become
    // the pointer to const Shape that the parameter takes.
    EXPECT_TRUE(extract<bool>(invokeConst("geo::Shape", "isLargerThan", big.value, {small.value})));
    EXPECT_FALSE(extract<bool>(invokeConst("geo::Shape", "isLargerThan", small.value, {big.value})));
    // Text that reads as an address never becomes a pointer argument.
    ValueList address{Value(16)};
    EXPECT_EQ(messageOf<TypeConversionException>(
                  [&] { methodOf("geo::Shape", "isLargerThan", 1).invoke(big.value, address); }),
              "cannot convert from type `int' to type `geo::Shape const*'");
}

TEST(RegisteredClasses, ReferenceResultsAreCopiedOrPointedTo)
{
    Value point = make("geo::Point", {Value(1.0), Value(2.0)});
    Value scaled = invoke("geo::Point", "scale", point, {Value(2)});
    ASSERT_EQ(&scaled.getType(), &typeOf<geo::Point>());
    // Writing to the result must leave the original alone. The method itself did change it, from
    // (1, 2) to (2, 4), so the 100 may appear only in the copy.
    extract<geo::Point&>(scaled).x = 100.0;
    EXPECT_EQ(extract<geo::Point>(point), (geo::Point{2.0, 4.0}));

    // Rectangle is not copyable: the result points to the instance itself.
    Created rectangle(make("geo::Rectangle", {Value(1.0), Value(1.0)}));
    // The result shares its object with `rectangle`, so it is kept as a plain Value. Wrapping it
    // in Created would delete the rectangle twice.
    Value resized = invoke("geo::Rectangle", "resize", rectangle.value, {Value(2.0), Value(5.0)});
    ASSERT_EQ(&resized.getType(), &typeOf<geo::Rectangle*>());
    EXPECT_EQ(extract<geo::Rectangle*>(resized), extract<geo::Rectangle*>(rectangle.value));
    // The descriptor also reports the pointer type, so it agrees with what a call really returns.
    EXPECT_EQ(&methodOf("geo::Rectangle", "resize", 2).getReturnType(), &typeOf<geo::Rectangle*>());
    EXPECT_DOUBLE_EQ(extract<double>(invokeConst("geo::Shape", "area", rectangle.value)), 10.0);
}

TEST(RegisteredClasses, VoidResultIsEmpty)
{
    Created circle(make("geo::Circle", {Value(1.0)}));
    EXPECT_TRUE(invoke("geo::Circle", "grow", circle.value, {Value(1.0)}).isEmpty());
    EXPECT_EQ(&methodOf("geo::Circle", "grow", 1).getReturnType(), &Reflection::type_void());
    // An empty result does not mean that nothing happened: the radius grew from 1 to 2.
    EXPECT_DOUBLE_EQ(extract<geo::Circle*>(circle.value)->radius(), 2.0);
}

TEST(RegisteredClasses, FreeFunctionsAndLambdasTakingTheInstanceAreMethods)
{
    Created circle(make("geo::Circle", {Value(2.0)}));
    const Value& constant = circle.value;
    EXPECT_DOUBLE_EQ(extract<double>(invokeConst("geo::Circle", "circumference", constant)), 12.0);
    EXPECT_DOUBLE_EQ(extract<double>(invokeConst("geo::Circle", "diameter", constant)), 4.0);
    // The flag matches behaviour: `diameter` runs on a constant Value, while `grow` is not const
    // and is refused on one below.
    EXPECT_TRUE(methodOf("geo::Circle", "diameter").isConstQualified());
    EXPECT_FALSE(methodOf("geo::Circle", "grow", 1).isConstQualified());
    EXPECT_EQ(messageOf<InvokeNotImplementedException>(
                  [&] { invokeConst("geo::Circle", "grow", constant, {Value(1.0)}); }),
              "invoke() not implemented");
}

TEST(RegisteredClasses, StaticMethodsIgnoreTheInstance)
{
    const MethodInfo& unitSquare = methodOf("geo::Shape", "unitSquare", 1);
    EXPECT_TRUE(unitSquare.isStaticMember());
    // Left empty on purpose: the colour parameter takes its default, which is Green.
    ValueList green;
    Created first(unitSquare.invoke(green));
    ASSERT_EQ(&first.value.getType(), &typeOf<geo::Shape*>());
    // The declared return type stays Shape*, while getInstanceType() looks at the object and finds
    // the Rectangle.
    EXPECT_EQ(&first.value.getInstanceType(), &typeNamed("geo::Rectangle"));
    EXPECT_EQ(extract<geo::Shape*>(first.value)->color, geo::Color::Green);

    // An int is refused as the instance of an ordinary method, but a static one does not look at
    // it. Below, even an empty Value will do. Each call makes a new square, so each result has its
    // own Created.
    Value ignored(42);
    Created second(invoke("geo::Shape", "unitSquare", ignored, {Value(std::string("Red"))}));
    EXPECT_EQ(extract<geo::Shape*>(second.value)->color, geo::Color::Red);
    Created third(invokeConst("geo::Shape", "unitSquare", Value(), {Value(1)}));
    EXPECT_EQ(extract<geo::Shape*>(third.value)->color, geo::Color::Blue);
}

TEST(RegisteredClasses, MethodDescriptorsShowWhatWasDeclared)
{
    const MethodInfo& area = methodOf("geo::Shape", "area");
    EXPECT_TRUE(area.isPureVirtual());
    EXPECT_TRUE(area.isConstQualified());
    EXPECT_FALSE(area.isStaticMember());
    EXPECT_EQ(area.getBriefHelp(), "The area");
    EXPECT_EQ(area.getDetailedHelp(), "In square units.");
    EXPECT_EQ(&area.getReturnType(), &typeOf<double>());
    // `area` is pure only in the base; the override in Circle is described as virtual but not
    // pure.
    EXPECT_TRUE(methodOf("geo::Circle", "area").isVirtual());
    EXPECT_FALSE(methodOf("geo::Circle", "area").isPureVirtual());

    const MethodInfo& moveBy = methodOf("geo::Shape", "moveBy", 2);
    EXPECT_FALSE(moveBy.isVirtual());
    EXPECT_FALSE(moveBy.isConstQualified());
    ASSERT_EQ(moveBy.getParameters().size(), 2u);
    EXPECT_EQ(moveBy.getParameters()[0]->getName(), "dx");
    // An empty Value marks a parameter without a default, which sets it apart from a default of
    // zero such as that of dy.
    EXPECT_TRUE(moveBy.getParameters()[0]->getDefaultValue().isEmpty());
    EXPECT_EQ(moveBy.getParameters()[1]->getName(), "dy");
    EXPECT_DOUBLE_EQ(extract<double>(moveBy.getParameters()[1]->getDefaultValue()), 0.0);
    EXPECT_EQ(&moveBy.getParameters()[0]->getType(), &typeOf<double>());

    // A const reference parameter is described by its plain type, a
    // non-const reference parameter by its reference type.
    EXPECT_EQ(&methodOf("geo::Point", "distanceTo", 1).getParameters()[0]->getType(), &typeOf<geo::Point>());
    EXPECT_EQ(&methodOf("geo::Shape", "corners", 2).getParameters()[0]->getType(), &typeOf<geo::Point&>());

    // Relies on the constructor that takes a colour being first in the list.
    const ConstructorInfo* colored = typeNamed("geo::Circle").getConstructors(Type::PRIMARY_FUNCTIONS)[0];
    EXPECT_EQ(colored->getBriefHelp(), "A circle of a colour");
    EXPECT_EQ(colored->getParameters()[1]->getName(), "color");
}

TEST(RegisteredClasses, OverloadsAreChosenByTheirArguments)
{
    Created rectangle(make("geo::Rectangle", {Value(1.0), Value(2.0)}));
    // One factor scales both sides: 1 by 2 becomes 2 by 4, with area 8. The two factors below then
    // halve one side only, which gives 4.
    invoke("geo::Rectangle", "scale", rectangle.value, {Value(2.0)});
    EXPECT_DOUBLE_EQ(extract<double>(invokeConst("geo::Shape", "area", rectangle.value)), 8.0);
    invoke("geo::Rectangle", "scale", rectangle.value, {Value(0.5), Value(1.0)});
    EXPECT_DOUBLE_EQ(extract<double>(invokeConst("geo::Shape", "area", rectangle.value)), 4.0);
}

TEST(RegisteredClasses, BasePointersConvertBothWays)
{
    Created circle(make("geo::Circle", {Value(1.0)}));
    Created rectangle(make("geo::Rectangle", {Value(1.0), Value(1.0)}));
    geo::Circle* object = extract<geo::Circle*>(circle.value);
    EXPECT_EQ(extract<geo::Shape*>(circle.value), static_cast<geo::Shape*>(object));
    EXPECT_EQ(extract<const geo::Shape*>(circle.value), static_cast<const geo::Shape*>(object));

    const Value asShape(static_cast<geo::Shape*>(object));
    // Conversion down to the derived class works because the object really is a Circle; the
    // rectangle below shows the other outcome.
    EXPECT_EQ(extract<geo::Circle*>(asShape), object);
    EXPECT_EQ(extract<const geo::Circle*>(Value(static_cast<const geo::Shape*>(object))), object);
    EXPECT_DOUBLE_EQ(extract<double>(invokeConst("geo::Circle", "circumference", asShape)), 6.0);

    // A Shape pointer whose object is no Circle. tryConvertTo() answers with an empty Value, while
    // extract() and a method call throw.
    const Value wrongShape(extract<geo::Shape*>(rectangle.value));
    EXPECT_TRUE(wrongShape.tryConvertTo(typeOf<geo::Circle*>()).isEmpty());
    EXPECT_EQ(messageOf<TypeConversionException>([&] { extract<geo::Circle*>(wrongShape); }),
              "cannot convert from type `geo::Shape*' to type `geo::Circle*'");
    EXPECT_EQ(
        messageOf<TypeConversionException>([&] { invokeConst("geo::Circle", "circumference", wrongShape); }),
        "cannot convert from type `geo::Shape*' to type `geo::Circle*'");

    // A null pointer converts to a null Circle pointer without an error, so null must not be
    // mistaken for a failed conversion.
    const Value nullShape(static_cast<geo::Shape*>(nullptr));
    EXPECT_EQ(extract<geo::Circle*>(nullShape), nullptr);
}

TEST(RegisteredClasses, DestroyInstanceDeletesWhatReflectionCreated)
{
    // Counted relative to the start, so shapes that already exist do not matter.
    const int before = geo::Shape::live;
    // Plain Values instead of Created, because releasing them is what is tested here.
    Value circle = make("geo::Circle", {Value(1.0)});
    Value square = invokeConst("geo::Shape", "unitSquare", Value());
    EXPECT_EQ(geo::Shape::live, before + 2);
    // Held through its base pointer, the square is deleted as a Rectangle.
    EXPECT_TRUE(destroyInstance(square));
    EXPECT_TRUE(destroyInstance(circle));
    EXPECT_EQ(geo::Shape::live, before);
    // A released Value is emptied, so it cannot go on pointing to the deleted object.
    EXPECT_TRUE(circle.isEmpty());
    EXPECT_TRUE(square.isEmpty());
}

TEST(RegisteredClasses, DestroyInstanceEmptiesWhatOwnsNothingElse)
{
    Value point = make("geo::Point", {});
    Value nullCircle(static_cast<geo::Circle*>(nullptr));
    Value empty;
    // A point held by value, a null pointer and an empty Value have no separate object to delete,
    // yet all three count as success.
    for (Value* value : {&point, &nullCircle, &empty})
    {
        EXPECT_TRUE(destroyInstance(*value));
        EXPECT_TRUE(value->isEmpty());
    }
}

TEST(RegisteredClasses, DestroyInstanceLeavesPointersItCannotDelete)
{
    // Both objects are local variables, so really deleting them through the pointers would be
    // undefined behaviour. The calls must return false and leave the Values as they were.
    int number = 5;
    geo::Point point;
    Value toInt(&number);
    Value toPoint(&point);
    for (Value* value : {&toInt, &toPoint})
    {
        EXPECT_FALSE(destroyInstance(*value));
        EXPECT_FALSE(value->isEmpty());
    }
}

namespace {
struct Gadget
{
    void tune(int, int) {}
};
} // namespace

TEST(RegisteredClasses, MoreNamesThanParametersIsARegistrationError)
{
    EXPECT_EQ(registrationFailureOf([] {
                  ObjectReflector<Gadget> gadget("Gadget", [](auto& r) {
                      // Three names for the two int parameters of `tune`. The error names the
                      // type, the method and both counts.
                      r.method("tune", &Gadget::tune, {"a", "b", "c"});
                  });
              }),
              "Gadget: registration of `Gadget::tune': 3 parameter names given for 2 parameters");
    // A failed registration must not leave a half-described type behind.
    EXPECT_FALSE(typeOf<Gadget>().isDefined());
}

namespace {
// Two polymorphic bases: the second base's part of a Box does not start
// where the Box does.
struct Named
{
    virtual ~Named() = default;
    std::string name = "box";
};
struct Sized
{
    // Counts the living objects, so the tests can see whether a deletion reached the Sized part.
    static int live;
    Sized() { ++live; }
    // Being virtual, it lets a Box be deleted through a Sized pointer.
    virtual ~Sized() { --live; }
    double size() const { return side * side; }
    double side = 3.0;
};
int Sized::live = 0;
// Named comes first, which puts the Sized part at a later address.
struct Box : Named, Sized
{};

// These three objects are initialised in the order written, so both bases are described before Box
// refers to them.
const ObjectReflector<Named> namedReflector("Named", [](ObjectBuilder<Named>& r) {
    r.property("name", &Named::name);
});
const ObjectReflector<Sized> sizedReflector("Sized",
                                            [](ObjectBuilder<Sized>& r) { r.method("size", &Sized::size); });
const ObjectReflector<Box> boxReflector("Box", [](ObjectBuilder<Box>& r) {
    r.base<Named>().base<Sized>();
    // Needed for createInstance(), which the test uses to make the Box.
    r.constructor<>();
});
} // namespace

TEST(RegisteredClasses, SecondBaseIsReachedAtItsOwnAddress)
{
    const int before = Sized::live;
    Value box = Reflection::getType("Box").createInstance();
    Box* object = extract<Box*>(box);
    // Without different addresses the checks below would prove nothing. Both sides are cast to
    // void* because comparing a Sized* with a Box* directly would adjust the pointer first and
    // find them equal.
    ASSERT_NE(static_cast<void*>(static_cast<Sized*>(object)), static_cast<void*>(object));
    EXPECT_EQ(extract<Sized*>(box), static_cast<Sized*>(object));
    // The method must receive the adjusted address: side is 3, so the size is 9, and an unadjusted
    // pointer would read the wrong part of the Box.
    EXPECT_DOUBLE_EQ(extract<double>(invokeConst("Sized", "size", box)), 9.0);
    EXPECT_EQ(extract<std::string>(Reflection::getType("Named").getProperties()[0]->getValue(box)), "box");

    // Held through its second base, the Box is still deleted as a whole.
    Value asSized(static_cast<Sized*>(object));
    // Emptying the Value does not delete the Box. It only drops this pointer, so that `asSized` is
    // the one left to release the object.
    box = Value();
    EXPECT_TRUE(destroyInstance(asSized));
    EXPECT_EQ(Sized::live, before);
}

namespace {
struct Knob : Sized
{};
// A named function, so that both reflectors below run exactly the same description.
void describeKnob(ObjectBuilder<Knob>& r)
{
    r.base<Sized>();
    r.constructor<>();
}
} // namespace

TEST(RegisteredClasses, RegisteringAgainReplacesTheMembers)
{
    // Both reflectors exist at once. The type is then taken from the first one and must show a
    // single set of members, not two.
    const ObjectReflector<Knob> first("Knob", &describeKnob);
    const ObjectReflector<Knob> second("Knob", &describeKnob);
    const Type& knob = first.getDescribedType();
    EXPECT_EQ(knob.getNumBaseTypes(), 1);
    EXPECT_EQ(knob.getConstructors(Type::PRIMARY_FUNCTIONS).size(), 1u);
    // Deleters are kept among the custom attributes under a common base class, so they are
    // recognised by dynamic_cast. Registering twice must still leave exactly one.
    int deleters = 0;
    for (const CustomAttribute* attribute : knob.getCustomAttributes())
        deleters += dynamic_cast<const InstanceDeleterAttribute*>(attribute) != nullptr ? 1 : 0;
    EXPECT_EQ(deleters, 1);
    Value made = knob.createInstance();
    // Conversion to the base and deletion must also keep working after the second registration.
    EXPECT_EQ(extract<Sized*>(made), static_cast<Sized*>(extract<Knob*>(made)));
    EXPECT_TRUE(destroyInstance(made));
}
