// Standard library types in classes registered through the typed front end:
// sequence containers as array properties, maps as indexed properties,
// std::optional and smart pointer members, results and parameters, smart
// pointers as instances, classes held by std::shared_ptr, and the names of
// the container types registered on the way.

#include "ThrownMessage.h"

#include <vlmKalidor/Registration.h>
#include <vlmKalidor/vlmKalidor.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

using namespace vlmKalidor;
using testsupport::messageOf;

namespace lib {

enum class Colour
{
    Red,
    Green
};

struct Point
{
    double x = 0.0;
    double y = 0.0;
};

// The virtual destructor lets a Gear be deleted through a pointer to Part, as happens in a
// std::unique_ptr<Part>. Being polymorphic also makes the real class of an object behind a Part
// pointer discoverable.
class Part
{
public:
    explicit Part(std::string label = "part") : label(std::move(label)) {}
    virtual ~Part() = default;
    virtual std::string kind() const { return "part"; }

    std::string label;
};

class Gear : public Part
{
public:
    // Sets the inherited label to "gear", so the tests can tell a Gear from a default Part by its
    // label as well as by kind().
    explicit Gear(int teeth = 8) : Part("gear"), teeth(teeth) {}
    std::string kind() const override { return "gear"; }

    int teeth;
};

// The first six containers hold 1, 2, 3, so that one loop can test them against the same expected
// items. The unique_ptr members make the class impossible to copy, and its instances are handled
// through a lib::Store pointer.
struct Store
{
    std::vector<int> numbers{1, 2, 3};
    std::deque<int> queue{1, 2, 3};
    std::list<int> chain{1, 2, 3};
    std::array<int, 3> triple{{1, 2, 3}};
    std::set<int> sorted{3, 1, 2};
    std::unordered_set<int> hashed{1, 2, 3};
    // Indexing a std::vector<bool> gives a proxy object and not a bool&, so this member needs a
    // conversion that the other vectors do not.
    std::vector<bool> flags{true, false};
    // A const member can be read but none of the changing operations can apply to it.
    const std::vector<int> fixed{7, 8};

    std::map<std::string, Point> points{{"b", {2, 0}}, {"a", {1, 0}}};
    std::unordered_map<int, std::string> names{{1, "one"}};
    std::map<std::string, std::vector<int>> groups{{"odd", {1, 3}}};
    // Key "x" appears twice, which shows how a property with one value per key treats duplicates.
    std::multimap<std::string, int> tags{{"x", 1}, {"x", 2}, {"y", 3}};

    // Starts without a value, while `limit` starts with 5, so both states of an optional are
    // covered.
    std::optional<Colour> colour;
    std::optional<int> limit = 5;

    std::unique_ptr<Part> owned = std::make_unique<Part>("owned");
    std::shared_ptr<Part> shared;
    // The items cannot be copied, so nothing can be written here from a copyable Value.
    std::vector<std::unique_ptr<Part>> parts;

    // Returns a mutable reference, so changes made through the property land in `numbers`;
    // pointsView() returns a const one and allows reading alone.
    std::vector<int>& numbersRef() { return numbers; }
    const std::map<std::string, Point>& pointsView() const { return points; }

    std::vector<int> primes() const { return {2, 3, 5}; }
    // Gives the number back when it is in `numbers` and std::nullopt otherwise, so with the
    // initial items 2 is found and 9 is not.
    std::optional<int> find(int wanted) const
    {
        if (std::find(numbers.begin(), numbers.end(), wanted) == numbers.end())
            return std::nullopt;
        return wanted;
    }
    // The -1 makes a missing argument visible in the result.
    int offset(std::optional<int> bias) const { return bias.value_or(-1); }
    // This and the next two methods cover three forms of ownership in a result: a new object
    // handed over, a share in an existing one, and a look at a pointer the store keeps.
    std::unique_ptr<Part> makePart(const std::string& label) const { return std::make_unique<Part>(label); }
    std::shared_ptr<Part> sharedPart() const { return shared; }
    const std::unique_ptr<Part>& ownedPart() const { return owned; }
};

/// Held by shared pointer.
struct Session
{
    explicit Session(std::string user = "guest") : user(std::move(user)) {}
    std::string user;
    std::string greet() const { return "hello " + user; }
};

} // namespace lib

namespace {

// These namespace-scope objects register their types when they are constructed, while the program
// loads. Within one file construction runs from top to bottom, so Colour, Point and Part come
// before Store, which uses them.
const EnumReflector<lib::Colour> colour("lib::Colour",
                                        {{lib::Colour::Red, "Red"}, {lib::Colour::Green, "Green"}});

const ValueClassReflector<lib::Point> point("lib::Point", [](ValueClassBuilder<lib::Point>& r) {
    // Point declares no constructor of its own; the two doubles fill x and y by aggregate
    // initialisation, so their order must follow the order of the members.
    r.constructor<double, double>({{"x", 0.0}, {"y", 0.0}});
    r.property("x", &lib::Point::x);
    r.property("y", &lib::Point::y);
});

const ObjectReflector<lib::Part> part("lib::Part", [](ObjectBuilder<lib::Part>& r) {
    r.constructor<std::string>({"label"});
    // The call goes through a member function pointer, which still dispatches virtually: invoked
    // on a Gear it gives "gear".
    r.method("kind", &lib::Part::kind, MethodInfo::VS_VIRTUAL);
    r.property("label", &lib::Part::label);
});

const ObjectReflector<lib::Gear> gear("lib::Gear", [](ObjectBuilder<lib::Gear>& r) {
    // C++ offers no way to list the bases of a class, so the link to Part has to be stated. The
    // tests rely on it when they use a Gear where a Part is asked for.
    r.base<lib::Part>();
    r.constructor<int>({"teeth"});
    r.property("teeth", &lib::Gear::teeth);
});

// No allowed operations are listed for the containers; they follow from the type of each member or
// accessor. The methods are registered in an order that a test depends on, since it fetches
// `offset` as the third one.
const ObjectReflector<lib::Store> store("lib::Store", [](ObjectBuilder<lib::Store>& r) {
    r.constructor<>();
    r.arrayProperty("numbers", &lib::Store::numbers);
    r.arrayProperty("queue", &lib::Store::queue);
    r.arrayProperty("chain", &lib::Store::chain);
    r.arrayProperty("triple", &lib::Store::triple);
    r.arrayProperty("sorted", &lib::Store::sorted);
    r.arrayProperty("hashed", &lib::Store::hashed);
    r.arrayProperty("flags", &lib::Store::flags);
    r.arrayProperty("fixed", &lib::Store::fixed);
    r.arrayProperty("numbersRef", &lib::Store::numbersRef);
    r.arrayProperty("parts", &lib::Store::parts);
    // The index gets the name "name" here. The maps below give none, and the test for `names`
    // expects "key" in that case.
    r.indexedProperty("points", &lib::Store::points, {"name"});
    r.indexedProperty("names", &lib::Store::names);
    r.indexedProperty("groups", &lib::Store::groups);
    r.indexedProperty("tags", &lib::Store::tags);
    r.indexedProperty("pointsView", &lib::Store::pointsView);
    r.property("colour", &lib::Store::colour);
    r.property("limit", &lib::Store::limit);
    r.property("owned", &lib::Store::owned);
    r.property("shared", &lib::Store::shared);
    r.method("primes", &lib::Store::primes);
    r.method("find", &lib::Store::find, {"wanted"});
    r.method("offset", &lib::Store::offset, {"bias"});
    r.method("makePart", &lib::Store::makePart, {"label"});
    r.method("sharedPart", &lib::Store::sharedPart);
    r.method("ownedPart", &lib::Store::ownedPart);
});

// Instances of this type live in a std::shared_ptr, so a Value made by createInstance shares
// ownership instead of holding a bare pointer that someone must destroy.
const SharedObjectReflector<lib::Session> session("lib::Session", [](SharedObjectBuilder<lib::Session>& r) {
    r.constructor<std::string>({{"user", "guest"}});
    r.method("greet", &lib::Session::greet);
    r.property("user", &lib::Session::user);
});

// Returns the first property of lib::Store with the name and throws when there is none, so a
// misspelt name ends the test at the lookup.
const PropertyInfo& storeProperty(const std::string& name)
{
    for (const PropertyInfo* property : typeOf<lib::Store>().getProperties())
    {
        if (property->getName() == name)
            return *property;
    }
    throw std::logic_error("no property " + name);
}

/// A store made by reflection, released when the test ends.
struct Created
{
    Created() : value(typeOf<lib::Store>().createInstance()) {}
    // Two copies would hold the same store pointer and destroy the store twice.
    Created(const Created&) = delete;
    Created& operator=(const Created&) = delete;
    // The store is held by plain pointer, so it has to be destroyed explicitly; doing it here
    // covers early returns from failed assertions.
    ~Created() { destroyInstance(value); }

    // Gives the C++ object behind the Value, so a test can change it or check it without
    // reflection. The reference is valid as long as this Created exists.
    lib::Store& object() { return *extract<lib::Store*>(value); }

    Value value;
};

// Reads through the property alone, one position at a time, so lists and sets are covered as well
// as containers with an index operator. The items come in the container's iteration order and must
// be ints.
std::vector<int> itemsOf(const PropertyInfo& property, const Value& instance)
{
    std::vector<int> items;
    for (int i = 0; i < property.getNumArrayItems(instance); ++i)
        items.push_back(extract<int>(property.getArrayItem(instance, i)));
    return items;
}

// Wraps the characters in a std::string, the type the tests use for text that is to be converted
// to a number, an enumeration value or a key.
Value text(const char* characters)
{
    return Value(std::string(characters));
}

/// One sequence family and the operations it has.
struct Family
{
    const char* property;
    bool canSet;
    bool canAdd;
    bool canInsert;
    bool canRemove;
    // False when the iteration order is unspecified; the items are then sorted before they are
    // compared.
    bool ordered;
};

// The flags follow from the containers. An array has a fixed length, so its items can be replaced
// but not added or removed. Sets decide themselves where an item goes and do not let one be
// changed in place, so they can add and remove but neither set nor insert.
const Family families[] = {
    {"numbers", true, true, true, true, true},  {"queue", true, true, true, true, true},
    {"chain", true, true, true, true, true},    {"triple", true, false, false, false, true},
    {"sorted", false, true, false, true, true}, {"hashed", false, true, false, true, false},
};

} // namespace

TEST(StdContainerProperties, SequenceFamiliesReadAndReportTheOperationsTheyLack)
{
    Created store;
    for (const Family& family : families)
    {
        const PropertyInfo& property = storeProperty(family.property);
        const std::string name = std::string("lib::Store::") + family.property;
        EXPECT_TRUE(property.isArray()) << name;
        EXPECT_EQ(&property.getPropertyType(), &typeOf<int>()) << name;
        std::vector<int> items = itemsOf(property, store.value);
        if (!family.ordered)
            std::sort(items.begin(), items.end());
        EXPECT_EQ(items, (std::vector<int>{1, 2, 3})) << name;
        EXPECT_EQ(property.canSet(), family.canSet) << name;
        EXPECT_EQ(property.canAdd(), family.canAdd) << name;
        EXPECT_EQ(property.canInsert(), family.canInsert) << name;
        EXPECT_EQ(property.canRemove(), family.canRemove) << name;
        // The operation's words complete the message. For adding to the array it reads: value for
        // property `lib::Store::triple' cannot be added.
        const std::string refused = "value for property `" + name + "' cannot be ";
        // Pairs each flag with the call it describes. The lambdas capture by reference, which is
        // fine because they run within the same turn of the loop.
        const struct
        {
            bool present;
            std::function<void()> call;
            const char* words;
        } operations[] = {
            {family.canSet, [&] { property.setArrayItem(store.value, 0, Value(9)); }, "set with array index"},
            {family.canAdd, [&] { property.addArrayItem(store.value, Value(9)); }, "added"},
            {family.canInsert, [&] { property.insertArrayItem(store.value, 0, Value(9)); }, "inserted"},
            {family.canRemove, [&] { property.removeArrayItem(store.value, 0); }, "removed"},
        };
        for (const auto& operation : operations)
        {
            // Operations the family has are skipped here; the next test performs them and checks
            // the result.
            if (!operation.present)
            {
                EXPECT_EQ(messageOf<PropertyAccessException>(operation.call), refused + operation.words);
            }
        }
    }
}

TEST(StdContainerProperties, SequenceFamiliesWriteWhatTheyCan)
{
    Created store;
    for (const Family& family : families)
    {
        const PropertyInfo& property = storeProperty(family.property);
        const std::string name = family.property;
        // Kept in step with the container by hand. For the vector, deque and list it goes from 1,
        // 2, 3 to 1, 20, 3, then 0, 1, 20, 3, 40, then 0, 1, 20, 3, 40, 4, and ends as 1, 20, 3,
        // 40, 4.
        std::vector<int> expected{1, 2, 3};
        if (family.canSet)
        {
            // The item is given as text, so the write also needs the conversion to int.
            property.setArrayItem(store.value, 1, text("20"));
            expected[1] = 20;
        }
        if (family.canInsert)
        {
            property.insertArrayItem(store.value, 0, Value(0));
            // After the insertion at the front there are four items, so position 4 is the end and
            // the item is appended.
            property.insertArrayItem(store.value, 4, Value(40));
            expected.insert(expected.begin(), 0);
            expected.push_back(40);
        }
        if (family.canAdd)
        {
            property.addArrayItem(store.value, Value(4));
            // Right for the sets, where 4 belongs after 1, 2, 3. Families that can insert hold an
            // unsorted sequence by now and append the item, so their expected list is written out
            // in full on the next lines.
            expected.insert(std::upper_bound(expected.begin(), expected.end(), 4), 4);
            if (family.canInsert)
                expected = {0, 1, 20, 3, 40, 4};
        }
        if (family.canRemove)
        {
            property.removeArrayItem(store.value, 0);
            expected.erase(expected.begin());
        }
        std::vector<int> items = itemsOf(property, store.value);
        if (!family.ordered)
        {
            std::sort(items.begin(), items.end());
            // The item removed from an unordered set is whichever came first.
            expected = items;
        }
        EXPECT_EQ(items, expected) << name;
    }
    EXPECT_EQ(store.object().numbers, (std::vector<int>{1, 20, 3, 40, 4}));
    // The array supports setting alone, so just its middle item differs.
    EXPECT_EQ(store.object().triple, (std::array<int, 3>{{1, 20, 3}}));
    // Adding 4 gives 1, 2, 3, 4, and removing position 0 takes the smallest item, 1.
    EXPECT_EQ(store.object().sorted, (std::set<int>{2, 3, 4}));
    // Three items, one added and one removed leave three. Which ones remain depends on the hash
    // order, so the size is what can be checked.
    EXPECT_EQ(store.object().hashed.size(), 3u);
}

TEST(StdContainerProperties, PositionsOutsideTheItemsAreRefused)
{
    Created store;
    // A list, a tree set and a fixed array, each with three items: position 3 is the first past
    // the end, and -1 must be reported as the negative number it is.
    for (const char* name : {"chain", "sorted", "triple"})
    {
        const PropertyInfo& property = storeProperty(name);
        const std::string subject = std::string("array property `lib::Store::") + name + "'";
        EXPECT_EQ(messageOf<std::out_of_range>([&] { property.getArrayItem(store.value, 3); }),
                  subject + " has no item at position 3 (size 3)");
        EXPECT_EQ(messageOf<std::out_of_range>([&] { property.getArrayItem(store.value, -1); }),
                  subject + " has no item at position -1 (size 3)");
    }
    // Inserting at 3 would append, so 4 is the first refused position.
    EXPECT_EQ(messageOf<std::out_of_range>(
                  [&] { storeProperty("chain").insertArrayItem(store.value, 4, Value(1)); }),
              "array property `lib::Store::chain' cannot insert at position 4 (size 3)");
    EXPECT_EQ(messageOf<std::out_of_range>([&] { storeProperty("sorted").removeArrayItem(store.value, 5); }),
              "array property `lib::Store::sorted' has no item at position 5 (size 3)");
}

TEST(StdContainerProperties, VectorOfBoolReadsAndWritesBools)
{
    Created store;
    const PropertyInfo& flags = storeProperty("flags");
    EXPECT_EQ(&flags.getPropertyType(), &typeOf<bool>());
    EXPECT_FALSE(extract<bool>(flags.getArrayItem(store.value, 1)));
    // The flags go from true, false to true, true; the insertion in front gives false, true, true;
    // the last call appends another true.
    flags.setArrayItem(store.value, 1, Value(true));
    flags.insertArrayItem(store.value, 0, Value(false));
    flags.addArrayItem(store.value, Value(true));
    EXPECT_EQ(store.object().flags, (std::vector<bool>{false, true, true, true}));
}

TEST(StdContainerProperties, AccessorsAndConstMembers)
{
    Created store;
    const PropertyInfo& byReference = storeProperty("numbersRef");
    // The accessor's reference leads to the member itself, so the added item appears both in
    // `numbers` and through the property.
    byReference.addArrayItem(store.value, Value(4));
    EXPECT_EQ(store.object().numbers, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(itemsOf(byReference, store.value), (std::vector<int>{1, 2, 3, 4}));

    const PropertyInfo& fixed = storeProperty("fixed");
    EXPECT_EQ(itemsOf(fixed, store.value), (std::vector<int>{7, 8}));
    EXPECT_FALSE(fixed.canSet() || fixed.canAdd() || fixed.canInsert() || fixed.canRemove());

    // A const reference from a getter still allows lookup by key. Writing is refused, with words
    // that differ from those for a property without indices.
    const PropertyInfo& view = storeProperty("pointsView");
    ValueList key{text("a")};
    EXPECT_DOUBLE_EQ(extract<lib::Point>(view.getIndexedValue(store.value, key)).x, 1.0);
    EXPECT_FALSE(view.canSet() || view.canRemove());
    EXPECT_EQ(messageOf<PropertyAccessException>(
                  [&] { view.setIndexedValue(store.value, key, Value(lib::Point{})); }),
              "value for property `lib::Store::pointsView' cannot be set with indices");
}

TEST(StdContainerProperties, MapsAreIndexedByKeyAndListTheirKeys)
{
    Created store;
    const PropertyInfo& points = storeProperty("points");
    EXPECT_TRUE(points.isIndexed());
    EXPECT_EQ(points.getNumIndices(), 1);
    EXPECT_EQ(points.getIndexParameters()[0]->getName(), "name");
    EXPECT_EQ(&points.getIndexParameters()[0]->getType(), &typeOf<std::string>());
    EXPECT_EQ(&points.getPropertyType(), &typeOf<lib::Point>());

    ValueList keys;
    // The keys arrive in the map's order, "a" before "b", although the initialiser lists "b"
    // first.
    points.getIndexValueSet(0, store.value, keys);
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(extract<std::string>(keys[0]), "a");
    EXPECT_EQ(extract<std::string>(keys[1]), "b");

    ValueList c{text("c")};
    // Setting works for a key that is missing and for one that exists: "c" is inserted, while "a"
    // below has its point replaced.
    points.setIndexedValue(store.value, c, Value(lib::Point{3, 4}));
    ValueList a{text("a")};
    points.setIndexedValue(store.value, a, Value(lib::Point{5, 6}));
    EXPECT_DOUBLE_EQ(extract<lib::Point>(points.getIndexedValue(store.value, c)).y, 4.0);
    EXPECT_DOUBLE_EQ(store.object().points.at("a").x, 5.0);
    points.removeIndexedItem(store.value, a);
    EXPECT_EQ(store.object().points.count("a"), 0u);

    // Reading a missing key throws instead of adding a default entry, as operator[] on the map
    // would do. Removing a missing key is refused with the same message.
    EXPECT_EQ(messageOf<std::out_of_range>([&] { points.getIndexedValue(store.value, a); }),
              "indexed property `lib::Store::points' has no entry for key `a'");
    EXPECT_EQ(messageOf<std::out_of_range>([&] { points.removeIndexedItem(store.value, a); }),
              "indexed property `lib::Store::points' has no entry for key `a'");
    // A map has a single index, number 0, whatever the number of its entries.
    EXPECT_EQ(messageOf<std::out_of_range>([&] { points.getIndexValueSet(1, store.value, keys); }),
              "indexed property `lib::Store::points' has no index 1");

    const PropertyInfo& names = storeProperty("names");
    EXPECT_EQ(names.getIndexParameters()[0]->getName(), "key");
    // The text is converted to the map's int key, so the entry is found under 2.
    ValueList two{text("2")};
    names.setIndexedValue(store.value, two, text("two"));
    EXPECT_EQ(store.object().names.at(2), "two");
    ValueList numbers;
    names.getIndexValueSet(0, store.value, numbers);
    // An unordered map gives its keys in no fixed order, so their number and type are checked and
    // not their positions.
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(&numbers[0].getType(), &typeOf<int>());
}

TEST(StdContainerProperties, AMultimapKeyStandsForItsFirstEntry)
{
    Created store;
    const PropertyInfo& tags = storeProperty("tags");
    ValueList keys;
    tags.getIndexValueSet(0, store.value, keys);
    // The multimap has three entries but two distinct keys, and each key is listed once.
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(extract<std::string>(keys[0]), "x");
    EXPECT_EQ(extract<std::string>(keys[1]), "y");
    ValueList x{text("x")};
    EXPECT_EQ(extract<int>(tags.getIndexedValue(store.value, x)), 1);
    // Changes the first of the two "x" entries from 1 to 5 and leaves the second at 2. The key "z"
    // below is missing, so setting it inserts an entry.
    tags.setIndexedValue(store.value, x, Value(5));
    ValueList z{text("z")};
    tags.setIndexedValue(store.value, z, Value(6));
    EXPECT_EQ(store.object().tags, (std::multimap<std::string, int>{{"x", 5}, {"x", 2}, {"y", 3}, {"z", 6}}));
    // Removal takes out the whole group, so both "x" entries disappear and "y" and "z" remain for
    // the view below.
    tags.removeIndexedItem(store.value, x);
    EXPECT_EQ(store.object().tags.count("x"), 0u);

    AssociativeView view(Value(store.object().tags));
    EXPECT_EQ(view.size(), 2u);
    EXPECT_EQ(extract<int>(view.find(text("z"))), 6);
}

TEST(StdContainerProperties, NestedContainersAreValuesOfTheirRegisteredTypes)
{
    Created store;
    const PropertyInfo& groups = storeProperty("groups");
    EXPECT_EQ(groups.getPropertyType().getQualifiedName(), "std::vector<int>");
    ValueList odd{text("odd")};
    // The value behind the key is itself a container, so the view can read and extend it without
    // naming its C++ type.
    SequenceView items(groups.getIndexedValue(store.value, odd));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(extract<int>(items.at(1)), 3);
    items.append(Value(5));
    // Writes the extended vector back under its key; the store is then checked directly for 1, 3,
    // 5.
    groups.setIndexedValue(store.value, odd, items.value());
    EXPECT_EQ(store.object().groups.at("odd"), (std::vector<int>{1, 3, 5}));
}

TEST(StdContainerTypes, RegisteredOnceUnderReadableNames)
{
    for (const char* name :
         {"std::vector<int>", "std::deque<int>", "std::list<int>", "std::array<int, 3>", "std::set<int>",
          "std::unordered_set<int>", "std::vector<bool>", "std::map<std::string, lib::Point>",
          "std::unordered_map<int, std::string>", "std::map<std::string, std::vector<int>>",
          "std::multimap<std::string, int>", "std::shared_ptr<lib::Part>", "std::unique_ptr<lib::Part>",
          "std::vector<std::unique_ptr<lib::Part>>"})
    {
        // The lookup uses the short spelling: no allocator, comparator or hash arguments appear in
        // the name, and std::string stands under its usual name. No further alias is registered
        // for any of them.
        const Type& type = Reflection::getType(name);
        EXPECT_TRUE(type.isDefined()) << name;
        EXPECT_EQ(type.getQualifiedName(), name);
        EXPECT_EQ(type.getNumAliases(), 0) << name;
    }
    const Type& vector = typeOf<std::vector<int>>();
    // Registering a type again returns the existing Type. The alias count is checked again
    // afterwards, since a second registration must not add a name.
    EXPECT_EQ(&registerStdType<std::vector<int>>(), &vector);
    EXPECT_EQ(vector.getNumAliases(), 0);
    EXPECT_EQ(extract<std::vector<int>>(vector.createInstance()).size(), 0u);
}

TEST(StdOptional, MembersReadEmptyWhenDisengagedAndWriteEmptyToReset)
{
    Created store;
    const PropertyInfo& colourProperty = storeProperty("colour");
    // The optional does not show in the property's type; its empty state is expressed by an empty
    // Value.
    EXPECT_EQ(&colourProperty.getPropertyType(), &typeOf<lib::Colour>());
    EXPECT_TRUE(colourProperty.getValue(store.value).isEmpty());
    colourProperty.setValue(store.value, text("Green"));
    EXPECT_EQ(store.object().colour, lib::Colour::Green);
    EXPECT_EQ(colourProperty.getValue(store.value).toString(), "Green");
    // Writing an empty Value resets the optional, whereas for `limit` below a value of the wrong
    // type is an error.
    colourProperty.setValue(store.value, Value());
    EXPECT_FALSE(store.object().colour.has_value());

    const PropertyInfo& limit = storeProperty("limit");
    EXPECT_EQ(extract<int>(limit.getValue(store.value)), 5);
    EXPECT_EQ(messageOf<TypeConversionException>([&] { limit.setValue(store.value, Value(lib::Point{})); }),
              "cannot convert from type `lib::Point' to type `int'");
    // The conversion fails before the member is touched, so the old number survives.
    EXPECT_EQ(store.object().limit, 5);
}

TEST(StdOptional, ResultsAndParameters)
{
    Created store;
    const Type& type = typeOf<lib::Store>();
    ValueList present{Value(2)};
    // An engaged result is unwrapped and extracted as a plain int. The text "9" in the next call
    // becomes the int 9, which `numbers` lacks, so that result is an empty Value.
    EXPECT_EQ(extract<int>(type.invokeMethod("find", store.value, present, true)), 2);
    ValueList absent{text("9")};
    EXPECT_TRUE(type.invokeMethod("find", store.value, absent, true).isEmpty());

    // The third primary method, after `primes` and `find`. The name is asserted first, so a change
    // in the order of registration stops the test here.
    const MethodInfo* offset = type.getMethods(Type::PRIMARY_FUNCTIONS)[2];
    ASSERT_EQ(offset->getName(), "offset");
    EXPECT_EQ(&offset->getParameters()[0]->getType(), &typeOf<int>());
    ValueList bias{text("4")};
    EXPECT_EQ(extract<int>(offset->invoke(store.value, bias)), 4);
    // An argument list that holds one empty Value is not an empty list: the parameter is passed as
    // a disengaged optional, and the method answers -1.
    ValueList none{Value()};
    EXPECT_EQ(extract<int>(offset->invoke(store.value, none)), -1);
}

TEST(StdSmartPointers, MembersReadAsPlainPointers)
{
    Created store;
    const PropertyInfo& owned = storeProperty("owned");
    EXPECT_EQ(&owned.getPropertyType(), &typeOf<lib::Part*>());
    // The address is that of the owned object, so reading the property lends the object and leaves
    // ownership with the store.
    EXPECT_EQ(extract<lib::Part*>(owned.getValue(store.value)), store.object().owned.get());
    // The unique pointer gets no setter, so even an empty Value is refused.
    EXPECT_EQ(messageOf<PropertyAccessException>([&] { owned.setValue(store.value, Value()); }),
              "value for property `lib::Store::owned' cannot be set");

    const PropertyInfo& shared = storeProperty("shared");
    EXPECT_EQ(extract<lib::Part*>(shared.getValue(store.value)), nullptr);
    auto gearPart = std::make_shared<lib::Gear>(12);
    // A shared pointer to the derived class is accepted for a member that holds the base.
    shared.setValue(store.value, Value(std::shared_ptr<lib::Gear>(gearPart)));
    EXPECT_EQ(store.object().shared.get(), gearPart.get());
    // One owner is the local variable and one the member; the temporary Value has given up its
    // share by now.
    EXPECT_EQ(gearPart.use_count(), 2);
    // The property's type is a pointer to Part, but the instance type follows the object itself
    // and gives Gear.
    EXPECT_EQ(&shared.getValue(store.value).getInstanceType(), &typeOf<lib::Gear>());

    ValueList none;
    Value borrowed = typeOf<lib::Store>().invokeMethod("ownedPart", store.value, none, true);
    EXPECT_EQ(extract<lib::Part*>(borrowed), store.object().owned.get());
}

TEST(StdSmartPointers, ResultsByValueOwnTheirObjectInASharedPointer)
{
    Created store;
    ValueList label{text("spare")};
    Value made = typeOf<lib::Store>().invokeMethod("makePart", store.value, label, true);
    // The method returns a std::unique_ptr, which cannot be copied, while a Value can. The result
    // is therefore held in a shared pointer to the same class.
    EXPECT_EQ(&made.getType(), &typeOf<std::shared_ptr<lib::Part>>());
    EXPECT_EQ(extract<std::shared_ptr<lib::Part>>(made)->label, "spare");
    Value copy = made;
    made = Value();
    // One count belongs to `copy` and one to the temporary that extract returns; the share of
    // `made` is gone, yet the object lives on.
    EXPECT_EQ(extract<std::shared_ptr<lib::Part>>(copy).use_count(), 2);

    store.object().shared = std::make_shared<lib::Part>("kept");
    ValueList none;
    Value shared = typeOf<lib::Store>().invokeMethod("sharedPart", store.value, none, true);
    // Shared pointers compare by address, so this proves that the result refers to the store's own
    // part.
    EXPECT_EQ(extract<std::shared_ptr<lib::Part>>(shared), store.object().shared);
}

TEST(StdSmartPointers, VectorOfOwnedItemsReadsPointersAndOnlyRemoves)
{
    Created store;
    store.object().parts.push_back(std::make_unique<lib::Gear>(10));
    store.object().parts.push_back(std::make_unique<lib::Part>("plain"));
    const PropertyInfo& parts = storeProperty("parts");
    EXPECT_EQ(&parts.getPropertyType(), &typeOf<lib::Part*>());
    ASSERT_EQ(parts.getNumArrayItems(store.value), 2);
    Value first = parts.getArrayItem(store.value, 0);
    EXPECT_EQ(&first.getInstanceType(), &typeOf<lib::Gear>());
    // Items owned by unique pointers can be read as plain pointers and removed, but none can be
    // supplied from a Value.
    EXPECT_FALSE(parts.canSet() || parts.canAdd() || parts.canInsert());
    EXPECT_EQ(messageOf<PropertyAccessException>([&] { parts.addArrayItem(store.value, Value()); }),
              "value for property `lib::Store::parts' cannot be added");
    // Destroys the Gear together with its unique pointer. The pointer in `first` dangles from here
    // on and must not be followed.
    parts.removeArrayItem(store.value, 0);
    ASSERT_EQ(store.object().parts.size(), 1u);
    EXPECT_EQ(store.object().parts[0]->label, "plain");
}

TEST(StdSmartPointers, SmartPointersServeAsInstances)
{
    const Type& partType = typeOf<lib::Part>();
    ValueList none;
    Value gearShared(std::shared_ptr<lib::Gear>(std::make_shared<lib::Gear>(6)));
    // The method was registered for Part, while the Value holds a shared pointer to Gear. The
    // pointer is followed and converted to the base, and virtual dispatch gives the derived
    // answer.
    EXPECT_EQ(extract<std::string>(partType.invokeMethod("kind", gearShared, none, true)), "gear");
    const PropertyInfo* teeth =
        typeOf<lib::Gear>().getProperty("teeth", typeOf<int>(), ParameterList(), false);
    teeth->setValue(gearShared, Value(7));
    EXPECT_EQ(extract<std::shared_ptr<lib::Gear>>(gearShared)->teeth, 7);
    // The held pointer can be taken out as a plain pointer to the base and also as a shared
    // pointer to the base.
    EXPECT_EQ(extract<lib::Part*>(gearShared)->label, "gear");
    EXPECT_EQ(extract<std::shared_ptr<lib::Part>>(gearShared)->label, "gear");

    std::unique_ptr<lib::Part> unique = std::make_unique<lib::Part>("unique");
    // A unique pointer cannot be copied into a Value, so its address is used instead. The variable
    // `unique` must outlive this Value.
    Value address(&unique);
    EXPECT_EQ(extract<std::string>(partType.invokeMethod("kind", address, none, true)), "part");
    const PropertyInfo* label = partType.getProperty("label", typeOf<std::string>(), ParameterList(), false);
    label->setValue(address, text("renamed"));
    EXPECT_EQ(unique->label, "renamed");

    std::shared_ptr<lib::Part> empty;
    // A null shared pointer makes a Value that holds a type but no object. Invoking a method on it
    // must throw and not call through null.
    Value null(empty);
    EXPECT_EQ(messageOf<EmptyValueException>([&] { partType.invokeMethod("kind", null, none, true); }),
              "cannot retrieve an empty value");
    Value number(3);
    // An int has no conversion to the class. The message shows a const reference because kind() is
    // a const method.
    EXPECT_EQ(messageOf<TypeConversionException>([&] { partType.invokeMethod("kind", number, none, true); }),
              "cannot convert from type `int' to type `const lib::Part &'");
}

TEST(SharedObjectReflector, InstancesAreSharedPointersReleasedWithTheirValues)
{
    const Type& type = typeOf<lib::Session>();
    ValueList user{text("ada")};
    Value instance = type.createInstance(user);
    EXPECT_EQ(&instance.getType(), &typeOf<std::shared_ptr<lib::Session>>());
    ValueList none;
    EXPECT_EQ(extract<std::string>(type.invokeMethod("greet", instance, none, true)), "hello ada");
    const PropertyInfo* userProperty =
        type.getProperty("user", typeOf<std::string>(), ParameterList(), false);
    // Copying the Value copies the shared pointer and not the session, so the name written through
    // one is read through the other.
    Value copy = instance;
    userProperty->setValue(copy, text("grace"));
    EXPECT_EQ(extract<std::shared_ptr<lib::Session>>(instance)->user, "grace");
    // The default does not come from the instance just changed, whose user is now "grace".
    EXPECT_EQ(extract<std::string>(userProperty->getDefaultValue()), "guest");
    // Reports success and empties the Value it was given.
    EXPECT_TRUE(destroyInstance(copy));
    EXPECT_TRUE(copy.isEmpty());
}
