// The attribute classes that steer property access and the handler
// interfaces they carry.

#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/Exceptions.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Reflector.h>

#include "FixtureMethod.h"
#include "ThrownMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vlmKalidor;
using fixture::typeOf;
using testsupport::messageOf;

namespace {

// Checks who owns a property handler and when it dies, then how default-value and type attributes
// behave. A typed suite runs the same ownership tests over seven attribute and handler pairs. Each
// handler also carries a counter that raises an int in the fixture when it is destroyed, so a test
// can follow one handler through its attribute, its property and the type that declares it. The
// remaining tests cover operations a handler leaves unimplemented, what the accessors return, and
// how subclasses of the default attributes affect getDefaultValue.
struct Sprocket
{
    int teeth = 12;
};

// Counts its own destruction, so that a test sees when an attribute deletes
// its handler.
class DeletionCounter
{
public:
    // Keeps a reference, so the counted int must outlive the handler. The tests read it after the
    // handler is gone.
    explicit DeletionCounter(int& deletions) : deletions(deletions) {}
    ~DeletionCounter() { ++deletions; }

    // A copy would add its own destruction to the count: one handler and one copy would give 2
    // where the tests expect 1.
    DeletionCounter(const DeletionCounter&) = delete;
    DeletionCounter& operator=(const DeletionCounter&) = delete;

private:
    int& deletions;
};

// DeletionCounter is the second base, so the count moves only when deletion reaches the destructor
// of this complete class. It overrides no get operation.
struct CountedGetHandler : PropertyGetHandler, DeletionCounter
{
    using DeletionCounter::DeletionCounter;
};

struct CountedSetHandler : PropertySetHandler, DeletionCounter
{
    using DeletionCounter::DeletionCounter;
};

struct CountedRemoveHandler : PropertyRemoveHandler, DeletionCounter
{
    using DeletionCounter::DeletionCounter;
};

struct CountedCountHandler : PropertyCountHandler, DeletionCounter
{
    using DeletionCounter::DeletionCounter;
    int count(const Value&) const override { return 0; }
};

struct CountedAddHandler : PropertyAddHandler, DeletionCounter
{
    using DeletionCounter::DeletionCounter;
    void addItem(Value&, const Value&) const override {}
};

// Overriding one insertItem hides the other overloads of that name. The using-declaration brings
// them back, and HandlerDefaults needs that to call the form that takes a const instance.
struct CountedInsertHandler : PropertyInsertHandler, DeletionCounter
{
    using DeletionCounter::DeletionCounter;
    using PropertyInsertHandler::insertItem;
    void insertItem(Value&, int, const Value&) const override {}
};

// getIndexParameters returns a reference, so the empty list has to be a member that lives as long
// as the handler.
struct CountedIndexHandler : PropertyIndexHandler, DeletionCounter
{
    using DeletionCounter::DeletionCounter;
    const ParameterList& getIndexParameters() const override { return noParameters; }
    void getIndexValueSet(int, const Value&, ValueList&) const override {}

    ParameterList noParameters;
};

// Bundles one attribute class with its counting handler under a printable name. For kind Get it
// declares GetCase, whose name is "Get".
#define VLMKALIDOR_HANDLER_CASE(kind, attribute, handler)                                                    \
  struct kind##Case                                                                                          \
  {                                                                                                          \
    using Attribute = attribute;                                                                             \
    using Handler = handler;                                                                                 \
    static constexpr const char* name = #kind;                                                               \
  }

VLMKALIDOR_HANDLER_CASE(Get, CustomPropertyGetAttribute, CountedGetHandler);
VLMKALIDOR_HANDLER_CASE(Set, CustomPropertySetAttribute, CountedSetHandler);
VLMKALIDOR_HANDLER_CASE(Count, CustomPropertyCountAttribute, CountedCountHandler);
VLMKALIDOR_HANDLER_CASE(Add, CustomPropertyAddAttribute, CountedAddHandler);
VLMKALIDOR_HANDLER_CASE(Insert, CustomPropertyInsertAttribute, CountedInsertHandler);
VLMKALIDOR_HANDLER_CASE(Remove, CustomPropertyRemoveAttribute, CountedRemoveHandler);
VLMKALIDOR_HANDLER_CASE(Index, CustomIndexAttribute, CountedIndexHandler);

#undef VLMKALIDOR_HANDLER_CASE

using HandlerCases = testing::Types<GetCase, SetCase, CountCase, AddCase, InsertCase, RemoveCase, IndexCase>;

// GoogleTest asks this class for the suffix of each instantiated suite, so the get case runs as
// HandlerOwnershipTest/Get instead of under a bare index.
struct HandlerCaseNames
{
    template <typename Case> static std::string GetName(int) { return Case::name; }
};

// Describes Sprocket afresh for each test. Describing a type again resets it, so no property added
// by an earlier test is left over.
template <typename Case> class HandlerOwnershipTest : public testing::Test
{
protected:
    void SetUp() override { sprocket = std::make_unique<Reflector<Sprocket>>("gears::Sprocket", false); }

    // The caller owns the result until it passes it to addProperty. One test deletes its property
    // by hand, another hands it to the type.
    PropertyInfo* newProperty() const
    {
        return new PropertyInfo(sprocket->getDescribedType(), typeOf<int>(), "teeth", nullptr, nullptr, "",
                                "");
    }

    std::unique_ptr<Reflector<Sprocket>> sprocket;
    int deletions = 0;
};

TYPED_TEST_SUITE(HandlerOwnershipTest, HandlerCases, HandlerCaseNames);

// The attribute must return the very pointer it was given and delete it exactly once, when its own
// life ends.
TYPED_TEST(HandlerOwnershipTest, AttributeHandsOutItsHandlerAndDeletesItOnce)
{
    // The fixture is a dependent base class here, so its members are reachable only through this->
    // and the nested types need typename.
    auto* handler = new typename TypeParam::Handler(this->deletions);
    {
        // The inner block ends the attribute's life, so the count is seen at 0 while it exists and
        // at 1 just after.
        const typename TypeParam::Attribute attribute(handler);
        EXPECT_EQ(attribute.getHandler(), handler);
        EXPECT_EQ(this->deletions, 0);
    }
    EXPECT_EQ(this->deletions, 1);
}

// Construction itself has to throw, so no attribute with a null handler ever exists. An exception
// of another type would escape the catch and fail the test too.
TYPED_TEST(HandlerOwnershipTest, NullHandlerIsRefused)
{
    try
    {
        const typename TypeParam::Attribute attribute(nullptr);
        FAIL() << "a null handler was accepted";
    }
    catch (const std::invalid_argument& refused)
    {
        EXPECT_STREQ(refused.what(), "a handler attribute needs a handler, not a null pointer");
    }
}

// Copying a property neither clones the handler nor moves it. The attribute stays alive until the
// last property that holds it is deleted.
TYPED_TEST(HandlerOwnershipTest, PropertyCopiesShareTheAttributeAndItsHandler)
{
    auto* handler = new typename TypeParam::Handler(this->deletions);
    PropertyInfo* original = this->newProperty();
    original->addAttribute(new typename TypeParam::Attribute(handler));
    auto* copy = new PropertyInfo(*original);

    // The original goes first on purpose. If it alone owned the attribute, the count would already
    // be 1 here and the copy would hold a dangling pointer.
    delete original;
    EXPECT_EQ(this->deletions, 0);
    const auto* attribute = copy->getAttribute<typename TypeParam::Attribute>(false);
    // Stops the test before the next line would dereference a null pointer.
    ASSERT_NE(attribute, nullptr);
    EXPECT_EQ(attribute->getHandler(), handler);

    delete copy;
    EXPECT_EQ(this->deletions, 1);
}

// Follows ownership through the whole chain: the type deletes its property, the property its
// attribute, and the attribute its handler.
TYPED_TEST(HandlerOwnershipTest, ResettingTheDeclaringTypeDeletesTheHandler)
{
    // From here the type owns the property. The pointer dangles once the type is described again,
    // so it is not used after that.
    PropertyInfo* property = this->sprocket->addProperty(this->newProperty());
    property->addAttribute(new
                           typename TypeParam::Attribute(new typename TypeParam::Handler(this->deletions)));

    // Describing the type again resets it, which deletes its properties.
    Reflector<Sprocket> again("gears::Sprocket", false);
    EXPECT_EQ(this->deletions, 1);
    EXPECT_TRUE(again.getDescribedType().getProperties().empty());
}

// The get, set and remove handlers, and the const form of insertItem, report
// the operations a handler does not override.
TEST(HandlerDefaults, UnimplementedOperationsThrowInvokeNotImplemented)
{
    // The braces matter because a const object of a class without a user-provided default
    // constructor must have an initialiser.
    const PropertyGetHandler getter{};
    const PropertySetHandler setter{};
    const PropertyRemoveHandler remover{};
    int deletions = 0;
    const CountedInsertHandler inserter(deletions);
    Value instance(Sprocket{});
    // The same object seen as const. Overload resolution then picks the const form of each getter,
    // while instance picks the other form.
    const Value& constInstance = instance;
    ValueList indices{Value(1)};
    const Value value(5);

    // Wrapping each call in a lambda lets one loop check them all, whatever their parameters.
    const std::vector<std::pair<std::string, std::function<void()>>> operations = {
        {"getArrayItem const", [&] { getter.getArrayItem(constInstance, 0); }},
        {"getValue const", [&] { getter.getValue(constInstance); }},
        {"getIndexedValue const", [&] { getter.getIndexedValue(constInstance, indices); }},
        {"getArrayItem", [&] { getter.getArrayItem(instance, 0); }},
        {"getValue", [&] { getter.getValue(instance); }},
        {"getIndexedValue", [&] { getter.getIndexedValue(instance, indices); }},
        {"setArrayItem", [&] { setter.setArrayItem(instance, 0, value); }},
        {"setValue", [&] { setter.setValue(instance, value); }},
        {"setIndexedValue", [&] { setter.setIndexedValue(instance, indices, value); }},
        {"removeIndexedItem", [&] { remover.removeIndexedItem(instance, indices); }},
        {"removeArrayItem", [&] { remover.removeArrayItem(instance, 0); }},
        {"insertItem const", [&] { inserter.insertItem(constInstance, 0, value); }},
    };
    for (const auto& operation : operations)
    {
        // Every operation reports the same message, so only this trace tells which one failed.
        SCOPED_TRACE(operation.first);
        EXPECT_EQ(messageOf<InvokeNotImplementedException>(operation.second), "invoke() not implemented");
    }
}

TEST(AttributeAccessors, DefaultValueAttributeKeepsItsOwnCopy)
{
    Value source(5);
    const DefaultValueAttribute attribute(source);
    // Changes the source from 5 to 9 after construction. An attribute that merely referred to it
    // would now give 9.
    source = Value(9);
    EXPECT_EQ(extract<int>(attribute.getDefaultValue()), 5);
}

TEST(AttributeAccessors, TypeAttributesReturnTheirTypes)
{
    const PropertyTypeAttribute propertyType(typeOf<double>());
    // Compares addresses, because a type is identified by its one Type object and not by equal
    // contents.
    EXPECT_EQ(&propertyType.getPropertyType(), &typeOf<double>());

    const IndexTypeAttribute indexType(2, typeOf<std::string>());
    EXPECT_EQ(indexType.getWhichIndex(), 2);
    EXPECT_EQ(&indexType.getIndexType(), &typeOf<std::string>());
}

// Attribute lookups compare exact classes, while getDefaultValue tests each
// attribute with a downcast, so subclasses of the two default attributes
// take part in it.
struct FallbackDefaultAttribute : DefaultValueAttribute
{
    using DefaultValueAttribute::DefaultValueAttribute;
};

// Adds nothing to its base. Only its different class matters, since exact lookups miss it and a
// downcast does not.
struct NoFallbackAttribute : NoDefaultValueAttribute
{};

class DefaultValueSubclassTest : public testing::Test
{
protected:
    void SetUp() override
    {
        sprocket = std::make_unique<Reflector<Sprocket>>("gears::Sprocket", false);
        // The type owns the property, and the fixture only borrows the pointer that addProperty
        // returns.
        property = sprocket->addProperty(
            new PropertyInfo(sprocket->getDescribedType(), typeOf<int>(), "teeth", nullptr, nullptr, "", ""));
    }

    std::unique_ptr<Reflector<Sprocket>> sprocket;
    PropertyInfo* property = nullptr;
};

// The two ways of searching disagree here: the exact lookup for DefaultValueAttribute finds
// nothing, yet getDefaultValue still returns 40.
TEST_F(DefaultValueSubclassTest, SubclassOfDefaultValueAttributeIsNotFoundButGivesTheDefault)
{
    property->addAttribute(new FallbackDefaultAttribute(Value(40)));

    EXPECT_FALSE(property->isDefined<DefaultValueAttribute>(false));
    EXPECT_EQ(property->getAttribute<DefaultValueAttribute>(false), nullptr);
    EXPECT_TRUE(property->isDefined<FallbackDefaultAttribute>(false));
    EXPECT_EQ(extract<int>(property->getDefaultValue()), 40);
}

TEST_F(DefaultValueSubclassTest, SubclassOfNoDefaultValueAttributeSuppressesALaterDefault)
{
    // Order matters: the suppressing attribute is added before the one that holds 40, and the
    // result is still empty. Chaining works because addAttribute returns the property.
    property->addAttribute(new NoFallbackAttribute())->addAttribute(new DefaultValueAttribute(Value(40)));

    EXPECT_FALSE(property->isDefined<NoDefaultValueAttribute>(false));
    EXPECT_TRUE(property->getDefaultValue().isEmpty());
}

} // namespace
