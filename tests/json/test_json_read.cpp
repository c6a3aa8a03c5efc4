// Reading: round trips, construction from keys, options, and the errors of
// hostile documents with their places; no failed read leaves an object behind.

#include "Model.h"

#include <vlmKalidor/Json.h>

#include <ThrownMessage.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace vlmKalidor;
using namespace model;

namespace {

// Registers the model before each test and afterwards checks that no shape is alive. A test must
// therefore destroy what it reads; shapes local to a test body are gone by the time TearDown runs.
class JsonRead : public ::testing::Test
{
protected:
    void SetUp() override { registerModel(); }
    void TearDown() override { EXPECT_EQ(Shape::live, 0); }
};

// Returns the message of the JsonException that reading the text raises. The value read is
// discarded, so this suits documents expected to fail; one that succeeded with a Drawing would
// leave it allocated.
std::string readError(const std::string& text, const Type& type,
                      const json::Options& options = json::Options())
{
    return testsupport::messageOf<json::JsonException>([&] { json::fromJsonText(text, type, options); });
}

/// Reads a drawing, checks that writing it again gives the same text, and
/// releases it.
std::string roundTrip(const std::string& text)
{
    // The Value refers to a heap-allocated Drawing that it does not release by itself.
    // destroyInstance deletes it, and the Drawing's destructor then deletes the shapes.
    Value drawing = json::fromJsonText(text, typeOf<Drawing>());
    const std::string again = json::toJsonText(drawing);
    EXPECT_TRUE(destroyInstance(drawing));
    return again;
}

} // namespace

TEST_F(JsonRead, EveryScalarKindComesBackEqual)
{
    // Members get values at the edge of their type or ones that need special care in JSON text, so
    // that a lossy conversion shows up in the comparison.
    Scalars s;
    s.flag = true;
    // A quote has to be escaped inside a JSON string.
    s.letter = '"';
    s.wide = L'\u20ac';
    s.tiny = -1;
    // 200 is above 127, so a detour through signed char would turn it negative.
    s.byte = 200;
    s.small = std::numeric_limits<short>::min();
    s.usmall = 40000;
    s.number = std::numeric_limits<int>::max();
    s.unumber = std::numeric_limits<unsigned int>::max();
    s.big = std::numeric_limits<long>::min();
    s.ubig = std::numeric_limits<unsigned long>::max();
    s.huge = std::numeric_limits<long long>::max();
    // This maximum does not fit a signed 64-bit integer, so it has to be carried as unsigned all
    // the way.
    s.uhuge = std::numeric_limits<unsigned long long>::max();
    s.single = 3.4e38f;
    // The smallest positive double, a subnormal, which would become zero if digits or exponent
    // range were lost.
    s.real = 5e-324;
    // Where long double is wider than double, 0.1L differs from 0.1, so passing through a double
    // would break equality.
    s.extended = 0.1L;
    s.text = "tab\there";
    // The first character lies outside the basic plane: it takes four bytes in UTF-8 and, where
    // wchar_t has 16 bits, two units.
    s.wtext = L"\U0001F600 smile";
    // 9 has no label, so it must survive as a number. The cast is valid because Tone's underlying
    // type is int.
    s.tone = static_cast<Tone>(9);
    for (const Scalars& original : {Scalars(), s})
    {
        const Value back = json::fromJsonText(json::toJsonText(Value(original)), typeOf<Scalars>());
        EXPECT_TRUE(extract<const Scalars&>(back) == original);
    }
}

TEST_F(JsonRead, DrawingComesBackWithItsShapesAsTheirClasses)
{
    // The text must match the writer's output exactly: property order, "2.0" rather than "2", and
    // areas that agree with the classes. For the circle that is 3 * 2.5 * 2.5 = 18.75, for the
    // square 3 * 3 = 9.
    const std::string text =
        R"({"title":"sky","background":"High","origin":{"x":-1.5,"y":2.0},"stamp":"23:59","shapes":[)"
        R"({"@type":"model::Circle","tone":"Low","label":"sun","area":18.75,"radius":2.5},)"
        R"({"@type":"model::Square","tone":"Mid","label":"","area":9.0,"side":3.0},)"
        R"({"@type":"model::Polygon","tone":"Mid","label":"","area":0.0,"vertices":[{"x":0.0,"y":0.0},)"
        R"({"x":1.0,"y":0.5}]}]})";
    // Catching the library's exception here puts its message into the failure report.
    try
    {
        EXPECT_EQ(roundTrip(text), text);
    }
    catch (const Exception& e)
    {
        FAIL() << e.getMessage();
    }

    Value drawing = json::fromJsonText(text, typeOf<Drawing>());
    // The reference points into the instance behind the Value, so it must not be used after
    // destroyInstance below.
    const Drawing& read = *extract<Drawing*>(drawing);
    ASSERT_EQ(read.count(), 3);
    // shape(0) returns a Shape pointer; the cast shows that the "@type" tag chose the class of the
    // object created.
    const auto* sun = dynamic_cast<const Circle*>(read.shape(0));
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->radius(), 2.5);
    EXPECT_EQ(sun->tone, Tone::Low);
    EXPECT_EQ(read.stamp, (Stamp{23, 59}));
    destroyInstance(drawing);
}

TEST_F(JsonRead, PointerOfABaseClassComesBackAsTheTaggedClass)
{
    Circle circle(4);
    // The cast makes the declared type Shape* while the object is a Circle. Reading as Shape* can
    // then pick the right class only from the tag in the document.
    const nlohmann::json document = json::toJson(Value(static_cast<Shape*>(&circle)));
    Value back = json::fromJson(document, typeOf<Shape*>());
    // The Value keeps two types: the declared pointer type that was asked for and, checked next,
    // the class of the object it points to.
    EXPECT_EQ(&back.getType(), &typeOf<Shape*>());
    EXPECT_EQ(&back.getInstanceType(), &typeOf<Circle>());
    EXPECT_EQ(dynamic_cast<const Circle*>(extract<Shape*>(back))->radius(), 4.0);
    destroyInstance(back);
    // A null comes back as a null pointer.
    const Value none = json::fromJsonText("null", typeOf<Shape*>());
    EXPECT_TRUE(none.isNullPointer());
}

TEST_F(JsonRead, IndexedEntriesComeBackFromObjectsAndPairs)
{
    Palette palette;
    // All three tones are named, one of them with an empty string. An unset tone also reads as "",
    // so leaving one out could bring back a map with an extra entry and fail the whole-map
    // comparison below.
    palette.names = {{Tone::High, "bright"}, {Tone::Low, "dark"}, {Tone::Mid, ""}};
    palette.mixes = {{{Tone::Low, Tone::High}, 0.5}, {{Tone::High, Tone::Mid}, 2.0}};
    palette.stock = {{"pear", 5}, {"apple", 3}};
    const Value back = json::fromJson(json::toJson(Value(palette)), typeOf<Palette>());
    const Palette& read = extract<const Palette&>(back);
    EXPECT_EQ(read.names, palette.names);
    EXPECT_EQ(read.stock, palette.stock);
    // The two entries are looked up instead of comparing the maps, because the getter yields 0.0
    // for unset pairs and such entries may come back as well.
    EXPECT_EQ(read.mixes.at({Tone::Low, Tone::High}), 0.5);
    EXPECT_EQ(read.mixes.at({Tone::High, Tone::Mid}), 2.0);
    // A one-index property takes pairs too.
    const Value pairs =
        json::fromJsonText(R"({"name":[["Mid","grey"]],"stock":[["fig",1]]})", typeOf<Palette>());
    EXPECT_EQ(extract<const Palette&>(pairs).names.at(Tone::Mid), "grey");
    EXPECT_EQ(extract<const Palette&>(pairs).stock.at("fig"), 1);
}

TEST_F(JsonRead, ConstructorTakesTheKeysThatNameItsParameters)
{
    // Square has no default constructor; its side is read-only.
    Value square = json::fromJsonText(R"({"side":4,"label":"box","area":16})", typeOf<Square>());
    // The side can come only from the constructor. The label is set afterwards through its
    // property, and "area" is accepted without being stored.
    EXPECT_EQ(extract<Square*>(square)->side(), 4.0);
    EXPECT_EQ(extract<Square*>(square)->label, "box");
    destroyInstance(square);
    // Missing keys keep what the constructor gives.
    Value circle = json::fromJsonText("{}", typeOf<Circle>());
    EXPECT_EQ(extract<Circle*>(circle)->radius(), 1.0);
    destroyInstance(circle);
    const Value point = json::fromJsonText(R"({"y":3})", typeOf<Point>());
    EXPECT_TRUE(extract<const Point&>(point) == (Point{0, 3}));
}

TEST_F(JsonRead, OptionsDecideOnUnknownAndMissingKeys)
{
    json::Options lenient;
    lenient.unknownKeys = json::UnknownKeys::Ignore;
    const Value point = json::fromJsonText(R"({"x":1,"z":2})", typeOf<Point>(), lenient);
    // "z" is skipped, and y, which has no key, keeps the constructor's default of 0.
    EXPECT_TRUE(extract<const Point&>(point) == (Point{1, 0}));
    // With default options an unknown key is an error, and the place names the key itself.
    EXPECT_EQ(readError(R"({"x":1,"z":2})", typeOf<Point>()), "/z: type `model::Point' has no property `z'");

    json::Options strict;
    strict.missingKeys = json::MissingKeys::Fail;
    // The message has no place in front because the incomplete object is the root of the document.
    EXPECT_EQ(readError(R"({"x":1})", typeOf<Point>(), strict),
              "the key `y' of type `model::Point' is missing");
    // Both x and y are missing here as well, but the unknown key "p" is what gets reported.
    EXPECT_EQ(readError(R"({"p":{"x":1}})", typeOf<Point>(), strict),
              "/p: type `model::Point' has no property `p'");
}

TEST_F(JsonRead, IntoAnExistingInstanceReplacesWhatTheKeysName)
{
    Drawing drawing;
    drawing.title = "old";
    drawing.add(new Circle(1));
    drawing.add(new Circle(2));
    // Wrapping a pointer makes the read act on this local drawing, so nothing has to be destroyed
    // through the Value.
    Value instance(&drawing);
    // The array is replaced, not extended: both circles go and one square remains, hence a count
    // of 1. The title has no key and stays "old".
    json::fromJsonTextInto(R"({"shapes":[{"@type":"model::Square","side":2}],"background":"Mid"})", instance);
    EXPECT_EQ(drawing.title, "old");
    EXPECT_EQ(drawing.background, Tone::Mid);
    ASSERT_EQ(drawing.count(), 1);
    EXPECT_NE(dynamic_cast<const Square*>(drawing.shape(0)), nullptr);

    // An existing instance cannot change its class, so a tag naming a different one is refused at
    // "/@type".
    const std::string wrongTag = testsupport::messageOf<json::JsonException>(
        [&] { json::fromJsonTextInto(R"({"@type":"model::Circle"})", instance); });
    EXPECT_EQ(wrongTag, "/@type: the instance is of type `model::Drawing', not of type `model::Circle'");

    Circle circle;
    Value target(&circle);
    // The circle already exists, so the radius goes through setRadius. Its std::invalid_argument
    // comes out as a JsonException whose place is the key, "/radius".
    const std::string refused = testsupport::messageOf<json::JsonException>(
        [&] { json::fromJsonTextInto(R"({"label":"x","radius":-1})", target); });
    EXPECT_EQ(refused, "/radius: negative radius");
    Value empty;
    EXPECT_EQ(testsupport::messageOf<json::JsonException>([&] { json::fromJsonTextInto("{}", empty); }),
              "cannot read into an empty value");
}

TEST_F(JsonRead, ErrorsNameThePlaceAndLeaveNothingBehind)
{
    // One hostile document, the type to read it as, and the whole message expected. The type is
    // held by reference because its identity matters.
    struct Case
    {
        const char* text;
        const Type& type;
        const char* message;
    };
    const Type& drawing = typeOf<Drawing>();
    const Type& scalars = typeOf<Scalars>();
    // Places are JSON Pointers, so the key "a/b~c" appears as "a~1b~0c". When a constructor
    // throws, the place is the object ("/shapes/1"), as opposed to a failing setter, where it is
    // the key. The first case fails at the third shape, after two valid ones. Number cases sit
    // just past a limit: 2147483648 is one more than a 32-bit int holds, 9223372036854775808 one
    // more than a 64-bit long long, and 1e39 exceeds float's maximum of about 3.4e38.
    const Case cases[] = {
        {R"({"shapes":[{"@type":"model::Circle"},{"@type":"model::Square","side":1},)"
         R"({"@type":"model::Circle","radius":"big"}]})",
         drawing, "/shapes/2/radius: cannot convert from type `std::string' to type `double'"},
        {R"({"shapes":[{"@type":"model::Circle"},{"@type":"model::Circle","radius":-1}]})", drawing,
         "/shapes/1: negative radius"},
        {R"({"shapes":[{"radius":1}]})", drawing,
         "/shapes/0: cannot create instances of abstract type `model::Shape'"},
        {R"({"shapes":[{"@type":"model::Hexagon"}]})", drawing,
         "/shapes/0/@type: type `model::Hexagon' not found"},
        {R"({"shapes":[{"@type":"model::Point"}]})", drawing,
         "/shapes/0/@type: type `model::Point' is not derived from type `model::Shape'"},
        {R"({"shapes":[{"@type":7}]})", drawing,
         "/shapes/0/@type: cannot convert from type `long long int' to type `std::string'"},
        {R"({"shapes":[{"@type":"model::Square"}]})", drawing,
         "/shapes/0: could not find a suitable constructor in type `model::Square'"},
        {R"({"shapes":[{"@type":"model::Circle","rim":1}]})", drawing,
         "/shapes/0/rim: type `model::Circle' has no property `rim'"},
        {R"({"shapes":{}})", drawing,
         "/shapes: cannot convert from a JSON object to an array of type `model::Shape *'"},
        {R"({"shapes":[5]})", drawing,
         "/shapes/0: cannot convert from type `long long int' to type `model::Shape *'"},
        {R"({"a/b~c":1})", typeOf<Point>(), "/a~1b~0c: type `model::Point' has no property `a/b~c'"},
        {R"({"titel":"x"})", drawing, "/titel: type `model::Drawing' has no property `titel'"},
        {R"({"title":null})", drawing, "/title: cannot convert from null to type `std::string'"},
        {R"({"background":"Purple"})", drawing,
         "/background: \"Purple\" is not a label of type `model::Tone'"},
        {R"({"background":"Low High"})", drawing,
         "/background: \"Low High\" is not a label of type `model::Tone'"},
        {R"({"background":true})", drawing,
         "/background: cannot convert from type `bool' to type `model::Tone'"},
        {R"({"origin":{"x":"1"}})", drawing,
         "/origin/x: cannot convert from type `std::string' to type `double'"},
        {R"({"origin":[1,2]})", drawing, "/origin: cannot convert from a JSON array to type `model::Point'"},
        {R"({"stamp":"25:00"})", drawing, "/stamp: cannot read \"25:00\" as type `model::Stamp'"},
        {R"({"stamp":"10:00 pm"})", drawing, "/stamp: cannot read \"10:00 pm\" as type `model::Stamp'"},
        {"5", drawing, "cannot convert from type `long long int' to type `model::Drawing'"},
        {R"({"number":2147483648})", scalars, "/number: the number 2147483648 does not fit type `int'"},
        {R"({"number":1.5})", scalars, "/number: the number 1.5 does not fit type `int'"},
        {R"({"number":"1"})", scalars, "/number: cannot convert from type `std::string' to type `int'"},
        {R"({"byte":-1})", scalars, "/byte: the number -1 does not fit type `unsigned char'"},
        {R"({"uhuge":-1})", scalars, "/uhuge: the number -1 does not fit type `unsigned long long int'"},
        {R"({"huge":9223372036854775808})", scalars,
         "/huge: the number 9223372036854775808 does not fit type `long long int'"},
        {R"({"flag":1})", scalars, "/flag: cannot convert from type `long long int' to type `bool'"},
        {R"({"single":1e39})", scalars, "/single: the number 1e+39 does not fit type `float'"},
        {R"({"letter":"ab"})", scalars, "/letter: the string \"ab\" is not one character of type `char'"},
        {R"({"extended":"x"})", scalars, "/extended: cannot read \"x\" as type `long double'"},
        {R"({"tone":99999999999})", scalars,
         "/tone: the number 99999999999 is not a value of type `model::Tone'"},
        {R"({"name":{"Purple":"x"}})", typeOf<Palette>(),
         "/name/Purple: \"Purple\" is not a label of type `model::Tone'"},
        {R"({"mix":[["Low",1]]})", typeOf<Palette>(),
         "/mix/0/0: the indices of an entry are an array of 2 values"},
        {R"({"mix":[1]})", typeOf<Palette>(), "/mix/0: an entry is an array of an index and a value"},
        {R"({"next":{"next":5}})", typeOf<Node>(),
         "/next/next: cannot convert from type `long long int' to type `model::Node *'"},
        {"{", drawing,
         "parse error at line 1, column 2: syntax error while parsing object key - unexpected end of input; "
         "expected string literal"},
        {"{\"title\":\"\xff\"}", drawing,
         "parse error at line 1, column 11: syntax error while parsing value - invalid string: ill-formed "
         "UTF-8 "
         "byte; last read: '\"\xff'"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(readError(c.text, c.type), c.message) << c.text;
        // Checked inside the loop as well as in TearDown, so that a leftover shape is pinned to
        // the document that caused it.
        EXPECT_EQ(Shape::live, 0) << c.text;
    }
}

TEST_F(JsonRead, NestingBeyondTheLimitIsRefused)
{
    // 100000 nested arrays would exhaust the stack of a naive recursive reader. The default limit
    // of 128 must stop it first, and the error then concerns the document as a whole, with no
    // place.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    EXPECT_EQ(readError(deep, typeOf<Drawing>()), "the document is nested deeper than 128 levels");

    json::Options shallow;
    shallow.maxDepth = 3;
    // Exactly at the limit: the root object is level 1, "next" level 2 and its "next" level 3. The
    // string "c" adds no level.
    Value chain = json::fromJsonText(R"({"next":{"next":{"name":"c"}}})", typeOf<Node>(), shallow);
    EXPECT_EQ(extract<Node*>(chain)->next->next->name, "c");
    // Deleting the first node deletes the chain, since a Node deletes its next one.
    destroyInstance(chain);
    // The innermost empty object is level 4, so even without content it goes over the limit of 3.
    EXPECT_EQ(readError(R"({"next":{"next":{"next":{}}}})", typeOf<Node>(), shallow),
              "the document is nested deeper than 3 levels");
    // Built in code, a document meets the same limit where reading enters it.
    const nlohmann::json document = nlohmann::json::parse(R"({"next":{"next":{"next":{}}}})");
    // No text is parsed in this call, so the limit is met while walking the values, where the
    // place is known. That is why this message starts with "/next/next/next" and the one above
    // does not.
    EXPECT_EQ(testsupport::messageOf<json::JsonException>(
                  [&] { json::fromJson(document, typeOf<Node>(), shallow); }),
              "/next/next/next: the document is nested deeper than 3 levels");
}
