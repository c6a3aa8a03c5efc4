// The geometry model's registration through vlmKalidor's front end, with
// the members that RttrGeometry.cpp registers through RTTR, for
// bench/compile-cost.py, which compiles both and compares their cost. The
// base classes are registered here as the front end needs them; RTTR takes
// them from the classes' RTTR_ENABLE, which the model does not carry.

#include "Colour.h"
#include "Line.h"
#include "Point.h"
#include "Scene.h"
#include "Shapes.h"

#include <vlmKalidor/Registration.h>
#include <vlmKalidor/vlmKalidor.h>

namespace {

using vlmKalidor::EnumReflector;
using vlmKalidor::ObjectBuilder;
using vlmKalidor::ObjectReflector;
using vlmKalidor::ValueClassBuilder;
using vlmKalidor::ValueClassReflector;

// A constant at namespace scope: its constructor runs during static initialisation, so linking the
// file is enough and nothing has to call it. The names in braces follow the order of the
// constructor's parameters.
const ValueClassReflector<geo::Point> point("geo::Point", [](ValueClassBuilder<geo::Point>& r) {
    r.constructor<double, double>({"x", "y"});
    r.property("x", &geo::Point::x);
    r.property("y", &geo::Point::y);
    r.method("distanceTo", &geo::Point::distanceTo);
    // polar needs staticMethod, as it is called without a Point; RttrGeometry.cpp uses the same
    // method call for both sorts.
    r.staticMethod("polar", &geo::Point::polar);
});

// a and b are given by one member pointer each, with no setter; their counterparts in
// RttrGeometry.cpp are property_readonly.
const ValueClassReflector<geo::Line> line("geo::Line", [](ValueClassBuilder<geo::Line>& r) {
    r.constructor<geo::Point, geo::Point>({"a", "b"});
    r.property("a", &geo::Line::a);
    r.property("b", &geo::Line::b);
    r.method("distanceTo", &geo::Line::distanceTo);
});

// Each label takes the enumerator first and its text second, the reverse of rttr::value.
const EnumReflector<geo::Colour> colour("geo::Colour", [](EnumReflector<geo::Colour>::Builder& r) {
    r.label(geo::Colour::Black, "Black")
        .label(geo::Colour::Red, "Red")
        .label(geo::Colour::Green, "Green")
        .label(geo::Colour::Blue, "Blue");
});

// No constructor is registered because Shape is abstract. area and name appear twice, once as
// methods to call and once as properties without a setter.
const ObjectReflector<geo::Shape> shape("geo::Shape", [](ObjectBuilder<geo::Shape>& r) {
    r.method("area", &geo::Shape::area);
    r.method("name", &geo::Shape::name);
    r.property("colour", &geo::Shape::colour, &geo::Shape::setColour);
    r.property("area", &geo::Shape::area);
    r.property("name", &geo::Shape::name);
});

// The link to Shape is stated explicitly, and colour is registered there only. radius has a getter
// and a setter, in that order.
const ObjectReflector<geo::Circle> circle("geo::Circle", [](ObjectBuilder<geo::Circle>& r) {
    r.base<geo::Shape>();
    r.constructor<double>({"radius"});
    r.method("area", &geo::Circle::area);
    r.method("perimeter", &geo::Circle::perimeter);
    r.method("scale", &geo::Circle::scale);
    r.property("radius", &geo::Circle::radius, &geo::Circle::setRadius);
});

// Both parameters are doubles, so the compiler would not notice swapped names: width must stay
// before height.
const ObjectReflector<geo::Rectangle> rectangle("geo::Rectangle", [](ObjectBuilder<geo::Rectangle>& r) {
    r.base<geo::Shape>();
    r.constructor<double, double>({"width", "height"});
    r.method("area", &geo::Rectangle::area);
    r.method("perimeter", &geo::Rectangle::perimeter);
    r.property("width", &geo::Rectangle::width, &geo::Rectangle::setWidth);
    r.property("height", &geo::Rectangle::height, &geo::Rectangle::setHeight);
});

// The base is Rectangle, so Shape is reached through it. Only the constructor and side are
// registered here; width and height belong to Rectangle's registration.
const ObjectReflector<geo::Square> square("geo::Square", [](ObjectBuilder<geo::Square>& r) {
    r.base<geo::Rectangle>();
    r.constructor<double>({"side"});
    r.property("side", &geo::Square::side, &geo::Square::setSide);
});

// The two constructors differ in their number of arguments: none for an empty argument list, or
// three points.
const ObjectReflector<geo::Polygon> polygon("geo::Polygon", [](ObjectBuilder<geo::Polygon>& r) {
    r.base<geo::Shape>();
    r.constructor<>();
    r.constructor<geo::Point, geo::Point, geo::Point>({"a", "b", "c"});
    r.method("area", &geo::Polygon::area);
    r.method("perimeter", &geo::Polygon::perimeter);
    r.property("vertices", &geo::Polygon::vertices);
});

// Of the three properties, count is the one whose counterpart in RttrGeometry.cpp is read-only. A
// member added here must be added there too, or the compared costs cover different work.
const ObjectReflector<geo::Scene> scene("geo::Scene", [](ObjectBuilder<geo::Scene>& r) {
    r.constructor<>();
    r.method("addCircle", &geo::Scene::addCircle);
    r.method("addRectangle", &geo::Scene::addRectangle);
    r.method("totalArea", &geo::Scene::totalArea);
    r.method("remove", &geo::Scene::remove);
    r.property("count", &geo::Scene::count);
    r.property("landmarks", &geo::Scene::landmarks);
    r.property("background", &geo::Scene::background);
});

} // namespace
