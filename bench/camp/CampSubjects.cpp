/*
 * Declares the benchmark classes to CAMP: Widget member by member, and the Root to Deep hierarchy
 * through templates that turn a range of method numbers into named functions.
 */
#include "camp/CampSubjects.h"

#include <camp/class.hpp>
#include <camp/classbuilder.hpp>

#include <utility>

namespace bench {
namespace camp_column {
namespace {

// Registers one function per K, numbered First + K: First 3 with three indices gives methods 3, 4
// and 5.
template <typename Level, int First, std::size_t... K>
void addMethods(camp::ClassBuilder<Level>& level, std::index_sequence<K...>)
{
    (level.function(methodName(First + static_cast<int>(K)),
                    &Level::template method<First + static_cast<int>(K)>),
     ...);
}

template <typename Level, int First, int End> camp::ClassBuilder<Level> declareLevel(const char* name)
{
    camp::ClassBuilder<Level> level = camp::Class::declare<Level>(name);
    addMethods<Level, First>(level, std::make_index_sequence<End - First>());
    return level;
}

} // namespace

void registerSubjects()
{
    camp::Class::declare<Widget>(widgetName)
        .constructor0()
        .function("add", &Widget::add)
        .function("twice", &Widget::twice)
        .property("x", &Widget::x)
        .property("y", &Widget::getY, &Widget::setY);

    // Bases come first: base<>() looks up a class already declared and takes over its functions.
    // Each range stops just before the next level's first method.
    declareLevel<Root, rootFirstMethod, baseFirstMethod>(rootName);
    declareLevel<Base, baseFirstMethod, midFirstMethod>(baseName).template base<Root>();
    declareLevel<Mid, midFirstMethod, deepFirstMethod>(midName).template base<Base>();
    declareLevel<Deep, deepFirstMethod, hierarchyMethodCount>(deepName).template base<Mid>();
}

} // namespace camp_column
} // namespace bench
