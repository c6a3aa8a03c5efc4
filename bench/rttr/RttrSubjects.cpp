/*
 * Fills RTTR's registry with the types that the benchmark rows look up. Widget gets a constructor,
 * methods and properties, while Inventory exposes its two containers. The four classes of the
 * hierarchy go through one template that registers a numbered range of methods for each level. It
 * has to run before any row that searches by name.
 */
#include "rttr/RttrSubjects.h"

#include "support/Subjects.h"

#include <rttr/registration>

#include <string>
#include <utility>

namespace bench {
namespace rttr_column {
namespace {

// Expands to one registration per index. With First = 5 and three indices it adds method<5>,
// method<6> and method<7>, each under the name methodName gives for that number.
template <typename Level, int First, std::size_t... K>
void addMethods(rttr::registration::class_<Level>& level, std::index_sequence<K...>)
{
    (level.method(methodName(First + static_cast<int>(K)).c_str(),
                  &Level::template method<First + static_cast<int>(K)>),
     ...);
}

// Covers the numbers from First up to but excluding End. Each call below ends where the next
// begins, so no number is registered twice.
template <typename Level, int First, int End> void registerLevel(const char* name)
{
    rttr::registration::class_<Level> level(name);
    addMethods<Level, First>(level, std::make_index_sequence<End - First>());
}

} // namespace

void registerSubjects()
{
    rttr::registration::class_<Widget>(widgetName)
        .constructor<>()(rttr::policy::ctor::as_object)
        .method("add", &Widget::add)
        .method("sum", rttr::select_overload<double(double, double)>(&Widget::sum))
        .method("sum", rttr::select_overload<int(int, int)>(&Widget::sum))
        .method("twice", &Widget::twice)
        .property("x", &Widget::x)
        .property("y", &Widget::getY, &Widget::setY);

    // Read as references to the members, the containers are viewed in place.
    rttr::registration::class_<Inventory>(inventoryName)
        .property("counts", &Inventory::counts)(rttr::policy::prop::as_reference_wrapper)
        .property("stock", &Inventory::stock)(rttr::policy::prop::as_reference_wrapper);

    registerLevel<Root, rootFirstMethod, baseFirstMethod>(rootName);
    registerLevel<Base, baseFirstMethod, midFirstMethod>(baseName);
    registerLevel<Mid, midFirstMethod, deepFirstMethod>(midName);
    registerLevel<Deep, deepFirstMethod, hierarchyMethodCount>(deepName);

    // RTTR finds a type by name only once it has been asked for by type.
    rttr::type::get<int>();
}

} // namespace rttr_column
} // namespace bench
