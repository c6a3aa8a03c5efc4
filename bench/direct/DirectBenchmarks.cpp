// The direct column: each operation in plain C++, the physical limit of the
// reflective forms. Lookups by name use a hash map from the name to what a
// reflection library would find (type identity, member pointer).

#include "direct/DirectSynthetic.h"
#include "support/Columns.h"
#include "support/Growth.h"
#include "support/Measure.h"
#ifdef VLMKALIDOR_BENCH_JSON
#  include "support/JsonRows.h"
#endif
#include "support/Rows.h"
#include "support/Subjects.h"
#include "support/Synthetic.h"

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstddef>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>

namespace bench {
namespace {

using TypeIndex = std::unordered_map<std::string, const std::type_info*>;

/// The names a reflection library knows from the start, and the classes.
TypeIndex& typeIndex()
{
    // Built on the first call and returned as a mutable reference, because registrar() later adds
    // the synthetic classes to the same map. The mapped pointers stay valid when the map grows,
    // since type_info objects live as long as the program. char, signed char and unsigned char are
    // three distinct types, so each has its own entry.
    static TypeIndex index = {
        {"char", &typeid(char)},
        {"wchar_t", &typeid(wchar_t)},
        {"signed char", &typeid(signed char)},
        {"unsigned char", &typeid(unsigned char)},
        {"short", &typeid(short)},
        {"unsigned short", &typeid(unsigned short)},
        {"int", &typeid(int)},
        {"unsigned int", &typeid(unsigned int)},
        {"long", &typeid(long)},
        {"unsigned long", &typeid(unsigned long)},
        {"long long", &typeid(long long)},
        {"unsigned long long", &typeid(unsigned long long)},
        {"bool", &typeid(bool)},
        {"float", &typeid(float)},
        {"double", &typeid(double)},
        {"long double", &typeid(long double)},
        {"std::string", &typeid(std::string)},
        {"std::wstring", &typeid(std::wstring)},
        {widgetName, &typeid(Widget)},
        {rootName, &typeid(Root)},
        {baseName, &typeid(Base)},
        {midName, &typeid(Mid)},
        {deepName, &typeid(Deep)},
    };
    return index;
}

void boxInt(benchmark::State& state)
{
    int number = 42;
    measure(
        state,
        [&] {
            keep(number);
            // The plain copy of an int is what boxing comes down to without a reflection library.
            int boxed = number;
            return boxed;
        },
        [](int boxed) { return boxed == 42; });
}

// Shared body of the two text rows. A new std::string is made from text on each run and compared
// by content with the source, which the caller keeps alive until this call returns.
void boxText(benchmark::State& state, const std::string& text)
{
    measure(
        state,
        [&] {
            keep(text);
            return std::string(text);
        },
        [&](const std::string& boxed) { return boxed == text; });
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
    // One source string is made before the measurement, so the body holds only the copy, and the
    // check can compare with the same string.
    const std::string held = sampleText();
    measure(
        state, [&] { return std::string(held); }, [&](const std::string& copy) { return copy == held; });
}

void readIntByValue(benchmark::State& state)
{
    SeveralInputs<int> held;
    // Filled by index before measuring; the check calls boxedInt with the same index, so result i
    // has to match input i.
    for (std::size_t i = 0; i < held.size(); ++i)
        held[i] = boxedInt(i);
    measureSeveral(
        state, held,
        [](const int& boxed) {
            int read = boxed;
            return read;
        },
        [](int read, std::size_t i) { return read == boxedInt(i); });
}

// Returns the address of what was read, not its value. The check compares addresses, so a form
// that made a copy would fail even though the copy also held 42.
void readIntByReference(benchmark::State& state)
{
    int held = 42;
    measure(
        state,
        [&] {
            keep(held);
            int& read = held;
            return &read;
        },
        [&](int* read) { return read == &held; });
}

// For a type named directly, typeid is settled at compile time and no search takes place. The
// check compares the type_info objects with == and not by address, as the language does not
// promise a single object per type.
template <typename T> void typeByIdentity(benchmark::State& state)
{
    measure(
        state, [] { return &typeid(T); }, [](const std::type_info* type) { return *type == typeid(T); });
}

// name must be a key of typeIndex(), because the result of find is used directly. Both callers
// keep to this: "int" and widgetName are in the initial list.
void typeByName(benchmark::State& state, const std::string& name, const std::type_info& expected)
{
    // Binding the reference here keeps the call to typeIndex(), with its test for first use, out
    // of the measured body.
    const TypeIndex& index = typeIndex();
    measure(
        state,
        [&] {
            keep(name);
            return index.find(name)->second;
        },
        [&](const std::type_info* type) { return *type == expected; });
}

void typeByNameInt(benchmark::State& state)
{
    typeByName(state, "int", typeid(int));
}

void typeByNameClass(benchmark::State& state)
{
    typeByName(state, widgetName, typeid(Widget));
}

// The instance is a plain local value, with no heap allocation, whereas the CAMP row creates and
// deletes one on the heap. The check relies on a new Widget having x equal to 0.
void createDefaultInstance(benchmark::State& state)
{
    measure(
        state, [] { return Widget{}; }, [](const Widget& instance) { return instance.x == 0; });
}

using BinaryMethod = int (Widget::*)(int, int);

void invokeByName(benchmark::State& state)
{
    // The map has a single entry, so the measured search amounts to hashing the name and comparing
    // it once, followed by a call through the member pointer.
    const std::unordered_map<std::string, BinaryMethod> methods = {{"add", &Widget::add}};
    const std::string name = "add";
    Widget instance;
    int a = 1;
    int b = 2;
    measure(
        state,
        [&] {
            keep(a);
            return (instance.*methods.find(name)->second)(a, b);
        },
        [](int sum) { return sum == 3; });
}

using DoubleMethod = double (Widget::*)(double, double);

/// The overload for ints found by name, as a compiler would pick it.
void invokeOverloaded(benchmark::State& state)
{
    // &Widget::sum alone is ambiguous. The types of the pair resolve it: the first element takes
    // the overload for ints, the second the one for doubles.
    const std::unordered_map<std::string, std::pair<BinaryMethod, DoubleMethod>> methods = {
        {"sum", {&Widget::sum, &Widget::sum}}};
    const std::string name = "sum";
    Widget instance;
    int a = 1;
    int b = 2;
    measure(
        state,
        [&] {
            keep(a);
            // Only the name is searched at run time. Taking .first fixes the overload when the
            // code is compiled, so no argument types are examined during the call.
            return (instance.*methods.find(name)->second.first)(a, b);
        },
        [](int sum) { return sum == 3; });
}

void invokeConverted(benchmark::State& state)
{
    const std::unordered_map<std::string, double (Widget::*)(double)> methods = {{"twice", &Widget::twice}};
    const std::string name = "twice";
    Widget instance;
    int value = 21;
    measure(
        state,
        [&] {
            keep(value);
            // The int 21 becomes a double through the ordinary implicit conversion at the call.
            // The result 42.0 is exact, so the check can use ==.
            return (instance.*methods.find(name)->second)(value);
        },
        [](double twice) { return twice == 42.0; });
}

void invokeLookedUp(benchmark::State& state)
{
    BinaryMethod method = &Widget::add;
    Widget instance;
    int a = 1;
    int b = 2;
    measure(
        state,
        [&] {
            keep(a);
            // Without this the compiler could see that method is always &Widget::add and call or
            // inline it directly, which would remove the indirect call that this row is about.
            keep(method);
            return (instance.*method)(a, b);
        },
        [](int sum) { return sum == 3; });
}

using DeepMethod = int (Deep::*)(int, int);

// Adds one entry per K under the name of method First + K: with First 3 and three indices these
// are 3, 4 and 5. A pointer to a member of a base converts to a pointer to a member of Deep, so
// the methods of all levels fit in one map.
template <typename Level, int First, std::size_t... K>
void addDeepMethods(std::unordered_map<std::string, DeepMethod>& methods, std::index_sequence<K...>)
{
    (methods.emplace(methodName(First + static_cast<int>(K)),
                     static_cast<DeepMethod>(&Level::template method<First + static_cast<int>(K)>)),
     ...);
}

void invokeByNameDeep(benchmark::State& state)
{
    std::unordered_map<std::string, DeepMethod> methods;
    // Each level covers the numbers from its own first method up to, but not including, the next
    // level's first. The ranges do not overlap, so no name is added twice; emplace would keep the
    // earlier entry.
    addDeepMethods<Root, rootFirstMethod>(methods,
                                          std::make_index_sequence<baseFirstMethod - rootFirstMethod>());
    addDeepMethods<Base, baseFirstMethod>(methods,
                                          std::make_index_sequence<midFirstMethod - baseFirstMethod>());
    addDeepMethods<Mid, midFirstMethod>(methods,
                                        std::make_index_sequence<deepFirstMethod - midFirstMethod>());
    addDeepMethods<Deep, deepFirstMethod>(methods,
                                          std::make_index_sequence<hierarchyMethodCount - deepFirstMethod>());
    // All levels sit in one flat map, so finding this method takes a single search, whatever level
    // declares it.
    const std::string name = deepInvokedMethod;
    Deep instance;
    int a = 1;
    int b = 2;
    measure(
        state,
        [&] {
            keep(a);
            return (instance.*methods.find(name)->second)(a, b);
        },
        [](int sum) { return sum == 3; });
}

// Keeps both accessors of a property under one name, so reading and writing find them with the
// same kind of lookup. The const on get has to match Widget::getY.
struct AccessorPair
{
    int (Widget::*get)() const;
    void (Widget::*set)(int);
};

void propertyGetMember(benchmark::State& state)
{
    const std::unordered_map<std::string, int Widget::*> properties = {{"x", &Widget::x}};
    const std::string name = "x";
    Widget instance;
    instance.x = 5;
    measure(
        state,
        [&] {
            // Without this the compiler could reuse the 5 stored above instead of reading the
            // member on each run.
            keep(instance);
            // The arrow binds tighter than .*, so the lookup yields the member pointer first and
            // instance is then read through it.
            return instance.*properties.find(name)->second;
        },
        [](int read) { return read == 5; });
}

void propertySetMember(benchmark::State& state)
{
    const std::unordered_map<std::string, int Widget::*> properties = {{"x", &Widget::x}};
    const std::string name = "x";
    Widget instance;
    int value = 7;
    measure(
        state,
        [&] {
            keep(value);
            instance.*properties.find(name)->second = value;
            // The measured body never reads x back, so without this the compiler could merge or
            // drop the repeated writes.
            keep(instance);
        },
        [&] { return instance.x == 7; });
}

void propertyGetAccessor(benchmark::State& state)
{
    const std::unordered_map<std::string, AccessorPair> properties = {{"y", {&Widget::getY, &Widget::setY}}};
    const std::string name = "y";
    Widget instance;
    instance.setY(6);
    measure(
        state,
        [&] {
            keep(instance);
            // The parentheses around the .* expression are required: a function call binds tighter
            // than .*, so without them the pointer itself would be called.
            return (instance.*properties.find(name)->second.get)();
        },
        [](int read) { return read == 6; });
}

// Writes through the setter and checks through the getter, called directly on the same object.
// Here the result is the state of instance, which is why the measured body returns nothing.
void propertySetAccessor(benchmark::State& state)
{
    const std::unordered_map<std::string, AccessorPair> properties = {{"y", {&Widget::getY, &Widget::setY}}};
    const std::string name = "y";
    Widget instance;
    int value = 7;
    measure(
        state,
        [&] {
            keep(value);
            (instance.*properties.find(name)->second.set)(value);
            // Given to keep after the write, as in propertySetMember, so that the stored value
            // counts as used on each run.
            keep(instance);
        },
        [&] { return instance.getY() == 7; });
}

void convertIntToDouble(benchmark::State& state)
{
    int number = 42;
    measure(
        state,
        [&] {
            keep(number);
            // 42 has an exact double representation, so the check can compare without a tolerance.
            return static_cast<double>(number);
        },
        [](double converted) { return converted == 42.0; });
}

void convertIntToString(benchmark::State& state)
{
    int number = 42;
    measure(
        state,
        [&] {
            keep(number);
            return std::to_string(number);
        },
        [](const std::string& converted) { return converted == "42"; });
}

void convertStringToInt(benchmark::State& state)
{
    const std::string text = "42";
    measure(
        state,
        [&] {
            keep(text);
            int number = 0;
            // Parses between two pointers, without a locale, an allocation or a need for a
            // terminating zero. If parsing fails, number keeps its 0 and the check rejects the
            // result.
            std::from_chars(text.data(), text.data() + text.size(), number);
            return number;
        },
        [](int converted) { return converted == 42; });
}

/// The shortest text that reads back to the same double.
std::string shortestText(double number)
{
    // 32 characters are enough: the longest shortest form of a double, such as
    // -2.2250738585072014e-308, takes 24. to_chars writes no terminating zero, so the string is
    // built from the range that ends at the returned pointer.
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, number).ptr);
}

void printDouble(benchmark::State& state)
{
    // The check expects one exact spelling, so sampleDouble and the literal below must change
    // together.
    double number = sampleDouble;
    measure(
        state,
        [&] {
            keep(number);
            return shortestText(number);
        },
        [](const std::string& text) { return text == "3.14159265358979"; });
}

void convertDoubleToInt(benchmark::State& state)
{
    double number = convertedDouble;
    measure(
        state,
        [&] {
            keep(number);
            // The cast drops the fraction and does not round, so convertedDouble has to be at
            // least 42 and less than 43 for the check to hold.
            return static_cast<int>(number);
        },
        [](int converted) { return converted == 42; });
}

void convertStringToDouble(benchmark::State& state)
{
    const std::string text = textOfTextDouble;
    measure(
        state,
        [&] {
            keep(text);
            double number = 0;
            // from_chars gives the double nearest to the text, so comparing with textDouble by ==
            // is sound. On failure number stays 0.
            std::from_chars(text.data(), text.data() + text.size(), number);
            return number;
        },
        [](double converted) { return converted == textDouble; });
}

// The check needs textOfTextDouble to be the shortest spelling of textDouble exactly as to_chars
// writes it; a longer spelling of the same number would fail.
void convertDoubleToString(benchmark::State& state)
{
    double number = textDouble;
    measure(
        state,
        [&] {
            keep(number);
            return shortestText(number);
        },
        [](const std::string& converted) { return converted == textOfTextDouble; });
}

void iterateVector(benchmark::State& state)
{
    Inventory inventory;
    measure(
        state,
        [&] {
            // Without this the compiler could work out the sum once and reuse it, since nothing in
            // the body changes the vector.
            keep(inventory);
            // Adds up in a long, the type that the check also takes, while the elements are read
            // as int.
            long sum = 0;
            for (int count : inventory.counts)
                sum += count;
            return sum;
        },
        [](long sum) { return sum == inventoryCountsSum; });
}

void mapEntryByKey(benchmark::State& state)
{
    Inventory inventory;
    const std::string key = inventoryKey;
    measure(
        state,
        [&] {
            keep(inventory);
            // The key must be present in stock, as the result of find is used directly. The search
            // and its string comparison are measured; building the key is not.
            return inventory.stock.find(key)->second;
        },
        [](int found) { return found == inventoryKeyValue; });
}

// Every row listed here gets a benchmark, including those the CAMP column marks as unsupported, so
// the other columns have a plain C++ figure to be compared with.
void addRows()
{
    const char* c = column::direct;
    addRow(row::boxInt, c, boxInt);
    addRow(row::boxString, c, boxString);
    addRow(row::boxShortString, c, boxShortString);
    addRow(row::copyStringValue, c, copyStringValue);
    addRow(row::readIntByValue, c, readIntByValue);
    addRow(row::readIntByReference, c, readIntByReference);
    addRow(row::typeByIdentityInt, c, typeByIdentity<int>);
    addRow(row::typeByIdentityClass, c, typeByIdentity<Widget>);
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
    // The same macro guards the include of JsonRows.h at the top, so the two conditions have to
    // stay alike.
    addDirectJsonRows();
#endif
}

SyntheticRegistrar& registrar()
{
    // Registering class i here means adding its name to the index that typeByName also searches,
    // so that index is what grows. Adding a name that is already there changes nothing. The table
    // supplies the type_info, since i is known only at run time.
    static SyntheticRegistrar synthetic([](std::size_t i) {
        typeIndex().emplace(syntheticName(i), &SyntheticTable<DirectSyntheticEntry>::entries()[i].identify());
    });
    return synthetic;
}

void addGrowthRows(std::size_t size)
{
    // Compares the types themselves, not their names: the entry found for an index must be the
    // type that the table gives for that index.
    auto isSynthetic = [](const std::type_info* type, std::size_t index) {
        return *type == SyntheticTable<DirectSyntheticEntry>::entries()[index].identify();
    };
    // The lookup uses the result of find directly, so a name must have been registered through
    // registrar() before it is searched for.
    addTypeByNameGrowthRow(
        column::direct, size, registrar(),
        [](const std::string& name) { return typeIndex().find(name)->second; }, isSynthetic);
    // Goes straight to the table by index and never touches the name map, so the size of the map
    // plays no part in the work of this lookup.
    addTypeByIdentityGrowthRow(
        column::direct, size, registrar(),
        [](std::size_t i) { return &SyntheticTable<DirectSyntheticEntry>::entries()[i].identify(); },
        isSynthetic);
}

void addRegistryCost()
{
    addRegistryCostRow(column::direct, registrar());
}

} // namespace

Column directColumn()
{
    // Matched to the members of Column by position: table rows, growth rows, then registry cost.
    return {addRows, addGrowthRows, addRegistryCost};
}

} // namespace bench
