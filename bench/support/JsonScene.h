#ifndef KALIDOR_BENCH_JSONSCENE_H
#define KALIDOR_BENCH_JSONSCENE_H

// The scene of the JSON rows: a title and 1,000 shapes, circles and
// rectangles in turn, each with a tint and a label, owned by the scene.
// The direct column serialises it by hand with nlohmann-json; the
// vlmKalidor column with the json component; RTTR's with a generic
// serialiser over RTTR's property iteration (on copies of these classes
// that carry RTTR_ENABLE). Every column writes the same document:
//
//   {"shapes":[{"@type":"bench::Circle","label":"circle 0","radius":0.5,"tint":"Red"},
//              {"@type":"bench::Rectangle","height":2.0,"label":"rectangle 1","tint":"Green",
//               "width":1.5}, ...],
//    "title":"a scene"}

#include <cstddef>
#include <string>
#include <vector>

namespace bench {
namespace scene {

constexpr std::size_t shapeCount = 1000;
constexpr const char* typeKey = "@type";
constexpr const char* title = "a scene";
constexpr const char* tintNames[] = {"Red", "Green", "Blue"};

enum class Tint
{
    Red,
    Green,
    Blue
};

class Shape
{
public:
    Shape() = default;
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;
    virtual ~Shape() = default;

    Tint tint = Tint::Red;
    std::string label;
};

class Circle : public Shape
{
public:
    double radius = 1.0;
};

class Rectangle : public Shape
{
public:
    double width = 1.0;
    double height = 1.0;
};

/// Owns its shapes.
class Scene
{
public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene()
    {
        for (Shape* shape : shapes)
            delete shape;
    }

    std::string title;
    std::vector<Shape*> shapes;
};

/// The shapes of the sample scene, made with `make` from their number i,
/// for each column's own classes.
template <typename SceneClass, typename CircleClass, typename RectangleClass, typename TintEnum>
void fill(SceneClass& target)
{
    target.title = title;
    for (std::size_t i = 0; i < shapeCount; ++i)
    {
        if (i % 2 == 0)
        {
            auto* circle = new CircleClass();
            circle->radius = 0.5 + static_cast<double>(i);
            circle->label = "circle " + std::to_string(i);
            circle->tint = static_cast<TintEnum>(i % 3);
            target.shapes.push_back(circle);
        }
        else
        {
            auto* rectangle = new RectangleClass();
            rectangle->width = 1.5 * static_cast<double>(i);
            rectangle->height = 2.0;
            rectangle->label = "rectangle " + std::to_string(i);
            rectangle->tint = static_cast<TintEnum>(i % 3);
            target.shapes.push_back(rectangle);
        }
    }
}

} // namespace scene
} // namespace bench

#endif
