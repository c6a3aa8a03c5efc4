// Plain property access as the descriptor serves it: the argument list that
// each write hands to the setter (one copy of the value, whatever earlier or
// nested writes did with theirs, on every thread, even while a thread ends),
// and attributes attached after a property was already used, which take
// effect on the next access.

#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Reflector.h>
#include <vlmKalidor/Registration.h>

#include "FixtureMethod.h"
#include "RecordingSetHandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using namespace vlmKalidor;
using fixture::FixtureMethod;
using fixture::MethodBehaviour;
using fixture::typeOf;
using testsupport::RecordingSetHandler;

namespace {

// The two different defaults tell the members apart; the 7 is what the getters read before any
// write.
struct Gadget
{
    int size = 7;
    int mirror = 0;
};

/// What a setter saw on entry: the length of its argument list and the
/// first argument.
struct Seen
{
    // Holds plain numbers rather than the list itself, so a record stays true after the setter
    // changes its arguments.
    std::size_t count;
    int value;

    bool operator==(const Seen& other) const { return count == other.count && value == other.value; }
};

Seen seen(const ValueList& arguments)
{
    // An empty list is recorded as length 0 and value -1 instead of reading an element that is not
    // there.
    return {arguments.size(), arguments.empty() ? -1 : extract<int>(arguments[0])};
}

class FixedGetHandler : public PropertyGetHandler
{
public:
    // The two overloads return different numbers, so a test can tell from the result whether the
    // instance was passed as const: 42 if it was, 43 if not.
    Value getValue(const Value&) const override { return Value(42); }
    Value getValue(Value&) const override { return Value(43); }
};

// Declares a single int index named "key". The tests use it only to change which index list a
// lookup has to ask for, so it supplies no index values.
class OneIndex : public PropertyIndexHandler
{
public:
    const ParameterList& getIndexParameters() const override { return parameters.list; }
    void getIndexValueSet(int, const Value&, ValueList&) const override {}

private:
    // Kept as a member because getIndexParameters hands out a reference to its list, which must
    // live as long as the handler.
    fixture::OwnedParameters parameters{fixture::params({{"key", typeOf<int>()}})};
};

class PropertyWriteTest : public testing::Test
{
protected:
    // Makes a new reflector for each test, so properties and attributes added by one test are not
    // carried into the next by this fixture.
    void SetUp() override { gadget = std::make_unique<Reflector<Gadget>>("writes::Gadget", false); }

    const Type& gadgetType() const { return gadget->getDescribedType(); }

    /// A property of Gadget whose setter runs `onWrite` with the instance
    /// and its argument list.
    PropertyInfo* addWritable(const std::string& name, std::function<void(Value&, ValueList&)> onWrite)
    {
        MethodBehaviour setterBehaviour;
        // The behaviour has to return a Value, and the empty one stands for the void result of the
        // setter.
        setterBehaviour.onInstance = [onWrite = std::move(onWrite)](Value& instance, ValueList& arguments) {
            onWrite(instance, arguments);
            return Value();
        };
        const MethodInfo* setter = gadget->addMethod(
            new FixtureMethod("set_" + name, gadgetType(), typeOf<void>(),
                              fixture::params({{"value", typeOf<int>()}}), std::move(setterBehaviour)));
        MethodBehaviour getterBehaviour;
        getterBehaviour.onInstance = [](Value& instance, ValueList&) {
            // Reads Gadget::size whatever the property is called. Tests that write "mirror"
            // therefore look at the Gadget itself and not at the property.
            return Value(extract<Gadget&>(instance).size);
        };
        const MethodInfo* getter = gadget->addMethod(new FixtureMethod(
            "get_" + name, gadgetType(), typeOf<int>(), ParameterList(), std::move(getterBehaviour)));
        // The getter and setter are added to the type first, since the property is built from the
        // pointers that addMethod returns.
        return gadget->addProperty(
            new PropertyInfo(gadgetType(), typeOf<int>(), name, getter, setter, "", ""));
    }

    std::unique_ptr<Reflector<Gadget>> gadget;
    // Holds the Gadget by value; setters change it in place by extracting a Gadget&.
    Value instance{Gadget{}};
};

TEST_F(PropertyWriteTest, EachWriteHandsTheSetterOneCopyOfItsValue)
{
    std::vector<Seen> writes;
    const PropertyInfo* size = addWritable("size", [&writes](Value&, ValueList& arguments) {
        writes.push_back(seen(arguments));
        // What a setter leaves in its list is not seen by the next write.
        arguments.push_back(Value(99));
        // The setter leaves two elements, 98 and 99. If the next write reused this list as it
        // stands, it would record a length of 2 instead of 1.
        arguments[0] = Value(98);
    });
    const Value value(3);

    size->setValue(instance, value);
    size->setValue(instance, Value(4));

    EXPECT_EQ(writes, (std::vector<Seen>{{1, 3}, {1, 4}}));
    // The setter overwrote its first argument with 98, so an unchanged 3 shows that it was given a
    // copy.
    EXPECT_EQ(extract<int>(value), 3);
}

TEST_F(PropertyWriteTest, ASetterMayWriteAnotherProperty)
{
    std::vector<Seen> mirrorWrites;
    std::vector<Seen> sizeWrites;
    // Added before "size", because the setter of "size" writes through this pointer while its own
    // write is still running.
    const PropertyInfo* mirror = addWritable("mirror", [&mirrorWrites](Value& target, ValueList& arguments) {
        mirrorWrites.push_back(seen(arguments));
        extract<Gadget&>(target).mirror = extract<int>(arguments[0]);
    });
    const PropertyInfo* size = addWritable("size", [&](Value& target, ValueList& arguments) {
        // Recorded before the nested write and again after it. For a write of 5 the mirror
        // receives 105, and the outer list must still read as length 1 and value 5.
        const Seen before = seen(arguments);
        mirror->setValue(target, Value(before.value + 100));
        sizeWrites.push_back(before);
        // The nested write had a list of its own.
        sizeWrites.push_back(seen(arguments));
        extract<Gadget&>(target).size = extract<int>(arguments[0]);
    });

    size->setValue(instance, Value(5));
    size->setValue(instance, Value(6));

    // Two records for each write of "size", one from either side of the nested write.
    EXPECT_EQ(sizeWrites, (std::vector<Seen>{{1, 5}, {1, 5}, {1, 6}, {1, 6}}));
    EXPECT_EQ(mirrorWrites, (std::vector<Seen>{{1, 105}, {1, 106}}));
    EXPECT_EQ(extract<const Gadget&>(instance).size, 6);
    EXPECT_EQ(extract<const Gadget&>(instance).mirror, 106);
}

TEST_F(PropertyWriteTest, AThrowingSetterLeavesLaterWritesWhole)
{
    std::vector<Seen> writes;
    const PropertyInfo* size = addWritable("size", [&writes](Value&, ValueList& arguments) {
        // Recorded before the throw, so the refused write counts as the first entry and only that
        // one throws.
        writes.push_back(seen(arguments));
        if (writes.size() == 1)
            throw std::runtime_error("refused");
    });

    EXPECT_THROW(size->setValue(instance, Value(1)), std::runtime_error);
    size->setValue(instance, Value(2));

    // If the argument of the refused write had stayed behind, the second record would show a
    // longer list or the value 1.
    EXPECT_EQ(writes, (std::vector<Seen>{{1, 1}, {1, 2}}));
}

TEST_F(PropertyWriteTest, WritesOnSeveralThreadsKeepTheirOwnValues)
{
    // Atomic because the setter and the loops count errors from three threads at once.
    std::atomic<int> wrong{0};
    const PropertyInfo* size = addWritable("size", [&wrong](Value& target, ValueList& arguments) {
        if (arguments.size() != 1)
            ++wrong;
        extract<Gadget&>(target).size = extract<int>(arguments[0]);
    });
    // Each thread writes to a Gadget of its own, so the only things shared are the property and
    // the counter. The offsets keep the ranges apart: 0 to 1999, 100000 to 101999 and 200000 to
    // 201999, so a value that strayed from another thread cannot match.
    const auto writeMany = [&](int offset) {
        Value own{Gadget{}};
        for (int i = 0; i < 2000; ++i)
        {
            size->setValue(own, Value(offset + i));
            if (extract<const Gadget&>(own).size != offset + i)
                ++wrong;
        }
    };

    std::thread first(writeMany, 0);
    std::thread second(writeMany, 100000);
    writeMany(200000);
    // Both joins come before the counter is read, and before the locals that the threads use by
    // reference go away.
    first.join();
    second.join();

    EXPECT_EQ(wrong.load(), 0);
}

/// Writes a property from its destructor, so that a thread-local one writes
/// while its thread ends.
struct WriteAtThreadEnd
{
    ~WriteAtThreadEnd()
    {
        // Does nothing until the test has set both pointers; target must be set whenever property
        // is.
        if (property != nullptr)
            property->setValue(*target, Value(9));
    }

    const PropertyInfo* property = nullptr;
    Value* target = nullptr;
};

TEST_F(PropertyWriteTest, AWriteWhileItsThreadEndsStillWorks)
{
    std::vector<Seen> writes;
    const PropertyInfo* size =
        addWritable("size", [&writes](Value&, ValueList& arguments) { writes.push_back(seen(arguments)); });

    std::thread([&] {
        // Made before the thread's first write, so destroyed after what that
        // write set up for the thread.
        thread_local WriteAtThreadEnd late;
        // Set inside the thread, because each thread has its own copy of a thread-local object and
        // the destructor uses this one.
        late.property = size;
        late.target = &instance;
        size->setValue(instance, Value(8));
    }).join();

    // The 8 comes from the thread's body and the 9 from the destructor. The vector needs no lock,
    // since the test's own thread waits in join until the other has ended.
    EXPECT_EQ(writes, (std::vector<Seen>{{1, 8}, {1, 9}}));
}

TEST_F(PropertyWriteTest, AttributesAttachedAfterReadsAndLookupsTakeEffect)
{
    PropertyInfo* size = addWritable("size", [](Value&, ValueList&) {});
    const ParameterList noIndices;
    const fixture::OwnedParameters oneIndex(fixture::params({{"key", typeOf<int>()}}));
    // Looking up and reading once beforehand matters: the checks below must hold even if the type
    // or the property remembers something from its first use.
    ASSERT_EQ(gadgetType().getProperty("size", typeOf<int>(), noIndices, false), size);
    ASSERT_EQ(&size->getValue(instance).getType(), &typeOf<int>());

    size->addAttribute(new PropertyTypeAttribute(typeOf<double>()));
    // The property now counts as a double, so a lookup by int finds nothing, and the getter's int
    // 7 is read as 7.0.
    EXPECT_EQ(gadgetType().getProperty("size", typeOf<int>(), noIndices, false), nullptr);
    EXPECT_EQ(gadgetType().getProperty("size", typeOf<double>(), noIndices, false), size);
    EXPECT_EQ(extract<double>(size->getValue(instance)), 7.0);

    size->addAttribute(new CustomPropertyGetAttribute(new FixedGetHandler()));
    // The handler takes over from the getter, and its int 43 still goes through the conversion to
    // double.
    EXPECT_EQ(extract<double>(size->getValue(instance)), 43.0);
    // The cast selects the const overload of getValue, which leads to the handler's 42.
    EXPECT_EQ(extract<double>(size->getValue(static_cast<const Value&>(instance))), 42.0);

    size->addAttribute(new CustomIndexAttribute(new OneIndex()));
    // With an index handler attached, the empty index list no longer matches; the lookup has to
    // pass the one int parameter.
    EXPECT_EQ(gadgetType().getProperty("size", typeOf<double>(), noIndices, false), nullptr);
    EXPECT_EQ(gadgetType().getProperty("size", typeOf<double>(), oneIndex.list, false), size);
}

TEST_F(PropertyWriteTest, ASetHandlerAttachedAfterWritesTakesThemOver)
{
    int setterCalls = 0;
    PropertyInfo* size = addWritable("size", [&setterCalls](Value&, ValueList&) { ++setterCalls; });
    std::vector<int> handled;

    size->setValue(instance, Value(1));
    // Attached between two writes, so the setter must have counted only the first and the handler
    // must have recorded only the second.
    size->addAttribute(new CustomPropertySetAttribute(new RecordingSetHandler(handled)));
    size->setValue(instance, Value(2));

    EXPECT_EQ(setterCalls, 1);
    EXPECT_EQ(handled, std::vector<int>{2});
}

// A property of a class held by pointer carries the NoDefaultValueAttribute
// of its registration, which accesses pass over without a search; handlers
// attached later are still found.
struct Widget
{
    int size = 3;
};

TEST_F(PropertyWriteTest, HandlersAttachedBesideTheRegistrationsAttributeTakeEffect)
{
    const ObjectReflector<Widget> widget("Widget", [](ObjectBuilder<Widget>& r) {
        r.constructor<>();
        r.property("size", &Widget::size);
    });
    // getProperties gives out const descriptors, but addAttribute changes one, hence the cast.
    // Position 0 is the only property registered.
    PropertyInfo& size = const_cast<PropertyInfo&>(*vlmKalidor::typeOf<Widget>().getProperties().at(0));
    // Pins down the starting point: just the attribute that the registration itself added, with no
    // handler beside it.
    ASSERT_EQ(size.getCustomAttributes().size(), 1u);
    ASSERT_NE(size.getAttribute<NoDefaultValueAttribute>(false), nullptr);
    Widget object;
    Value target(&object);
    size.setValue(target, Value(4));
    EXPECT_EQ(extract<int>(size.getValue(target)), 4);

    std::vector<int> handled;
    size.addAttribute(new CustomPropertySetAttribute(new RecordingSetHandler(handled)));
    size.addAttribute(new CustomPropertyGetAttribute(new FixedGetHandler()));
    size.setValue(target, Value(5));
    EXPECT_EQ(handled, std::vector<int>{5});
    // The write of 5 ended in the handler, so the object keeps the 4 from the write made before it
    // was attached.
    EXPECT_EQ(object.size, 4);
    // The target is not const, so the handler answers with 43 instead of the member's 4.
    EXPECT_EQ(extract<int>(size.getValue(target)), 43);
}

// Every such property carries the very same marker, which no copy,
// assignment or replacement of a property deletes.
struct Shelf
{
    int width = 1;
    int depth = 2;
};

TEST(RegistrationNoDefault, PropertiesShareOneMarkerThatNoDescriptorDeletes)
{
    // Kept in a variable so that the same description can be registered twice.
    const auto describe = [](ObjectBuilder<Shelf>& r) {
        r.constructor<>();
        r.property("width", &Shelf::width);
        r.property("depth", &Shelf::depth);
    };
    const ObjectReflector<Shelf> shelf("Shelf", describe);
    const Type& type = vlmKalidor::typeOf<Shelf>();
    const auto* marker = type.getProperties().at(0)->getAttribute<NoDefaultValueAttribute>(false);
    ASSERT_NE(marker, nullptr);
    // Compares addresses: both properties must hold the very same object, not two equal ones.
    EXPECT_EQ(type.getProperties().at(1)->getAttribute<NoDefaultValueAttribute>(false), marker);
    {
        // Both descriptors are destroyed at the end of this block, after one was copied and the
        // other assigned over. The marker must survive that, as the checks that follow still find
        // it.
        const PropertyInfo copy(*type.getProperties().at(0));
        PropertyInfo assigned(*type.getProperties().at(1));
        assigned = copy;
        EXPECT_EQ(assigned.getAttribute<NoDefaultValueAttribute>(false), marker);
    }

    // Describes the class a second time while the first registration is alive. The properties are
    // replaced and not added to, so the count stays 2 instead of growing to 4.
    const ObjectReflector<Shelf> again("Shelf", describe);
    ASSERT_EQ(type.getProperties().size(), 2u);
    for (const PropertyInfo* property : type.getProperties())
    {
        // The replacements carry the marker found before the second registration, at the same
        // address.
        EXPECT_EQ(property->getAttribute<NoDefaultValueAttribute>(false), marker) << property->getName();
        EXPECT_TRUE(property->getDefaultValue().isEmpty()) << property->getName();
    }
}

} // namespace
