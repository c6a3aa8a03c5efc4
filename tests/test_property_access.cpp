// Array and indexed property access: the argument lists handed to the
// accessor methods, the handlers that replace them, the errors for missing
// accessors, and the values an index can take.

#include <vlmKalidor/Attributes.h>
#include <vlmKalidor/Converter.h>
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
#include <utility>
#include <vector>

using namespace vlmKalidor;
using fixture::FixtureMethod;
using fixture::MethodBehaviour;
using fixture::typeOf;
using testsupport::messageOf;

namespace {

// An empty class is enough: the tests never look at the state of an instance, only at which
// accessor or handler was called and with what.
struct Rack
{};

// No Reflector here describes this type, so it is known by name but stays undefined. That is the
// state UndefinedIndexTypeFails needs.
struct Unregistered
{};

/// One call that reached an accessor method or a handler.
struct Call
{
    // Accessor methods log their short name, such as "getItem"; handlers log the name of the
    // handler function, such as "addItem". The two sets differ except for "count".
    std::string target;
    // True when the form taking a `const Value&` instance ran, false for the modifiable form.
    bool constInstance;
    // Copied out during the call, because the argument list may belong to the property and be gone
    // once the operation returns.
    std::vector<int> numbers;
    // Kept only to compare addresses. It may dangle after the call, so it must not be
    // dereferenced. It is null when a handler was given no list.
    const ValueList* list;
};

// Flattens a list to plain ints so that it can be compared with a braced list. Each value must be
// readable as an int; an empty list gives an empty vector.
std::vector<int> numbersOf(const ValueList& values)
{
    std::vector<int> numbers;
    for (const Value& value : values)
        numbers.push_back(extract<int>(value));
    return numbers;
}

/// An operation on a property and the one call it must make.
struct ExpectedCall
{
    const char* description;
    // The lambdas stored here capture the test's locals by reference, so they must run before that
    // test body ends.
    std::function<void()> run;
    std::string target;
    bool constInstance;
    std::vector<int> numbers;
    bool callersList; // the call received `indices` itself, not a list of its own
};

// Each test gets a new fixture and so an empty log. Recording methods and handlers both append to
// `calls`, which lets one helper check either kind.
class AccessTest : public testing::Test
{
protected:
    // The qualified name matters: the expected error texts contain `store::Rack::items' and
    // `store::Rack::cells'.
    void SetUp() override { rack = std::make_unique<Reflector<Rack>>("store::Rack", false); }

    const Type& rackType() const { return rack->getDescribedType(); }

    /// A method that records each call and returns `result`.
    const MethodInfo* recorder(const std::string& name, int numParameters, const Value& result = Value(100))
    {
        MethodBehaviour behaviour;
        // `name` and `result` are captured by value because the method is called long after this
        // function has returned. `this` is captured for the log, so the method may only be invoked
        // while the fixture exists.
        behaviour.onInstance = [this, name, result](Value&, ValueList& arguments) {
            calls.push_back({name, false, numbersOf(arguments), &arguments});
            return result;
        };
        // Does the same as the modifiable form except for the flag, which is how a test can tell
        // which of the two was invoked.
        behaviour.onConstInstance = [this, name, result](const Value&, ValueList& arguments) {
            calls.push_back({name, true, numbersOf(arguments), &arguments});
            return result;
        };
        ParameterList parameters;
        // All parameters are ints named p0, p1 and so on; with numParameters 2 the method takes p0
        // and p1.
        for (int i = 0; i < numParameters; ++i)
            parameters.push_back(new ParameterInfo("p" + std::to_string(i), typeOf<int>()));
        // The declared return type follows the type held by `result`, so a recorder given a short
        // is declared as returning a short. CounterResultIsReadAsAnInt depends on this.
        return rack->addMethod(new FixtureMethod("store::Rack::" + name, rackType(), result.getType(),
                                                 parameters, std::move(behaviour)));
    }

    // A null pointer stands for an accessor the property lacks. The parameters are all of the same
    // pointer type, so a swapped pair would still compile: keep the order getter, setter, counter,
    // adder, inserter, remover.
    PropertyInfo* addArray(const MethodInfo* getter, const MethodInfo* setter, const MethodInfo* counter,
                           const MethodInfo* adder, const MethodInfo* inserter, const MethodInfo* remover)
    {
        return rack->addProperty(new PropertyInfo(rackType(), typeOf<int>(), "items", getter, setter, counter,
                                                  adder, inserter, remover, "", ""));
    }

    PropertyInfo* addFullArray()
    {
        // The parameter counts follow the operations: a position for get and remove, a value for
        // add, a position and a value for set and insert, nothing for count. C++ leaves the
        // evaluation order of these arguments open, so the order in which the methods are
        // registered must not matter.
        return addArray(recorder("getItem", 1), recorder("setItem", 2), recorder("count", 0),
                        recorder("add", 1), recorder("insert", 2), recorder("remove", 1));
    }

    // Uses the constructor that takes three methods instead of six. The getter's parameters define
    // the indices of the property, which the index value tests build on.
    PropertyInfo* addIndexed(const MethodInfo* getter, const MethodInfo* setter, const MethodInfo* remover)
    {
        return rack->addProperty(
            new PropertyInfo(rackType(), typeOf<int>(), "cells", getter, setter, remover, "", ""));
    }

    PropertyInfo* addFullIndexed()
    {
        // Two indices each, and the setter takes the new value as a third argument after them.
        return addIndexed(recorder("getCell", 2), recorder("setCell", 3), recorder("removeCell", 2));
    }

    /// Runs each operation alone and checks the call it made; `indices`, the
    /// list {1, 2} the indexed operations are given, must come back unchanged.
    void expectEachReachesOneCall(const std::vector<ExpectedCall>& cases, const ValueList& indices)
    {
        for (const ExpectedCall& c : cases)
        {
            SCOPED_TRACE(c.description);
            // The log keeps growing otherwise, and the size check below holds only if it starts
            // empty for each case.
            calls.clear();
            c.run();
            // A fatal check, since the lines below read calls[0]. On failure it leaves this
            // helper, so the remaining cases are not run.
            ASSERT_EQ(calls.size(), 1u);
            EXPECT_EQ(calls[0].target, c.target);
            EXPECT_EQ(calls[0].constInstance, c.constInstance);
            EXPECT_EQ(calls[0].numbers, c.numbers);
            // Compares identity, not contents: a separate list that also holds {1, 2} counts as
            // not being the caller's. A null list from a handler compares as false too.
            EXPECT_EQ(calls[0].list == &indices, c.callersList);
            // Catches an operation that works on the caller's list in place. If setIndexedValue
            // appended its value 5 there, the list would be {1, 2, 5} and the later cases would
            // start from wrong indices.
            EXPECT_EQ(numbersOf(indices), (std::vector<int>{1, 2}));
        }
    }

    std::unique_ptr<Reflector<Rack>> rack;
    // Not const, so that passing it directly selects the modifiable overloads; tests bind a const
    // reference to it to select the const ones.
    Value instance{Rack{}};
    // Handlers hold a reference to this vector, so tests clear it and never replace it by another
    // object.
    std::vector<Call> calls;
};

// --- Argument lists -----------------------------------------------------------

TEST_F(AccessTest, AccessorsReceiveTheArgumentListsOfTheirOperation)
{
    const PropertyInfo& items = *addFullArray();
    const PropertyInfo& cells = *addFullIndexed();
    // The same object seen as const, which makes overload resolution pick the const form of an
    // operation.
    const Value& constInstance = instance;
    ValueList indices{Value(1), Value(2)};

    // Reading or removing by indices passes the caller's list straight on. setIndexedValue has to
    // add the value, so its accessor gets a separate list, {1, 2, 5}, and the last field is false.
    // The case with position -1 shows that positions reach the accessor without a range check.
    const std::vector<ExpectedCall> cases = {
        {"getArrayItem const", [&] { items.getArrayItem(constInstance, 3); }, "getItem", true, {3}, false},
        {"getArrayItem", [&] { items.getArrayItem(instance, 3); }, "getItem", false, {3}, false},
        {"getArrayItem with a negative position",
         [&] { items.getArrayItem(instance, -1); },
         "getItem",
         false,
         {-1},
         false},
        {"setArrayItem", [&] { items.setArrayItem(instance, 2, Value(9)); }, "setItem", false, {2, 9}, false},
        {"addArrayItem", [&] { items.addArrayItem(instance, Value(9)); }, "add", false, {9}, false},
        {"insertArrayItem",
         [&] { items.insertArrayItem(instance, 1, Value(9)); },
         "insert",
         false,
         {1, 9},
         false},
        {"removeArrayItem", [&] { items.removeArrayItem(instance, 4); }, "remove", false, {4}, false},
        {"getNumArrayItems", [&] { items.getNumArrayItems(constInstance); }, "count", true, {}, false},
        {"getIndexedValue const",
         [&] { cells.getIndexedValue(constInstance, indices); },
         "getCell",
         true,
         {1, 2},
         true},
        {"getIndexedValue",
         [&] { cells.getIndexedValue(instance, indices); },
         "getCell",
         false,
         {1, 2},
         true},
        {"setIndexedValue",
         [&] { cells.setIndexedValue(instance, indices, Value(5)); },
         "setCell",
         false,
         {1, 2, 5},
         false},
        {"removeIndexedItem",
         [&] { cells.removeIndexedItem(instance, indices); },
         "removeCell",
         false,
         {1, 2},
         true},
    };
    expectEachReachesOneCall(cases, indices);
}

TEST_F(AccessTest, ReadsReturnTheAccessorResult)
{
    const PropertyInfo& items = *addFullArray();
    const PropertyInfo& cells = *addFullIndexed();
    ValueList indices{Value(1), Value(2)};

    // 100 is the default result of recorder(), so these values can only have come from the
    // accessors.
    EXPECT_EQ(extract<int>(items.getArrayItem(instance, 0)), 100);
    EXPECT_EQ(extract<int>(cells.getIndexedValue(instance, indices)), 100);
    EXPECT_EQ(items.getNumArrayItems(instance), 100);
}

TEST_F(AccessTest, CounterResultIsReadAsAnInt)
{
    // The counter is declared as returning a short and yields a short 4, so the count has to be
    // converted before it is returned as an int.
    const PropertyInfo* items = addArray(nullptr, nullptr, recorder("count", 0, Value(static_cast<short>(4))),
                                         nullptr, nullptr, nullptr);
    EXPECT_EQ(items->getNumArrayItems(instance), 4);
}

TEST_F(AccessTest, CounterResultThatIsNoNumberFails)
{
    // A string is used as the count because it has no conversion to int; the conversion error must
    // reach the caller instead of some default count.
    const PropertyInfo* items = addArray(nullptr, nullptr, recorder("count", 0, Value(std::string("many"))),
                                         nullptr, nullptr, nullptr);
    EXPECT_EQ(messageOf<TypeConversionException>([&] { items->getNumArrayItems(instance); }),
              "cannot convert from type `" + extendedTypeOf<std::string>().displayName() + "' to type `" +
                  extendedTypeOf<int>().displayName() + "'");
}

TEST_F(AccessTest, ReadsConvertToThePropertyTypeAndWritesDoNot)
{
    PropertyInfo& items = *addFullArray();
    PropertyInfo& cells = *addFullIndexed();
    // The properties are declared as int, and the attribute overrides that with double. The
    // accessors still return an int 100, so a double result proves that a conversion took place.
    items.addAttribute(new PropertyTypeAttribute(typeOf<double>()));
    cells.addAttribute(new PropertyTypeAttribute(typeOf<double>()));
    const Value& constInstance = instance;
    ValueList indices{Value(1), Value(2)};

    // Both overloads of both read operations are listed, as each of them has to convert its own
    // result.
    const std::vector<std::pair<const char*, std::function<Value()>>> reads = {
        {"getArrayItem const", [&] { return items.getArrayItem(constInstance, 0); }},
        {"getArrayItem", [&] { return items.getArrayItem(instance, 0); }},
        {"getIndexedValue const", [&] { return cells.getIndexedValue(constInstance, indices); }},
        {"getIndexedValue", [&] { return cells.getIndexedValue(instance, indices); }},
    };
    for (const auto& read : reads)
    {
        SCOPED_TRACE(read.first);
        const Value result = read.second();
        // Types are compared by address, which requires the very same Type object and not merely
        // an equal name.
        EXPECT_EQ(&result.getType(), &typeOf<double>());
        EXPECT_EQ(extract<double>(result), 100.0);
    }

    // The count is an int whatever the property type.
    EXPECT_EQ(items.getNumArrayItems(instance), 100);

    // The reads and the count above have already logged five calls, which would upset the count of
    // three below.
    calls.clear();
    items.setArrayItem(instance, 0, Value(9));
    items.addArrayItem(instance, Value(9));
    cells.setIndexedValue(instance, indices, Value(9));
    // The logged numbers are {0, 9}, {9} and {1, 2, 9}. The written value comes last in each,
    // which is why the loop looks at back().
    ASSERT_EQ(calls.size(), 3u);
    for (const Call& call : calls)
        EXPECT_EQ(call.numbers.back(), 9) << call.target;
}

// --- Missing accessors --------------------------------------------------------

TEST_F(AccessTest, MissingAccessorRaisesPropertyAccessException)
{
    // Properties can be built without any accessor; the failure comes only when an operation is
    // attempted.
    const PropertyInfo& items = *addArray(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    const PropertyInfo& cells = *addIndexed(nullptr, nullptr, nullptr);
    const Value& constInstance = instance;
    ValueList indices{Value(1)};

    // The second part is the end of the message, joined below to a common prefix. The first case,
    // for example, expects "value for property `store::Rack::items' cannot be counted". Const and
    // modifiable reads share one text.
    const std::vector<std::pair<std::function<void()>, std::string>> cases = {
        {[&] { items.getNumArrayItems(constInstance); }, "items' cannot be counted"},
        {[&] { items.getArrayItem(constInstance, 0); }, "items' cannot be retrieved with array index"},
        {[&] { items.getArrayItem(instance, 0); }, "items' cannot be retrieved with array index"},
        {[&] { items.setArrayItem(instance, 0, Value(1)); }, "items' cannot be set with array index"},
        {[&] { items.addArrayItem(instance, Value(1)); }, "items' cannot be added"},
        {[&] { items.insertArrayItem(instance, 0, Value(1)); }, "items' cannot be inserted"},
        {[&] { items.removeArrayItem(instance, 0); }, "items' cannot be removed"},
        {[&] { cells.getIndexedValue(constInstance, indices); }, "cells' cannot be retrieved with indices"},
        {[&] { cells.getIndexedValue(instance, indices); }, "cells' cannot be retrieved with indices"},
        {[&] { cells.setIndexedValue(instance, indices, Value(1)); }, "cells' cannot be set with indices"},
        {[&] { cells.removeIndexedItem(instance, indices); }, "cells' cannot be removed"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.second);
        EXPECT_EQ(messageOf<PropertyAccessException>(c.first),
                  "value for property `store::Rack::" + c.second);
    }
}

TEST_F(AccessTest, InsertNeedsTheInserterNotTheAdder)
{
    // An adder takes only a value and could not honour the position, so insertion must fail here
    // and not fall back on it.
    const PropertyInfo& withAdder =
        *addArray(nullptr, nullptr, nullptr, recorder("add", 1), nullptr, nullptr);
    EXPECT_EQ(messageOf<PropertyAccessException>([&] { withAdder.insertArrayItem(instance, 0, Value(1)); }),
              "value for property `store::Rack::items' cannot be inserted");
    // The exception alone would not show that the adder was left alone; the empty log does.
    EXPECT_TRUE(calls.empty());

    // A second property named "items" on the same type. The test works through the returned
    // object, so the shared name does not get in the way.
    const PropertyInfo& withInserter =
        *addArray(nullptr, nullptr, nullptr, nullptr, recorder("insert", 2), nullptr);
    withInserter.insertArrayItem(instance, 3, Value(8));
    // No clear() is needed before this, because the log was just found empty.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target, "insert");
    EXPECT_EQ(calls[0].numbers, (std::vector<int>{3, 8}));
    EXPECT_THROW(withInserter.addArrayItem(instance, Value(8)), PropertyAccessException);
}

TEST_F(AccessTest, MissingInvokeFormOfTheAccessorPropagates)
{
    // A getter that offers only the modifiable-instance form.
    MethodBehaviour behaviour;
    // onConstInstance is left unset, so the const form of invoke() has nothing to run.
    behaviour.onInstance = [](Value&, ValueList&) { return Value(1); };
    const MethodInfo* getter =
        rack->addMethod(new FixtureMethod("store::Rack::getItem", rackType(), typeOf<int>(),
                                          fixture::params({{"i", typeOf<int>()}}), behaviour));
    const PropertyInfo& items = *addArray(getter, nullptr, nullptr, nullptr, nullptr, nullptr);

    EXPECT_EQ(extract<int>(items.getArrayItem(instance, 0)), 1);
    // The getter exists, so this is not a missing accessor: the method's own exception must come
    // through instead of a PropertyAccessException. The cast selects the const overload.
    EXPECT_EQ(messageOf<InvokeNotImplementedException>(
                  [&] { items.getArrayItem(static_cast<const Value&>(instance), 0); }),
              "invoke() not implemented");
}

// --- Handlers -------------------------------------------------------------------

/// Handlers that record their calls into the same log as the accessors.
class HandlerLog
{
public:
    // Only a reference is stored, so the vector must be alive whenever a handler is called.
    explicit HandlerLog(std::vector<Call>& calls) : calls(calls) {}

protected:
    // Const because the handler functions that call it are const. It can still append, since
    // constness does not extend to the object a reference member refers to. Leave `list` null when
    // the handler was given no list.
    void record(const std::string& target, bool constInstance, std::vector<int> numbers,
                const ValueList* list = nullptr) const
    {
        calls.push_back({target, constInstance, std::move(numbers), list});
    }

private:
    std::vector<Call>& calls;
};

// Both instance forms are overridden for every kind of read, and they differ only in the flag they
// log, as with the accessor methods.
struct GetHandler : PropertyGetHandler, HandlerLog
{
    using HandlerLog::HandlerLog;
    Value getArrayItem(const Value&, int i) const override { return log("getArrayItem", true, {i}); }
    Value getValue(const Value&) const override { return log("getValue", true, {}); }
    Value getIndexedValue(const Value&, ValueList& indices) const override
    {
        return log("getIndexedValue", true, numbersOf(indices), &indices);
    }
    Value getArrayItem(Value&, int i) const override { return log("getArrayItem", false, {i}); }
    Value getValue(Value&) const override { return log("getValue", false, {}); }
    Value getIndexedValue(Value&, ValueList& indices) const override
    {
        return log("getIndexedValue", false, numbersOf(indices), &indices);
    }

    Value log(const std::string& target, bool constInstance, std::vector<int> numbers,
              const ValueList* list = nullptr) const
    {
        record(target, constInstance, std::move(numbers), list);
        // Differs from the 100 that the accessors return, so the value shows where a read was
        // answered.
        return Value(200);
    }
};

struct SetHandler : PropertySetHandler, HandlerLog
{
    using HandlerLog::HandlerLog;
    void setArrayItem(Value&, int i, const Value& value) const override
    {
        record("setArrayItem", false, {i, extract<int>(value)});
    }
    void setValue(Value&, const Value& value) const override
    {
        record("setValue", false, {extract<int>(value)});
    }
    void setIndexedValue(Value&, ValueList& indices, const Value& value) const override
    {
        // The handler gets the indices and the value separately, unlike a setter method. They are
        // joined in a copy for the log, {1, 2} and 5 giving {1, 2, 5}, while the address recorded
        // is that of the original list.
        std::vector<int> numbers = numbersOf(indices);
        numbers.push_back(extract<int>(value));
        record("setIndexedValue", false, numbers, &indices);
    }
};

struct CountHandler : PropertyCountHandler, HandlerLog
{
    using HandlerLog::HandlerLog;
    int count(const Value&) const override
    {
        record("count", true, {});
        // Differs from the accessor's 100. Both log the target "count", so this number is what
        // tells them apart.
        return 12;
    }
};

struct AddHandler : PropertyAddHandler, HandlerLog
{
    using HandlerLog::HandlerLog;
    void addItem(Value&, const Value& value) const override
    {
        record("addItem", false, {extract<int>(value)});
    }
};

struct InsertHandler : PropertyInsertHandler, HandlerLog
{
    using HandlerLog::HandlerLog;
    using PropertyInsertHandler::insertItem;
    // Declaring this overload would hide the others of the same name in the base class, which the
    // using-declaration above keeps visible.
    void insertItem(Value&, int i, const Value& value) const override
    {
        record("insertItem", false, {i, extract<int>(value)});
    }
};

struct RemoveHandler : PropertyRemoveHandler, HandlerLog
{
    using HandlerLog::HandlerLog;
    void removeIndexedItem(Value&, ValueList& indices) const override
    {
        record("removeIndexedItem", false, numbersOf(indices), &indices);
    }
    void removeArrayItem(Value&, int i) const override { record("removeArrayItem", false, {i}); }
};

/// Gives `property` a handler of every kind, each recording into `calls`.
void addEveryHandler(PropertyInfo& property, std::vector<Call>& calls)
{
    // Every property gets handler objects of its own, but they all write to the one log.
    // addAttribute() returns the property, which allows the chain.
    property.addAttribute(new CustomPropertyGetAttribute(new GetHandler(calls)))
        ->addAttribute(new CustomPropertySetAttribute(new SetHandler(calls)))
        ->addAttribute(new CustomPropertyCountAttribute(new CountHandler(calls)))
        ->addAttribute(new CustomPropertyAddAttribute(new AddHandler(calls)))
        ->addAttribute(new CustomPropertyInsertAttribute(new InsertHandler(calls)))
        ->addAttribute(new CustomPropertyRemoveAttribute(new RemoveHandler(calls)));
}

TEST_F(AccessTest, HandlersTakePrecedenceOverTheAccessors)
{
    // Both properties have a full set of accessors as well, so a handler's name in the log proves
    // that it was preferred, for example "getArrayItem" instead of "getItem".
    PropertyInfo& items = *addFullArray();
    PropertyInfo& cells = *addFullIndexed();
    addEveryHandler(items, calls);
    addEveryHandler(cells, calls);
    const Value& constInstance = instance;
    ValueList indices{Value(1), Value(2)};

    // The count case also checks for 12, because the accessor logs the same target, flag and
    // numbers. setIndexedValue expects the caller's list here, unlike in the accessor test, since
    // the handler takes the value as a separate argument.
    const std::vector<ExpectedCall> cases = {
        {"getNumArrayItems",
         [&] { EXPECT_EQ(items.getNumArrayItems(constInstance), 12); },
         "count",
         true,
         {},
         false},
        {"getArrayItem const",
         [&] { items.getArrayItem(constInstance, 3); },
         "getArrayItem",
         true,
         {3},
         false},
        {"getArrayItem", [&] { items.getArrayItem(instance, 3); }, "getArrayItem", false, {3}, false},
        {"setArrayItem",
         [&] { items.setArrayItem(instance, 2, Value(9)); },
         "setArrayItem",
         false,
         {2, 9},
         false},
        {"addArrayItem", [&] { items.addArrayItem(instance, Value(9)); }, "addItem", false, {9}, false},
        {"insertArrayItem",
         [&] { items.insertArrayItem(instance, 1, Value(9)); },
         "insertItem",
         false,
         {1, 9},
         false},
        {"removeArrayItem",
         [&] { items.removeArrayItem(instance, 4); },
         "removeArrayItem",
         false,
         {4},
         false},
        {"getIndexedValue const",
         [&] { cells.getIndexedValue(constInstance, indices); },
         "getIndexedValue",
         true,
         {1, 2},
         true},
        {"getIndexedValue",
         [&] { cells.getIndexedValue(instance, indices); },
         "getIndexedValue",
         false,
         {1, 2},
         true},
        {"setIndexedValue",
         [&] { cells.setIndexedValue(instance, indices, Value(5)); },
         "setIndexedValue",
         false,
         {1, 2, 5},
         true},
        {"removeIndexedItem",
         [&] { cells.removeIndexedItem(instance, indices); },
         "removeIndexedItem",
         false,
         {1, 2},
         true},
    };
    expectEachReachesOneCall(cases, indices);
}

TEST_F(AccessTest, HandlerReadsConvertToThePropertyType)
{
    // There are no accessors at all, so the handler alone has to serve the reads. It also answers
    // getIndexedValue on a property built as an array.
    PropertyInfo& items = *addArray(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    items.addAttribute(new CustomPropertyGetAttribute(new GetHandler(calls)));
    items.addAttribute(new PropertyTypeAttribute(typeOf<double>()));
    ValueList indices{Value(1)};

    // The handler returns an int 200; the property type attribute turns it into the double 200.0.
    const Value item = items.getArrayItem(instance, 0);
    const Value indexed = items.getIndexedValue(instance, indices);
    EXPECT_EQ(&item.getType(), &typeOf<double>());
    EXPECT_EQ(extract<double>(item), 200.0);
    EXPECT_EQ(&indexed.getType(), &typeOf<double>());
    EXPECT_EQ(extract<double>(indexed), 200.0);
}

TEST_F(AccessTest, HandlerAttributesMakeTheOperationsAvailable)
{
    PropertyInfo& items = *addArray(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    // Stored as functions and not as results, because each query is asked twice: before the
    // handlers are attached and again afterwards.
    const std::vector<std::pair<const char*, std::function<bool()>>> queries = {
        {"canCount", [&] { return items.canCount(); }},   {"canAdd", [&] { return items.canAdd(); }},
        {"canInsert", [&] { return items.canInsert(); }}, {"canRemove", [&] { return items.canRemove(); }},
        {"canGet", [&] { return items.canGet(); }},       {"canSet", [&] { return items.canSet(); }},
    };
    for (const auto& query : queries)
        EXPECT_FALSE(query.second()) << query.first;

    addEveryHandler(items, calls);
    for (const auto& query : queries)
        EXPECT_TRUE(query.second()) << query.first;
}

// --- Index value sets -------------------------------------------------------

enum class Hue
{
    // The implicit values 0, 1 and 2 must match the keys given to addEnumLabel() and the casts
    // from key to Hue in the tests.
    Red,
    Green,
    Blue
};

/// Makes a Hue from an int, so that enumerator keys convert to the enumeration.
struct IntToHue : Converter
{
    CastType castType() const override { return CAST_STATIC; }
    Value apply(const Value& source) const override { return Value(static_cast<Hue>(extract<int>(source))); }
};

// Adds nothing but a distinct type, to check that an attribute is also found through its base
// class.
struct WhichIndexAttribute : IndexTypeAttribute
{
    using IndexTypeAttribute::IndexTypeAttribute;
};

class IndexValueSetTest : public AccessTest
{
protected:
    void SetUp() override
    {
        // Must be called explicitly, as this override replaces the base version. It creates
        // `rack`, which indexedOver() uses.
        AccessTest::SetUp();
        hue = std::make_unique<Reflector<Hue>>("store::Hue", false);
        // Added out of order: the values come in ascending order of the keys.
        hue->addEnumLabel(2, "Blue");
        hue->addEnumLabel(0, "Red");
        hue->addEnumLabel(1, "Green");
        hue->addConverter(typeOf<int>(), hueType(), new IntToHue());
    }

    const Type& hueType() const { return hue->getDescribedType(); }

    /// An indexed property "cells" whose getter takes the given index types.
    PropertyInfo* indexedOver(const std::vector<const Type*>& indexTypes)
    {
        ParameterList parameters;
        // Only two names are available, so indexTypes may hold at most two entries. "row" also
        // appears in an expected error message.
        const char* names[] = {"row", "column"};
        for (std::size_t i = 0; i < indexTypes.size(); ++i)
            parameters.push_back(new ParameterInfo(names[i], *indexTypes[i]));
        // The behaviour is empty because the getter is never invoked; only its parameter types
        // matter. Tests call this in a loop and register the same names again, so each case has to
        // use the property returned to it.
        const MethodInfo* getter = rack->addMethod(new FixtureMethod(
            "store::Rack::getCell", rackType(), typeOf<int>(), parameters, MethodBehaviour()));
        return addIndexed(getter, nullptr, nullptr);
    }

    std::unique_ptr<Reflector<Hue>> hue;
};

TEST_F(IndexValueSetTest, EnumerationIndexGivesItsValuesInKeyOrder)
{
    using Maker = std::function<const CustomAttribute*()>;
    const Type& intType = typeOf<int>();
    struct Case
    {
        const char* description;
        std::vector<const Type*> indexTypes;
        // Counted from zero, in the order of the getter's parameters.
        int whichIndex;
        // Factories and not ready-made objects, so that an attribute is created only when the
        // property it goes to exists. They are applied in order, which the case about replacement
        // relies on.
        std::vector<Maker> attributes;
        bool expectHues; // else ints
    };
    // The enumeration may come from the index's own type or from the attribute, while an
    // attribute, if present, decides the type of the values. Hence the last case: a Hue index with
    // an attribute naming int still yields three values, but as the ints 0, 1 and 2.
    const Case cases[] = {
        {"an enumeration index", {&hueType()}, 0, {}, true},
        {"the second index an enumeration", {&intType, &hueType()}, 1, {}, true},
        {"an int index named an enumeration by attribute",
         {&intType},
         0,
         {[&] { return new IndexTypeAttribute(0, hueType()); }},
         true},
        {"a later attribute for the same index replaces an earlier one",
         {&intType},
         0,
         {[&] { return new IndexTypeAttribute(0, intType); },
          [&] { return new IndexTypeAttribute(0, hueType()); }},
         true},
        {"an attribute of a derived class counts",
         {&intType},
         0,
         {[&] { return new WhichIndexAttribute(0, hueType()); }},
         true},
        {"an enumeration index whose attribute names int",
         {&hueType()},
         0,
         {[&] { return new IndexTypeAttribute(0, intType); }},
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        PropertyInfo* cells = indexedOver(c.indexTypes);
        for (const Maker& make : c.attributes)
            cells->addAttribute(make());
        // A value already in the list shows that the call appends and does not clear what the
        // caller had.
        ValueList values{Value(std::string("kept"))};

        cells->getIndexValueSet(c.whichIndex, instance, values);

        // One kept value plus three enumerators. Fatal, because the checks below index into the
        // list.
        ASSERT_EQ(values.size(), 4u);
        EXPECT_EQ(extract<std::string>(values[0]), "kept");
        for (int key = 0; key < 3; ++key)
        {
            // Shifted by one for the kept value, so key 0 is expected at position 1. The labels
            // were registered in the order 2, 0, 1, so this also fails if the values come in order
            // of registration.
            const Value& value = values[static_cast<std::size_t>(key) + 1];
            EXPECT_EQ(&value.getType(), c.expectHues ? &hueType() : &intType);
            if (c.expectHues)
            {
                EXPECT_EQ(extract<Hue>(value), static_cast<Hue>(key));
            }
            else
            {
                EXPECT_EQ(extract<int>(value), key);
            }
        }
    }
}

TEST_F(IndexValueSetTest, IndexWithoutEnumerationHasNoValueSet)
{
    using Maker = std::function<const CustomAttribute*()>;
    struct Case
    {
        const char* description;
        std::vector<Maker> attributes;
    };
    // Each case leaves index 0 without an enumeration: nothing names one, the attribute belongs to
    // index 1, or a later attribute puts int back in place of Hue.
    const Case cases[] = {
        {"no attribute", {}},
        {"an attribute for another index", {[&] { return new IndexTypeAttribute(1, hueType()); }}},
        {"a later attribute naming int",
         {[&] { return new IndexTypeAttribute(0, hueType()); },
          [&] { return new IndexTypeAttribute(0, typeOf<int>()); }}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.description);
        PropertyInfo* cells = indexedOver({&typeOf<int>(), &typeOf<int>()});
        for (const Maker& make : c.attributes)
            cells->addAttribute(make());
        ValueList values;
        // The index is named after the getter's parameter, "row", and the property appears without
        // its class prefix, unlike in the accessor errors.
        EXPECT_EQ(
            messageOf<IndexValuesNotDefinedException>([&] { cells->getIndexValueSet(0, instance, values); }),
            "couldn't determine a finite set of values for index `row' of property `cells'. "
            "Make sure that either: 1) the index is an enumeration, or 2) a valid custom "
            "indexing attribute was assigned to the property.");
        // A failed call must not leave partial results behind.
        EXPECT_TRUE(values.empty());
    }
}

TEST_F(IndexValueSetTest, PositionOutsideTheIndicesIsOutOfRange)
{
    // Both indices are enumerations, so at a valid position the call would succeed and the
    // position alone can cause the failure.
    PropertyInfo* cells = indexedOver({&hueType(), &hueType()});
    // With two indices the valid positions are 0 and 1; these are the nearest values on either
    // side.
    for (int whichIndex : {2, -1})
    {
        SCOPED_TRACE(whichIndex);
        ValueList values;
        EXPECT_THROW(cells->getIndexValueSet(whichIndex, instance, values), std::out_of_range);
        EXPECT_TRUE(values.empty());
    }
}

TEST_F(IndexValueSetTest, UndefinedIndexTypeFails)
{
    // Building the property with an undefined index type works. The error appears only when the
    // set of values is requested.
    PropertyInfo* cells = indexedOver({&typeOf<Unregistered>()});
    ValueList values;
    EXPECT_EQ(messageOf<TypeNotDefinedException>([&] { cells->getIndexValueSet(0, instance, values); }),
              "type `" + extendedTypeOf<Unregistered>().displayName() + "' is declared but not defined");
}

class FixedIndexHandler : public PropertyIndexHandler, public HandlerLog
{
public:
    using HandlerLog::HandlerLog;
    // Returns a reference, so the list is a member and not a local. It stays empty: this handler
    // declares no indices.
    const ParameterList& getIndexParameters() const override { return parameters; }
    void getIndexValueSet(int whichIndex, const Value&, ValueList& values) const override
    {
        // Records the address of `values` and adds nothing to it, so the test can see whether
        // anything else fills the list.
        record("getIndexValueSet", true, {whichIndex}, &values);
    }

private:
    ParameterList parameters;
};

TEST_F(IndexValueSetTest, CustomIndexHandlerProvidesTheValueSet)
{
    // The handler answers even for a position the property has no index for.
    PropertyInfo* cells = indexedOver({&hueType()});
    cells->addAttribute(new CustomIndexAttribute(new FixedIndexHandler(calls)));
    ValueList values;

    // The property has one index, so without the handler position 5 would be out of range. It must
    // reach the handler unchecked.
    cells->getIndexValueSet(5, instance, values);

    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].target, "getIndexValueSet");
    EXPECT_EQ(calls[0].numbers, std::vector<int>{5});
    // The handler has to fill the caller's own list, so the address must match.
    EXPECT_EQ(calls[0].list, &values);
    // Had the Hue index been consulted as well, its three values would be here.
    EXPECT_TRUE(values.empty());
}

} // namespace
