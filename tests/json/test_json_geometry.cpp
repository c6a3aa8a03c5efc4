// The geometry hierarchy of the registration tests, written and read back
// with no code of its own.

#include "../registration/Geometry.h"

#include <vlmKalidor/Json.h>

#include <gtest/gtest.h>

using namespace vlmKalidor;

TEST(JsonGeometry, CircleAndPolylineComeBackEqual)
{
    geo::Circle circle(2.0, geo::Color::Green);
    circle.setName("wheel");
    circle.origin = geo::Point{1.5, -2};
    const std::string text = json::toJsonText(Value(&circle));
    EXPECT_EQ(text,
              R"({"name":"wheel","kind":"circle","color":"Green","origin":{"x":1.5,"y":-2.0},"area":12.0,)"
              R"("radius":2.0,"diameter":4.0})");
    // The constructor (radius, color) takes two of the keys; kind, area and
    // diameter are computed and skipped.
    Value back = json::fromJsonText(text, typeOf<geo::Circle>());
    EXPECT_EQ(json::toJsonText(back), text);
    destroyInstance(back);
    EXPECT_EQ(geo::Shape::live, 1);

    geo::Polyline line;
    line.points = {geo::Point{0, 0}, geo::Point{3, 4}};
    line.addTag("a");
    line.addTag("b");
    const Value copy = json::fromJson(json::toJson(Value(line)), typeOf<geo::Polyline>());
    EXPECT_EQ(extract<const geo::Polyline&>(copy).points, line.points);
    EXPECT_EQ(extract<const geo::Polyline&>(copy).tagCount(), 2);
    EXPECT_EQ(extract<const geo::Polyline&>(copy).tag(1), "b");
}
