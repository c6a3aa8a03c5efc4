#ifndef GEO_SCENE_H
#define GEO_SCENE_H

#include "Colour.h"
#include "Point.h"
#include "Shapes.h"

#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace geo {

/// An ordered collection of shapes that the scene owns, with named points
/// of interest and an optional background colour.
class Scene
{
public:
    /// An empty scene whose one landmark is the origin.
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
    /// The shapes, in the order they were added.
    const std::vector<std::unique_ptr<Shape>>& shapeList() const;

    /// Points of interest by name.
    std::map<std::string, Point> landmarks;
    /// None: the scene is drawn on whatever lies below it.
    std::optional<Colour> background;

private:
    std::size_t checkedIndex(int index) const;

    std::vector<std::unique_ptr<Shape>> shapes;
};

} // namespace geo

#endif
