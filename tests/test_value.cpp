// Value storage: empty and holding states, the pointer queries, deep copies,
// assignment, swap, and typed extraction by value and by reference.

#include <vlmKalidor/vlmKalidor.h>

#include "FixtureMethod.h"
#include "ThrownMessage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace vlmKalidor;
using fixture::typeOf;
using testsupport::messageOf;

namespace value_test {

/// Counts the copies made of it, so a test can tell moving from copying.
struct Counted
{
    // The count runs on across tests and is never reset, so a test compares it with a reading
    // taken beforehand.
    static int copies;

    Counted() = default;
    // Declaring this copy constructor suppresses the implicit move constructor, so constructing
    // from an rvalue counts as a copy too.
    Counted(const Counted&) { ++copies; }
    Counted& operator=(const Counted&) = delete;
};

int Counted::copies = 0;

/// Makes every copy of a FailsToCopy throw while it is set.
bool copiesFail = false;

/// Copies fail on demand. With a move that cannot throw it is held in place,
/// otherwise on the heap.
template <bool nothrowMove> struct FailsToCopy
{
    // Value can be filled with a fresh object even though assignment is deleted below: boxing
    // needs construction only.
    FailsToCopy() = default;
    FailsToCopy(const FailsToCopy&)
    {
        if (copiesFail)
            throw std::runtime_error("copy refused");
    }
    // The body never throws; only the noexcept promise differs. That promise is a compile-time
    // trait, and it decides which storage the object gets.
    FailsToCopy(FailsToCopy&&) noexcept(nothrowMove) {}
    FailsToCopy& operator=(const FailsToCopy&) = delete;
};

// An alignment of 64 exceeds that of the fundamental types on common platforms, so storage aligned
// only for those may not fit it.
struct alignas(64) OverAligned
{
    int marker = 0;
};

struct Large
{
    char bytes[200] = {};
};

/// Not copyable as a whole, though its copy constructor is declared.
struct OwnsItems
{
    // The vector declares a copy constructor, so the copy trait says yes, but instantiating it
    // fails to compile because unique_ptr cannot be copied. Code that only handles pointers or
    // references must therefore never instantiate the copy.
    std::vector<std::unique_ptr<int>> items;
};

struct Base
{
    // The virtual destructor makes the class polymorphic, which is what lets the dynamic type be
    // found through a Base pointer.
    virtual ~Base() = default;
};

struct Derived : Base
{};

/// Compares as an int, but its converter to int hands back a double.
struct Gauge
{
    int reading;
};

struct GaugeToDouble : Converter
{
    CastType castType() const override { return CAST_STATIC; }
    Value apply(const Value& source) const override
    {
        // The added half makes the result a double: a reading of 2 gives 2.5, although the
        // converter is registered for int.
        return Value(extract<const Gauge&>(source).reading + 0.5);
    }
};

void registerGauge()
{
    // A function-local static runs its initializer once, so repeated calls do not register the
    // type and its converter again.
    static const bool registered = [] {
        Reflector<Gauge> gauge("value_test::Gauge", false);
        // Gauge has no comparison operators of its own; comparing goes through int, and so through
        // the converter registered next.
        gauge.setComparator(new PartialOrderComparator<int>());
        gauge.addConverter(typeOf<Gauge>(), typeOf<int>(), new GaugeToDouble());
        return true;
    }();
    (void)registered;
}

} // namespace value_test

using namespace value_test;

namespace {

TEST(ValueState, DefaultValueIsEmptyWithTheVoidType)
{
    const Value empty;
    EXPECT_TRUE(empty.isEmpty());
    // Types are compared by address here and below, which relies on one Type object standing for
    // each C++ type.
    EXPECT_EQ(&empty.getType(), &Reflection::type_void());
    EXPECT_EQ(&empty.getInstanceType(), &Reflection::type_void());
    EXPECT_FALSE(empty.isTypedPointer());
}

TEST(ValueState, NullPointerQueryOnAnEmptyValueThrows)
{
    // Unlike isEmpty and isTypedPointer, which answer false or true on an empty value, this query
    // has no answer to give and throws.
    EXPECT_EQ(messageOf<EmptyValueException>([&] { (void)Value().isNullPointer(); }),
              "cannot retrieve an empty value");
}

TEST(ValueState, PointerQueriesFollowTheHeldValue)
{
    int datum = 3;
    struct Case
    {
        const char* label;
        Value value;
        const Type& type;
        const Type& instanceType;
        bool typedPointer;
        bool nullPointer;
    };
    // A pointer counts as typed only if it is non-null and its pointee is not void. Then the
    // instance type is that of the pointee, without const; otherwise it equals the held type, so a
    // null int* reports int* for both.
    const std::vector<Case> cases = {
        {"non-null int*", Value(&datum), typeOf<int*>(), typeOf<int>(), true, false},
        {"null int*", Value(static_cast<int*>(nullptr)), typeOf<int*>(), typeOf<int*>(), false, true},
        {"non-null const int*", Value(static_cast<const int*>(&datum)), typeOf<const int*>(), typeOf<int>(),
         true, false},
        {"null void*", Value(static_cast<void*>(nullptr)), typeOf<void*>(), typeOf<void*>(), false, true},
        {"non-null void*", Value(static_cast<void*>(&datum)), typeOf<void*>(), typeOf<void*>(), false, false},
        {"null const void*", Value(static_cast<const void*>(nullptr)), typeOf<const void*>(),
         typeOf<const void*>(), false, true},
        {"int", Value(5), typeOf<int>(), typeOf<int>(), false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_FALSE(c.value.isEmpty());
        EXPECT_EQ(&c.value.getType(), &c.type);
        EXPECT_EQ(&c.value.getInstanceType(), &c.instanceType);
        EXPECT_EQ(c.value.isTypedPointer(), c.typedPointer);
        EXPECT_EQ(c.value.isNullPointer(), c.nullPointer);
    }
}

TEST(ValueState, PointeeTypeIsTheMostDerivedClass)
{
    Derived derived;
    // The cast fixes the held type as Base*, while the instance type comes from the object behind
    // the pointer.
    const Value value(static_cast<Base*>(&derived));
    EXPECT_EQ(&value.getType(), &typeOf<Base*>());
    EXPECT_EQ(&value.getInstanceType(), &typeOf<Derived>());

    const Value viaConst(static_cast<const Base*>(&derived));
    EXPECT_EQ(&viaConst.getInstanceType(), &typeOf<Derived>());
}

TEST(ValueState, WritingTheHeldPointerKeepsTheTypesButNotTheNullAnswer)
{
    int datum = 1;
    Value value(&datum);
    // Extracting by reference gives access to the stored pointer itself, so this changes the value
    // in place without constructing a new one. The types stay as they were found at construction,
    // but the null query reads the current pointer.
    extract<int*&>(value) = nullptr;
    EXPECT_TRUE(value.isNullPointer());
    EXPECT_TRUE(value.isTypedPointer());
    EXPECT_EQ(&value.getInstanceType(), &typeOf<int>());
}

TEST(ValueState, VoidPointerKeepsTheNullAnswerOfItsConstruction)
{
    int datum = 1;
    Value pointer(static_cast<void*>(&datum));
    // For void pointers the null answer is settled at construction, so overwriting the stored
    // pointer does not change it, in contrast to the int* case above.
    extract<void*&>(pointer) = nullptr;
    EXPECT_FALSE(pointer.isNullPointer());
    // Copying carries the recorded answer along instead of testing the pointer again.
    EXPECT_FALSE(Value(pointer).isNullPointer());

    Value null(static_cast<const void*>(nullptr));
    // The opposite direction: the value was built from null and still says so, though extraction
    // now returns a real address.
    extract<const void*&>(null) = &datum;
    EXPECT_TRUE(null.isNullPointer());
    EXPECT_EQ(extract<const void*>(null), &datum);
}

TEST(ValueCopy, CopyIsIndependentOfItsSource)
{
    const Value source(std::string("original"));
    const Value copy(source);
    // A const Value still hands out a mutable reference, so constness does not protect the
    // content; independence must come from the copy owning its own string.
    extract<std::string&>(copy) = "changed";
    EXPECT_EQ(extract<std::string>(source), "original");
    EXPECT_EQ(extract<std::string>(copy), "changed");
    EXPECT_EQ(&copy.getType(), &source.getType());
}

TEST(ValueCopy, CopyOfATypedPointerKeepsItsPointeeType)
{
    Derived derived;
    const Value source(static_cast<Base*>(&derived));
    // The pointer is copied, not the object: both values refer to the same Derived.
    const Value copy(source);
    EXPECT_EQ(&copy.getInstanceType(), &typeOf<Derived>());
    EXPECT_EQ(extract<Base*>(copy), &derived);
}

TEST(ValueCopy, WriteThroughReferenceIsSeenLater)
{
    const Value value(std::string("before"));
    std::string& held = extract<std::string&>(value);
    held = "after";
    EXPECT_EQ(extract<std::string>(value), "after");
    // Both reference forms must name the one stored object, not a temporary or a converted copy.
    EXPECT_EQ(&extract<const std::string&>(value), &held);
}

TEST(ValueCopy, HeldObjectsOfEverySizeAndAlignmentSurviveCopies)
{
    OverAligned aligned;
    aligned.marker = 9;
    Large large;
    // Marking the last of the 200 bytes shows that the whole object is copied, not just its
    // beginning.
    large.bytes[199] = 'z';
    const long double extended = 1.5L;
    const Value values[] = {Value(aligned), Value(large), Value(extended), Value(std::wstring(40, L'w'))};
    for (const Value& source : values)
    {
        const Value copy(source);
        EXPECT_EQ(&copy.getType(), &source.getType());
    }
    const Value alignedCopy(values[0]);
    const OverAligned& held = extract<const OverAligned&>(alignedCopy);
    // The address must be a multiple of 64. It is checked on a copy, so the copying path has to
    // respect the alignment as well as the first construction.
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(&held) % alignof(OverAligned), 0u);
    EXPECT_EQ(held.marker, 9);
    // Distinct addresses prove that the copy owns its own object.
    EXPECT_NE(&held, &extract<const OverAligned&>(values[0]));
    EXPECT_EQ(extract<Large>(Value(values[1])).bytes[199], 'z');
    EXPECT_EQ(extract<long double>(Value(values[2])), 1.5L);
    EXPECT_EQ(extract<std::wstring>(Value(values[3])), std::wstring(40, L'w'));
}

template <typename Failing> void expectFailingCopyToLeaveTheTarget()
{
    // Building the source may itself copy, so it has to happen before copying is made to fail.
    const Value source{Failing()};
    Value target(std::string("kept"));
    copiesFail = true;
    EXPECT_THROW(target = source, std::runtime_error);
    // Copy construction must let the exception through just as assignment does.
    EXPECT_THROW(Value{source}, std::runtime_error);
    // The flag is global, so it is cleared before going on; otherwise building the next source
    // could throw.
    copiesFail = false;
    EXPECT_EQ(&target.getType(), &typeOf<std::string>());
    EXPECT_EQ(extract<std::string>(target), "kept");
}

TEST(ValueCopy, AFailingCopyPropagatesAndLeavesTheTargetAsItWas)
{
    // The two instantiations cover both storage forms, since each could lose the old content at a
    // different step.
    expectFailingCopyToLeaveTheTarget<FailsToCopy<true>>();
    expectFailingCopyToLeaveTheTarget<FailsToCopy<false>>();
}

TEST(ValueAssignment, SelfAssignmentKeepsTypeAndContent)
{
    Value value(std::string("kept"));
    const Value& alias = value;
    // If assignment destroyed the old content before copying, it would read the string it had just
    // destroyed.
    value = alias;
    EXPECT_EQ(&value.getType(), &typeOf<std::string>());
    EXPECT_EQ(extract<std::string>(value), "kept");
}

TEST(ValueAssignment, AssigningAHoldingValueCopiesIt)
{
    Value target(7);
    const Value source(std::string("text"));
    target = source;
    EXPECT_EQ(&target.getType(), &typeOf<std::string>());
    // Changing the target and then reading the source shows that the two do not share the string.
    extract<std::string&>(target) = "other";
    EXPECT_EQ(extract<std::string>(source), "text");
}

TEST(ValueAssignment, AssigningAnEmptyValueEmptiesTheTarget)
{
    int datum = 0;
    Value value(&datum);
    // The pointer state must go too: before this the value was a typed pointer to int, and a
    // leftover pointee type would make it still answer as one.
    value = Value();
    EXPECT_TRUE(value.isEmpty());
    EXPECT_EQ(&value.getType(), &Reflection::type_void());
    EXPECT_FALSE(value.isTypedPointer());
}

TEST(ValueSwap, SwapMovesBoxAndTypesWithoutCopying)
{
    Value holding{Counted()};
    // The address is taken before the swap, to be compared with the one found in the other value
    // afterwards.
    const Counted* held = &extract<const Counted&>(holding);
    Value empty;
    // Boxing the object may already have counted copies, so the baseline is read only after the
    // value is built.
    const int copiesBefore = Counted::copies;

    empty.swap(holding);

    EXPECT_EQ(Counted::copies, copiesBefore);
    EXPECT_TRUE(holding.isEmpty());
    EXPECT_EQ(&holding.getType(), &Reflection::type_void());
    ASSERT_FALSE(empty.isEmpty());
    EXPECT_EQ(&empty.getType(), &typeOf<Counted>());
    // Counted has no move that cannot throw, so it lives on the heap, and swapping hands over the
    // box. A reference taken before therefore stays valid, now through the other value.
    EXPECT_EQ(&extract<const Counted&>(empty), held);
}

TEST(ValueSwap, SwapExchangesHeldObjectsOfEveryKind)
{
    const std::string longText(100, 'l');
    Value shortText(std::string("short"));
    Value longString(longText);
    Value large{Large()};
    extract<Large&>(large).bytes[0] = 'L';
    Value number(3);

    shortText.swap(longString);
    EXPECT_EQ(extract<std::string>(shortText), longText);
    EXPECT_EQ(extract<std::string>(longString), "short");

    // An int and a 200-byte object trade places, so each value must take over the other's way of
    // holding as well as its content.
    number.swap(large);
    EXPECT_EQ(extract<Large>(number).bytes[0], 'L');
    EXPECT_EQ(extract<int>(large), 3);
    EXPECT_EQ(&large.getType(), &typeOf<int>());

    // By now `large` holds the int 3 and `longString` holds "short", so this pairs a number with a
    // string.
    large.swap(longString);
    EXPECT_EQ(extract<std::string>(large), "short");
    EXPECT_EQ(extract<int>(longString), 3);

    // Swapping a value with itself must leave the content intact, not emptied or destroyed.
    large.swap(large);
    EXPECT_EQ(extract<std::string>(large), "short");
}

TEST(ValueSwap, SwapExchangesThePointeeType)
{
    Derived derived;
    Value pointer(static_cast<Base*>(&derived));
    Value number(4);
    // The pointee type belongs to the content and must travel with it, or the number would go on
    // answering as a typed pointer.
    pointer.swap(number);
    EXPECT_FALSE(pointer.isTypedPointer());
    EXPECT_EQ(&pointer.getInstanceType(), &typeOf<int>());
    EXPECT_TRUE(number.isTypedPointer());
    EXPECT_EQ(&number.getInstanceType(), &typeOf<Derived>());
}

TEST(ValueExtract, HeldTypeIsReadInEveryForm)
{
    const Value value(5);
    EXPECT_EQ(extract<int>(value), 5);
    EXPECT_EQ(extract<const int&>(value), 5);
    // Equal addresses show that the mutable and const forms reach the same stored int.
    EXPECT_EQ(&extract<int&>(value), &extract<const int&>(value));
}

TEST(ValueExtract, EmptyValueThrowsInEveryForm)
{
    const Value empty;
    // Lambdas without captures convert to plain function pointers, so the three different extract
    // instantiations fit in one list.
    const std::vector<void (*)(const Value&)> forms = {
        [](const Value& v) { (void)extract<int>(v); },
        [](const Value& v) { (void)extract<int&>(v); },
        [](const Value& v) { (void)extract<const int&>(v); },
    };
    for (auto form : forms)
    {
        EXPECT_EQ(messageOf<EmptyValueException>([&] { form(empty); }), "cannot retrieve an empty value");
    }
}

TEST(ValueExtract, ByValueConvertsAnotherHeldType)
{
    EXPECT_EQ(extract<double>(Value(5)), 5.0);
    // By-value extraction can return a converted temporary, so the target type need not be the
    // held one: the int 12 comes back as text.
    EXPECT_EQ(extract<std::string>(Value(12)), "12");
}

TEST(ValueExtract, NonNumericTextDoesNotExtractAsInt)
{
    EXPECT_EQ(
        messageOf<TypeConversionException>([&] { (void)extract<int>(Value(std::string("not a number"))); }),
        "cannot convert from type `" + extendedTypeOf<std::string>().displayName() + "' to type `int'");
}

TEST(ValueExtract, ReferenceFormsNeedNoCopyableClass)
{
    OwnsItems owner;
    const Value pointer(&owner);
    EXPECT_EQ(extract<OwnsItems*>(pointer), &owner);
    // A held pointer is not followed to satisfy a reference to its pointee; the class reference is
    // refused although the object exists.
    EXPECT_EQ(messageOf<TypeConversionException>([&] { (void)extract<OwnsItems&>(pointer); }),
              "cannot convert from type `" + extendedTypeOf<OwnsItems*>().displayName() + "' to type `" +
                  extendedTypeOf<OwnsItems&>().displayName() + "'");
}

TEST(ValueExtract, ReferenceToAnotherHeldTypeIsRefused)
{
    const Value value(2.5);
    struct Case
    {
        void (*extractor)(const Value&);
        const char* message;
    };
    // A reference needs a stored object of exactly that type to bind to. Even the const form is
    // refused, though a by-value int could be had from the same double.
    const std::vector<Case> cases = {
        {[](const Value& v) { (void)extract<int&>(v); }, "cannot convert from type `double' to type `int &'"},
        {[](const Value& v) { (void)extract<const int&>(v); },
         "cannot convert from type `double' to type `const int &'"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(messageOf<TypeConversionException>([&] { c.extractor(value); }), c.message);
    }
    // The refused extractions leave the held double untouched.
    EXPECT_EQ(extract<double>(value), 2.5);
}

TEST(ValueExtract, AConverterResultOfAThirdTypeIsNotConvertedAgain)
{
    registerGauge();
    const Value gauge(Gauge{2});
    // Confirms the setup: asking for int yields a Value holding the double 2.5, the converter's
    // own result type.
    ASSERT_EQ(&gauge.convertTo(typeOf<int>()).getType(), &typeOf<double>());
    // A second conversion, from double to int, would succeed.
    ASSERT_EQ(extract<int>(Value(2.5)), 2);

    // The message names double, not Gauge, as the source: the failure concerns the converter's
    // result, after one conversion has been done.
    EXPECT_EQ(messageOf<TypeConversionException>([&] { (void)extract<int>(gauge); }),
              "cannot convert from type `double' to type `int'");
    // So does a comparator reading its operands as int, by const reference.
    EXPECT_EQ(messageOf<TypeConversionException>([&] { (void)(gauge == gauge); }),
              "cannot convert from type `double' to type `const int &'");
}

} // namespace
