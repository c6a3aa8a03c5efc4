// Sequence and associative views over Values holding containers, for a
// caller that knows only the Value: reading, editing, the operations a
// container lacks, and the lifetime rule (a view owns its container).

#include "ThrownMessage.h"

#include <vlmKalidor/Registration.h>
#include <vlmKalidor/vlmKalidor.h>

#include <gtest/gtest.h>

#include <array>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace vlmKalidor;
using testsupport::messageOf;

namespace {

struct Book
{
    // Inside the parentheses title means the parameter, which hides the member of the same name.
    // In the initialiser the member takes over the parameter's text.
    explicit Book(std::string title) : title(std::move(title)) {}
    std::string title;
};

struct Catalogue
{
    Catalogue() { books.push_back(std::make_unique<Book>("dune")); }
    std::vector<std::string> titles() const { return {"dune", "emma"}; }
    std::map<std::string, std::list<int>> shelves() const { return {{"a", {1, 2}}, {"b", {}}}; }
    const std::vector<std::unique_ptr<Book>>& owned() const { return books; }

    // The unique_ptr elements make this vector impossible to copy, which is why the result of
    // owned() cannot be held in a Value by copy.
    std::vector<std::unique_ptr<Book>> books;
};

// This object and the next are initialised in the order written, so Book is described before
// Catalogue and both are ready before main runs the tests.
const ObjectReflector<Book> book("Book", [](ObjectBuilder<Book>& r) { r.property("title", &Book::title); });

const ObjectReflector<Catalogue> catalogue("Catalogue", [](ObjectBuilder<Catalogue>& r) {
    // Needed by the tests, which create their Catalogue through createInstance() without
    // arguments.
    r.constructor<>();
    r.method("titles", &Catalogue::titles);
    r.method("shelves", &Catalogue::shelves);
    r.method("owned", &Catalogue::owned);
});

// Wraps a std::string, so that the Value does not hold a bare character pointer.
Value text(const char* characters)
{
    return Value(std::string(characters));
}

std::vector<std::string> textsOf(const SequenceView& view)
{
    std::vector<std::string> texts;
    for (const Value& item : view)
        texts.push_back(item.toString());
    return texts;
}

} // namespace

TEST(SequenceView, ReadsAndEditsAMethodResult)
{
    Value instance = typeOf<Catalogue>().createInstance();
    ValueList none;
    SequenceView titles(typeOf<Catalogue>().invokeMethod("titles", instance, none, true));
    // The instance can go before the view is used, because titles() returned its vector by value
    // and the view owns that result.
    destroyInstance(instance);
    EXPECT_EQ(titles.getContainerType().getQualifiedName(), "std::vector<std::string>");
    EXPECT_EQ(&titles.getElementType(), &typeOf<std::string>());
    EXPECT_EQ(textsOf(titles), (std::vector<std::string>{"dune", "emma"}));
    EXPECT_TRUE(titles.canSet() && titles.canAppend() && titles.canInsert() && titles.canErase());

    // From dune, emma the list becomes ulysses, emma, then ulysses, beloved, emma, then gains
    // walden at the end. Position 2 is by then emma, which erase removes.
    titles.set(0, text("ulysses"));
    titles.insert(1, text("beloved"));
    titles.append(text("walden"));
    titles.erase(2);
    EXPECT_EQ(textsOf(titles), (std::vector<std::string>{"ulysses", "beloved", "walden"}));
    EXPECT_EQ(extract<std::vector<std::string>>(titles.value()),
              (std::vector<std::string>{"ulysses", "beloved", "walden"}));

    EXPECT_EQ(messageOf<std::out_of_range>([&] { titles.at(3); }),
              "sequence `std::vector<std::string>' has no item at position 3 (size 3)");
    EXPECT_EQ(messageOf<std::out_of_range>([&] { titles.insert(5, text("x")); }),
              "sequence `std::vector<std::string>' cannot insert at position 5 (size 3)");
}

TEST(SequenceView, ContainersRefuseTheOperationsTheyLack)
{
    // Tests register the standard types they use themselves, so each can run alone; registering
    // the same type in several tests is expected.
    registerStdType<std::set<int>>();
    registerStdType<std::array<int, 2>>();
    SequenceView set(Value(std::set<int>{3, 1}));
    // For a set, append means insertion in sorted order: 1, 3 becomes 1, 2, 3, so the new item is
    // found at position 1 and not at the end.
    set.append(Value(2));
    EXPECT_EQ(extract<int>(set.at(1)), 2);
    EXPECT_FALSE(set.canSet() || set.canInsert());
    EXPECT_EQ(messageOf<ContainerViewException>([&] { set.set(0, Value(5)); }),
              "items of `std::set<int>' cannot be set");
    EXPECT_EQ(messageOf<ContainerViewException>([&] { set.insert(0, Value(5)); }),
              "items of `std::set<int>' cannot be inserted");

    SequenceView pair(Value(std::array<int, 2>{{4, 5}}));
    // The view converts the new item to the element type, here the text "6" to the int 6.
    pair.set(1, text("6"));
    EXPECT_EQ(extract<int>(pair.at(1)), 6);
    EXPECT_EQ(messageOf<ContainerViewException>([&] { pair.append(Value(1)); }),
              "items of `std::array<int, 2>' cannot be appended");
    EXPECT_EQ(messageOf<ContainerViewException>([&] { pair.erase(0); }),
              "items of `std::array<int, 2>' cannot be erased");
    // Only the fact that it throws is checked, since messageOf returns "nothing thrown" otherwise.
    // The item keeps its old value 4, as the last line confirms.
    EXPECT_NE(messageOf<TypeConversionException>([&] { pair.set(0, Value(std::set<int>{})); }),
              "nothing thrown");
    EXPECT_EQ(extract<int>(pair.at(0)), 4);
}

TEST(SequenceView, RefusesValuesThatHoldNoSequence)
{
    registerStdType<std::vector<int>>();
    EXPECT_EQ(messageOf<ContainerViewException>([] { SequenceView view(Value(3)); }),
              "a value of type `int' is not a sequence container");
    // The braces matter: with parentheses, view(Value()) would declare a function and construct
    // nothing. An empty Value is reported as type void.
    EXPECT_EQ(messageOf<ContainerViewException>([] { SequenceView view{Value()}; }),
              "a value of type `void' is not a sequence container");
    EXPECT_EQ(messageOf<ContainerViewException>([] { AssociativeView view(Value(std::vector<int>{})); }),
              "a value of type `std::vector<int>' is not an associative container");
}

TEST(SequenceView, OwnsItsContainerAndHandsOutCopies)
{
    registerStdType<std::vector<int>>();
    Value item;
    {
        auto source = std::make_unique<Value>(std::vector<int>{1, 2});
        SequenceView view(*source);
        view.append(Value(3));
        // The caller's Value goes away and the view still reads its own copy.
        source.reset();
        EXPECT_EQ(view.size(), 3u);
        // The item is assigned to a Value declared outside the block, so reading it after the view
        // is gone shows that at() gave out a copy.
        item = view.at(2);
    }
    EXPECT_EQ(extract<int>(item), 3);

    Value original(std::vector<int>{1});
    // Constructed from an lvalue, the view works on its own copy, so appending 2 leaves the
    // original at one item.
    SequenceView view(original);
    view.append(Value(2));
    EXPECT_EQ(extract<std::vector<int>>(original), (std::vector<int>{1}));

    // A Value handed over is emptied; one that holds no sequence is kept.
    SequenceView taken(std::move(original));
    EXPECT_TRUE(original.isEmpty());
    EXPECT_EQ(taken.size(), 1u);
    Value number(5);
    // The type is checked before anything is taken, so the refused Value still holds its 5.
    EXPECT_NE(messageOf<ContainerViewException>([&] { SequenceView refused(std::move(number)); }),
              "nothing thrown");
    EXPECT_EQ(extract<int>(number), 5);
}

TEST(AssociativeView, FindsAssignsAndErasesByKey)
{
    Value instance = typeOf<Catalogue>().createInstance();
    ValueList none;
    AssociativeView shelves(typeOf<Catalogue>().invokeMethod("shelves", instance, none, true));
    destroyInstance(instance);
    EXPECT_EQ(shelves.getContainerType().getQualifiedName(), "std::map<std::string, std::list<int>>");
    EXPECT_EQ(&shelves.getKeyType(), &typeOf<std::string>());
    EXPECT_EQ(shelves.getMappedType().getQualifiedName(), "std::list<int>");
    ASSERT_EQ(shelves.size(), 2u);
    const ValueList keys = shelves.keys();
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(extract<std::string>(keys[0]), "a");
    EXPECT_EQ(extract<std::string>(keys[1]), "b");

    // The shelf is edited in a view of its own, and the result is written back to the map with
    // assign.
    SequenceView shelf(shelves.find(text("a")));
    EXPECT_EQ(shelf.size(), 2u);
    // A missing key gives an empty Value instead of an exception, so callers must check before
    // using the result.
    EXPECT_TRUE(shelves.find(text("z")).isEmpty());
    EXPECT_FALSE(shelves.contains(text("z")));

    shelf.append(Value(3));
    // Assigning to the existing key "a" replaces its list, while "c" below is a new key and adds
    // an entry.
    shelves.assign(text("a"), shelf.value());
    shelves.assign(text("c"), Value(std::list<int>{9}));
    EXPECT_TRUE(shelves.erase(text("b")));
    EXPECT_FALSE(shelves.erase(text("b")));
    // Extracting a const reference reads the view's map in place without copying it.
    const auto& edited = extract<const std::map<std::string, std::list<int>>&>(shelves.value());
    EXPECT_EQ(edited, (std::map<std::string, std::list<int>>{{"a", {1, 2, 3}}, {"c", {9}}}));
}

TEST(SequenceView, ViewsThroughAPointerReachTheContainerPointedTo)
{
    Value instance = typeOf<Catalogue>().createInstance();
    ValueList none;
    // A container that cannot be copied comes back as a pointer to it.
    SequenceView owned(typeOf<Catalogue>().invokeMethod("owned", instance, none, true));
    EXPECT_EQ(owned.getContainerType().getQualifiedName(), "const std::vector<std::unique_ptr<Book>> *");
    ASSERT_EQ(owned.size(), 1u);
    EXPECT_EQ(extract<Book*>(owned.at(0))->title, "dune");
    EXPECT_FALSE(owned.canAppend() || owned.canSet() || owned.canInsert());
    EXPECT_EQ(messageOf<ContainerViewException>([&] { owned.erase(0); }),
              "`std::vector<std::unique_ptr<Book>>' cannot be changed through a pointer to const");
    // Must come after the last use of owned: this view reads a vector inside the instance, unlike
    // the views over results returned by value.
    destroyInstance(instance);

    registerStdType<std::vector<int>>();
    std::vector<int> numbers{1, 2};
    // The Value holds a pointer, so the view owns only that pointer and its edits land in numbers
    // itself, which must outlive the view.
    SequenceView view{Value(&numbers)};
    view.append(Value(3));
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3}));

    // The pointer's type is enough to construct the view. The null is noticed only when an
    // operation has to reach the container.
    SequenceView null{Value(static_cast<std::vector<int>*>(nullptr))};
    EXPECT_EQ(messageOf<EmptyValueException>([&] { null.size(); }), "cannot retrieve an empty value");
}

TEST(SequenceView, ANullPointerStoresAnEmptySharedPointer)
{
    registerStdType<std::vector<std::shared_ptr<Book>>>();
    SequenceView shelf(Value(std::vector<std::shared_ptr<Book>>{std::make_shared<Book>("emma"), nullptr}));
    // Items appear as plain Book pointers although the container stores shared_ptr.
    EXPECT_EQ(&shelf.getElementType(), &typeOf<Book*>());
    const Value empty = shelf.at(1);
    EXPECT_TRUE(empty.isNullPointer());
    shelf.set(0, empty);
    shelf.append(Value(static_cast<Book*>(nullptr)));
    shelf.insert(0, empty);
    // Two items start out. The set empties the first and the second was already null; append and
    // insert add one each, which makes four empty pointers.
    EXPECT_EQ(extract<const std::vector<std::shared_ptr<Book>>&>(shelf.value()),
              (std::vector<std::shared_ptr<Book>>(4)));
}
