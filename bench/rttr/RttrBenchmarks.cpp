// The RTTR column.

#include "rttr/RttrSubjects.h"
#include "rttr/RttrSynthetic.h"
#include "support/Columns.h"
#include "support/Growth.h"
#include "support/Measure.h"
#ifdef VLMKALIDOR_BENCH_JSON
#  include "support/JsonRows.h"
#endif
#include "support/Rows.h"
#include "support/Subjects.h"
#include "support/Synthetic.h"

#include <rttr/method.h>
#include <rttr/property.h>
#include <rttr/type.h>
#include <rttr/variant.h>
#include <rttr/variant_associative_view.h>
#include <rttr/variant_sequential_view.h>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace bench {
namespace rttr_column {
namespace {

// Tests the type before the value because get_value<int> requires that the variant really holds an
// int. Nothing is converted here: a boxed double 3.0 is rejected when 3 is expected, and so is an
// empty variant.
bool holds(const rttr::variant& value, int expected)
{
    return value.is_type<int>() && value.get_value<int>() == expected;
}

void boxInt(benchmark::State& state)
{
    int number = 42;
    measure(
        state,
        [&] {
            keep(number);
            return rttr::variant(number);
        },
        [](const rttr::variant& boxed) { return holds(boxed, 42); });
}

// Shared by the long and the short string row, so that the two differ only in their text. The text
// is captured by reference and is const, so each run boxes a fresh copy and leaves the source
// intact for the check.
void boxText(benchmark::State& state, const std::string& text)
{
    measure(
        state,
        [&] {
            keep(text);
            return rttr::variant(text);
        },
        [&](const rttr::variant& boxed) {
            return boxed.is_type<std::string>() && boxed.get_value<std::string>() == text;
        });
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
    // Boxed once outside the measured lambda, so that a run costs only the copy of the variant and
    // not the first boxing.
    const rttr::variant held(sampleText());
    measure(
        state, [&] { return rttr::variant(held); },
        [&](const rttr::variant& copy) { return copy.get_value<std::string>() == sampleText(); });
}

// Reads from several boxes instead of one. Slot i is filled from boxedInt(i), and the check gets
// the same index back, so each read is compared with the value of its own slot.
void readIntByValue(benchmark::State& state)
{
    SeveralInputs<rttr::variant> held;
    for (std::size_t i = 0; i < held.size(); ++i)
        held[i] = boxedInt(i);
    measureSeveral(
        state, held,
        [](const rttr::variant& boxed) {
            int read = boxed.get_value<int>();
            return read;
        },
        [](int read, std::size_t i) { return read == boxedInt(i); });
}

void readIntByReference(benchmark::State& state)
{
    // Not const, because the check takes an int* and only the non-const get_value<int> yields a
    // reference that gives one. The pointer leads into this variant, which therefore has to
    // outlive the whole measurement.
    rttr::variant held(42);
    measure(
        state,
        [&] {
            keep(held);
            return &held.get_value<int>();
        },
        [](int* read) { return *read == 42; });
}

// A lookup by an unknown name gives an invalid type, so validity is tested before the name is
// compared.
bool named(const rttr::type& type, const std::string& name)
{
    return type.is_valid() && type.get_name() == name;
}

// The type is fixed at compile time and the lambda captures nothing. The name serves only the
// check, so no string work enters the measured part.
template <typename T> void typeByIdentity(benchmark::State& state, const std::string& expectedName)
{
    measure(
        state, [] { return rttr::type::get<T>(); },
        [&](const rttr::type& type) { return named(type, expectedName); });
}

void typeByIdentityInt(benchmark::State& state)
{
    typeByIdentity<int>(state, "int");
}

void typeByIdentityClass(benchmark::State& state)
{
    typeByIdentity<Widget>(state, widgetName);
}

// Takes a std::string, so a literal such as "int" is converted once in the caller and not on every
// lookup. The same string is both the key and the name that the found type must report.
void typeByName(benchmark::State& state, const std::string& name)
{
    measure(
        state,
        [&] {
            keep(name);
            return rttr::type::get_by_name(name);
        },
        [&](const rttr::type& type) { return named(type, name); });
}

void typeByNameInt(benchmark::State& state)
{
    // Depends on registerSubjects having asked RTTR for int by type; before that, this lookup
    // finds no valid type.
    typeByName(state, "int");
}

void typeByNameClass(benchmark::State& state)
{
    typeByName(state, widgetName);
}

void createDefaultInstance(benchmark::State& state)
{
    const rttr::type widget = rttr::type::get<Widget>();
    // The result holds a Widget itself because registerSubjects gives the constructor the
    // as_object policy. Under RTTR's default policy the variant would hold a shared pointer, and
    // is_type<Widget> would be false.
    measure(
        state, [&] { return widget.create(); },
        [](const rttr::variant& instance) { return instance.is_type<Widget>(); });
}

// Finds the method by its name on every run. The name and both arguments are prepared beforehand,
// so a run pays for the lookup, the argument list and the call, but not for boxing 1 and 2.
void invokeByName(benchmark::State& state)
{
    const rttr::type widget = rttr::type::get<Widget>();
    const std::string name = "add";
    Widget instance;
    rttr::variant a(1);
    rttr::variant b(2);
    measure(
        state,
        [&] {
            return widget.invoke(name, instance, {a, b});
        },
        [](const rttr::variant& sum) { return holds(sum, 3); });
}

void invokeOverloaded(benchmark::State& state)
{
    const rttr::type widget = rttr::type::get<Widget>();
    const std::string name = "sum";
    Widget instance;
    rttr::variant a(1);
    rttr::variant b(2);
    measure(
        state,
        [&] {
            return widget.invoke(name, instance, {a, b});
        },
        [](const rttr::variant& sum) { return holds(sum, 3); });
}

void invokeLookedUp(benchmark::State& state)
{
    // Looked up once, before measuring, so the difference from invokeByName is the search for the
    // name.
    const rttr::method method = rttr::type::get<Widget>().get_method("add");
    Widget instance;
    rttr::variant a(1);
    rttr::variant b(2);
    measure(
        state, [&] { return method.invoke(instance, a, b); },
        [](const rttr::variant& sum) { return holds(sum, 3); });
}

// Calls a method by name on the lowest class of the hierarchy. As method<K> returns a + b + K, the
// expected 3 from 1 and 2 can only come from K = 0, so deepInvokedMethod has to name that method.
void invokeByNameDeep(benchmark::State& state)
{
    const rttr::type deepType = rttr::type::get<Deep>();
    const std::string name = deepInvokedMethod;
    Deep deep;
    rttr::variant a(1);
    rttr::variant b(2);
    measure(
        state,
        [&] {
            return deepType.invoke(name, deep, {a, b});
        },
        [](const rttr::variant& sum) { return holds(sum, 3); });
}

/// A Widget whose x is 5 and y is 6.
Widget sampleWidget()
{
    Widget widget;
    widget.x = 5;
    widget.setY(6);
    return widget;
}

// The sample holds 5 in x and 6 in y, so reading the wrong property gives a value that fails the
// check.
void propertyGet(benchmark::State& state, const std::string& name, int expected)
{
    const rttr::type widget = rttr::type::get<Widget>();
    Widget instance = sampleWidget();
    measure(
        state, [&] { return widget.get_property_value(name, instance); },
        [&](const rttr::variant& read) { return holds(read, expected); });
}

// Writes through RTTR but verifies with a plain C++ reader, so the returned flag alone is not
// enough. The new value 7 differs from the initial 5 and 6, which makes a write that changed
// nothing visible.
void propertySet(benchmark::State& state, const std::string& name, int (*read)(const Widget&))
{
    const rttr::type widget = rttr::type::get<Widget>();
    Widget instance = sampleWidget();
    const rttr::variant value(7);
    measure(
        state, [&] { return widget.set_property_value(name, instance, value); },
        [&](bool done) { return done && read(instance) == 7; });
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
    // Reads back through getY, as y is registered by its getter and setter rather than as a data
    // member.
    propertySet(state, "y", [](const Widget& widget) { return widget.getY(); });
}

// Converts a boxed value and folds failure into the result: when the flag stays false, a default
// To is returned and compared like any other result. With 42 expected, a failed conversion to int
// gives 0 and is noticed, so an expected value equal to To() would hide failures.
template <typename To> void convert(benchmark::State& state, const rttr::variant& boxed, const To& expected)
{
    measure(
        state,
        [&] {
            bool converted = false;
            To result = boxed.convert<To>(&converted);
            return converted ? result : To();
        },
        [&](const To& converted) { return converted == expected; });
}

void convertIntToDouble(benchmark::State& state)
{
    convert<double>(state, rttr::variant(42), 42.0);
}

void convertIntToString(benchmark::State& state)
{
    convert<std::string>(state, rttr::variant(42), "42");
}

void convertStringToInt(benchmark::State& state)
{
    // Wrapped in std::string explicitly, so that the variant holds a std::string and not the type
    // of the literal.
    convert<int>(state, rttr::variant(std::string("42")), 42);
}

void printDouble(benchmark::State& state)
{
    const rttr::variant boxed(sampleDouble);
    measure(
        state, [&] { return boxed.to_string(); }, printsSampleDouble);
}

// Sums a vector that is reached only through its property. Because "counts" is registered as a
// reference wrapper, get_value refers to the member instead of copying the vector on each run.
void iterateVector(benchmark::State& state)
{
    const rttr::property counts = rttr::type::get<Inventory>().get_property("counts");
    Inventory inventory;
    measure(
        state,
        [&] {
            keep(inventory);
            long sum = 0;
            // Kept in a local because the view does not own the container; the variant it was made
            // from stays alive until the loop ends.
            const rttr::variant read = counts.get_value(inventory);
            for (const rttr::variant& item : read.create_sequential_view())
                sum += item.to_int();
            return sum;
        },
        [](long sum) { return sum == inventoryCountsSum; });
}

// Finds one map entry through an associative view. The result of find is read without being
// compared with the end, so inventoryKey has to be present in the stock of a default Inventory.
void mapEntryByKey(benchmark::State& state)
{
    const rttr::property stock = rttr::type::get<Inventory>().get_property("stock");
    Inventory inventory;
    // Boxed as std::string once, outside the measured lambda, so building the key is not part of
    // the lookup.
    const rttr::variant key = std::string(inventoryKey);
    measure(
        state,
        [&] {
            keep(inventory);
            const rttr::variant read = stock.get_value(inventory);
            rttr::variant_associative_view view = read.create_associative_view();
            return view.find(key).get_value().to_int();
        },
        [](int found) { return found == inventoryKeyValue; });
}

void convertDoubleToInt(benchmark::State& state)
{
    convert<int>(state, rttr::variant(convertedDouble), 42);
}

void convertStringToDouble(benchmark::State& state)
{
    convert<double>(state, rttr::variant(std::string(textOfTextDouble)), textDouble);
}

// Written out rather than passed to the convert helper, because that compares with one exact text.
// Several texts can denote the same double, as 1.5 and 1.50 do, so here the text is read back and
// judged as a number.
void convertDoubleToString(benchmark::State& state)
{
    const rttr::variant boxed(textDouble);
    measure(
        state,
        [&] {
            bool converted = false;
            std::string result = boxed.convert<std::string>(&converted);
            return converted ? result : std::string();
        },
        [](const std::string& text) { return readsBackAs(text, textDouble); });
}

void addRows()
{
    // Comes before the rows, which look up Widget, Inventory, the hierarchy and int in RTTR's
    // registry when they run.
    registerSubjects();
    const char* c = column::rttr;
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
    markUnsupported(row::invokeConverted, c,
                    "RTTR calls a method only with arguments of its parameter types");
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
    addRttrJsonRows();
#endif
}

// Holds the one registrar that both growth rows and the registry cost row use, so they all work on
// the same set of registered classes. It is built on the first call. Given index i, its callback
// calls define from table entry i, which registers the class under syntheticName(i).
SyntheticRegistrar& registrar()
{
    static SyntheticRegistrar synthetic(
        [](std::size_t i) { SyntheticTable<SyntheticEntry>::entries()[i].define(); });
    return synthetic;
}

// Adds one lookup by name and one by identity for a registry of the given size. Both share one
// check, which compares the found type's name with syntheticName(index), the name under which
// define registered it.
void addGrowthRows(std::size_t size)
{
    auto isSynthetic = [](const rttr::type& type, std::size_t index) {
        return named(type, syntheticName(index));
    };
    addTypeByNameGrowthRow(
        column::rttr, size, registrar(),
        [](const std::string& name) { return rttr::type::get_by_name(name); }, isSynthetic);
    // The index is known only at run time while the class is a template argument, so the table's
    // function pointer leads from one to the other. The measured path therefore includes that
    // indirect call.
    addTypeByIdentityGrowthRow(
        column::rttr, size, registrar(),
        [](std::size_t i) { return SyntheticTable<SyntheticEntry>::entries()[i].identify(); }, isSynthetic);
}

void addRegistryCost()
{
    addRegistryCostRow(column::rttr, registrar());
}

} // namespace
} // namespace rttr_column

// Hands over function pointers only; nothing is registered until they are called. addRows has to
// come first, as it fills the registry.
Column rttrColumn()
{
    return {rttr_column::addRows, rttr_column::addGrowthRows, rttr_column::addRegistryCost};
}

} // namespace bench
