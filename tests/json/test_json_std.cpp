// Standard library members and values: containers as arrays and objects,
// optionals as null, smart pointers by the ownership they carry.

#include "Model.h"

#include <vlmKalidor/Json.h>

#include <ThrownMessage.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace vlmKalidor;
using namespace model;

namespace {

// Writes a Kit and other values to JSON and reads them back, to pin down the JSON form of standard
// containers, optionals and smart pointers. The text in `filled` is what a Kit prepared by fill()
// must give, character for character, so a change to one calls for a change to the other. Reads
// that must fail go through readError(), which hands back the exception's message. The check of
// Shape::live after each test catches a Circle, such as the one fill() puts in `owned`, that
// outlives its Kit.
class JsonStd : public ::testing::Test
{
protected:
    void SetUp() override { registerModel(); }
    // Runs once the test body has returned, so a Kit local to the test, and the Circle it owns,
    // are already gone.
    void TearDown() override { EXPECT_EQ(Shape::live, 0); }
};

/// A kit with every member set; `owned` is written, never read back.
void fill(Kit& kit)
{
    // A sequence keeps the given order, so the text has 3,1,2, while the set on the next line
    // comes out sorted as a, b.
    kit.counts = {3, 1, 2};
    kit.words = {"b", "a"};
    kit.corners = {{7, 8}};
    kit.places = {{"home", Point{1, 2}}, {"away", Point{-3, 0.5}}};
    // Integer keys cannot be JSON member names, so this map is written as pairs, in key order:
    // [1,"one"] before [2,"two"].
    kit.numbered = {{2, "two"}, {1, "one"}};
    // Tone keys have labels, so this map becomes an object. Low precedes High by enumerator order,
    // not by the alphabet.
    kit.levels = {{Tone::High, {1, 2}}, {Tone::Low, {}}};
    kit.accent = Tone::Mid;
    kit.note = "n";
    kit.owned = std::make_unique<Circle>(2.0);
    kit.tag = std::make_shared<Tag>(Tag{"red"});
    kit.tags = {std::make_shared<Tag>(Tag{"x"}), nullptr};
}

const char* const filled =
    R"({"counts":[3,1,2],"words":["a","b"],"corners":[7,8],)"
    R"("places":{"away":{"x":-3.0,"y":0.5},"home":{"x":1.0,"y":2.0}},"numbered":[[1,"one"],[2,"two"]],)"
    R"("levels":{"Low":[],"High":[1,2]},"accent":"Mid","note":"n",)"
    R"("owned":{"tone":"Mid","label":"","area":12.0,"radius":2.0},"tag":{"word":"red"},)"
    R"("tags":[{"word":"x"},null]})";

std::string readError(const std::string& text, const Type& type)
{
    return testsupport::messageOf<json::JsonException>([&] { json::fromJsonText(text, type); });
}

} // namespace

TEST_F(JsonStd, ContainersOptionalsAndSmartPointersAsMembers)
{
    Kit kit;
    // The fixed-size `corners` shows its two zeros even in a fresh Kit, where the other containers
    // are empty.
    EXPECT_EQ(json::toJsonText(Value(&kit)),
              R"({"counts":[],"words":[],"corners":[0,0],"places":{},"numbered":[],"levels":{},)"
              R"("accent":null,"note":null,"owned":null,"tag":null,"tags":[]})");
    fill(kit);
    EXPECT_EQ(json::toJsonText(Value(&kit)), filled);
}

TEST_F(JsonStd, KitComesBackEqualButForItsUniquePointer)
{
    Kit original;
    fill(original);
    Value read = json::fromJsonText(json::toJsonText(Value(&original)), typeOf<Kit>());
    // The reference points into the instance that `read` leads to, so it is valid until
    // destroyInstance() at the end.
    const Kit& kit = *extract<Kit*>(read);
    EXPECT_EQ(kit.counts, original.counts);
    EXPECT_EQ(kit.words, original.words);
    EXPECT_EQ(kit.corners, original.corners);
    EXPECT_EQ(kit.places, original.places);
    EXPECT_EQ(kit.numbered, original.numbered);
    EXPECT_EQ(kit.levels, original.levels);
    EXPECT_EQ(kit.accent, original.accent);
    EXPECT_EQ(kit.note, original.note);
    // A std::unique_ptr member is read-only: its key is skipped.
    EXPECT_EQ(kit.owned, nullptr);
    ASSERT_NE(kit.tag, nullptr);
    // Reading creates new Tag objects, so the words are compared and not the pointers.
    EXPECT_EQ(kit.tag->word, "red");
    ASSERT_EQ(kit.tags.size(), 2u);
    ASSERT_NE(kit.tags[0], nullptr);
    EXPECT_EQ(kit.tags[0]->word, "x");
    // A null item is an empty shared pointer again.
    EXPECT_EQ(kit.tags[1], nullptr);
    // One owner means that the reader has kept no copy of the shared pointer.
    EXPECT_EQ(kit.tag.use_count(), 1);
    EXPECT_TRUE(destroyInstance(read));
}

TEST_F(JsonStd, NullDisengagesAnOptionalAndEmptiesASharedPointer)
{
    Kit kit;
    // Starts from set members, so that each null below has something to clear.
    fill(kit);
    Value instance(&kit);
    json::fromJsonTextInto(R"({"accent":null,"note":null,"tag":null,"counts":[4]})", instance);
    EXPECT_FALSE(kit.accent.has_value());
    EXPECT_FALSE(kit.note.has_value());
    EXPECT_EQ(kit.tag, nullptr);
    // The array replaces the three earlier items; it is not appended to them.
    EXPECT_EQ(kit.counts, std::vector<int>{4});
    json::fromJsonTextInto(R"({"accent":"High","note":""})", instance);
    EXPECT_EQ(kit.accent, Tone::High);
    // An empty string engages the optional, unlike null: a disengaged `note` would not equal
    // std::string().
    EXPECT_EQ(kit.note, std::string());
}

TEST_F(JsonStd, ValuesHoldingContainersAreArraysAndObjects)
{
    Kit kit;
    ValueList none;
    EXPECT_EQ(json::toJsonText(typeOf<Kit>().invokeMethod("path", Value(&kit), none, true)),
              R"([{"x":0.0,"y":1.0},{"x":2.0,"y":3.0}])");
    const std::map<int, std::string> numbered{{5, "five"}};
    EXPECT_EQ(json::toJsonText(Value(numbered)), R"([[5,"five"]])");
    // A pointer to a container, as a method returning a reference gives.
    EXPECT_EQ(json::toJsonText(Value(&kit.levels)), "{}");

    const Value path = json::fromJsonText(R"([{"x":1},{"y":2}])", typeOf<std::vector<Point>>());
    // A coordinate missing from the text stays 0, so {"x":1} gives Point{1, 0}.
    EXPECT_EQ(extract<const std::vector<Point>&>(path), (std::vector<Point>{{1, 0}, {0, 2}}));
    // A map with Tone keys is also accepted as pairs, though it is written back as an object in
    // key order.
    const Value levels =
        json::fromJsonText(R"([["High",[3]],["Low",[4,5]]])", typeOf<std::map<Tone, std::vector<int>>>());
    EXPECT_EQ(json::toJsonText(levels), R"({"Low":[4,5],"High":[3]})");
    // With a repeated key the later entry wins: "b" replaces "a".
    const Value twice = json::fromJsonText(R"([[1,"a"],[1,"b"]])", typeOf<std::map<int, std::string>>());
    EXPECT_EQ(json::toJsonText(twice), R"([[1,"b"]])");
}

TEST_F(JsonStd, ErrorsNameThePlace)
{
    // Places are paths with items counted from zero. For a map given as pairs, the entry's index
    // comes first and then 0 for its key, as in /numbered/0/0; for a map given as an object, the
    // key itself is the step, as in /numbered/1.
    const struct
    {
        const char* text;
        const char* message;
    } cases[] = {
        {R"({"counts":[1,"2"]})", "/counts/1: cannot convert from type `std::string' to type `int'"},
        {R"({"words":{"a":1}})", "/words: cannot convert from a JSON object to type `std::set<std::string>'"},
        {R"({"corners":[1,2,3]})",
         "/corners: an array of 3 items cannot be read as type `std::array<int, 2>', which holds 2"},
        {R"({"numbered":[[1]]})", "/numbered/0: an entry is an array of a key and a value"},
        {R"({"numbered":[["1","one"]]})",
         "/numbered/0/0: cannot convert from type `std::string' to type `int'"},
        {R"({"numbered":{"1":"one"}})", "/numbered/1: cannot convert from type `std::string' to type `int'"},
        {R"({"levels":{"Loud":[]}})", "/levels/Loud: \"Loud\" is not a label of type `model::Tone'"},
        {R"({"levels":{"Low":[true]}})", "/levels/Low/0: cannot convert from type `bool' to type `int'"},
        {R"({"places":{"home":{"z":1}}})", "/places/home/z: type `model::Point' has no property `z'"},
        {R"({"accent":"Loud"})", "/accent: \"Loud\" is not a label of type `model::Tone'"},
        {R"({"tags":[{"word":1}]})",
         "/tags/0/word: cannot convert from type `long long int' to type `std::string'"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readError(c.text, typeOf<Kit>()), c.message) << c.text;
}

TEST_F(JsonStd, AnObjectHeldBySharedPointersIsWrittenAtEachPlace)
{
    Kit kit;
    kit.tag = std::make_shared<Tag>(Tag{"red"});
    kit.tags = {kit.tag};
    const nlohmann::json written = json::toJson(Value(&kit));
    EXPECT_EQ(written["tag"], written["tags"][0]);
    Value read = json::fromJson(written, typeOf<Kit>());
    const Kit& copy = *extract<Kit*>(read);
    // Sharing is not restored: one Tag written at two places is read as two equal but separate
    // objects.
    EXPECT_NE(copy.tag, copy.tags.at(0));
    EXPECT_TRUE(destroyInstance(read));
}
