#ifndef KALIDOR_BENCH_SUBJECTS_H
#define KALIDOR_BENCH_SUBJECTS_H

// The plain C++ classes that every column works on. Each reflection library
// registers them under the same names; the direct column calls them as they
// are.

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace bench {

/// The class of the method, property and instance rows.
class Widget
{
public:
    int add(int a, int b) { return a + b; }

    /// The overloads of the overload row, registered in this order, so that
    /// the (int, int) one wins on its score rather than on its position.
    double sum(double a, double b) { return a + b; }
    int sum(int a, int b) { return a + b; }

    /// The method of the converted-argument row, called with an int.
    double twice(double value) { return 2 * value; }

    int getY() const { return y; }
    void setY(int value) { y = value; }

    /// The data-member property.
    int x = 0;

private:
    int y = 0;
};

/// The class of the container rows: `counts` holds 0 to 999, `stock` maps
/// "k0" to "k99" to 0 to 99.
struct Inventory
{
    Inventory()
    {
        for (int i = 0; i < 1000; ++i)
            counts.push_back(i);
        for (int i = 0; i < 100; ++i)
            stock["k" + std::to_string(i)] = i;
    }

    std::vector<int> counts;
    std::map<std::string, int> stock;
};

/// The sum of Inventory::counts, which the iteration row computes.
constexpr long inventoryCountsSum = 999L * 1000L / 2;
/// The key the map row reads, and the value it finds.
constexpr const char* inventoryKey = "k42";
constexpr int inventoryKeyValue = 42;

/// A class with 50 methods and three levels of bases: Deep derives from Mid,
/// Mid from Base, Base from Root. Each level declares its share of the
/// methods as instances of its member template `method`, registered as
/// "m<K>": Root m0..m12, Base m13..m25, Mid m26..m37, Deep m38..m49.
struct Root
{
    template <int K> int method(int a, int b) { return a + b + K; }
};

struct Base : Root
{
    template <int K> int method(int a, int b) { return a + b + K; }
};

struct Mid : Base
{
    template <int K> int method(int a, int b) { return a + b + K; }
};

struct Deep : Mid
{
    template <int K> int method(int a, int b) { return a + b + K; }
};

/// Where each level's methods start in the numbering m0..m49.
constexpr int rootFirstMethod = 0;
constexpr int baseFirstMethod = 13;
constexpr int midFirstMethod = 26;
constexpr int deepFirstMethod = 38;
constexpr int hierarchyMethodCount = 50;

/// The method that the deep-hierarchy rows invoke: declared by the farthest
/// base, so an inherited search has to reach it.
constexpr const char* deepInvokedMethod = "m0";

/// "m<k>", in storage that lives as long as the program: RTTR keeps only a
/// view of the names it registers.
inline const std::string& methodName(int k)
{
    static const std::array<std::string, hierarchyMethodCount> names = [] {
        std::array<std::string, hierarchyMethodCount> made;
        for (int i = 0; i < hierarchyMethodCount; ++i)
            made[static_cast<std::size_t>(i)] = "m" + std::to_string(i);
        return made;
    }();
    return names.at(static_cast<std::size_t>(k));
}

/// The registered names, shared by all reflection columns.
constexpr const char* widgetName = "bench::Widget";
constexpr const char* inventoryName = "bench::Inventory";
constexpr const char* rootName = "bench::Root";
constexpr const char* baseName = "bench::Base";
constexpr const char* midName = "bench::Mid";
constexpr const char* deepName = "bench::Deep";

/// The boxed string of the string rows: longer than the small-string buffer,
/// so that copying it allocates, as most real texts do.
inline const std::string& sampleText()
{
    static const std::string text = "a text longer than the small buffer";
    return text;
}

/// The boxed string of the short-string row: it fits the small-string
/// buffer, so that boxing it allocates nothing in any column.
inline const std::string& shortText()
{
    static const std::string text = "latte";
    return text;
}

/// The i-th of the ints that the read row boxes, one per read of an
/// iteration, so that no column can read them all as one.
constexpr int boxedInt(std::size_t i)
{
    return 42 + static_cast<int>(i);
}

/// The double of the printing row; its text starts "3.14159".
constexpr double sampleDouble = 3.14159265358979;

/// The double of the conversion rows: 42.75 to int is 42; its text "3.25".
constexpr double convertedDouble = 42.75;
constexpr double textDouble = 3.25;
constexpr const char* textOfTextDouble = "3.25";

} // namespace bench

#endif
