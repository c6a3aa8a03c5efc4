#ifndef GEO_SHAPES_H
#define GEO_SHAPES_H

#include "Colour.h"
#include "Point.h"

#include <string>
#include <vector>

namespace geo {

/// A filled figure of the plane. Shapes are owned through pointers to this
/// class, so they are neither copied nor assigned.
class Shape
{
public:
    virtual ~Shape();

    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    virtual double area() const = 0;
    virtual std::string name() const = 0;

    Colour colour() const;
    void setColour(Colour colour);

protected:
    Shape() = default;

private:
    Colour fill = Colour::Black;
};

class Circle : public Shape
{
public:
    /// @throws std::invalid_argument for a negative radius.
    explicit Circle(double radius = 1.0);

    double area() const override;
    std::string name() const override;

    double radius() const;
    /// @throws std::invalid_argument for a negative radius.
    void setRadius(double radius);
    double perimeter() const;
    /// Multiplies the radius by `factor`.
    void scale(double factor);

private:
    double length = 1.0;
};

class Rectangle : public Shape
{
public:
    /// @throws std::invalid_argument for a negative side.
    Rectangle(double width = 1.0, double height = 1.0);

    double area() const override;
    std::string name() const override;

    double width() const;
    double height() const;
    /// Virtual so that a square stays square.
    virtual void setWidth(double width);
    virtual void setHeight(double height);
    double perimeter() const;

private:
    double across = 1.0;
    double up = 1.0;
};

/// A rectangle whose sides stay equal: setting either sets both.
class Square : public Rectangle
{
public:
    explicit Square(double side = 1.0);

    std::string name() const override;
    void setWidth(double side) override;
    void setHeight(double side) override;

    double side() const;
    void setSide(double side);
};

/// A polygon given by its vertices in order; its area is that of the
/// outline, whichever way it turns.
class Polygon : public Shape
{
public:
    Polygon() = default;
    /// A triangle.
    Polygon(const Point& a, const Point& b, const Point& c);

    double area() const override;
    std::string name() const override;
    double perimeter() const;

    std::vector<Point> vertices;
};

} // namespace geo

#endif
