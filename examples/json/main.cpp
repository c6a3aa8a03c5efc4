// Writes objects of the geometry model as JSON and reads them back through
// reflection alone: none of the classes has serialisation code of its own.
// The model's registration is compiled into this program.

#include "../geometry/Scene.h"
#include "../geometry/Shapes.h"

#include <vlmKalidor/Json.h>
#include <vlmKalidor/vlmKalidor.h>

#include <iostream>

using namespace vlmKalidor;

int main()
{
    // A triangle, held through a pointer to its base class.
    geo::Polygon triangle(geo::Point(0, 0), geo::Point(4, 0), geo::Point(0, 3));
    triangle.setColour(geo::Colour::Green);
    const std::string text = json::toJsonText(Value(static_cast<geo::Shape*>(&triangle)));
    std::cout << text << '\n';

    // Read back as a shape: the type key makes it a polygon again. What
    // fromJson creates is the caller's to release.
    Value copy = json::fromJsonText(text, typeOf<geo::Shape*>());
    const geo::Shape* shape = extract<geo::Shape*>(copy);
    std::cout << shape->name() << ", area " << shape->area() << ", "
              << (shape->colour() == geo::Colour::Green ? "green" : "not green") << '\n';
    destroyInstance(copy);

    // A whole scene: its shapes, its landmarks and its optional background.
    // The copy is made from the text alone and writes the same text again.
    geo::Scene scene;
    scene.addCircle(1);
    scene.addRectangle(2, 3);
    scene.landmarks["harbour"] = geo::Point(3, 4);
    scene.background = geo::Colour::Blue;
    const std::string sceneText = json::toJsonText(Value(&scene));
    std::cout << sceneText << '\n';
    Value sceneCopy = json::fromJsonText(sceneText, typeOf<geo::Scene>());
    const geo::Scene& read = *extract<geo::Scene*>(sceneCopy);
    std::cout << read.count() << " shapes, total area " << read.totalArea() << ", "
              << (json::toJsonText(sceneCopy) == sceneText ? "the same text" : "another text") << '\n';
    destroyInstance(sceneCopy);

    // The same, for people to read.
    json::Options pretty;
    pretty.pretty = true;
    std::cout << json::toJsonText(Value(geo::Point(1.5, -2)), pretty) << '\n';

    // A mistake in a document is reported with its place.
    try
    {
        json::fromJsonText(R"({"@type":"geo::Polygon","vertices":[{"x":0,"y":0},{"x":"far"}]})",
                           typeOf<geo::Shape*>());
    }
    catch (const json::JsonException& error)
    {
        std::cout << error.getMessage() << '\n';
    }
    try
    {
        json::fromJsonText(R"({"@type":"geo::Circle","radius":1,"centre":[0,0]})", typeOf<geo::Shape*>());
    }
    catch (const json::JsonException& error)
    {
        std::cout << error.getMessage() << '\n';
    }
    return 0;
}
