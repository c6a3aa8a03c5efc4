#ifndef GEO_POINT_H
#define GEO_POINT_H

#include <istream>
#include <ostream>

namespace geo {

/// A point of the plane, written and read as "(x, y)".
class Point
{
public:
    Point() = default;
    Point(double x, double y);

    /// The point at `radius` from the origin in the direction `degrees`
    /// (counter-clockwise from the x axis).
    static Point polar(double radius, double degrees);

    double distanceTo(const Point& other) const;

    double x = 0.0;
    double y = 0.0;
};

bool operator==(const Point& left, const Point& right);
std::ostream& operator<<(std::ostream& stream, const Point& point);
/// Reads "(x, y)"; anything else sets the stream's fail state and leaves
/// `point` as it was.
std::istream& operator>>(std::istream& stream, Point& point);

} // namespace geo

#endif
