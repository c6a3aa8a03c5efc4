// Comparison: the empty-value rule of ==, comparator selection (the left
// type wins), the one conversion per operator call, the call order of the
// derived operators, and the errors of each step.

#include <vlmKalidor/vlmKalidor.h>

#include "FixtureMethod.h"
#include "ThrownMessage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace vlmKalidor;
using fixture::typeOf;
using testsupport::messageOf;

namespace comparison_test {

// Meter carries a recording comparator; Feet has none and converts to Meter.
struct Meter
{
    int amount;
};

struct Feet
{
    int amount;
};

struct Bare
{};

struct OtherBare
{};

// Never described: putting one in a Value only declares the type, which is what the error tests
// need.
struct UndefinedLeft
{};

struct UndefinedRight
{};

/// What the recording comparator saw, and what it answers.
struct Recorder
{
    std::vector<std::string> calls;
    // Addresses and not copies, to tell the caller's own Value from a converted one. They are only
    // compared: a converted operand may be gone once the operator returns.
    std::vector<const Value*> leftOperands;
    std::vector<const Value*> rightOperands;
    // Both answers are fixed in advance and need not fit together, so a test can set up any pair,
    // even one that no real ordering would give.
    bool lessOrEqualAnswer = true;
    bool equalsAnswer = false;
    int conversions = 0;
};

// Comparator and converter have const methods and hold no state, so what they see goes into this
// one object, which is reset before each test.
Recorder recorder;

struct RecordingComparator : Comparator
{
    bool equals(const Value& left, const Value& right) const override
    {
        // The amounts are never read: Meter{1} and Meter{2} are equal whenever the recorder says
        // so.
        record("equals", left, right);
        return recorder.equalsAnswer;
    }
    bool lessOrEqual(const Value& left, const Value& right) const override
    {
        record("lessOrEqual", left, right);
        return recorder.lessOrEqualAnswer;
    }

private:
    static void record(const char* call, const Value& left, const Value& right)
    {
        // The three lists grow together, so entry i of each belongs to the same call.
        recorder.calls.push_back(call);
        recorder.leftOperands.push_back(&left);
        recorder.rightOperands.push_back(&right);
    }
};

struct FeetToMeter : Converter
{
    CastType castType() const override { return CAST_STATIC; }
    Value apply(const Value& source) const override
    {
        ++recorder.conversions;
        // Feet{1} becomes Meter{3}. No result depends on the factor, since the comparator ignores
        // amounts; what counts is that a new Value is made.
        return Value(Meter{extract<Feet>(source).amount * 3});
    }
};

} // namespace comparison_test

using namespace comparison_test;

namespace {

class Comparison : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A static local runs the registration once per process, even if the suite is set up
        // again, so the types are not described a second time.
        static const bool registered = [] {
            Reflector<Meter> meter("comparison_test::Meter", false);
            meter.setComparator(new RecordingComparator());
            Reflector<Feet> feet("comparison_test::Feet", false);
            // The only conversion between the two, and it goes one way. A Feet operand on either
            // side must therefore become a Meter, never the reverse.
            feet.addConverter(typeOf<Feet>(), typeOf<Meter>(), new FeetToMeter());
            // Described but given no comparator, so comparing them fails for that reason and not
            // because the type is undefined.
            Reflector<Bare> bare("comparison_test::Bare", false);
            Reflector<OtherBare> otherBare("comparison_test::OtherBare", false);
            return true;
        }();
        (void)registered;
    }

    // Back to the defaults, lessOrEqual true and equals false, with which `<` and `>=` both have
    // to make two calls.
    void SetUp() override { recorder = Recorder(); }
};

TEST_F(Comparison, EmptyValuesEqualOnlyEachOther)
{
    struct Case
    {
        const char* label;
        Value left;
        Value right;
        bool equal;
    };
    // The last row shows the order of the checks: an empty side settles the answer before the
    // undefined type of the other side can raise an error.
    const std::vector<Case> cases = {
        {"both empty", Value(), Value(), true},
        {"empty left", Value(), Value(5), false},
        {"empty right", Value(5), Value(), false},
        {"empty and an undefined type", Value(), Value(UndefinedRight()), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.left == c.right, c.equal);
        EXPECT_EQ(c.left != c.right, !c.equal);
    }
}

TEST_F(Comparison, BuiltInValuesCompareForEquality)
{
    EXPECT_TRUE(Value(1) == Value(1));
    EXPECT_FALSE(Value(1) != Value(1));
    EXPECT_TRUE(Value(1) != Value(2));
    // Two separate strings, so the comparison must go by content.
    EXPECT_TRUE(Value(std::string("same")) == Value(std::string("same")));
}

TEST_F(Comparison, BuiltInValuesHaveNoOrder)
{
    const Value one(1);
    const Value two(2);
    const std::vector<std::function<bool()>> orderings = {
        [&] { return one < two; },
        [&] { return one <= two; },
        [&] { return one > two; },
        [&] { return one >= two; },
    };
    // The message names `less than or equal to' for all four operators, because each of them
    // starts from the comparator's lessOrEqual.
    for (const auto& ordering : orderings)
        EXPECT_EQ(messageOf<ComparisonOperatorNotSupportedException>([&] { (void)ordering(); }),
                  "comparison operator `less than or equal to' is not supported on type `int'");
}

TEST_F(Comparison, PointersAreOrderedByAddress)
{
    // Both ints sit in one array, so the language itself guarantees that the first has the lower
    // address.
    int pair[2] = {0, 0};
    const Value first(&pair[0]);
    // A second Value with the same address, so that equality must come from the pointer held and
    // not from comparing a Value with itself.
    const Value again(&pair[0]);
    const Value second(&pair[1]);
    struct Case
    {
        const char* label;
        const Value& left;
        const Value& right;
        bool equal, less, lessOrEqual, greater, greaterOrEqual;
    };
    const std::vector<Case> cases = {
        {"same address", first, again, true, false, true, false, true},
        {"lower address first", first, second, false, true, true, false, false},
        {"higher address first", second, first, false, false, false, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.left == c.right, c.equal);
        EXPECT_EQ(c.left != c.right, !c.equal);
        EXPECT_EQ(c.left < c.right, c.less);
        EXPECT_EQ(c.left <= c.right, c.lessOrEqual);
        EXPECT_EQ(c.left > c.right, c.greater);
        EXPECT_EQ(c.left >= c.right, c.greaterOrEqual);
    }
}

TEST_F(Comparison, LeftTypeDecidesMixedComparisons)
{
    EXPECT_TRUE(Value(2) == Value(2.5));
    EXPECT_FALSE(Value(2.5) == Value(2));
    EXPECT_TRUE(Value(std::string("5")) == Value(5));
}

TEST_F(Comparison, SameTypeUsesTheOperandsAsTheyAre)
{
    const Value left(Meter{1});
    const Value right(Meter{2});
    (void)(left == right);
    EXPECT_EQ(recorder.conversions, 0);
    // The comparator must receive the caller's own Values, not copies, when no conversion is
    // needed.
    EXPECT_EQ(recorder.leftOperands, (std::vector<const Value*>{&left}));
    EXPECT_EQ(recorder.rightOperands, (std::vector<const Value*>{&right}));
}

TEST_F(Comparison, OtherOperandIsConvertedOncePerCall)
{
    struct Case
    {
        const char* label;
        std::function<bool(const Value&, const Value&)> compare;
    };
    const std::vector<Case> cases = {
        {"<", [](const Value& l, const Value& r) { return l < r; }},
        {">=", [](const Value& l, const Value& r) { return l >= r; }},
    };
    const Value meter(Meter{3});
    const Value feet(Feet{1});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // SetUp runs once per test and not per row, so the record is cleared here.
        recorder = Recorder();
        (void)c.compare(meter, feet);
        // Both operators consult the comparator twice; converting for each consultation would
        // count 2.
        EXPECT_EQ(recorder.conversions, 1);
        // An assertion that stops the test, since the lines below index two entries.
        ASSERT_EQ(recorder.calls, (std::vector<std::string>{"lessOrEqual", "equals"}));
        EXPECT_EQ(recorder.leftOperands, (std::vector<const Value*>{&meter, &meter}));
        EXPECT_NE(recorder.rightOperands[0], &feet);
        // The same address twice: one converted operand serves both calls.
        EXPECT_EQ(recorder.rightOperands[0], recorder.rightOperands[1]);
    }
}

TEST_F(Comparison, LeftWithoutComparatorIsConvertedToTheRightType)
{
    const Value feet(Feet{1});
    const Value meter(Meter{3});
    // Set to true so that the result can only come from the comparator's answer; the default would
    // give false.
    recorder.equalsAnswer = true;
    EXPECT_TRUE(feet == meter);
    EXPECT_EQ(recorder.conversions, 1);
    ASSERT_EQ(recorder.leftOperands.size(), 1u);
    EXPECT_NE(recorder.leftOperands[0], &feet);
    EXPECT_EQ(recorder.rightOperands[0], &meter);
}

TEST_F(Comparison, DerivedOperatorsCallEqualsOnlyAfterATrueLessOrEqual)
{
    struct Case
    {
        const char* label;
        std::function<bool(const Value&, const Value&)> compare;
        bool lessOrEqualAnswer;
        bool equalsAnswer;
        bool result;
        std::vector<std::string> calls;
    };
    // The rows spell out the rules: `<` is lessOrEqual and not equals, `>=` is not lessOrEqual or
    // equals, `>` is not lessOrEqual, and `!=` is not equals. A false lessOrEqual settles `<` as
    // false and `>=` as true, so equals is not called. For `<=` and `>`, equals is set to true
    // against a false lessOrEqual to show that it has no say.
    const std::vector<Case> cases = {
        {"< with lessOrEqual false",
         [](const Value& l, const Value& r) { return l < r; },
         false,
         false,
         false,
         {"lessOrEqual"}},
        {"< with lessOrEqual true, not equal",
         [](const Value& l, const Value& r) { return l < r; },
         true,
         false,
         true,
         {"lessOrEqual", "equals"}},
        {"< with lessOrEqual true, equal",
         [](const Value& l, const Value& r) { return l < r; },
         true,
         true,
         false,
         {"lessOrEqual", "equals"}},
        {">= with lessOrEqual false",
         [](const Value& l, const Value& r) { return l >= r; },
         false,
         false,
         true,
         {"lessOrEqual"}},
        {">= with lessOrEqual true, not equal",
         [](const Value& l, const Value& r) { return l >= r; },
         true,
         false,
         false,
         {"lessOrEqual", "equals"}},
        {">= with lessOrEqual true, equal",
         [](const Value& l, const Value& r) { return l >= r; },
         true,
         true,
         true,
         {"lessOrEqual", "equals"}},
        {"<=", [](const Value& l, const Value& r) { return l <= r; }, false, true, false, {"lessOrEqual"}},
        {">", [](const Value& l, const Value& r) { return l > r; }, false, true, true, {"lessOrEqual"}},
        {"!=", [](const Value& l, const Value& r) { return l != r; }, true, true, false, {"equals"}},
    };
    const Value left(Meter{1});
    const Value right(Meter{2});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        recorder = Recorder();
        recorder.lessOrEqualAnswer = c.lessOrEqualAnswer;
        recorder.equalsAnswer = c.equalsAnswer;
        EXPECT_EQ(c.compare(left, right), c.result);
        EXPECT_EQ(recorder.calls, c.calls);
    }
}

TEST_F(Comparison, TypesWithoutComparatorCannotBeCompared)
{
    EXPECT_EQ(messageOf<ComparisonNotPermittedException>([] { (void)(Value(Bare()) == Value(Bare())); }),
              "comparison not permitted on type `comparison_test::Bare'");
    // When neither side has a comparator, the error names the left type.
    EXPECT_EQ(messageOf<ComparisonNotPermittedException>([] { (void)(Value(Bare()) == Value(OtherBare())); }),
              "comparison not permitted on type `comparison_test::Bare'");
    // The rule for empty values covers only == and !=. With `<=` two empty values are compared as
    // type void, which has no comparator.
    EXPECT_EQ(messageOf<ComparisonNotPermittedException>([] { (void)(Value() <= Value()); }),
              "comparison not permitted on type `void'");
}

TEST_F(Comparison, UndefinedTypesAreReportedLeftFirst)
{
    EXPECT_EQ(
        messageOf<TypeNotDefinedException>([] { (void)(Value(UndefinedLeft()) == Value(UndefinedRight())); }),
        "type `comparison_test::UndefinedLeft' is declared but not defined");
    // The int on the left could compare, but an undefined right operand is still an error.
    EXPECT_EQ(messageOf<TypeNotDefinedException>([] { (void)(Value(1) == Value(UndefinedRight())); }),
              "type `comparison_test::UndefinedRight' is declared but not defined");
}

TEST_F(Comparison, FailedOperandConversionsPropagate)
{
    int datum = 0;
    // The left type int* has a comparator, so the void* would have to become an int*, and no such
    // conversion exists.
    EXPECT_EQ(messageOf<TypeConversionException>(
                  [&] { (void)(Value(&datum) == Value(static_cast<void*>(&datum))); }),
              "cannot convert from type `void*' to type `int*'");
    // The empty left side has no comparator, so it would have to be converted to int, and there is
    // no value to convert. With == the same operands simply give false.
    EXPECT_EQ(messageOf<EmptyValueException>([] { (void)(Value() < Value(5)); }),
              "cannot retrieve an empty value");
}

} // namespace
