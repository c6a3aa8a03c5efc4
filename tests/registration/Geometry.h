/*
 * Defines small classes with easily checked arithmetic, then describes them to the registry
 * through reflector objects at the end. The reflectors take pointers to members, free functions
 * and lambdas, so a registered call ends in the plain C++ code above them. Shape keeps the state
 * that its derived classes share and counts live objects, while Circle and Rectangle supply the
 * area that Shape's own methods work from. Everything is inline, so several source files can
 * include the header and still share one counter and one set of reflectors.
 */
#ifndef VLMKALIDOR_TESTS_REGISTRATION_GEOMETRY_H
#define VLMKALIDOR_TESTS_REGISTRATION_GEOMETRY_H

// A small real hierarchy registered only through the typed front end: a
// value class, an abstract polymorphic base with two derived classes, an
// enumeration, and a value class with std::vector members and an indexed
// accessor pair.

#include <vlmKalidor/Registration.h>
#include <vlmKalidor/vlmKalidor.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace geo {

/// Labels registered out of key order, so that index value sets show the
/// key order.
enum class Color
{
    // Polyline uses these numbers as column offsets into its weights, so they must stay within 0
    // to 2.
    Green = 0,
    Blue = 1,
    Red = 2
};

struct Point
{
    double x = 0.0;
    double y = 0.0;

    bool operator==(const Point& other) const { return x == other.x && y == other.y; }
    double distanceTo(const Point& other) const { return std::hypot(other.x - x, other.y - y); }
    // Returns the point itself, so calls can be chained; scaling (1, 3) by 2 leaves (2, 6).
    Point& scale(double factor)
    {
        x *= factor;
        y *= factor;
        return *this;
    }
};

class Shape
{
public:
    // Shapes now alive: the one usable constructor adds one and the destructor takes it away.
    // Copying is deleted, so no shape escapes the count. It is a plain int, so shapes must not be
    // made or destroyed on several threads at once.
    static int live;

    Shape(std::string kind, Color color) : kind(std::move(kind)), color(color) { ++live; }
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;
    // Virtual because unitSquare hands out a Rectangle as a Shape pointer, and deleting it through
    // that pointer must run the derived destructor.
    virtual ~Shape() { --live; }

    virtual double area() const = 0;
    virtual std::string describe() const { return "a shape named " + label; }

    const std::string& name() const { return label; }
    void setName(const std::string& name) { label = name; }
    void moveBy(double dx, double dy)
    {
        origin.x += dx;
        origin.y += dy;
    }
    // The other shape must not be null. Equal areas give false.
    bool isLargerThan(const Shape* other) const { return area() > other->area(); }
    // Answers through its two reference parameters, with the corners of a square of the same area
    // centred on origin, not the shape's real bounds. A 1 by 4 rectangle at (1, 1) has area 4, so
    // half is 1 and the corners are (0, 0) and (2, 2).
    void corners(Point& lowerLeft, Point& upperRight) const
    {
        const double half = std::sqrt(area()) / 2;
        lowerLeft = Point{origin.x - half, origin.y - half};
        upperRight = Point{origin.x + half, origin.y + half};
    }
    static Shape* unitSquare(Color color);

    const std::string kind;
    Color color;
    Point origin;

private:
    std::string label;
};

inline int Shape::live = 0;

class Circle : public Shape
{
public:
    explicit Circle(double radius, Color color = Color::Red) : Shape("circle", color), r(radius) {}

    // With 3 in place of pi, whole radii give exact results: radius 2 has area 12. circumference
    // uses 6 times the radius to match.
    double area() const override { return 3.0 * r * r; }
    std::string describe() const override { return "a circle of radius " + std::to_string(r); }
    double radius() const { return r; }
    void setRadius(double radius) { r = radius; }

private:
    double r;
};

class Rectangle : public Shape
{
public:
    Rectangle(double width, double height) : Shape("rectangle", Color::Blue), w(width), h(height) {}

    double area() const override { return w * h; }
    double width() const { return w; }
    Rectangle& resize(double width, double height)
    {
        w = width;
        h = height;
        return *this;
    }
    void scale(double factor) { resize(w * factor, h * factor); }
    void scale(double fx, double fy) { resize(w * fx, h * fy); }

private:
    double w;
    double h;
};

// Defined here because it needs the complete Rectangle. The caller owns the returned object.
// Rectangle's constructor sets Blue, so the requested colour is assigned afterwards.
inline Shape* Shape::unitSquare(Color color)
{
    Shape* square = new Rectangle(1.0, 1.0);
    square->color = color;
    return square;
}

/// Free functions registered as methods of Circle.
inline double circumference(const Circle& circle)
{
    return 6.0 * circle.radius();
}
inline void grow(Circle* circle, double by)
{
    circle->setRadius(circle->radius() + by);
}

class Polyline
{
public:
    std::vector<Point> points;

    int tagCount() const { return static_cast<int>(tags.size()); }
    // A negative index turns into a huge unsigned one, so at() throws std::out_of_range for it as
    // well as for an index past the end.
    std::string tag(int i) const { return tags.at(static_cast<std::size_t>(i)); }
    void setTag(int i, const std::string& tag) { tags.at(static_cast<std::size_t>(i)) = tag; }
    void addTag(const std::string& tag) { tags.push_back(tag); }

    double weight(int segment, Color channel) const { return weights[slot(segment, channel)]; }
    void setWeight(int segment, Color channel, double weight) { weights[slot(segment, channel)] = weight; }
    void clearWeight(int segment, Color channel) { weights[slot(segment, channel)] = 0.0; }

private:
    // Maps a segment and channel to a place in the six weights, three per segment: segment 1 with
    // Red gives 1 * 3 + 2 = 5, the last. A segment other than 0 or 1 throws, but the channel is
    // not checked, so it must be a declared Color.
    static std::size_t slot(int segment, Color channel)
    {
        if (segment < 0 || segment > 1)
            throw std::out_of_range("no segment " + std::to_string(segment));
        return static_cast<std::size_t>(segment * 3 + static_cast<int>(channel));
    }

    std::vector<std::string> tags;
    double weights[6] = {};
};

/// An attribute of the tests' own, carried by members.
struct UnitAttribute : vlmKalidor::CustomAttribute
{
    explicit UnitAttribute(std::string unit) : unit(std::move(unit)) {}
    std::string unit;
};

inline const vlmKalidor::EnumReflector<Color> colorReflector("geo::Color", [](auto& r) {
    r.help("A colour", "One of three primaries.").declaringFile(__FILE__);
    r.label(Color::Red, "Red").label(Color::Green, "Green").label(Color::Blue, "Blue");
});

inline const vlmKalidor::ValueClassReflector<Point> pointReflector("geo::Point", [](auto& r) {
    r.attribute(new UnitAttribute("mm"));
    r.comparator(new vlmKalidor::PartialOrderComparator<Point>());
    // The lambda's parameter is auto, so the template keyword is needed before a member called
    // with explicit template arguments. Circle and Rectangle name their builder type and do
    // without it.
    r.template constructor<double, double>({{"x", 0.0}, {"y", 0.0}});
    r.property("x", &Point::x).property("y", &Point::y);
    r.method("distanceTo", &Point::distanceTo, {"other"});
    r.method("scale", &Point::scale, {"factor"});
});

inline const vlmKalidor::ObjectReflector<Shape> shapeReflector("geo::Shape", [](auto& r) {
    r.help("A plane figure").declaringFile(__FILE__);
    // A pointer to a virtual member still dispatches on the object, so calling this on a Circle
    // runs Circle::area.
    r.method("area", &Shape::area, vlmKalidor::MethodInfo::VS_PURE_VIRTUAL)
        .help("The area", "In square units.");
    r.method("describe", &Shape::describe, vlmKalidor::MethodInfo::VS_VIRTUAL);
    r.method("moveBy", &Shape::moveBy, {"dx", {"dy", 0.0}});
    r.method("isLargerThan", &Shape::isLargerThan, {"other"});
    r.method("corners", &Shape::corners, {"lowerLeft", "upperRight"});
    r.staticMethod("unitSquare", &Shape::unitSquare, {{"color", Color::Green}});
    r.property("name", &Shape::name, &Shape::setName).attribute(new UnitAttribute("label"));
    // The member is const, so this property can be read but not assigned, unlike color and origin
    // below.
    r.property("kind", &Shape::kind);
    r.property("color", &Shape::color);
    r.property("origin", &Shape::origin);
    r.property("area", &Shape::area);
});

inline const vlmKalidor::ObjectReflector<Circle>
    circleReflector("geo::Circle", [](vlmKalidor::ObjectBuilder<Circle>& r) {
        r.base<Shape>();
        r.constructor<double, Color>({"radius", "color"}).help("A circle of a colour");
        // Passes the radius alone, so the colour comes from the C++ default argument, Red.
        r.constructor<double>({{"radius", 1.0}});
        r.method("area", &Circle::area, vlmKalidor::MethodInfo::VS_VIRTUAL);
        r.method("circumference", &circumference);
        r.method("diameter", [](const Circle& circle) { return 2.0 * circle.radius(); });
        r.method("grow", &grow, {"by"});
        r.property("radius", &Circle::radius, &Circle::setRadius)
            .help("The radius", "Half the diameter.")
            .attribute(new UnitAttribute("m"))
            .attribute(new vlmKalidor::DefaultValueAttribute(vlmKalidor::Value(1.0)));
        r.property("diameter", [](const Circle& circle) { return 2.0 * circle.radius(); });
    });

inline const vlmKalidor::ObjectReflector<Rectangle>
    rectangleReflector("geo::Rectangle", [](vlmKalidor::ObjectBuilder<Rectangle>& r) {
        r.base<Shape>();
        r.constructor<double, double>({"width", "height"});
        r.method("area", &Rectangle::area, vlmKalidor::MethodInfo::VS_VIRTUAL);
        r.method("resize", &Rectangle::resize, {"width", "height"});
        // Arguments past the parameters are ignored, so the longer overload
        // comes first: it wins a tie against the shorter one.
        r.method("scale", vlmKalidor::overload<void(double, double)>(&Rectangle::scale), {"fx", "fy"});
        r.method("scale", vlmKalidor::overload<void(double)>(&Rectangle::scale), {"factor"});
        r.property("width", &Rectangle::width);
    });

inline const vlmKalidor::ValueClassReflector<Polyline> polylineReflector("geo::Polyline", [](auto& r) {
    r.template constructor<>();
    r.arrayProperty("points", &Polyline::points);
    r.arrayProperty(
        "tags", [](const Polyline& line) { return line.tagCount(); }, &Polyline::tag, &Polyline::setTag,
        &Polyline::addTag);
    // The getter, setter and clearing function take the same two indices in the same order, named
    // here. Clearing stores 0.0, which is also what a weight never set reads as.
    r.indexedProperty("weight", &Polyline::weight, &Polyline::setWeight, &Polyline::clearWeight,
                      {"segment", "channel"});
});

} // namespace geo

#endif
