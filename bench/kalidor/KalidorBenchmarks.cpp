// The vlmKalidor column.

#include "kalidor/KalidorSubjects.h"
#include "kalidor/KalidorSynthetic.h"
#include "support/Columns.h"
#include "support/Growth.h"
#include "support/Measure.h"
#ifdef VLMKALIDOR_BENCH_JSON
#  include "support/JsonRows.h"
#endif
#include "support/Rows.h"
#include "support/Subjects.h"
#include "support/Synthetic.h"

#include <vlmKalidor/MethodInfo.h>
#include <vlmKalidor/PropertyInfo.h>
#include <vlmKalidor/Reflection.h>
#include <vlmKalidor/Type.h>
#include <vlmKalidor/Value.h>
#include <vlmKalidor/registration/ContainerViews.h>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <stdexcept>
#include <string>

namespace bench {
namespace kalidor {
namespace {

using vlmKalidor::extract;
using vlmKalidor::Reflection;
using vlmKalidor::Type;
using vlmKalidor::Value;
using vlmKalidor::ValueList;

// Emptiness is tested first, so an empty Value counts as a wrong result and is never handed to
// extract.
bool holds(const Value& value, int expected)
{
    return !value.isEmpty() && extract<int>(value) == expected;
}

void boxInt(benchmark::State& state)
{
    int number = 42;
    measure(
        state,
        [&] {
            keep(number);
            return Value(number);
        },
        [](const Value& boxed) { return holds(boxed, 42); });
}

// Shared by the two string rows, which differ only in the text they pass. Both lambdas hold the
// text by reference, so it has to outlive the call to measure.
void boxText(benchmark::State& state, const std::string& text)
{
    measure(
        state,
        [&] {
            keep(text);
            return Value(text);
        },
        [&](const Value& boxed) { return extract<std::string>(boxed) == text; });
}

void boxString(benchmark::State& state)
{
    boxText(state, sampleText());
}

void boxShortString(benchmark::State& state)
{
    boxText(state, shortText());
}

void copyStringValue(benchmark::State& state)
{
    // Boxed once, ahead of the measured lambda, so that the lambda contains the copy of a Value
    // and not the boxing of a string.
    const Value held(sampleText());
    measure(
        state, [&] { return Value(held); },
        [&](const Value& copy) { return extract<std::string>(copy) == sampleText(); });
}

void readIntByValue(benchmark::State& state)
{
    SeveralInputs<Value> held;
    // Slot i is filled from boxedInt(i), and the check below computes the same function of the
    // same index, so each read is compared with its own slot's number.
    for (std::size_t i = 0; i < held.size(); ++i)
        held[i] = Value(boxedInt(i));
    measureSeveral(
        state, held, [](const Value& boxed) { return extract<int>(boxed); },
        [](int read, std::size_t i) { return read == boxedInt(i); });
}

void readIntByReference(benchmark::State& state)
{
    // Not const, because a mutable int& is extracted from it. It is declared outside the lambda so
    // that the returned pointer is still valid when the check dereferences it.
    Value held(42);
    measure(
        state,
        [&] {
            keep(held);
            return &extract<int&>(held);
        },
        [](int* read) { return *read == 42; });
}

// The type is fixed at compile time by T and no name takes part in the lookup. The name serves
// only the check, and has to be spelled as the qualified name the Type reports.
template <typename T> void typeByIdentity(benchmark::State& state, const std::string& expectedName)
{
    measure(
        state, [] { return &typeOf<T>(); },
        [&](const Type* type) { return type->getQualifiedName() == expectedName; });
}

void typeByIdentityInt(benchmark::State& state)
{
    typeByIdentity<int>(state, "int");
}

void typeByIdentityClass(benchmark::State& state)
{
    typeByIdentity<Widget>(state, widgetName);
}

// Here the string itself is the key of the lookup. The address of the Type is returned, so no Type
// is copied, and the check asks that Type for its name.
void typeByName(benchmark::State& state, const std::string& name)
{
    measure(
        state,
        [&] {
            keep(name);
            return &Reflection::getType(name);
        },
        [&](const Type* type) { return type->getQualifiedName() == name; });
}

void typeByNameInt(benchmark::State& state)
{
    typeByName(state, "int");
}

void typeByNameClass(benchmark::State& state)
{
    typeByName(state, widgetName);
}

void createDefaultInstance(benchmark::State& state)
{
    const Type& widget = typeOf<Widget>();
    // The check compares addresses, not names: the new instance has to report the very Type object
    // that created it.
    measure(
        state, [&] { return widget.createInstance(); },
        [&](const Value& instance) { return &instance.getType() == &widget; });
}

// The name, the instance and the boxed arguments are prepared once, outside the lambda. Finding
// the method by name stays inside, so each run includes the lookup as well as the call;
// invokeLookedUp is the counterpart without it.
void invokeByName(benchmark::State& state)
{
    const Type& widget = typeOf<Widget>();
    const std::string name = "add";
    Value instance(Widget{});
    ValueList arguments = {Value(1), Value(2)};
    measure(
        state, [&] { return widget.invokeMethod(name, instance, arguments, true); },
        [](const Value& sum) { return holds(sum, 3); });
}

// Widget registers sum twice, for two ints and for two doubles, so the name alone does not settle
// the method and the argument types have to. The arguments 1 and 2 are boxed as ints and give 3.
void invokeOverloaded(benchmark::State& state)
{
    const Type& widget = typeOf<Widget>();
    const std::string name = "sum";
    Value instance(Widget{});
    ValueList arguments = {Value(1), Value(2)};
    measure(
        state, [&] { return widget.invokeMethod(name, instance, arguments, true); },
        [](const Value& sum) { return holds(sum, 3); });
}

void invokeConverted(benchmark::State& state)
{
    const Type& widget = typeOf<Widget>();
    const std::string name = "twice";
    Value instance(Widget{});
    ValueList arguments = {Value(21)};
    // The argument is a boxed int, 21, and the result is read as a double. 42.0 has an exact
    // representation, so comparing with == is sound.
    measure(
        state, [&] { return widget.invokeMethod(name, instance, arguments, true); },
        [](const Value& twice) { return !twice.isEmpty() && extract<double>(twice) == 42.0; });
}

void invokeLookedUp(benchmark::State& state)
{
    Value instance(Widget{});
    ValueList arguments = {Value(1), Value(2)};
    // Resolved once from the name and the argument types, before measuring, which leaves only the
    // invocation in the lambda. It relies on registerSubjects having registered add.
    const vlmKalidor::MethodInfo* method = typeOf<Widget>().getCompatibleMethod("add", arguments, true);
    measure(
        state, [&] { return method->invoke(instance, arguments); },
        [](const Value& sum) { return holds(sum, 3); });
}

void invokeByNameDeep(benchmark::State& state)
{
    const Type& deepType = typeOf<Deep>();
    const std::string name = deepInvokedMethod;
    Deep deep;
    // The hierarchy is registered as object classes, so the Value holds a pointer and not a copy.
    // deep has to stay alive for as long as instance is used.
    Value instance(&deep);
    ValueList arguments = {Value(1), Value(2)};
    measure(
        state, [&] { return deepType.invokeMethod(name, instance, arguments, true); },
        [](const Value& sum) { return holds(sum, 3); });
}

/// A Widget whose x is 5 and y is 6, held by value as its instances are.
Value sampleWidget()
{
    Widget widget;
    widget.x = 5;
    widget.setY(6);
    return Value(widget);
}

// The property is looked up inside the lambda, by name, type and an empty index list, so each run
// includes the lookup and the read. The expected number comes from sampleWidget: 5 for x, 6 for y.
void propertyGet(benchmark::State& state, const std::string& name, int expected)
{
    const Type& widget = typeOf<Widget>();
    const Type& propertyType = typeOf<int>();
    const vlmKalidor::ParameterList noIndices;
    Value instance = sampleWidget();
    measure(
        state, [&] { return widget.getProperty(name, propertyType, noIndices, true)->getValue(instance); },
        [&](const Value& read) { return holds(read, expected); });
}

// The check reads the Widget inside instance through a plain function, not through the property,
// so it is independent of the code being measured. The sample starts with 5 and 6, so a 7 shows
// that setValue reached the object.
void propertySet(benchmark::State& state, const std::string& name, int (*read)(const Widget&))
{
    const Type& widget = typeOf<Widget>();
    const Type& propertyType = typeOf<int>();
    const vlmKalidor::ParameterList noIndices;
    Value instance = sampleWidget();
    const Value value(7);
    measure(
        state, [&] { widget.getProperty(name, propertyType, noIndices, true)->setValue(instance, value); },
        [&] { return read(extract<const Widget&>(instance)) == 7; });
}

void propertyGetMember(benchmark::State& state)
{
    propertyGet(state, "x", 5);
}

void propertySetMember(benchmark::State& state)
{
    propertySet(state, "x", [](const Widget& widget) { return widget.x; });
}

void propertyGetAccessor(benchmark::State& state)
{
    propertyGet(state, "y", 6);
}

void propertySetAccessor(benchmark::State& state)
{
    propertySet(state, "y", [](const Widget& widget) { return widget.getY(); });
}

// Callers name To explicitly. Deduced from the argument, it would be an array of char for the
// literal "42" instead of std::string. The temporary Value they pass lives until the whole call
// ends, so capturing it by reference works.
template <typename To> void convert(benchmark::State& state, const Value& boxed, const To& expected)
{
    measure(
        state, [&] { return extract<To>(boxed); },
        [&](const To& converted) { return converted == expected; });
}

void convertIntToDouble(benchmark::State& state)
{
    convert<double>(state, Value(42), 42.0);
}

void convertIntToString(benchmark::State& state)
{
    convert<std::string>(state, Value(42), "42");
}

void convertStringToInt(benchmark::State& state)
{
    convert<int>(state, Value(std::string("42")), 42);
}

void printDouble(benchmark::State& state)
{
    const Value boxed(sampleDouble);
    // The expected text has 15 significant digits, so printing with another precision fails the
    // check.
    measure(
        state, [&] { return boxed.toString(); },
        [](const std::string& text) { return text == "3.14159265358979"; });
}

void convertDoubleToInt(benchmark::State& state)
{
    convert<int>(state, Value(convertedDouble), 42);
}

void convertStringToDouble(benchmark::State& state)
{
    convert<double>(state, Value(std::string(textOfTextDouble)), textDouble);
}

// Uses the same pair of constants as convertStringToDouble, in the other direction. The text
// therefore has to be exactly what the conversion prints and also parse back to an equal double.
void convertDoubleToString(benchmark::State& state)
{
    convert<std::string>(state, Value(textDouble), textOfTextDouble);
}

/// The property of Inventory called `name`, looked up once.
const vlmKalidor::PropertyInfo& inventoryProperty(const std::string& name)
{
    // A linear search, which is why callers do it once before measuring. A missing name throws, so
    // the reference returned always refers to a real property.
    for (const vlmKalidor::PropertyInfo* property : typeOf<Inventory>().getProperties())
    {
        if (property->getName() == name)
            return *property;
    }
    throw std::logic_error("bench::Inventory has no property " + name);
}

void iterateVector(benchmark::State& state)
{
    const vlmKalidor::PropertyInfo& counts = inventoryProperty("counts");
    Inventory inventory;
    // Inventory is registered as an object class, so the Value points at the local inventory,
    // which must outlive it.
    const Value instance(&inventory);
    measure(
        state,
        [&] {
            keep(inventory);
            long sum = 0;
            // Each run fetches the counts property and walks it through a view whose items are
            // Values, so every element is extracted to an int before it is added.
            for (const Value& item : vlmKalidor::SequenceView(counts.getValue(instance)))
                sum += extract<int>(item);
            return sum;
        },
        [](long sum) { return sum == inventoryCountsSum; });
}

void mapEntryByKey(benchmark::State& state)
{
    const vlmKalidor::PropertyInfo& stock = inventoryProperty("stock");
    Inventory inventory;
    const Value instance(&inventory);
    // The key is passed as a list of indices with one element. stock is registered as an indexed
    // property, so the entry is asked for by key instead of fetching the map and searching it
    // here.
    ValueList key = {Value(std::string(inventoryKey))};
    measure(
        state,
        [&] {
            keep(inventory);
            return stock.getIndexedValue(instance, key);
        },
        [](const Value& read) { return holds(read, inventoryKeyValue); });
}

void addRows()
{
    // Registration comes first because the row functions look these types up when they run, which
    // main starts only after all rows have been added.
    registerSubjects();
    const char* c = column::kalidor;
    addRow(row::boxInt, c, boxInt);
    addRow(row::boxString, c, boxString);
    addRow(row::boxShortString, c, boxShortString);
    addRow(row::copyStringValue, c, copyStringValue);
    addRow(row::readIntByValue, c, readIntByValue);
    addRow(row::readIntByReference, c, readIntByReference);
    addRow(row::typeByIdentityInt, c, typeByIdentityInt);
    addRow(row::typeByIdentityClass, c, typeByIdentityClass);
    addRow(row::typeByNameInt, c, typeByNameInt);
    addRow(row::typeByNameClass, c, typeByNameClass);
    addRow(row::createDefaultInstance, c, createDefaultInstance);
    addRow(row::invokeByName, c, invokeByName);
    addRow(row::invokeOverloaded, c, invokeOverloaded);
    addRow(row::invokeConverted, c, invokeConverted);
    addRow(row::invokeLookedUp, c, invokeLookedUp);
    addRow(row::invokeByNameDeep, c, invokeByNameDeep);
    addRow(row::propertyGetMember, c, propertyGetMember);
    addRow(row::propertySetMember, c, propertySetMember);
    addRow(row::propertyGetAccessor, c, propertyGetAccessor);
    addRow(row::propertySetAccessor, c, propertySetAccessor);
    addRow(row::convertIntToDouble, c, convertIntToDouble);
    addRow(row::convertIntToString, c, convertIntToString);
    addRow(row::convertStringToInt, c, convertStringToInt);
    addRow(row::convertDoubleToInt, c, convertDoubleToInt);
    addRow(row::convertStringToDouble, c, convertStringToDouble);
    addRow(row::convertDoubleToString, c, convertDoubleToString);
    addRow(row::printDouble, c, printDouble);
    addRow(row::iterateVector, c, iterateVector);
    addRow(row::mapEntryByKey, c, mapEntryByKey);
#ifdef VLMKALIDOR_BENCH_JSON
    addKalidorJsonRows();
#endif
}

// One registrar serves the growth rows of every size and the registry cost row, so any state it
// keeps carries over between them. It registers class i by calling the define function in entry i
// of the synthetic table.
SyntheticRegistrar& registrar()
{
    static SyntheticRegistrar synthetic(
        [](std::size_t i) { SyntheticTable<SyntheticEntry>::entries()[i].define(); });
    return synthetic;
}

void addGrowthRows(std::size_t size)
{
    // Both growth rows share this check: the Type found for an index has to carry the synthetic
    // name generated from that index.
    auto isSynthetic = [](const Type* type, std::size_t index) {
        return type->getQualifiedName() == syntheticName(index);
    };
    addTypeByNameGrowthRow(
        column::kalidor, size, registrar(),
        [](const std::string& name) { return &Reflection::getType(name); }, isSynthetic);
    // identify goes from the static class to its Type, so this row needs no name, unlike the one
    // above.
    addTypeByIdentityGrowthRow(
        column::kalidor, size, registrar(),
        [](std::size_t i) { return &SyntheticTable<SyntheticEntry>::entries()[i].identify(); }, isSynthetic);
}

// main calls this after the growth rows of all sizes have been added, with the registrar they
// used.
void addRegistryCost()
{
    addRegistryCostRow(column::kalidor, registrar());
}

} // namespace
} // namespace kalidor

Column kalidorColumn()
{
    // Only hands over the functions. Nothing is registered until main calls them.
    return {kalidor::addRows, kalidor::addGrowthRows, kalidor::addRegistryCost};
}

} // namespace bench
