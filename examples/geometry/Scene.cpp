/*
 * Keeps a list of shapes that the scene owns and addresses by position. New shapes enter through
 * add, which takes ownership and refuses null, so the other methods dereference entries without a
 * check. Access and removal by index share one range check.
 */
#include "Scene.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <utility>

namespace geo {

Scene::Scene() : landmarks{{"origin", Point(0.0, 0.0)}} {}
Scene::~Scene() = default;

void Scene::add(std::unique_ptr<Shape> shape)
{
    if (shape == nullptr)
        throw std::invalid_argument("a scene holds shapes, not null pointers");
    shapes.push_back(std::move(shape));
}

void Scene::addCircle(double radius)
{
    add(std::make_unique<Circle>(radius));
}

void Scene::addRectangle(double width, double height)
{
    add(std::make_unique<Rectangle>(width, height));
}

int Scene::count() const
{
    return static_cast<int>(shapes.size());
}

const Shape& Scene::shape(int index) const
{
    // The reference lasts only until that shape is removed or the scene is destroyed.
    return *shapes[checkedIndex(index)];
}

void Scene::remove(int index)
{
    // Destroys the shape and moves later ones down: after remove(0), the former index 1 is 0.
    shapes.erase(shapes.begin() + static_cast<std::ptrdiff_t>(checkedIndex(index)));
}

double Scene::totalArea() const
{
    double total = 0.0;
    for (const auto& shape : shapes)
        total += shape->area();
    return total;
}

const std::vector<std::unique_ptr<Shape>>& Scene::shapeList() const
{
    // Gives the list itself, not a copy, so a later add or remove can invalidate iterators into
    // it.
    return shapes;
}

std::size_t Scene::checkedIndex(int index) const
{
    // An empty scene rejects index 0 too.
    if (index < 0 || static_cast<std::size_t>(index) >= shapes.size())
        throw std::out_of_range("the scene has no shape at index " + std::to_string(index) + " (it holds " +
                                std::to_string(shapes.size()) + ")");
    return static_cast<std::size_t>(index);
}

} // namespace geo
