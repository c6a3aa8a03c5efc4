// Property descriptors: kinds, plain reads and writes, default values, the
// property lookups of Type and the inheritance of attributes between
// properties.

#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Reflector.h>

#include "FixtureMethod.h"
#include "RecordingSetHandler.h"
#include "ThrownMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace vlmKalidor;
using fixture::FixtureMethod;
using fixture::MethodBehaviour;
using fixture::OwnedParameters;
using fixture::typeOf;
using testsupport::messageOf;
using testsupport::RecordingSetHandler;

namespace {

// The default of 7 is what the tests expect whenever a value was read from an untouched or freshly
// constructed instance.
struct Gadget
{
    int size = 7;
};

// Described in some tests without a constructor or a conversion from int, so that creating an
// instance of it or converting a read to it fails.
struct Widget
{};

// Described through AbstractObjectReflector, so reflection treats it as abstract although the C++
// struct is not.
struct Shape
{};

// No reflector describes this type here. Its Type object can still be obtained, but querying it
// raises TypeNotDefinedException.
struct Unregistered
{};

// Builds the text expected from TypeNotDefinedException. The name comes from displayName() instead
// of a literal, so the expectation follows whatever name the library reports for the type.
std::string notDefinedMessage(const ExtendedTypeInfo& type)
{
    return "type `" + type.displayName() + "' is declared but not defined";
}

// Describes Gadget anew for each test and offers helpers that register fake accessors and
// properties on it. The accessors report back through getterCalls and setterArguments, so a test
// can tell whether a read or write went through the method or was answered by an attribute.
class PropertyTest : public testing::Test
{
protected:
    void SetUp() override
    {
        gadget = std::make_unique<Reflector<Gadget>>("props::Gadget", false);
        // The default-value tests depend on this constructor: without it no fresh Gadget could be
        // made to read the size from.
        gadget->addConstructor(
            new TypedConstructorInfo0<Gadget, ValueInstanceCreator<Gadget>>(ParameterList(), "", ""));
    }

    const Type& gadgetType() const { return gadget->getDescribedType(); }

    // Registers a method whose effect is given by the callbacks in behaviour, one for const and
    // one for modifiable instances. The returned pointer is the one that properties take as
    // accessor and that tests compare by identity.
    const MethodInfo* addMethod(const std::string& name, const Type& returnType,
                                const ParameterList& parameters, MethodBehaviour behaviour)
    {
        return gadget->addMethod(new FixtureMethod("props::Gadget::" + name, gadgetType(), returnType,
                                                   parameters, std::move(behaviour)));
    }

    /// Reads Gadget::size in both instance forms and counts the calls.
    const MethodInfo* sizeGetter()
    {
        // Both forms must count their calls, because the tests that expect zero getter calls would
        // otherwise miss a read made through the other form.
        MethodBehaviour behaviour;
        behaviour.onConstInstance = [this](const Value& instance, ValueList&) {
            ++getterCalls;
            return Value(extract<const Gadget&>(instance).size);
        };
        behaviour.onInstance = [this](Value& instance, ValueList&) {
            ++getterCalls;
            return Value(extract<Gadget&>(instance).size);
        };
        return addMethod("getSize", typeOf<int>(), ParameterList(), std::move(behaviour));
    }

    /// Records the argument lists it receives.
    const MethodInfo* sizeSetter()
    {
        MethodBehaviour behaviour;
        behaviour.onInstance = [this](Value&, ValueList& arguments) {
            // The whole list is copied, so the arguments can be examined after the call has
            // returned.
            setterArguments.push_back(arguments);
            return Value();
        };
        return addMethod("setSize", typeOf<void>(), fixture::params({{"size", typeOf<int>()}}),
                         std::move(behaviour));
    }

    // Adds a property named "size" with the seven-argument constructor, which makes a simple one.
    // A null getter or setter means that this kind of access is missing. Calling it again adds
    // another property of the same name, so tests that do so work with the returned pointer and
    // not with a lookup.
    PropertyInfo* addSimple(const MethodInfo* getter, const MethodInfo* setter,
                            const Type& type = typeOf<int>())
    {
        return gadget->addProperty(new PropertyInfo(gadgetType(), type, "size", getter, setter, "", ""));
    }

    std::unique_ptr<Reflector<Gadget>> gadget;
    // Holds a default Gadget, so reading its size gives 7 until something changes it.
    Value instance{Gadget{}};
    int getterCalls = 0;
    std::vector<ValueList> setterArguments;
};

// --- Plain reads and writes -------------------------------------------------

TEST_F(PropertyTest, GetterOnlyPropertyReadsButCannotBeSet)
{
    const PropertyInfo* property = addSimple(sizeGetter(), nullptr);

    EXPECT_TRUE(property->canGet());
    EXPECT_FALSE(property->canSet());
    EXPECT_EQ(extract<int>(property->getValue(instance)), 7);
    // The cast selects the const overload of getValue, which runs the getter's const-instance
    // callback; the line above runs the modifiable one.
    EXPECT_EQ(extract<int>(property->getValue(static_cast<const Value&>(instance))), 7);
    EXPECT_EQ(messageOf<PropertyAccessException>([&] { property->setValue(instance, Value(3)); }),
              "value for property `props::Gadget::size' cannot be set");
}

TEST_F(PropertyTest, SetterOnlyPropertyCannotBeRead)
{
    const PropertyInfo* property = addSimple(nullptr, sizeSetter());

    EXPECT_FALSE(property->canGet());
    EXPECT_TRUE(property->canSet());
    EXPECT_EQ(messageOf<PropertyAccessException>([&] { property->getValue(instance); }),
              "value for property `props::Gadget::size' cannot be retrieved");
}

TEST_F(PropertyTest, SetValueHandsTheSetterANewListWithACopyOfTheValue)
{
    const PropertyInfo* property = addSimple(nullptr, sizeSetter());
    const Value value(11);

    property->setValue(instance, value);

    ASSERT_EQ(setterArguments.size(), 1u);
    // A simple property has no indices, so the value is the only argument the setter gets.
    ASSERT_EQ(setterArguments[0].size(), 1u);
    EXPECT_EQ(extract<int>(setterArguments[0][0]), 11);
}

TEST_F(PropertyTest, CustomSetAttributeMakesAGetterOnlyPropertySettable)
{
    PropertyInfo* property = addSimple(sizeGetter(), nullptr);
    std::vector<int> handled;
    property->addAttribute(new CustomPropertySetAttribute(new RecordingSetHandler(handled)));

    // The setter is still null: canSet() also takes the attribute into account, and setValue()
    // then goes to the handler.
    EXPECT_TRUE(property->canSet());
    property->setValue(instance, Value(3));
    EXPECT_EQ(handled, std::vector<int>{3});
}

TEST_F(PropertyTest, CustomSetHandlerIsUsedInsteadOfTheSetter)
{
    PropertyInfo* property = addSimple(nullptr, sizeSetter());
    std::vector<int> handled;
    property->addAttribute(new CustomPropertySetAttribute(new RecordingSetHandler(handled)));

    property->setValue(instance, Value(3));
    EXPECT_EQ(handled, std::vector<int>{3});
    // An empty record shows that the handler replaces the setter and does not merely run before
    // it.
    EXPECT_TRUE(setterArguments.empty());
}

// Answers reads with constants that differ by overload, 42 for a const instance and 43 for a
// modifiable one, and neither equals the 7 stored in Gadget. A result therefore tells which path
// produced it.
class FixedGetHandler : public PropertyGetHandler
{
public:
    Value getValue(const Value&) const override { return Value(42); }
    Value getValue(Value&) const override { return Value(43); }
};

TEST_F(PropertyTest, CustomGetHandlerIsUsedInsteadOfTheGetter)
{
    PropertyInfo* property = addSimple(sizeGetter(), nullptr);
    property->addAttribute(new CustomPropertyGetAttribute(new FixedGetHandler()));

    EXPECT_EQ(extract<int>(property->getValue(static_cast<const Value&>(instance))), 42);
    EXPECT_EQ(extract<int>(property->getValue(instance)), 43);
    EXPECT_EQ(getterCalls, 0);
}

TEST_F(PropertyTest, CustomGetAttributeMakesAPropertyReadable)
{
    PropertyInfo* property = addSimple(nullptr, nullptr);
    // With no accessor at all the property starts out unreadable, so the later change can come
    // only from the attribute.
    EXPECT_FALSE(property->canGet());
    property->addAttribute(new CustomPropertyGetAttribute(new FixedGetHandler()));
    EXPECT_TRUE(property->canGet());
}

TEST_F(PropertyTest, PropertyTypeAttributeConvertsReadsOnly)
{
    PropertyInfo* property = addSimple(sizeGetter(), sizeSetter());
    // The property is registered as int, and the attribute overrides that with double. A read
    // turns the getter's int 7 into 7.0.
    property->addAttribute(new PropertyTypeAttribute(typeOf<double>()));

    EXPECT_EQ(&property->getPropertyType(), &typeOf<double>());
    const Value read = property->getValue(instance);
    EXPECT_EQ(&read.getType(), &typeOf<double>());
    EXPECT_EQ(extract<double>(read), 7.0);

    property->setValue(instance, Value(5));
    ASSERT_EQ(setterArguments.size(), 1u);
    // The setter still receives the int 5 as it was passed: the overriding type is not applied on
    // the way in.
    EXPECT_EQ(&setterArguments[0][0].getType(), &typeOf<int>());
}

TEST_F(PropertyTest, PropertyTypeAttributeConvertsHandlerReads)
{
    PropertyInfo* property = addSimple(nullptr, nullptr);
    property->addAttribute(new PropertyTypeAttribute(typeOf<double>()));
    property->addAttribute(new CustomPropertyGetAttribute(new FixedGetHandler()));

    // The const read yields 42 from the handler, which is then converted to 42.0, so conversion
    // applies to handler results as well as to getter results.
    const Value read = property->getValue(static_cast<const Value&>(instance));
    EXPECT_EQ(&read.getType(), &typeOf<double>());
    EXPECT_EQ(extract<double>(read), 42.0);
}

TEST_F(PropertyTest, ReadThatDoesNotConvertToThePropertyTypeThrows)
{
    // Widget is described so that its type counts as defined. The read then fails at the
    // conversion from int and not because the target type is unknown.
    Reflector<Widget> widget("props::Widget", false);
    PropertyInfo* property = addSimple(sizeGetter(), nullptr);
    property->addAttribute(new PropertyTypeAttribute(widget.getDescribedType()));

    EXPECT_EQ(messageOf<TypeConversionException>([&] { property->getValue(instance); }),
              "cannot convert from type `" + extendedTypeOf<int>().displayName() + "' to type `" +
                  extendedTypeOf<Widget>().displayName() + "'");
}

TEST_F(PropertyTest, GetPropertyMatchesTheOverridingType)
{
    PropertyInfo* property = addSimple(sizeGetter(), nullptr);
    property->addAttribute(new PropertyTypeAttribute(typeOf<double>()));

    EXPECT_EQ(gadgetType().getProperty("size", typeOf<double>(), ParameterList(), false), property);
    // Once overridden, the registered type no longer matches in a lookup: only double finds the
    // property, and int finds nothing.
    EXPECT_EQ(gadgetType().getProperty("size", typeOf<int>(), ParameterList(), false), nullptr);
}

TEST_F(PropertyTest, AccessorsReturnTheRawMethods)
{
    const MethodInfo* getter = sizeGetter();
    const MethodInfo* setter = sizeSetter();
    // The methods from here on have empty behaviour, which is enough because they are only
    // compared by address and never invoked.
    const MethodInfo* counter = addMethod("count", typeOf<int>(), ParameterList(), MethodBehaviour());
    const MethodInfo* adder = addMethod("add", typeOf<void>(), ParameterList(), MethodBehaviour());
    const MethodInfo* inserter = addMethod("insert", typeOf<void>(), ParameterList(), MethodBehaviour());
    const MethodInfo* remover = addMethod("remove", typeOf<void>(), ParameterList(), MethodBehaviour());
    // The eleven-argument constructor makes an array property. Each method has its own position,
    // and all have the same pointer type, so swapping two would compile; the distinct methods make
    // the checks below notice it.
    const PropertyInfo* property =
        gadget->addProperty(new PropertyInfo(gadgetType(), typeOf<int>(), "items", getter, setter, counter,
                                             adder, inserter, remover, "brief", "long"));

    EXPECT_EQ(property->getGetMethod(), getter);
    EXPECT_EQ(property->getSetMethod(), setter);
    EXPECT_EQ(property->getCountMethod(), counter);
    EXPECT_EQ(property->getAddMethod(), adder);
    EXPECT_EQ(property->getInsertMethod(), inserter);
    EXPECT_EQ(property->getRemoveMethod(), remover);
    EXPECT_EQ(property->getName(), "items");
    EXPECT_EQ(property->getBriefHelp(), "brief");
    EXPECT_EQ(property->getDetailedHelp(), "long");
    EXPECT_EQ(&property->getDeclaringType(), &gadgetType());
    EXPECT_EQ(&property->getPropertyType(), &typeOf<int>());
    EXPECT_TRUE(property->canCount());
    EXPECT_TRUE(property->canAdd());
    EXPECT_TRUE(property->canInsert());
    EXPECT_TRUE(property->canRemove());
}

TEST_F(PropertyTest, CopySharesMethodsIndicesAndAttributes)
{
    const MethodInfo* getter =
        addMethod("cell", typeOf<int>(), fixture::params({{"row", typeOf<int>()}}), MethodBehaviour());
    // The additional null argument before the help texts selects the constructor for indexed
    // properties, which takes its indices from the getter, here the single parameter "row".
    PropertyInfo* property = gadget->addProperty(
        new PropertyInfo(gadgetType(), typeOf<int>(), "cells", getter, nullptr, nullptr, "", ""));
    property->addAttribute(new NoDefaultValueAttribute());

    const PropertyInfo copy(*property);
    EXPECT_EQ(copy.getGetMethod(), getter);
    // Parameter lists hold pointers, so equal lists mean that the copy refers to the same
    // parameter objects and has not cloned them.
    EXPECT_EQ(copy.getIndexParameters(), property->getIndexParameters());
    EXPECT_EQ(copy.getCustomAttributes(), property->getCustomAttributes());
    EXPECT_EQ(copy.getName(), "cells");
}

// --- Kinds and index parameters ---------------------------------------------

class IndexHandler : public PropertyIndexHandler
{
public:
    // Supplies a fixed index list, which lets a test give a property indices that do not come from
    // its accessors.
    explicit IndexHandler(ParameterList parameters) : parameters(std::move(parameters)) {}
    const ParameterList& getIndexParameters() const override { return parameters.list; }
    // Leaves the output list untouched. The tests look only at the parameters and never ask for
    // the possible values of an index.
    void getIndexValueSet(int, const Value&, ValueList&) const override {}

private:
    OwnedParameters parameters;
};

TEST_F(PropertyTest, IndexedPropertyTakesItsIndicesFromTheAccessors)
{
    // Each row builds one property from accessors with the given numbers of parameters and states
    // how many indices it should report.
    struct Case
    {
        const char* description;
        int getterParameters; // -1: no getter
        int setterParameters; // -1: no setter
        bool customIndexWithOne;
        int expectedIndices;
    };
    // A getter's parameters are all indices, while a setter's last parameter is the value to
    // store. A setter with three parameters thus gives two indices, and one with a single
    // parameter gives none. If both exist the getter decides, and a custom index attribute
    // overrides even that.
    const Case cases[] = {
        {"getter with two parameters", 2, -1, false, 2},
        {"getter wins over the setter", 1, 3, false, 1},
        {"setter only, with three parameters", -1, 3, false, 2},
        {"setter only, with the value parameter alone", -1, 1, false, 0},
        {"no accessors", -1, -1, false, 0},
        {"custom index attribute listing one parameter", 2, -1, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        // Turns a count into a method: -1 gives no accessor, and 2 gives one taking the int
        // parameters p0 and p1.
        auto accessor = [this](const char* name, int count) -> const MethodInfo* {
            if (count < 0)
                return nullptr;
            ParameterList parameters;
            for (int i = 0; i < count; ++i)
                parameters.push_back(new ParameterInfo("p" + std::to_string(i), typeOf<int>()));
            return addMethod(name, typeOf<int>(), parameters, MethodBehaviour());
        };
        const MethodInfo* getter = accessor("get", c.getterParameters);
        const MethodInfo* setter = accessor("set", c.setterParameters);
        PropertyInfo* property = gadget->addProperty(
            new PropertyInfo(gadgetType(), typeOf<int>(), "cells", getter, setter, nullptr, "", ""));
        // The getter in this row has two int parameters, so a count of one can come only from the
        // handler's list.
        if (c.customIndexWithOne)
            property->addAttribute(new CustomIndexAttribute(
                new IndexHandler(fixture::params({{"key", typeOf<std::string>()}}))));

        EXPECT_EQ(property->getNumIndices(), c.expectedIndices);
        EXPECT_EQ(property->isIndexed(), c.expectedIndices > 0);
        // The number of indices decides the kind, not the constructor used: with no indices, a
        // property built as indexed counts as simple.
        EXPECT_EQ(property->isSimple(), c.expectedIndices == 0);
        EXPECT_FALSE(property->isArray());
        // The custom row is left out because its index list belongs to the handler and not to the
        // getter.
        if (getter != nullptr && !c.customIndexWithOne)
        {
            EXPECT_EQ(property->getIndexParameters(), getter->getParameters());
        }
        if (getter == nullptr && setter != nullptr)
        {
            // Dropping the last element is valid because the setters in the rows without a getter
            // have at least one parameter.
            EXPECT_EQ(property->getIndexParameters(),
                      ParameterList(setter->getParameters().begin(), setter->getParameters().end() - 1));
        }
    }
}

TEST_F(PropertyTest, IndexedPropertyWithParameterlessSetterOnlyIsOutOfRange)
{
    const MethodInfo* setter = addMethod("set", typeOf<void>(), ParameterList(), MethodBehaviour());
    // With no getter, the indices are the setter's parameters without the last one, and here there
    // is no last one to remove. The exception comes from the constructor itself, so no property
    // exists afterwards and none is passed to the reflector.
    EXPECT_THROW(PropertyInfo(gadgetType(), typeOf<int>(), "cells", nullptr, setter, nullptr, "", ""),
                 std::out_of_range);
}

TEST_F(PropertyTest, CustomIndexAttributeMakesASimplePropertyIndexed)
{
    PropertyInfo* property = addSimple(sizeGetter(), nullptr);
    EXPECT_TRUE(property->isSimple());
    // The kind follows the attributes present when it is asked for, so adding one later turns an
    // existing simple property into an indexed one.
    property->addAttribute(
        new CustomIndexAttribute(new IndexHandler(fixture::params({{"key", typeOf<int>()}}))));
    EXPECT_TRUE(property->isIndexed());
    EXPECT_FALSE(property->isSimple());
}

TEST_F(PropertyTest, ArrayPropertyIsNeitherSimpleNorIndexedAndHasNoDefault)
{
    // Only a getter is given, yet the constructor with the count, add, insert and remove positions
    // makes this an array property. Null in those positions does not change the kind.
    PropertyInfo* property =
        gadget->addProperty(new PropertyInfo(gadgetType(), typeOf<int>(), "items", sizeGetter(), nullptr,
                                             nullptr, nullptr, nullptr, nullptr, "", ""));
    property->addAttribute(new DefaultValueAttribute(Value(5)));

    EXPECT_TRUE(property->isArray());
    EXPECT_FALSE(property->isSimple());
    EXPECT_FALSE(property->isIndexed());
    // The kind is decisive here: an array property yields an empty value even though an explicit
    // default of 5 is attached.
    EXPECT_TRUE(property->getDefaultValue().isEmpty());
    EXPECT_EQ(getterCalls, 0);
}

// --- Default values ---------------------------------------------------------

TEST_F(PropertyTest, IndexedPropertyHasNoDefault)
{
    const MethodInfo* getter =
        addMethod("cell", typeOf<int>(), fixture::params({{"row", typeOf<int>()}}), MethodBehaviour());
    PropertyInfo* property = gadget->addProperty(
        new PropertyInfo(gadgetType(), typeOf<int>(), "cells", getter, nullptr, nullptr, "", ""));
    property->addAttribute(new DefaultValueAttribute(Value(5)));

    // As with arrays, the attached default of 5 is ignored, because only simple properties have a
    // default value.
    EXPECT_TRUE(property->getDefaultValue().isEmpty());
}

TEST_F(PropertyTest, FirstDefaultAttributeDecides)
{
    using Maker = std::function<const CustomAttribute*()>;
    // The attributes are made by functions and not stored as objects, so that every property
    // receives new ones of its own.
    const Maker noDefault = [] { return new NoDefaultValueAttribute(); };
    const Maker five = [] { return new DefaultValueAttribute(Value(5)); };
    const Maker six = [] { return new DefaultValueAttribute(Value(6)); };
    // This attribute says nothing about defaults, so the search has to pass over it and reach the
    // next one.
    const Maker unrelated = [] { return new PropertyTypeAttribute(typeOf<int>()); };
    struct Case
    {
        const char* description;
        std::vector<Maker> attributes;
        int expected; // -1: empty
    };
    // The order of adding matters: six before five gives 6, and a default is in force only if no
    // NoDefaultValueAttribute comes before it.
    const Case cases[] = {
        {"no default before a default", {noDefault, five}, -1},
        {"a default before no default", {five, noDefault}, 5},
        {"two defaults", {six, five}, 6},
        {"an unrelated attribute first", {unrelated, five}, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        PropertyInfo* property = addSimple(sizeGetter(), nullptr);
        for (const Maker& make : c.attributes)
            property->addAttribute(make());

        const Value result = property->getDefaultValue();
        if (c.expected < 0)
        {
            EXPECT_TRUE(result.isEmpty());
        }
        else
        {
            EXPECT_EQ(extract<int>(result), c.expected);
        }
    }
    // The attributes settle the default on their own, without creating an instance and asking its
    // getter.
    EXPECT_EQ(getterCalls, 0);
}

TEST_F(PropertyTest, DefaultOfAConcreteClassIsWhatAFreshInstanceReports)
{
    // Only the modifiable-instance form is given: the fresh instance is read
    // through it.
    MethodBehaviour behaviour;
    behaviour.onInstance = [](Value& fresh, ValueList&) { return Value(extract<Gadget&>(fresh).size); };
    const MethodInfo* getter = addMethod("getSize", typeOf<int>(), ParameterList(), std::move(behaviour));
    PropertyInfo* property = addSimple(getter, nullptr);

    // No default attribute is present, so a Gadget is created with the constructor registered in
    // SetUp and its getter is called, giving 7.
    const Value plain = property->getDefaultValue();
    EXPECT_EQ(&plain.getType(), &typeOf<int>());
    EXPECT_EQ(extract<int>(plain), 7);

    property->addAttribute(new PropertyTypeAttribute(typeOf<double>()));
    // The default obtained from a fresh instance passes through the same conversion as an ordinary
    // read, so the int 7 becomes 7.0.
    const Value converted = property->getDefaultValue();
    EXPECT_EQ(&converted.getType(), &typeOf<double>());
    EXPECT_EQ(extract<double>(converted), 7.0);
}

TEST_F(PropertyTest, DefaultOfAClassWithoutDefaultConstructorFails)
{
    Reflector<Widget> widget("props::Widget", false);
    // Widget is defined and concrete but has no registered constructor. Creating the instance
    // fails before the missing getter can matter, so the error names the constructor.
    const PropertyInfo* property = widget.addProperty(
        new PropertyInfo(widget.getDescribedType(), typeOf<int>(), "size", nullptr, nullptr, "", ""));

    EXPECT_EQ(messageOf<ConstructorNotFoundException>([&] { property->getDefaultValue(); }),
              "could not find a suitable constructor in type `" + extendedTypeOf<Widget>().displayName() +
                  "'");
}

TEST_F(PropertyTest, DefaultOfAnAbstractClassIsAFreshValueOfThePropertyType)
{
    AbstractObjectReflector<Shape> shape("props::Shape");
    struct Case
    {
        const char* description;
        const Type& propertyType;
        bool expectEmpty;
    };
    // No instance of Shape can be made, so the default is a new value of the property's own type:
    // 0 for int. Where that type cannot be created either, because it is abstract or undefined,
    // the result is an empty value and not an exception.
    const Case cases[] = {
        {"a concrete property type", typeOf<int>(), false},
        {"an abstract property type", shape.getDescribedType(), true},
        {"a property type that is not defined", typeOf<Unregistered>(), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        PropertyInfo* property = shape.addProperty(
            new PropertyInfo(shape.getDescribedType(), c.propertyType, "area", nullptr, nullptr, "", ""));
        // The registered type is made, whatever an overriding type says.
        property->addAttribute(new PropertyTypeAttribute(typeOf<double>()));

        const Value result = property->getDefaultValue();
        EXPECT_EQ(result.isEmpty(), c.expectEmpty);
        if (!c.expectEmpty)
        {
            EXPECT_EQ(&result.getType(), &typeOf<int>());
            EXPECT_EQ(extract<int>(result), 0);
        }
    }
}

TEST_F(PropertyTest, DefaultOnAnUndefinedDeclaringTypeFails)
{
    // The property stands alone and belongs to no reflector. Constructing it on an undefined type
    // is allowed; only asking for the default, which depends on what the declaring type is, raises
    // the error.
    const PropertyInfo property(typeOf<Unregistered>(), typeOf<int>(), "size", nullptr, nullptr, "", "");
    EXPECT_EQ(messageOf<TypeNotDefinedException>([&] { property.getDefaultValue(); }),
              notDefinedMessage(extendedTypeOf<Unregistered>()));
}

TEST_F(PropertyTest, AccessErrorOnAnUndefinedDeclaringTypeNamesThatType)
{
    // Without a getter the read has to be refused, but the refusal names the property with its
    // declaring type, as in `props::Gadget::size'. With that type undefined,
    // TypeNotDefinedException is raised in place of PropertyAccessException.
    const PropertyInfo property(typeOf<Unregistered>(), typeOf<int>(), "size", nullptr, nullptr, "", "");
    EXPECT_EQ(messageOf<TypeNotDefinedException>([&] { property.getValue(instance); }),
              notDefinedMessage(extendedTypeOf<Unregistered>()));
}

// --- Lookups on Type ----------------------------------------------------------

TEST_F(PropertyTest, GetPropertyMatchesNameLanguageTypeAndIndices)
{
    const PropertyInfo* simple = addSimple(sizeGetter(), nullptr);
    const MethodInfo* cell =
        addMethod("cell", typeOf<int>(), fixture::params({{"row", typeOf<int>()}}), MethodBehaviour());
    // Both properties have the same name and type, so only the index list passed to the lookup
    // tells them apart.
    const PropertyInfo* indexed = gadget->addProperty(
        new PropertyInfo(gadgetType(), typeOf<int>(), "size", cell, nullptr, nullptr, "", ""));
    // The parameter is called "any" while the getter's is "row": the lookup compares index types
    // and not their names.
    const OwnedParameters intIndex(fixture::params({{"any", typeOf<int>()}}));
    const OwnedParameters stringIndex(fixture::params({{"any", typeOf<std::string>()}}));

    // Asking with const int& finds the same property as asking with int, whereas long, further
    // down, does not match int.
    const Type& constIntRef = Reflection::getType(extendedTypeOf<const int&>());
    EXPECT_EQ(gadgetType().getProperty("size", typeOf<int>(), ParameterList(), false), simple);
    EXPECT_EQ(gadgetType().getProperty("size", constIntRef, ParameterList(), false), simple);
    EXPECT_EQ(gadgetType().getProperty("size", typeOf<int>(), intIndex.list, false), indexed);
    EXPECT_EQ(gadgetType().getProperty("size", typeOf<int>(), stringIndex.list, false), nullptr);
    EXPECT_EQ(gadgetType().getProperty("Size", typeOf<int>(), ParameterList(), false), nullptr);
    EXPECT_EQ(gadgetType().getProperty("size", typeOf<long>(), ParameterList(), false), nullptr);
}

// Names are compared a few bytes or words at a time, by length: each name
// of a length is found by itself, never by one of that length that differs
// in a single byte (first, middle or last).
TEST_F(PropertyTest, GetPropertyTellsNamesOfOneLengthApartAtEveryPosition)
{
    // Together with the empty name, the lengths are 1, 2, 3, 5, 8 and 17, so both short and longer
    // comparisons are covered.
    const std::vector<std::string> names = {"", "a", "ab", "abc", "abcde", "abcdefgh", "abcdefghijklmnopq"};
    std::vector<std::pair<std::string, const PropertyInfo*>> added;
    for (const std::string& name : names)
    {
        added.emplace_back(name, gadget->addProperty(new PropertyInfo(gadgetType(), typeOf<int>(), name,
                                                                      nullptr, nullptr, "", "")));
        // A set removes repeated positions. For "a" all three are 0, and for "ab" the middle and
        // the last are both 1. Without this the same name would be added twice and a lookup could
        // not return both properties.
        std::set<std::size_t> positions;
        if (!name.empty())
            positions = {0, name.size() / 2, name.size() - 1};
        for (const std::size_t position : positions)
        {
            std::string near = name;
            // None of the base names contains 'z', so a changed name never equals an unchanged
            // one. From "abc" come "zbc", "azc" and "abz".
            near[position] = 'z';
            added.emplace_back(near, gadget->addProperty(new PropertyInfo(gadgetType(), typeOf<int>(), near,
                                                                          nullptr, nullptr, "", "")));
        }
    }

    // The lookups start only after all names are in place, so each one has to choose among every
    // near match of its length.
    for (const auto& [name, property] : added)
        EXPECT_EQ(gadgetType().getProperty(name, typeOf<int>(), ParameterList(), false), property) << name;
    // No stored name has four characters, so this would be found only if a prefix of "abcde" were
    // taken for a match.
    EXPECT_EQ(gadgetType().getProperty("abcd", typeOf<int>(), ParameterList(), false), nullptr);
}

TEST_F(PropertyTest, PropertyQueriesOnAnUndefinedTypeFail)
{
    const Type& undefined = typeOf<Unregistered>();
    Type::PropertyList list;
    Type::PropertiesMap map;
    // Each query is wrapped in a function so that one loop can check that all four fail with the
    // same message. The list and the map are captured by reference and must outlive the loop.
    const std::vector<std::pair<const char*, std::function<void()>>> queries = {
        {"getProperties", [&] { undefined.getProperties(); }},
        {"getProperty", [&] { undefined.getProperty("size", typeOf<int>(), ParameterList(), false); }},
        {"getAllProperties", [&] { undefined.getAllProperties(list); }},
        {"getPropertiesMap", [&] { undefined.getPropertiesMap(map); }},
    };
    for (const auto& query : queries)
    {
        SCOPED_TRACE(query.first);
        EXPECT_EQ(messageOf<TypeNotDefinedException>(query.second),
                  notDefinedMessage(extendedTypeOf<Unregistered>()));
    }
}

// A diamond: Bottom derives from Left and Right, both derive from Top.
struct Top
{};
// The structs are not related in C++. The inheritance exists only in the reflection data, where
// DiamondTest::SetUp adds the base types.
struct Left
{};
struct Right
{};
struct Bottom
{};

/// Names the property that carries it, so a test sees which one was found.
struct Origin : CustomAttribute
{
    explicit Origin(std::string where) : where(std::move(where)) {}
    std::string where;
};

// Describes the four types of the diamond before each test and links them once. Properties do not
// carry over from one test to the next, while the base links do, so a test declares the properties
// it needs and relies on the links being there.
class DiamondTest : public testing::Test
{
protected:
    void SetUp() override
    {
        top = std::make_unique<Reflector<Top>>("shapes::Top", false);
        left = std::make_unique<Reflector<Left>>("shapes::Left", false);
        right = std::make_unique<Reflector<Right>>("shapes::Right", false);
        bottom = std::make_unique<Reflector<Bottom>>("shapes::Bottom", false);
        // Describing a type again clears its members but keeps its base
        // types, so the bases are added by the first test only.
        if (bottom->getDescribedType().getNumBaseTypes() > 0)
            return;
        left->addBaseType(top->getDescribedType());
        right->addBaseType(top->getDescribedType());
        // Left has to be added before Right: searches and listings visit the bases in this order,
        // and several tests expect exactly that.
        bottom->addBaseType(left->getDescribedType());
        bottom->addBaseType(right->getDescribedType());
    }

    // Adds a simple int property without accessors, which is enough for lookups and attribute
    // searches. With an origin given, the property also carries an Origin naming it; without one
    // it has no such attribute, so a search for Origin has to go on to the bases.
    template <typename T>
    PropertyInfo* declare(Reflector<T>& reflector, const std::string& name, const char* origin = nullptr)
    {
        PropertyInfo* property = reflector.addProperty(
            new PropertyInfo(reflector.getDescribedType(), typeOf<int>(), name, nullptr, nullptr, "", ""));
        if (origin != nullptr)
            property->addAttribute(new Origin(origin));
        return property;
    }

    const Type& bottomType() const { return bottom->getDescribedType(); }

    std::unique_ptr<Reflector<Top>> top;
    std::unique_ptr<Reflector<Left>> left;
    std::unique_ptr<Reflector<Right>> right;
    std::unique_ptr<Reflector<Bottom>> bottom;
};

TEST_F(DiamondTest, GetPropertySearchesBasesOnlyWhenInheriting)
{
    const PropertyInfo* topOwn = declare(*top, "depth");
    const PropertyInfo* rightOwn = declare(*right, "width");
    const PropertyInfo* bottomOwn = declare(*bottom, "width");

    EXPECT_EQ(bottomType().getProperty("depth", typeOf<int>(), ParameterList(), false), nullptr);
    EXPECT_EQ(bottomType().getProperty("depth", typeOf<int>(), ParameterList(), true), topOwn);
    // Both Bottom and Right declare "width", and the type's own property is found before its bases
    // are searched.
    EXPECT_EQ(bottomType().getProperty("width", typeOf<int>(), ParameterList(), true), bottomOwn);
    // Left is only a sibling of Right and shares just Top with it, so Right's property is not
    // visible from there.
    EXPECT_EQ(left->getDescribedType().getProperty("width", typeOf<int>(), ParameterList(), true), nullptr);
    EXPECT_EQ(right->getDescribedType().getProperty("width", typeOf<int>(), ParameterList(), true), rightOwn);
}

TEST_F(DiamondTest, GetPropertyGoesDepthFirstThroughTheFirstBase)
{
    declare(*top, "depth", "top");
    declare(*right, "depth", "right");

    // The search visits Bottom, Left, Top and only then Right. Top's property is therefore found
    // first, although Right is the closer base of Bottom.
    const PropertyInfo* found = bottomType().getProperty("depth", typeOf<int>(), ParameterList(), true);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getAttribute<Origin>(false)->where, "top");
}

TEST_F(DiamondTest, GetAllPropertiesListsACommonBaseTwiceWithoutClearing)
{
    const PropertyInfo* topOwn = declare(*top, "top");
    const PropertyInfo* leftOwn = declare(*left, "left");
    const PropertyInfo* rightOwn = declare(*right, "right");
    const PropertyInfo* bottomOwn = declare(*bottom, "bottom");
    // Declared last, so the own list of Top is "top" followed by "earlier".
    const PropertyInfo* earlier = declare(*top, "earlier");

    // The list starts with one entry to show that the call appends and does not clear.
    Type::PropertyList list{earlier};
    bottomType().getAllProperties(list);
    // After the initial entry come Bottom, Left with its base Top, then Right with Top again. Both
    // properties of Top thus appear twice, which makes eight entries with the initial one.
    EXPECT_EQ(list,
              (Type::PropertyList{earlier, bottomOwn, leftOwn, topOwn, earlier, rightOwn, topOwn, earlier}));
}

TEST_F(DiamondTest, GetPropertiesMapHasOneEntryPerTypeAndKeepsOthers)
{
    const PropertyInfo* topOwn = declare(*top, "top");
    const PropertyInfo* leftOwn = declare(*left, "left");
    const PropertyInfo* bottomOwn = declare(*bottom, "bottom");
    const Type& unrelated = typeOf<int>();

    Type::PropertiesMap map;
    map[&unrelated] = {topOwn};
    // A wrong list is stored for Bottom beforehand, so the test sees that the entry of a visited
    // type is replaced and not extended.
    map[&bottomType()] = {leftOwn, leftOwn};
    bottomType().getPropertiesMap(map);

    // Four shapes and the unrelated int make five entries; Top is reached twice but has one. The
    // size has to be checked before the lookups below, because operator[] would insert a missing
    // key.
    EXPECT_EQ(map.size(), 5u);
    EXPECT_EQ(map[&unrelated], Type::PropertyList{topOwn});
    EXPECT_EQ(map[&bottomType()], Type::PropertyList{bottomOwn});
    EXPECT_EQ(map[&left->getDescribedType()], Type::PropertyList{leftOwn});
    EXPECT_TRUE(map[&right->getDescribedType()].empty());
    EXPECT_EQ(map[&top->getDescribedType()], Type::PropertyList{topOwn});
}

TEST_F(DiamondTest, PropertyInheritsAttributesFromTheSamePropertyOfABase)
{
    // Only the second base declares the property. The search must therefore go on to Right after
    // finding nothing in Left.
    declare(*right, "label", "right");
    const PropertyInfo* label = declare(*bottom, "label");

    // Without inheritance only the property's own attributes count, and this one was declared
    // without an origin.
    EXPECT_EQ(label->getAttribute<Origin>(false), nullptr);
    const Origin* inherited = label->getAttribute<Origin>(true);
    ASSERT_NE(inherited, nullptr);
    EXPECT_EQ(inherited->where, "right");
    EXPECT_TRUE(label->isDefined<Origin>(true));
}

TEST_F(DiamondTest, AttributeInheritanceStopsAtABaseWithoutTheProperty)
{
    // Left and Right do not declare the property, so Top's is out of reach.
    declare(*top, "caption", "top");
    // Attribute inheritance looks for the property among the own properties of each direct base,
    // unlike getProperty with inheritance, which would go on up to Top.
    const PropertyInfo* caption = declare(*bottom, "caption");

    EXPECT_EQ(caption->getAttribute<Origin>(true), nullptr);
}

TEST_F(DiamondTest, AttributeInheritanceUsesTheRegisteredPropertyType)
{
    declare(*left, "label", "left");
    PropertyInfo* label = declare(*bottom, "label");
    // Bottom's property now reports double while Left's is still int. The match with the base uses
    // the int given at registration; with the overriding type, Left's property would not be found.
    label->addAttribute(new PropertyTypeAttribute(typeOf<double>()));

    const Origin* inherited = label->getAttribute<Origin>(true);
    ASSERT_NE(inherited, nullptr);
    EXPECT_EQ(inherited->where, "left");
}

TEST_F(DiamondTest, AttributeInheritanceRequiresEqualIndices)
{
    PropertyInfo* base = declare(*left, "label", "left");
    // The attribute gives Left's property one int index, while Bottom's has none. Name and type
    // agree, but the index lists differ, so the two do not count as the same property and nothing
    // is inherited.
    base->addAttribute(new CustomIndexAttribute(new IndexHandler(fixture::params({{"key", typeOf<int>()}}))));
    const PropertyInfo* label = declare(*bottom, "label");

    EXPECT_EQ(label->getAttribute<Origin>(true), nullptr);
}

} // namespace
