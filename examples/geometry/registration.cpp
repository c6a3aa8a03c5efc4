// Registers the geometry model while the module loads: each static reflector
// below describes one type to the registry, so that a program that loads
// this module finds the types by name and drives them without their headers.

#include "Colour.h"
#include "Line.h"
#include "Point.h"
#include "Scene.h"
#include "Shapes.h"

#include <vlmKalidor/Registration.h>
#include <vlmKalidor/vlmKalidor.h>

namespace {

using vlmKalidor::EnumReflector;
using vlmKalidor::MethodInfo;
using vlmKalidor::ObjectBuilder;
using vlmKalidor::ObjectReflector;
using vlmKalidor::ValueClassBuilder;
using vlmKalidor::ValueClassReflector;

const ValueClassReflector<geo::Point> point("geo::Point", [](ValueClassBuilder<geo::Point>& r) {
    r.declaringFile("geometry/Point.h").help("A point of the plane, written \"(x, y)\".");
    // The reader-writer and the comparator are made with new and handed over; nothing in this
    // function deletes them.
    r.readerWriter(new vlmKalidor::StdReaderWriter<geo::Point>());
    r.comparator(new vlmKalidor::PartialOrderComparator<geo::Point>());
    // The defaults stand in for coordinates left out, so a point made without arguments is the
    // origin.
    r.constructor<double, double>({{"x", 0.0}, {"y", 0.0}});
    r.property("x", &geo::Point::x);
    r.property("y", &geo::Point::y);
    r.method("distanceTo", &geo::Point::distanceTo, {"other"}).help("Distance to another point.");
    r.staticMethod("polar", &geo::Point::polar, {"radius", "degrees"})
        .help("The point at a distance from the origin, in a direction counter-clockwise from the x axis.");
});

// Neither point has a default, unlike the coordinates of a Point: a line needs two different
// points, and no pair is an obvious choice.
const ValueClassReflector<geo::Line> line("geo::Line", [](ValueClassBuilder<geo::Line>& r) {
    r.declaringFile("geometry/Line.h").help("The straight line through two different points.");
    r.constructor<geo::Point, geo::Point>({"a", "b"});
    r.property("a", &geo::Line::a);
    r.property("b", &geo::Line::b);
    r.method("distanceTo", &geo::Line::distanceTo, {"point"}).help("Distance from a point to the line.");
});

// The labels are listed by hand, so an enumerator added to geo::Colour needs its own entry here to
// have a name.
const EnumReflector<geo::Colour> colour("geo::Colour", [](EnumReflector<geo::Colour>::Builder& r) {
    r.declaringFile("geometry/Colour.h").help("The fill colour of a shape.");
    r.label(geo::Colour::Black, "Black")
        .label(geo::Colour::Red, "Red")
        .label(geo::Colour::Green, "Green")
        .label(geo::Colour::Blue, "Blue");
});

// Shape is abstract, so no constructor is registered; instances come from the derived types. The
// colour is described once here and not repeated in them.
const ObjectReflector<geo::Shape> shape("geo::Shape", [](ObjectBuilder<geo::Shape>& r) {
    r.declaringFile("geometry/Shapes.h").help("A filled figure of the plane.");
    r.method("area", &geo::Shape::area, MethodInfo::VS_PURE_VIRTUAL).help("The area enclosed.");
    r.method("name", &geo::Shape::name, MethodInfo::VS_PURE_VIRTUAL).help("What kind of shape this is.");
    r.property("colour", &geo::Shape::colour, &geo::Shape::setColour).help("The fill colour.");
    // Area and name are registered twice, as methods above and as properties without a setter
    // here. Both are virtual, so a call through these member pointers runs the override of the
    // actual shape.
    r.property("area", &geo::Shape::area);
    r.property("name", &geo::Shape::name);
});

const ObjectReflector<geo::Circle> circle("geo::Circle", [](ObjectBuilder<geo::Circle>& r) {
    r.declaringFile("geometry/Shapes.h").help("A circle of a given radius.");
    r.base<geo::Shape>();
    // The default repeats the one in the Circle declaration by hand; change both together.
    r.constructor<double>({{"radius", 1.0}});
    r.method("area", &geo::Circle::area, MethodInfo::VS_VIRTUAL);
    r.method("perimeter", &geo::Circle::perimeter);
    r.method("scale", &geo::Circle::scale, {"factor"}).help("Multiplies the radius by a factor.");
    r.property("radius", &geo::Circle::radius, &geo::Circle::setRadius);
});

const ObjectReflector<geo::Rectangle> rectangle("geo::Rectangle", [](ObjectBuilder<geo::Rectangle>& r) {
    r.declaringFile("geometry/Shapes.h").help("A rectangle with sides along the axes.");
    r.base<geo::Shape>();
    r.constructor<double, double>({{"width", 1.0}, {"height", 1.0}});
    r.method("area", &geo::Rectangle::area, MethodInfo::VS_VIRTUAL);
    r.method("perimeter", &geo::Rectangle::perimeter);
    // setWidth and setHeight are virtual, and a call through a member pointer still dispatches.
    // Setting the width of a Square through this property therefore runs Square::setWidth and
    // changes both sides.
    r.property("width", &geo::Rectangle::width, &geo::Rectangle::setWidth);
    r.property("height", &geo::Rectangle::height, &geo::Rectangle::setHeight);
});

const ObjectReflector<geo::Square> square("geo::Square", [](ObjectBuilder<geo::Square>& r) {
    r.declaringFile("geometry/Shapes.h").help("A rectangle whose sides stay equal.");
    r.base<geo::Rectangle>();
    r.constructor<double>({{"side", 1.0}});
    // Setting the side to 3 stores 3 as both width and height, the two values the Rectangle
    // properties read.
    r.property("side", &geo::Square::side, &geo::Square::setSide);
});

const ObjectReflector<geo::Polygon> polygon("geo::Polygon", [](ObjectBuilder<geo::Polygon>& r) {
    r.declaringFile("geometry/Shapes.h").help("A polygon given by its vertices in order.");
    r.base<geo::Shape>();
    // Gives a polygon with no vertices, whose area and perimeter are 0 until corners are added
    // through the vertices property.
    r.constructor<>();
    r.constructor<geo::Point, geo::Point, geo::Point>({"a", "b", "c"}).help("A triangle.");
    r.method("area", &geo::Polygon::area, MethodInfo::VS_VIRTUAL);
    r.method("perimeter", &geo::Polygon::perimeter);
    r.arrayProperty("vertices", &geo::Polygon::vertices).help("The corners, in order along the outline.");
});

// Scene::add is not registered as a method, because it takes a unique_ptr; shapes made elsewhere
// come in through the "shapes" property below, while addCircle and addRectangle take plain
// numbers.
const ObjectReflector<geo::Scene> scene("geo::Scene", [](ObjectBuilder<geo::Scene>& r) {
    r.declaringFile("geometry/Scene.h").help("An ordered collection of shapes that the scene owns.");
    r.constructor<>();
    r.method("addCircle", &geo::Scene::addCircle, {"radius"});
    r.method("addRectangle", &geo::Scene::addRectangle, {"width", "height"});
    r.method("totalArea", &geo::Scene::totalArea);
    // No setter is given: the count follows from the shapes held and changes only as they are
    // added or removed.
    r.property("count", &geo::Scene::count);
    r.indexedProperty("shape", &geo::Scene::shape, nullptr, &geo::Scene::remove, {"index"})
        .help("The shape at an index, counted from 0.");
    // Adding takes over a shape that reflection made (as reading JSON does).
    r.arrayProperty(
         "shapes", &geo::Scene::count,
         [](const geo::Scene& s, int i) {
             // The result is dropped; the call is made for its std::out_of_range. The subscript on
             // the next line checks nothing, and the cast would turn -1 into a huge position.
             s.shape(i); // refuses an index outside the shapes
             // The pointer is borrowed: the scene's unique_ptr still owns the shape, so it dangles
             // once that shape is removed or the scene is destroyed.
             return s.shapeList()[static_cast<std::size_t>(i)].get();
         },
         nullptr, [](geo::Scene& s, geo::Shape* shape) { s.add(std::unique_ptr<geo::Shape>(shape)); },
         nullptr, &geo::Scene::remove)
        .help("The shapes, in the order they were added; an added shape belongs to the scene.");
    // The map is a public member and is registered directly, with the landmark's name as the
    // index.
    r.indexedProperty("landmarks", &geo::Scene::landmarks, {"name"}).help("Points of interest by name.");
    r.property("background", &geo::Scene::background).help("The background colour, if any.");
});

} // namespace
