// The geometry model's registration through RTTR, the same members as
// KalidorGeometry.cpp, for bench/compile-cost.py. Scene::shape is left out
// of both: RTTR cannot return a reference to an abstract class.

#include "Colour.h"
#include "Line.h"
#include "Point.h"
#include "Scene.h"
#include "Shapes.h"

#include <rttr/registration>

// The macro makes the block run during static initialisation and may appear once in a source file.
// After a constructor, the first pair of parentheses completes the constructor call and the second
// attaches metadata, here one name per parameter in parameter order; the chain then continues with
// the class. property takes either one member pointer or a getter followed by a setter, while
// property_readonly marks values with no way to write them. The static polar goes through method
// like the member functions do. Members must stay in step with KalidorGeometry.cpp, or the two
// compile costs no longer describe the same work.
RTTR_REGISTRATION
{
    using rttr::registration;
    registration::class_<geo::Point>("geo::Point")
        .constructor<double, double>()(rttr::parameter_names("x", "y"))
        .property("x", &geo::Point::x)
        .property("y", &geo::Point::y)
        .method("distanceTo", &geo::Point::distanceTo)
        .method("polar", &geo::Point::polar);
    registration::class_<geo::Line>("geo::Line")
        .constructor<geo::Point, geo::Point>()(rttr::parameter_names("a", "b"))
        .property_readonly("a", &geo::Line::a)
        .property_readonly("b", &geo::Line::b)
        .method("distanceTo", &geo::Line::distanceTo);
    registration::enumeration<geo::Colour>("geo::Colour")(
        rttr::value("Black", geo::Colour::Black), rttr::value("Red", geo::Colour::Red),
        rttr::value("Green", geo::Colour::Green), rttr::value("Blue", geo::Colour::Blue));
    registration::class_<geo::Shape>("geo::Shape")
        .method("area", &geo::Shape::area)
        .method("name", &geo::Shape::name)
        .property("colour", &geo::Shape::colour, &geo::Shape::setColour)
        .property_readonly("area", &geo::Shape::area)
        .property_readonly("name", &geo::Shape::name);
    registration::class_<geo::Circle>("geo::Circle")
        .constructor<double>()(rttr::parameter_names("radius"))
        .method("area", &geo::Circle::area)
        .method("perimeter", &geo::Circle::perimeter)
        .method("scale", &geo::Circle::scale)
        .property("radius", &geo::Circle::radius, &geo::Circle::setRadius);
    registration::class_<geo::Rectangle>("geo::Rectangle")
        .constructor<double, double>()(rttr::parameter_names("width", "height"))
        .method("area", &geo::Rectangle::area)
        .method("perimeter", &geo::Rectangle::perimeter)
        .property("width", &geo::Rectangle::width, &geo::Rectangle::setWidth)
        .property("height", &geo::Rectangle::height, &geo::Rectangle::setHeight);
    registration::class_<geo::Square>("geo::Square")
        .constructor<double>()(rttr::parameter_names("side"))
        .property("side", &geo::Square::side, &geo::Square::setSide);
    registration::class_<geo::Polygon>("geo::Polygon")
        .constructor<>()
        .constructor<geo::Point, geo::Point, geo::Point>()(rttr::parameter_names("a", "b", "c"))
        .method("area", &geo::Polygon::area)
        .method("perimeter", &geo::Polygon::perimeter)
        .property("vertices", &geo::Polygon::vertices);
    registration::class_<geo::Scene>("geo::Scene")
        .constructor<>()
        .method("addCircle", &geo::Scene::addCircle)
        .method("addRectangle", &geo::Scene::addRectangle)
        .method("totalArea", &geo::Scene::totalArea)
        .method("remove", &geo::Scene::remove)
        .property_readonly("count", &geo::Scene::count)
        .property("landmarks", &geo::Scene::landmarks)
        .property("background", &geo::Scene::background);
}
