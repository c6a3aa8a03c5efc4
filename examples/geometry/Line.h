#ifndef GEO_LINE_H
#define GEO_LINE_H

#include "Point.h"

namespace geo {

/// The straight line through two distinct points. It has no default: a
/// line needs its two points.
class Line
{
public:
    /// @throws std::invalid_argument when the points are the same.
    Line(const Point& a, const Point& b);

    Point a() const;
    Point b() const;
    /// The distance from a point to the nearest point of the line.
    double distanceTo(const Point& point) const;

private:
    Point first;
    Point second;
};

} // namespace geo

#endif
