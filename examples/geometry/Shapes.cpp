/*
 * Computes the areas and perimeters of circles, rectangles, squares and polygons, and keeps the
 * fill colour they share. Circle and rectangle lengths pass through checkedLength in constructors
 * and setters alike, so a negative one throws before anything is stored. Polygon works straight
 * from its public vertices and recomputes its results on each call.
 */
#include "Shapes.h"

#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace geo {

namespace {

const double pi = std::acos(-1.0);

double checkedLength(double length, const char* what)
{
    if (length < 0.0)
        throw std::invalid_argument(std::string(what) + " cannot be negative");
    return length;
}

} // namespace

Shape::~Shape() = default;

Colour Shape::colour() const
{
    return fill;
}

void Shape::setColour(Colour colour)
{
    fill = colour;
}

Circle::Circle(double radius) : length(checkedLength(radius, "a circle's radius")) {}

double Circle::area() const
{
    return pi * length * length;
}

std::string Circle::name() const
{
    return "circle";
}

double Circle::radius() const
{
    return length;
}

void Circle::setRadius(double radius)
{
    length = checkedLength(radius, "a circle's radius");
}

double Circle::perimeter() const
{
    return 2.0 * pi * length;
}

void Circle::scale(double factor)
{
    // A negative factor turns a positive radius negative; setRadius then throws and the old radius
    // stays.
    setRadius(length * factor);
}

Rectangle::Rectangle(double width, double height)
    : across(checkedLength(width, "a rectangle's width")), up(checkedLength(height, "a rectangle's height"))
{}

double Rectangle::area() const
{
    return across * up;
}

std::string Rectangle::name() const
{
    return "rectangle";
}

double Rectangle::width() const
{
    return across;
}

double Rectangle::height() const
{
    return up;
}

void Rectangle::setWidth(double width)
{
    across = checkedLength(width, "a rectangle's width");
}

void Rectangle::setHeight(double height)
{
    up = checkedLength(height, "a rectangle's height");
}

double Rectangle::perimeter() const
{
    return 2.0 * (across + up);
}

Square::Square(double side) : Rectangle(side, side) {}

std::string Square::name() const
{
    return "square";
}

void Square::setWidth(double side)
{
    setSide(side);
}

void Square::setHeight(double side)
{
    setSide(side);
}

double Square::side() const
{
    return width();
}

void Square::setSide(double side)
{
    // The qualified calls matter: a plain setWidth would reach Square::setWidth, which calls back
    // here without end. Both check the same value, so a negative side throws before either side
    // has changed.
    Rectangle::setWidth(side);
    Rectangle::setHeight(side);
}

Polygon::Polygon(const Point& a, const Point& b, const Point& c) : vertices{a, b, c} {}

double Polygon::area() const
{
    // The shoelace formula over the closed outline.
    double twiceArea = 0.0;
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const Point& from = vertices[i];
        // The remainder joins the last vertex to the first; without vertices the loop body never
        // runs.
        const Point& to = vertices[(i + 1) % vertices.size()];
        // For (0,0), (4,0), (0,3) the terms are 0, 12 and 0, giving an area of 6.
        twiceArea += from.x * to.y - to.x * from.y;
    }
    // A clockwise outline sums to a negative number, hence the absolute value.
    return std::fabs(twiceArea) / 2.0;
}

std::string Polygon::name() const
{
    return "polygon";
}

double Polygon::perimeter() const
{
    double length = 0.0;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        length += vertices[i].distanceTo(vertices[(i + 1) % vertices.size()]);
    return length;
}

} // namespace geo
