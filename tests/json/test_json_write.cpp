// Writing: what each kind of value becomes, and the values that cannot be
// written.

#include "Model.h"

#include <vlmKalidor/Json.h>

#include <ThrownMessage.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

using namespace vlmKalidor;
using namespace model;

namespace {

// Compares the JSON written for Values with exact text, and checks the messages for values that
// have no JSON form. Besides the model registered in SetUp(), it uses two small class families
// registered by static reflectors: the parcels test reading through adjusted base pointers, the
// badges the position of the type key. json::toJsonText() gives members in registration order,
// base classes first, whereas json::toJson() yields a document sorted by name, so some tests check
// both. writeError() returns the message of a write that must throw, which starts with the path of
// the refused value unless that is the root.
class JsonWrite : public ::testing::Test
{
protected:
    void SetUp() override { registerModel(); }
};

std::string writeError(const Value& value, const json::Options& options = json::Options())
{
    return testsupport::messageOf<json::JsonException>([&] { json::toJson(value, options); });
}

// The string and the virtual destructor give this first base a size, which moves Sized away from
// the start of a Parcel. A member read through an unadjusted pointer would then come from the
// wrong address.
struct Padding
{
    virtual ~Padding() = default;
    std::string filler;
};
// Being polymorphic lets the class of the whole object be found from a Sized*.
struct Sized
{
    virtual ~Sized() = default;
    int size = 0;
};
// Sized is Parcel's second base, so a Parcel* and its Sized* differ.
struct Parcel : Padding, Sized
{
    // Computed, so it has a getter and no setter: weight 3 gives 30 and weight 5 gives 50 in the
    // expected texts.
    int volume() const { return 10 * weight; }
    int weight = 0;
    std::string note;
};
// Parcel lies between Crate and the bases.
struct Crate : Parcel
{
    int slots = 0;
};

// Registered without properties, so `filler` does not appear in the output of a Parcel.
const ObjectReflector<Padding> paddingReflector("parcels::Padding", [](ObjectBuilder<Padding>&) {});
const ObjectReflector<Sized> sizedReflector("parcels::Sized", [](ObjectBuilder<Sized>& r) {
    r.property("size", &Sized::size);
});
const ObjectReflector<Parcel> parcelReflector("parcels::Parcel", [](ObjectBuilder<Parcel>& r) {
    r.base<Padding>().base<Sized>();
    r.property("weight", &Parcel::weight).property("note", &Parcel::note).property("volume", &Parcel::volume);
});
// Names Parcel alone as base; `size` must be reached through Parcel's own bases.
const ObjectReflector<Crate> crateReflector("parcels::Crate", [](ObjectBuilder<Crate>& r) {
    r.base<Parcel>();
    r.property("slots", &Crate::slots);
});

struct Badge
{
    virtual ~Badge() = default;
    std::string text;
};
// Names that sort before and after the type key, and one that is not read.
struct Medal : Badge
{
    void engrave(int value) { engraved = value; }
    int rank = 0;
    int grade = 0;
    int engraved = 0;
};
// A member named as the type key takes its place.
struct Ribbon : Badge
{
    std::string kind;
};

const ObjectReflector<Badge> badgeReflector("badges::Badge", [](ObjectBuilder<Badge>& r) {
    r.property("text", &Badge::text);
});
const ObjectReflector<Medal> medalReflector("badges::Medal", [](ObjectBuilder<Medal>& r) {
    r.base<Badge>();
    // The null getter makes `engraved` write-only, so the writer has nothing to read and leaves it
    // out.
    r.property("Zrank", &Medal::rank).property("engraved", nullptr, &Medal::engrave);
    r.property("!grade", &Medal::grade);
});
const ObjectReflector<Ribbon> ribbonReflector("badges::Ribbon", [](ObjectBuilder<Ribbon>& r) {
    r.base<Badge>();
    // This property has the same name as the key that marks a derived class, so the two compete
    // for one place.
    r.property("@type", &Ribbon::kind);
});

} // namespace

TEST_F(JsonWrite, ScalarsAreExactNumbersStringsAndLabels)
{
    Scalars s;
    s.flag = true;
    s.letter = 'x';
    s.wide = L'\u00e9';
    // The signed and unsigned char types are written as numbers, while plain char and wchar_t
    // become strings of one character.
    s.tiny = std::numeric_limits<signed char>::min();
    s.byte = std::numeric_limits<unsigned char>::max();
    s.small = std::numeric_limits<short>::min();
    s.usmall = std::numeric_limits<unsigned short>::max();
    s.number = std::numeric_limits<int>::min();
    s.unumber = std::numeric_limits<unsigned int>::max();
    // The expected text takes long to be 64 bits wide.
    s.big = std::numeric_limits<long>::min();
    s.ubig = std::numeric_limits<unsigned long>::max();
    s.huge = std::numeric_limits<long long>::min();
    s.uhuge = std::numeric_limits<unsigned long long>::max();
    // Written with the shortest digits that identify the float, 0.1, and not with the longer
    // digits of its value as a double.
    s.single = 0.1f;
    s.real = 0.1;
    s.extended = 0.5L;
    s.text = "na\xc3\xafve \"q\"";
    s.wtext = L"\u03c0\u22483";
    s.tone = Tone::High;
    // The literal is broken before the 3 because a hexadecimal escape takes in every hex digit
    // that follows: \x88 and 3 joined would be read as one escape.
    EXPECT_EQ(
        json::toJsonText(Value(s)),
        "{\"flag\":true,\"letter\":\"x\",\"wide\":\"\xc3\xa9\",\"tiny\":-128,\"byte\":255,\"small\":-32768,"
        "\"usmall\":65535,\"number\":-2147483648,\"unumber\":4294967295,\"big\":-9223372036854775808,"
        "\"ubig\":18446744073709551615,\"huge\":-9223372036854775808,\"uhuge\":18446744073709551615,"
        "\"single\":0.1,\"real\":0.1,\"extended\":0.5,\"text\":\"na\xc3\xafve \\\"q\\\"\","
        "\"wtext\":\"\xcf\x80\xe2\x89\x88"
        "3\",\"tone\":\"High\"}");
}

TEST_F(JsonWrite, FloatingValuesReadBackTheSame)
{
    // Includes the smallest subnormal, a negative zero, and 2^53 + 1, which the literal already
    // rounds to 2^53.
    for (const double value : {0.1, 1.0 / 3.0, 1e300, 5e-324, -0.0, 9007199254740993.0, 1234567.0, -2.5e-7})
    {
        const double back = nlohmann::json::parse(json::toJsonText(Value(value))).get<double>();
        // Compares the bytes, since -0.0 == 0.0 would hide a lost sign.
        EXPECT_EQ(std::memcmp(&back, &value, sizeof value), 0) << value;
    }
    // The shortest digits, where a double's own printer may give more.
    EXPECT_EQ(json::toJsonText(Value(-4.1833752279253004e+174)), "-4.1833752279253e+174");
    EXPECT_EQ(json::toJsonText(Value(4.9247441967583996e-114)), "4.9247441967584e-114");
    EXPECT_EQ(json::toJsonText(Value(1e20)), "1e+20");
    // The fraction is kept, so that the number still reads as floating point and not as an
    // integer.
    EXPECT_EQ(json::toJsonText(Value(3.0)), "3.0");
    EXPECT_EQ(json::toJsonText(Value(std::string("tab\t\x01\"q\"\\"))), R"("tab\t\u0001\"q\"\\")");
    for (const float value : {0.1f, 1.0f / 3.0f, 3.4e38f, 1e-45f, 16777217.0f})
    {
        // The text is parsed as a double and then narrowed, which must give the same float.
        // 16777217 is 2^24 + 1, so the value under test is already rounded to 16777216.
        const float back =
            static_cast<float>(nlohmann::json::parse(json::toJsonText(Value(value))).get<double>());
        EXPECT_EQ(back, value) << value;
    }
}

TEST_F(JsonWrite, LongDoubleBeyondADoubleIsTheTextOfItsDigits)
{
    // A double holds 0.5 exactly, so it stays a JSON number.
    EXPECT_EQ(json::toJsonText(Value(0.5L)), "0.5");
    // Valgrind, like some platforms, computes long double as double.
    volatile long double stored = 1.0L / 3.0L;
    // The volatile read takes the value from memory at run time, so the check below sees the
    // precision in force there and not that of a constant folded by the compiler.
    const long double third = stored;
    // If the trip through double loses nothing, there are no extra digits to test.
    if (static_cast<long double>(static_cast<double>(third)) == third)
        GTEST_SKIP() << "long double is no wider than double here";
    EXPECT_EQ(json::toJsonText(Value(third)), "\"0.33333333333333333334\"");
    // The reader takes the quoted digits back as a long double, so no precision is lost on the
    // way.
    const Value back = json::fromJsonText("\"0.33333333333333333334\"", typeOf<long double>());
    EXPECT_EQ(extract<long double>(back), third);
}

TEST_F(JsonWrite, EnumerationValueWithoutLabelIsItsNumber)
{
    EXPECT_EQ(json::toJsonText(Value(static_cast<Tone>(7))), "7");
    EXPECT_EQ(json::toJsonText(Value(Tone::Mid)), "\"Mid\"");
}

TEST_F(JsonWrite, ObjectsShowBasePropertiesFirstAndTagDerivedClasses)
{
    Drawing drawing;
    drawing.title = "sky";
    drawing.stamp = Stamp{9, 5};
    auto* sun = new Circle(2.5);
    sun->label = "sun";
    drawing.add(sun);
    auto* field = new Polygon();
    field->vertices = {Point{0, 0}, Point{1, 0.5}};
    drawing.add(field);
    // The shapes carry a type key because the drawing reaches them as Shape pointers. The Stamp is
    // a string, with hour and minute padded to two digits.
    EXPECT_EQ(json::toJsonText(Value(&drawing)),
              R"({"title":"sky","background":"Low","origin":{"x":0.0,"y":0.0},"stamp":"09:05","shapes":[)"
              R"({"@type":"model::Circle","tone":"Mid","label":"sun","area":18.75,"radius":2.5},)"
              R"({"@type":"model::Polygon","tone":"Mid","label":"","area":0.0,"vertices":[{"x":0.0,"y":0.0},)"
              R"({"x":1.0,"y":0.5}]}]})");
    // Written through a pointer of its own class, a shape has no tag.
    EXPECT_EQ(json::toJsonText(Value(sun)), R"({"tone":"Mid","label":"sun","area":18.75,"radius":2.5})");
    // The same circle gains the key as soon as the pointer's class differs from the object's own.
    EXPECT_EQ(json::toJsonText(Value(static_cast<Shape*>(sun))),
              R"({"@type":"model::Circle","tone":"Mid","label":"sun","area":18.75,"radius":2.5})");
    // nlohmann::json keeps keys in name order.
    EXPECT_EQ(json::toJson(Value(sun)).dump(), R"({"area":18.75,"label":"sun","radius":2.5,"tone":"Mid"})");
}

TEST_F(JsonWrite, TypeKeyTakesItsPlaceAmongMemberNames)
{
    Medal medal;
    medal.text = "gold";
    medal.rank = 1;
    medal.grade = 7;
    const Value throughBase(static_cast<Badge*>(&medal));
    // Sorted by character code: ! is 0x21, @ is 0x40, Z is 0x5A and t is 0x74, so the type key has
    // neighbours on both sides.
    EXPECT_EQ(json::toJson(throughBase).dump(),
              R"({"!grade":7,"@type":"badges::Medal","Zrank":1,"text":"gold"})");
    // In ordered text the key leads, followed by the base's `text` and then Medal's properties as
    // registered.
    EXPECT_EQ(json::toJsonText(throughBase),
              R"({"@type":"badges::Medal","text":"gold","Zrank":1,"!grade":7})");
    Ribbon ribbon;
    ribbon.text = "blue";
    ribbon.kind = "silk";
    const Value ribbonThroughBase(static_cast<Badge*>(&ribbon));
    // The member's value stands under the key once, and the class name is not written.
    EXPECT_EQ(json::toJson(ribbonThroughBase).dump(), R"({"@type":"silk","text":"blue"})");
    EXPECT_EQ(json::toJsonText(ribbonThroughBase), R"({"@type":"silk","text":"blue"})");
}

TEST_F(JsonWrite, DerivedMembersReadThroughAnyBasePointer)
{
    Parcel parcel;
    parcel.size = 4;
    parcel.weight = 3;
    parcel.note = "dry";
    Crate crate;
    crate.size = 7;
    crate.weight = 5;
    crate.note = "glass";
    crate.slots = 12;
    // `size` comes first since it belongs to a base, and `volume` follows `note` as registered.
    const std::string parcelText =
        R"({"@type":"parcels::Parcel","size":4,"weight":3,"note":"dry","volume":30})";
    const std::string crateText =
        R"({"@type":"parcels::Crate","size":7,"weight":5,"note":"glass","volume":50,"slots":12})";
    // The rows refer to the two strings above, which must outlive the table. From a Sized* to a
    // Crate the lookup has to pass through Parcel, two levels down.
    const struct
    {
        const char* through;
        Value pointer;
        const std::string& text;
    } cases[] = {
        {"Sized*", Value(static_cast<Sized*>(&parcel)), parcelText},
        {"const Sized*", Value(static_cast<const Sized*>(&parcel)), parcelText},
        {"Sized*", Value(static_cast<Sized*>(&crate)), crateText},
        {"const Sized*", Value(static_cast<const Sized*>(&crate)), crateText},
        {"Parcel*", Value(static_cast<Parcel*>(&crate)), crateText},
    };
    for (const auto& each : cases)
        EXPECT_EQ(json::toJsonText(each.pointer), each.text) << "through " << each.through;
}

TEST_F(JsonWrite, IndexedPropertiesWithValueSetsAreObjectsOrPairs)
{
    Palette palette;
    // Mid is left unset on purpose: the writer goes through the index's value set, so it still
    // appears, with an empty string.
    palette.names = {{Tone::High, "bright"}, {Tone::Low, "dark"}};
    palette.mixes = {{{Tone::Low, Tone::High}, 0.5}};
    palette.stock = {{"pear", 5}, {"apple", 3}};
    palette.weights = {{1, 2.0}};
    const nlohmann::ordered_json document = json::toOrderedJson(Value(palette));
    EXPECT_EQ(document["name"].dump(), R"({"Low":"dark","Mid":"","High":"bright"})");
    EXPECT_EQ(document["stock"].dump(), R"({"apple":3,"pear":5})");
    // Two Tone indices with three labels each give 3 x 3 entries. The first index varies slowest,
    // so Low, High is entry 0 x 3 + 2 = 2. The assertion guards the indexing below, which is
    // unchecked on a const document.
    ASSERT_EQ(document["mix"].size(), 9u);
    EXPECT_EQ(document["mix"][0].dump(), R"([["Low","Low"],0.0])");
    EXPECT_EQ(document["mix"][2].dump(), R"([["Low","High"],0.5])");
    EXPECT_EQ(document["mix"][8].dump(), R"([["High","High"],0.0])");
    // An int index has no value set, so the weights are left out.
    EXPECT_FALSE(document.contains("weight"));
}

TEST_F(JsonWrite, NullPointersAndEmptyValuesAreNull)
{
    Node node;
    // A null member keeps its key and is not left out.
    EXPECT_EQ(json::toJsonText(Value(&node)), R"({"name":"","next":null})");
    EXPECT_EQ(json::toJsonText(Value()), "null");
    EXPECT_EQ(json::toJsonText(Value(static_cast<Shape*>(nullptr))), "null");
}

TEST_F(JsonWrite, PrettyTextIndentsMembers)
{
    json::Options options;
    options.pretty = true;
    options.indent = 4;
    EXPECT_EQ(json::toJsonText(Value(Point{1, 2}), options), "{\n    \"x\": 1.0,\n    \"y\": 2.0\n}");
    Polygon polygon;
    // An empty array stays on one line even in pretty text.
    EXPECT_EQ(json::toJsonText(Value(&polygon), options),
              "{\n    \"tone\": \"Mid\",\n    \"label\": \"\",\n    \"area\": 0.0,\n    \"vertices\": []\n}");
    // Pretty or not, the text is the same document.
    Drawing drawing;
    drawing.add(new Circle(2));
    const Value instance(&drawing);
    // Parsing both texts removes the white space, so the documents themselves are compared.
    EXPECT_EQ(nlohmann::json::parse(json::toJsonText(instance, options)),
              nlohmann::json::parse(json::toJsonText(instance)));
}

TEST_F(JsonWrite, RefusedValuesNameTheirPlace)
{
    // A cycle, and one object reached twice.
    auto* first = new Node();
    first->next = new Node();
    // Closes a ring of two nodes: the root is met again after two steps, at /next/next.
    first->next->next = first;
    EXPECT_EQ(writeError(Value(first)), "/next/next: the object written at the document root is reached "
                                        "again (a shared or cyclic reference)");
    // The ring is cut before the delete, because a destructor that follows `next` would come back
    // to a node already being destroyed.
    first->next->next = nullptr;
    delete first;
    // The place first written is named in full, however deep it lies.
    std::unique_ptr<Node> deep(new Node());
    deep->next = new Node();
    deep->next->next = new Node();
    deep->next->next->next = new Node();
    // The node three steps down points back to the one two steps down, so the second meeting is at
    // the fourth step.
    deep->next->next->next->next = deep->next->next;
    EXPECT_EQ(writeError(Value(deep.get())),
              "/next/next/next/next: the object written at /next/next is reached "
              "again (a shared or cyclic reference)");
    deep->next->next->next->next = nullptr;
    Node shared;
    // There is no cycle here, yet two raw pointers to one object are refused. `left` is written
    // first, so the error is placed at `right`.
    Link link{&shared, &shared};
    EXPECT_EQ(writeError(Value(link)),
              "/right: the object written at /left is reached again (a shared or cyclic reference)");

    // Nesting beyond the limit: three levels pass, the fourth does not.
    std::unique_ptr<Node> chain(new Node());
    chain->next = new Node();
    chain->next->next = new Node();
    json::Options shallow;
    shallow.maxDepth = 3;
    // The root counts as the first level, and the null that ends the chain does not count as a
    // fourth.
    EXPECT_EQ(json::toJsonText(Value(chain.get()), shallow),
              R"({"name":"","next":{"name":"","next":{"name":"","next":null}}})");
    chain->next->next->next = new Node();
    EXPECT_EQ(writeError(Value(chain.get()), shallow),
              "/next/next/next: the document is nested deeper than 3 levels");

    Scalars bad;
    bad.real = std::numeric_limits<double>::infinity();
    EXPECT_EQ(writeError(Value(bad)), "/real: the number inf has no JSON form");
    // Reset so that the next failure comes from `text`; `real` is written earlier and would be
    // reported first.
    bad.real = 0;
    bad.text = "\xff";
    EXPECT_EQ(writeError(Value(bad)), "/text: the string is not UTF-8");
    // ASCII is passed over eight bytes at a time: a stray byte is found in
    // any word and in the tail after the last whole one.
    for (const char* text :
         {"12345678\x80", "1234567\xc3", "123456781234567\xe2\x82", "12345678123\xed\xa0\x80"})
    {
        // The four texts are a lone continuation byte in the tail, a lead byte ending the first
        // word, a three-byte sequence cut short across a word boundary, and an encoded surrogate,
        // which UTF-8 forbids although its bytes have the right pattern.
        bad.text = text;
        EXPECT_EQ(writeError(Value(bad)), "/text: the string is not UTF-8") << text;
    }
    // A valid two-byte character beyond the first eight bytes must still pass.
    EXPECT_EQ(json::toJsonText(Value(std::string("more than eight bytes, na\xc3\xafve"))),
              "\"more than eight bytes, na\xc3\xafve\"");
    // The refused value is the root itself, so the message has no path in front.
    EXPECT_EQ(writeError(Value(std::nan(""))), "the number nan has no JSON form");

    int number = 1;
    // Pointers to classes are followed, but one to a plain int is refused even though its type is
    // known.
    EXPECT_EQ(writeError(Value(&number)), "a pointer to type `int' has no JSON form");
    EXPECT_EQ(writeError(Value(static_cast<void*>(&number))), "a pointer of type `void *' has no JSON form");
}
