#ifndef VLMKALIDOR_TESTS_JSON_MODEL_H
#define VLMKALIDOR_TESTS_JSON_MODEL_H

// A small model for the JSON tests: every built-in scalar kind in a value
// class, a value type written as text, an abstract polymorphic base with
// derived classes, a drawing that owns its shapes through pointers, indexed
// properties keyed by an enumeration and by strings, and a linked node that
// can form cycles, and a kit of standard library members (containers,
// optionals, smart pointers). Shape::live counts the shapes alive, so that tests see
// whether a failed read left one behind.

#include <vlmKalidor/Registration.h>
#include <vlmKalidor/vlmKalidor.h>

#include <array>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace model {

enum class Tone
{
    Low = 0,
    Mid = 1,
    High = 2
};

struct Scalars
{
    bool flag = false;
    char letter = 'a';
    wchar_t wide = L'a';
    signed char tiny = 0;
    unsigned char byte = 0;
    short small = 0;
    unsigned short usmall = 0;
    int number = 0;
    unsigned int unumber = 0;
    long big = 0;
    unsigned long ubig = 0;
    long long huge = 0;
    unsigned long long uhuge = 0;
    float single = 0;
    double real = 0;
    long double extended = 0;
    std::string text;
    std::wstring wtext;
    Tone tone = Tone::Low;

    bool operator==(const Scalars& other) const;
};

struct Point
{
    double x = 0;
    double y = 0;
    bool operator==(const Point& other) const { return x == other.x && y == other.y; }
};

/// A time of day, written and read as "hh:mm"; it has no properties.
struct Stamp
{
    int hour = 0;
    int minute = 0;
    bool operator==(const Stamp& other) const { return hour == other.hour && minute == other.minute; }
};
std::ostream& operator<<(std::ostream& stream, const Stamp& stamp);
std::istream& operator>>(std::istream& stream, Stamp& stamp);

class Shape
{
public:
    static int live;

    Shape() { ++live; }
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;
    virtual ~Shape() { --live; }

    virtual double area() const = 0;

    Tone tone = Tone::Mid;
    std::string label;
};

class Circle : public Shape
{
public:
    explicit Circle(double radius = 1.0) { setRadius(radius); }
    double area() const override { return 3.0 * r * r; }
    double radius() const { return r; }
    /// @throws std::invalid_argument for a negative radius.
    void setRadius(double radius)
    {
        if (radius < 0)
            throw std::invalid_argument("negative radius");
        r = radius;
    }

private:
    double r = 1.0;
};

/// Made only from its side: no default constructor.
class Square : public Shape
{
public:
    explicit Square(double side) : s(side) {}
    double area() const override { return s * s; }
    double side() const { return s; }

private:
    double s;
};

class Polygon : public Shape
{
public:
    double area() const override { return 0.0; }
    std::vector<Point> vertices;
};

/// Owns its shapes.
class Drawing
{
public:
    Drawing() = default;
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    ~Drawing()
    {
        for (Shape* shape : shapes)
            delete shape;
    }

    int count() const { return static_cast<int>(shapes.size()); }
    Shape* shape(int i) const { return shapes.at(static_cast<std::size_t>(i)); }
    /// Takes the shape over.
    void add(Shape* shape) { shapes.push_back(shape); }
    void remove(int i)
    {
        delete shapes.at(static_cast<std::size_t>(i));
        shapes.erase(shapes.begin() + i);
    }

    std::string title;
    Tone background = Tone::Low;
    Point origin;
    Stamp stamp;

private:
    std::vector<Shape*> shapes;
};

/// Indexed properties: a name per tone (an object keyed by label), a mix
/// per pair of tones (pairs), a stock per item name (an object keyed by
/// string, through a custom index handler), and a weight per int, which
/// has no value set and is left out.
struct Palette
{
    std::map<Tone, std::string> names;
    std::map<std::pair<Tone, Tone>, double> mixes;
    std::map<std::string, int> stock;
    std::map<int, double> weights;
};

/// Owns the next node.
class Node
{
public:
    Node() = default;
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node() { delete next; }

    std::string name;
    Node* next = nullptr;
};

/// Two pointers that it does not own, for shared references.
struct Link
{
    Node* left = nullptr;
    Node* right = nullptr;
};

/// Held by shared pointer.
struct Tag
{
    std::string word;
};

/// Members of standard library types: containers as array, indexed and
/// simple properties, optionals, and smart pointers.
class Kit
{
public:
    std::vector<int> counts;
    std::set<std::string> words;
    std::array<int, 2> corners{{0, 0}};
    std::map<std::string, Point> places;
    std::map<int, std::string> numbered;
    std::map<Tone, std::vector<int>> levels;
    std::optional<Tone> accent;
    std::optional<std::string> note;
    std::unique_ptr<Circle> owned;
    std::shared_ptr<Tag> tag;
    std::vector<std::shared_ptr<Tag>> tags;

    std::vector<Point> path() const { return {{0, 1}, {2, 3}}; }
};

/// Registers the model; idempotent.
void registerModel();

} // namespace model

#endif
