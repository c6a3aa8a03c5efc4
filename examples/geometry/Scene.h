#ifndef GEO_SCENE_H
#define GEO_SCENE_H

#include "Shapes.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace geo {

/// An ordered collection of shapes that the scene owns.
class Scene
{
public:
    Scene();
    ~Scene();

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void add(std::unique_ptr<Shape> shape);
    void addCircle(double radius);
    void addRectangle(double width, double height);

    int count() const;
    /// @throws std::out_of_range for an index outside the shapes.
    const Shape& shape(int index) const;
    /// @throws std::out_of_range for an index outside the shapes.
    void remove(int index);
    double totalArea() const;

private:
    std::size_t checkedIndex(int index) const;

    std::vector<std::unique_ptr<Shape>> shapes;
};

} // namespace geo

#endif
