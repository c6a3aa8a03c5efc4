/*
 * Describes the benchmark's own classes to vlmKalidor so that they can be found, created and used
 * by name at run time. Each registration builds a temporary reflector from a name and a lambda,
 * and the lambda adds the members through a builder. Widget becomes a value class, while Inventory
 * and the four-level hierarchy become object classes. The hierarchy's methods are generated from
 * index ranges.
 */
#include "kalidor/KalidorSubjects.h"

#include "support/Subjects.h"

#include <vlmKalidor/Registration.h>

#include <utility>

namespace bench {
namespace kalidor {
namespace {

using vlmKalidor::ObjectBuilder;
using vlmKalidor::ObjectReflector;
using vlmKalidor::ValueClassBuilder;
using vlmKalidor::ValueClassReflector;

void registerInventory()
{
    ObjectReflector<Inventory>(inventoryName, [](ObjectBuilder<Inventory>& r) {
        r.property("counts", &Inventory::counts);
        r.indexedProperty("stock", &Inventory::stock);
    });
}

void registerWidget()
{
    ValueClassReflector<Widget>(widgetName, [](ValueClassBuilder<Widget>& r) {
        r.constructor<>();
        r.method("add", &Widget::add);
        // &Widget::sum is ambiguous by itself, as sum is overloaded. Each cast selects one
        // signature.
        r.method("sum", static_cast<double (Widget::*)(double, double)>(&Widget::sum));
        r.method("sum", static_cast<int (Widget::*)(int, int)>(&Widget::sum));
        r.method("twice", &Widget::twice);
        r.property("x", &Widget::x);
        r.property("y", &Widget::getY, &Widget::setY);
    });
}

/// Registers Level's methods m<First>..m<First + count - 1>.
template <typename Level, int First, std::size_t... K>
void addMethods(ObjectBuilder<Level>& level, std::index_sequence<K...>)
{
    (level.method(methodName(First + static_cast<int>(K)),
                  &Level::template method<First + static_cast<int>(K)>),
     ...);
}

// End is exclusive: First 3 and End 5 would register methods 3 and 4.
template <typename Level, int First, int End> void registerLevel(const char* name)
{
    ObjectReflector<Level>(name, [](ObjectBuilder<Level>& r) {
        addMethods<Level, First>(r, std::make_index_sequence<End - First>());
    });
}

template <typename Level, typename Parent, int First, int End> void registerLevel(const char* name)
{
    ObjectReflector<Level>(name, [](ObjectBuilder<Level>& r) {
        r.template base<Parent>();
        addMethods<Level, First>(r, std::make_index_sequence<End - First>());
    });
}

} // namespace

void registerSubjects()
{
    registerWidget();
    registerInventory();
    // Each level's End is the next level's First, so the method numbers run on without gaps or
    // overlaps, and every parent is registered before its child.
    registerLevel<Root, rootFirstMethod, baseFirstMethod>(rootName);
    registerLevel<Base, Root, baseFirstMethod, midFirstMethod>(baseName);
    registerLevel<Mid, Base, midFirstMethod, deepFirstMethod>(midName);
    registerLevel<Deep, Mid, deepFirstMethod, hierarchyMethodCount>(deepName);
}

} // namespace kalidor
} // namespace bench
