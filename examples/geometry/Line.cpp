#include "Line.h"

#include <cmath>
#include <stdexcept>

namespace geo {

Line::Line(const Point& a, const Point& b) : first(a), second(b)
{
    if (a == b)
        throw std::invalid_argument("a line needs two different points");
}

Point Line::a() const
{
    return first;
}

Point Line::b() const
{
    return second;
}

double Line::distanceTo(const Point& point) const
{
    // Twice the area of the triangle the three points span, over its base.
    const double dx = second.x - first.x;
    const double dy = second.y - first.y;
    return std::fabs(dx * (point.y - first.y) - dy * (point.x - first.x)) / std::hypot(dx, dy);
}

} // namespace geo
