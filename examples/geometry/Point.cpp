/*
 * Makes, compares, measures and streams points; operator<< writes the form that operator>> parses.
 */
#include "Point.h"

#include <cmath>

namespace geo {

Point::Point(double x, double y) : x(x), y(y) {}

Point Point::polar(double radius, double degrees)
{
    // acos(-1.0) is pi, so 180 degrees become about 3.14159 radians.
    const double radians = degrees * std::acos(-1.0) / 180.0;
    return Point(radius * std::cos(radians), radius * std::sin(radians));
}

double Point::distanceTo(const Point& other) const
{
    return std::hypot(other.x - x, other.y - y);
}

bool operator==(const Point& left, const Point& right)
{
    // Compares exactly, without a tolerance, so rounding in polar can make points differ.
    return left.x == right.x && left.y == right.y;
}

std::ostream& operator<<(std::ostream& stream, const Point& point)
{
    return stream << '(' << point.x << ", " << point.y << ')';
}

std::istream& operator>>(std::istream& stream, Point& point)
{
    char open = 0;
    char comma = 0;
    char close = 0;
    double x = 0.0;
    double y = 0.0;
    // Parses into locals, so a failure halfway leaves `point` alone; characters already read stay
    // consumed.
    if (stream >> open >> x >> comma >> y >> close && open == '(' && comma == ',' && close == ')')
        point = Point(x, y);
    else
        stream.setstate(std::ios::failbit);
    return stream;
}

} // namespace geo
