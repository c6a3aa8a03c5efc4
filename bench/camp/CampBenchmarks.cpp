// The CAMP column. CAMP's values hold integers as long, real numbers as
// double and text as std::string; it has no type objects for fundamental
// types, which are compile-time kinds only.

#include "camp/CampSubjects.h"
#include "camp/CampSynthetic.h"
#include "support/Columns.h"
#include "support/Growth.h"
#include "support/Measure.h"
#include "support/Rows.h"
#include "support/Subjects.h"
#include "support/Synthetic.h"

#include <camp/args.hpp>
#include <camp/class.hpp>
#include <camp/classget.hpp>
#include <camp/function.hpp>
#include <camp/property.hpp>
#include <camp/userobject.hpp>
#include <camp/value.hpp>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

namespace bench {
namespace camp_column {
namespace {

// Tests the kind before the number because to<int>() converts: a real 42.0 or the text "42" would
// pass on the number alone. The rows that expect an integer from CAMP use this check, so a result
// of another kind fails even when its value is right.
bool holds(const camp::Value& value, int expected)
{
    return value.type() == camp::intType && value.to<int>() == expected;
}

void boxInt(benchmark::State& state)
{
    int number = 42;
    measure(
        state,
        [&] {
            // Without this step the compiler would be free to treat number as the constant 42
            // throughout the measured body.
            keep(number);
            return camp::Value(number);
        },
        [](const camp::Value& boxed) { return holds(boxed, 42); });
}

// Shared body of the two text rows, which differ only in the text they pass. text is held by
// reference in both lambdas; a temporary given by the caller lives until this call returns, so it
// outlasts the measurement. The check converts the box back to a string and compares the contents.
void boxText(benchmark::State& state, const std::string& text)
{
    measure(
        state,
        [&] {
            keep(text);
            return camp::Value(text);
        },
        [&](const camp::Value& boxed) { return boxed.to<std::string>() == text; });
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
    // The value is boxed once, before the measurement, so the measured body holds nothing but the
    // copy.
    const camp::Value held(sampleText());
    measure(
        state, [&] { return camp::Value(held); },
        [&](const camp::Value& copy) { return copy.to<std::string>() == sampleText(); });
}

// Reads from several boxed integers instead of one. The index given to the check is the one used
// to fill held, so each result is compared with the number of its own input.
void readIntByValue(benchmark::State& state)
{
    SeveralInputs<camp::Value> held;
    for (std::size_t i = 0; i < held.size(); ++i)
        held[i] = camp::Value(boxedInt(i));
    measureSeveral(
        state, held, [](const camp::Value& boxed) { return boxed.to<int>(); },
        [](int read, std::size_t i) { return read == boxedInt(i); });
}

void typeByIdentityClass(benchmark::State& state)
{
    // The address is returned, not the class object, so the measured body ends with the lookup.
    // classByType needs Widget to be declared already, which registerSubjects does at the start of
    // addRows.
    measure(
        state, [] { return &camp::classByType<Widget>(); },
        [](const camp::Class* type) { return type->name() == widgetName; });
}

void typeByNameClass(benchmark::State& state)
{
    // The std::string is built here once; inside the measured body its construction would be added
    // to the cost of the lookup.
    const std::string name = widgetName;
    measure(
        state,
        [&] {
            keep(name);
            return &camp::classByName(name);
        },
        [&](const camp::Class* type) { return type->name() == name; });
}

void createDefaultInstance(benchmark::State& state)
{
    const camp::Class& widget = camp::classByType<Widget>();
    // CAMP creates instances on the heap for the caller to release. Its
    // Class::destroy is meant to, but deletes nothing (the delete is commented
    // out in CAMP 0.8), so the row deletes the instance itself.
    measure(
        state,
        [&] {
            // With no arguments, construct needs the constructor0() declared for Widget in
            // registerSubjects.
            camp::UserObject instance = widget.construct();
            // The comparison has to come before the delete, after which instance refers to an
            // object that is gone. For the same reason the body returns a bool and not the
            // instance.
            const bool made = instance != camp::UserObject::nothing;
            delete instance.get<Widget*>();
            return made;
        },
        [](bool made) { return made; });
}

// The function is looked up by name on each run, inside the measured body, while the instance and
// the boxed arguments are prepared outside it. The check expects 1 + 2 = 3 as an integer value.
void invokeByName(benchmark::State& state)
{
    const camp::Class& widget = camp::classByType<Widget>();
    const std::string name = "add";
    Widget object;
    const camp::UserObject instance(object);
    const camp::Args arguments(camp::Value(1), camp::Value(2));
    measure(
        state, [&] { return widget.function(name).call(instance, arguments); },
        [](const camp::Value& sum) { return holds(sum, 3); });
}

// Passes an integer to a method that takes a double, so CAMP has to convert the argument before
// the call. The result is a real number, which holds() would reject, so the check tests for
// realType itself. 21 doubled is 42.0, which a double represents exactly, so == is reliable here.
void invokeConverted(benchmark::State& state)
{
    const camp::Class& widget = camp::classByType<Widget>();
    const std::string name = "twice";
    Widget object;
    const camp::UserObject instance(object);
    const camp::Args arguments(camp::Value(21));
    measure(
        state, [&] { return widget.function(name).call(instance, arguments); },
        [](const camp::Value& twice) {
            return twice.type() == camp::realType && twice.to<double>() == 42.0;
        });
}

void invokeLookedUp(benchmark::State& state)
{
    // The lookup happens once, out here, and the measured body only calls. The difference from
    // invokeByName is therefore the cost of finding the function by its name.
    const camp::Function& method = camp::classByType<Widget>().function("add");
    Widget object;
    const camp::UserObject instance(object);
    const camp::Args arguments(camp::Value(1), camp::Value(2));
    measure(
        state, [&] { return method.call(instance, arguments); },
        [](const camp::Value& sum) { return holds(sum, 3); });
}

void invokeByNameDeep(benchmark::State& state)
{
    // The search starts at Deep's own class, which also offers the functions of its bases through
    // the base<>() links made in registerSubjects.
    const camp::Class& deepClass = camp::classByType<Deep>();
    const std::string name = deepInvokedMethod;
    Deep object;
    const camp::UserObject instance(object);
    const camp::Args arguments(camp::Value(1), camp::Value(2));
    measure(
        state, [&] { return deepClass.function(name).call(instance, arguments); },
        [](const camp::Value& sum) { return holds(sum, 3); });
}

/// A Widget whose x is 5 and y is 6.
Widget sampleWidget()
{
    Widget widget;
    // The two numbers differ so that reading the wrong property fails the check: "x" must give 5
    // and "y" must give 6. Both also differ from the 7 that propertySet writes.
    widget.x = 5;
    widget.setY(6);
    return widget;
}

// Body of both reading rows. Finding the property by name is part of what is measured; expected
// must be the value that sampleWidget gives to that property.
void propertyGet(benchmark::State& state, const std::string& name, int expected)
{
    const camp::Class& widget = camp::classByType<Widget>();
    Widget object = sampleWidget();
    const camp::UserObject instance(object);
    measure(
        state, [&] { return widget.property(name).get(instance); },
        [&](const camp::Value& read) { return holds(read, expected); });
}

// Body of both writing rows. A set returns nothing to compare, so the check calls read on the
// object itself, in plain C++ and without CAMP. This works because instance refers to object and
// is not a copy of it.
void propertySet(benchmark::State& state, const std::string& name, int (*read)(const Widget&))
{
    const camp::Class& widget = camp::classByType<Widget>();
    Widget object = sampleWidget();
    const camp::UserObject instance(object);
    // Boxed once, outside the measured body. The object starts with 5 and 6, so a set that did
    // nothing would leave a value other than 7 and fail the check.
    const camp::Value value(7);
    measure(
        state, [&] { widget.property(name).set(instance, value); }, [&] { return read(object) == 7; });
}

void propertyGetMember(benchmark::State& state)
{
    propertyGet(state, "x", 5);
}

void propertySetMember(benchmark::State& state)
{
    // The lambda captures nothing, which is what lets it convert to the plain function pointer
    // that propertySet takes.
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

// Body of most conversion rows. Callers name To explicitly: deduced from "42" it would conflict
// with, or become, an array type instead of std::string. The boxed value and the expected one may
// be temporaries, since they live until this call returns.
template <typename To> void convert(benchmark::State& state, const camp::Value& boxed, const To& expected)
{
    measure(
        state, [&] { return boxed.to<To>(); }, [&](const To& converted) { return converted == expected; });
}

void convertIntToDouble(benchmark::State& state)
{
    convert<double>(state, camp::Value(42), 42.0);
}

void convertIntToString(benchmark::State& state)
{
    convert<std::string>(state, camp::Value(42), "42");
}

void convertStringToInt(benchmark::State& state)
{
    convert<int>(state, camp::Value(std::string("42")), 42);
}

void printDouble(benchmark::State& state)
{
    const camp::Value boxed(sampleDouble);
    measure(
        state, [&] { return boxed.to<std::string>(); }, printsSampleDouble);
}

void convertDoubleToInt(benchmark::State& state)
{
    convert<int>(state, camp::Value(convertedDouble), 42);
}

void convertStringToDouble(benchmark::State& state)
{
    // The parsed number is compared with == and no tolerance, so the conversion must give exactly
    // textDouble.
    convert<double>(state, camp::Value(std::string(textOfTextDouble)), textDouble);
}

void convertDoubleToString(benchmark::State& state)
{
    // Does not go through convert, because the check passes the number to readsBackAs instead of
    // comparing with one fixed spelling, as the direct column does.
    const camp::Value boxed(textDouble);
    measure(
        state, [&] { return boxed.to<std::string>(); },
        [](const std::string& text) { return readsBackAs(text, textDouble); });
}

// Gives each row of the table either a benchmark or the reason why CAMP has none, so a new row
// needs one of the two calls here.
void addRows()
{
    // The benchmarks look up Widget and Deep in CAMP, so both must be declared before one of them
    // runs.
    registerSubjects();
    const char* c = column::camp;
    addRow(row::boxInt, c, boxInt);
    addRow(row::boxString, c, boxString);
    addRow(row::boxShortString, c, boxShortString);
    addRow(row::copyStringValue, c, copyStringValue);
    addRow(row::readIntByValue, c, readIntByValue);
    markUnsupported(row::readIntByReference, c, "CAMP holds integers as long and hands out copies only");
    markUnsupported(row::typeByIdentityInt, c, "CAMP has no type object for int, only a compile-time kind");
    addRow(row::typeByIdentityClass, c, typeByIdentityClass);
    markUnsupported(row::typeByNameInt, c, "CAMP has no type object for int, so none to find by name");
    addRow(row::typeByNameClass, c, typeByNameClass);
    addRow(row::createDefaultInstance, c, createDefaultInstance);
    addRow(row::invokeByName, c, invokeByName);
    markUnsupported(row::invokeOverloaded, c, "CAMP keeps one function per name");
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
    markUnsupported(row::iterateVector, c,
                    "not measured: the row compares sequential views, which CAMP has not");
    markUnsupported(row::mapEntryByKey, c, "CAMP has no associative containers");
    const char* serialisers = "the JSON rows compare with a hand-written serialiser and one built on RTTR";
    markUnsupported(row::jsonWriteScene, c, serialisers);
    markUnsupported(row::jsonReadScene, c, serialisers);
}

// The static is built on the first call, and the growth rows and the registry cost row then share
// it. Sharing matters because CAMP refuses to declare a class twice. The callback declares class i
// through its entry in the table.
SyntheticRegistrar& registrar()
{
    static SyntheticRegistrar synthetic(
        [](std::size_t i) { SyntheticTable<SyntheticEntry>::entries()[i].define(); });
    return synthetic;
}

void addGrowthRows(std::size_t size)
{
    // Both growth rows return a class pointer, so one check serves them: the class found for an
    // index must carry that index's synthetic name.
    auto isSynthetic = [](const camp::Class* type, std::size_t index) {
        return type->name() == syntheticName(index);
    };
    addTypeByNameGrowthRow(
        column::camp, size, registrar(), [](const std::string& name) { return &camp::classByName(name); },
        isSynthetic);
    // classByType needs its type at compile time, but the index is known only at run time. The
    // table bridges this with one identify function per class.
    addTypeByIdentityGrowthRow(
        column::camp, size, registrar(),
        [](std::size_t i) { return &SyntheticTable<SyntheticEntry>::entries()[i].identify(); }, isSynthetic);
}

void addRegistryCost()
{
    addRegistryCostRow(column::camp, registrar());
}

} // namespace
} // namespace camp_column

Column campColumn()
{
    // The functions are matched to the members of Column by position, so their order here matters.
    return {camp_column::addRows, camp_column::addGrowthRows, camp_column::addRegistryCost};
}

} // namespace bench
